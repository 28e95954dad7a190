// A picture of the online client as the drawing code sees it: its pixel format and its sizes.
#pragma once

#include <cstdint>

namespace qmlive
{

class CQMLiveImage
{
public:
    virtual ~CQMLiveImage() = default;

    //! Stores the sizes; the packed size byte holds log2(pitch) | log2(height) << 4 when both are powers of two.
    void SetSize(int width, int height, int pitch);

    uint32_t GetFormat() const { return m_format; }
    int GetBitsPerPixel() const { return m_bpp; }
    uint8_t GetPackedSize() const { return m_packedSize; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetPitch() const { return m_pitch; }

protected:
    uint32_t m_format = 0;
    uint8_t m_bpp = 0;
    uint8_t m_extra = 0;
    uint8_t m_packedSize = 0xFF;
    uint16_t m_width = 0;
    uint16_t m_height = 0;
    uint16_t m_pitch = 0;
};

} // namespace qmlive
