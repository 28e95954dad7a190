// A sprite bank of the online client: a ".gtx" sheet cut into modules, frames made of placed modules and frame
// rectangles, read from a ".bsprite" record of the resource packs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qmlive
{
class CGLImage;
class CQMLiveGraphics;
} // namespace qmlive

class CQMLiveASprite
{
public:
    //! Loads name + ".bsprite" and the sheet imageName + ".gtx" (name + ".gtx" when imageName is null).
    CQMLiveASprite(const char* name, const char* imageName, int palette, bool flip);
    //! An empty bank, for a reader fed directly.
    CQMLiveASprite() = default;
    ~CQMLiveASprite();

    CQMLiveASprite(const CQMLiveASprite&) = delete;
    CQMLiveASprite& operator=(const CQMLiveASprite&) = delete;

    void Load(const char* name, const char* imageName, int palette, bool flip);
    void LoadSprite(const char* name);
    void LoadImage(const char* name, int palette, bool flip);
    //! Reads a bank record; a truncated or damaged one leaves the bank empty (logged).
    bool LoadData(const uint8_t* data, size_t size);
    //! Draws with this sheet (not owned) instead of a loaded one.
    void SetImage(qmlive::CGLImage* image) { m_pImage = image; }
    qmlive::CGLImage* GetImage() const { return m_pImage; }
    bool OwnsImage() const { return m_pOwnImage != nullptr; }

    int GetModuleCount() const { return static_cast<int>(m_modules.size()); }
    int GetFrameCount() const { return static_cast<int>(m_frames.size()); }
    int GetModuleX(int m) const;
    int GetModuleY(int m) const;
    int GetModuleWidth(int m) const;
    int GetModuleHeight(int m) const;
    int GetFrameWidth(int f) const;
    int GetFrameHeight(int f) const;
    int GetFrameModuleCount(int f) const;
    //! The module placed by frame f's i-th record: its index byte and bits 8-9 from the record's flags.
    int GetFrameModuleIndex(int f, int i) const;
    int GetFrameModuleX(int f, int i) const;
    int GetFrameModuleY(int f, int i) const;
    int GetFrameModuleWidth(int f, int i) const;
    int GetFrameModuleHeight(int f, int i) const;
    //! Frame f's rectangle placed at (x, y) and mirrored by flags: left, top, right, bottom.
    void GetFrameRect(int out[4], int f, int x, int y, int flags, int ox, int oy) const;

    void PaintModule(qmlive::CQMLiveGraphics* g, int m, int x, int y, int flags);
    void PaintFModule(qmlive::CQMLiveGraphics* g, int f, int i, int x, int y, int flags, int ox, int oy);
    //! A whole frame at (x, y) of the 480 x 320 layout space.
    void PaintFrame(qmlive::CQMLiveGraphics* g, int f, int x, int y, int flags, int ox, int oy);

    //! The drawing transform of module flag bits (1 mirror horizontally, 2 vertically, 4 quarter turn).
    static int FlagToTransform(int flags);

private:
    struct SModule
    {
        int16_t x = 0;
        int16_t y = 0;
        uint16_t w = 0;
        uint16_t h = 0;
    };
    struct SFrame
    {
        uint8_t moduleCount = 0;
        int16_t firstModule = 0;
        int16_t rect[4] = {};
    };

    void Clear();
    //! The 6-byte record of frame f's i-th module, or null outside the tables.
    const uint8_t* FrameModule(int f, int i) const;

    std::vector<SModule> m_modules;
    std::vector<uint8_t> m_frameModules;
    std::vector<SFrame> m_frames;
    std::vector<uint8_t> m_frameExtra;
    std::vector<uint8_t> m_animFrames;
    std::vector<uint8_t> m_anims;
    qmlive::CGLImage* m_pImage = nullptr;
    qmlive::CGLImage* m_pOwnImage = nullptr;
    uint32_t m_passThrough = 0;
};
