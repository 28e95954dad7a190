// ".gtx" pictures for the online client's packs.
#include "tools/content/CGtxWriter.h"

#include "tools/content/FileBytes.h"

namespace content
{
namespace
{
// Builds pictures as a head of six 16-bit words followed by pixel data, bottom row first. The four
// public picture writers only choose a format number and pass on to bytesOf() for direct colours
// or paletted() for indexed ones, and both start from head(). rgb565() stands apart and makes
// palette entries for callers.
std::vector<uint8_t> head(uint32_t format, uint32_t type, int width, int height)
{
    std::vector<uint8_t> out;
    appendU16(out, format);
    appendU16(out, type);
    appendU16(out, static_cast<uint32_t>(width));
    appendU16(out, static_cast<uint32_t>(height));
    appendU16(out, 0);
    appendU16(out, 0);
    return out;
}

std::vector<uint8_t> bytesOf(const SPixelImage& picture, uint32_t format, bool alpha)
{
    std::vector<uint8_t> out = head(format, 0x1401, static_cast<int>(picture.Width), static_cast<int>(picture.Height));
    // The test comes before the decrement, so the unsigned counter ends cleanly after row 0 and a
    // height of 0 writes no rows.
    for (uint32_t row = picture.Height; row-- > 0;)
    {
        for (uint32_t x = 0; x < picture.Width; ++x)
        {
            const uint32_t c = picture.at(x, row);
            // Bytes go out as red, green, blue, alpha: 0x80FF4020 becomes FF 40 20 80, or FF 40 20
            // 00 without alpha.
            out.push_back(static_cast<uint8_t>(c >> 16));
            out.push_back(static_cast<uint8_t>(c >> 8));
            out.push_back(static_cast<uint8_t>(c));
            out.push_back(alpha ? static_cast<uint8_t>(c >> 24) : 0);
        }
    }
    return out;
}

std::vector<uint8_t> paletted(uint32_t format, int entries, const std::vector<uint16_t>& colours,
                              const std::vector<uint8_t>& indices, int width, int height)
{
    std::vector<uint8_t> out = head(format, 0x1401, width, height);
    // The palette is written at full length, missing colours as 0 and surplus ones dropped, so the
    // indices start at byte 524 for 256 entries and at byte 44 for 16.
    for (int i = 0; i < entries; ++i)
        appendU16(out, i < static_cast<int>(colours.size()) ? colours[i] : 0);
    for (int row = height; row-- > 0;)
    {
        for (int x = 0; x < width; ++x)
        {
            const size_t at = static_cast<size_t>(row) * width + x;
            // Pixels beyond the end of a short index list take colour 0.
            const uint8_t index = at < indices.size() ? indices[at] : 0;
            if (entries == 256)
                out.push_back(index);
            else if (x % 2 == 0)
                out.push_back(static_cast<uint8_t>((index & 0x0F) << 4));
            else
                out.back() = static_cast<uint8_t>(out.back() | (index & 0x0F));
        }
    }
    return out;
}
} // namespace

std::vector<uint8_t> CGtxWriter::rgba(const SPixelImage& picture)
{
    return bytesOf(picture, 0x1908, true);
}

std::vector<uint8_t> CGtxWriter::rgbPadded(const SPixelImage& picture)
{
    return bytesOf(picture, 0x1907, false);
}

std::vector<uint8_t> CGtxWriter::palette8(const std::vector<uint16_t>& colours, const std::vector<uint8_t>& indices,
                                          int width, int height)
{
    return paletted(0x8B97, 256, colours, indices, width, height);
}

std::vector<uint8_t> CGtxWriter::palette4(const std::vector<uint16_t>& colours, const std::vector<uint8_t>& indices,
                                          int width, int height)
{
    return paletted(0x8B92, 16, colours, indices, width, height);
}

uint16_t CGtxWriter::rgb565(uint32_t argb)
{
    const uint32_t r = (argb >> 16) & 0xFF;
    const uint32_t g = (argb >> 8) & 0xFF;
    const uint32_t b = argb & 0xFF;
    // The low bits are cut off, not rounded, and alpha is ignored: 0xFFFF8040 gives 0xFC08.
    return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

} // namespace content
