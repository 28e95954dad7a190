// Writes the online client's ".bsprite" sprite banks: modules with positions and sizes, 6-byte frame-module
// records and frame rectangles, in the standard layout (a 0 byte before each module) or the compact one (0x03DF).
#pragma once

#include <cstdint>
#include <vector>

namespace content
{

class COnlineSpriteWriter
{
public:
    struct SModule
    {
        int x, y, w, h;
    };
    struct SFModule
    {
        int module; //!< 10 bits: the low 8 in the record's first byte, bits 8-9 in its flags' bits 6-7
        int x, y;
        int flags; //!< 1 mirror horizontally, 2 vertically, 4 quarter turn
    };
    struct SFrame
    {
        int firstModule, moduleCount;
        int rect[4];
    };

    explicit COnlineSpriteWriter(bool compact = false) : m_compact(compact) {}

    int addModule(int x, int y, int w, int h);
    int addFModule(int module, int x, int y, int flags = 0);
    //! A frame of the frame modules added since the last frame (or from first when given), with its rectangle.
    int addFrame(int x, int y, int w, int h);
    std::vector<uint8_t> build() const;

private:
    bool m_compact;
    std::vector<SModule> m_modules;
    std::vector<SFModule> m_fmodules;
    std::vector<SFrame> m_frames;
    int m_nextFrameStart = 0;
};

} // namespace content
