// PNG in memory: signature, IHDR, one zlib-compressed IDAT of unfiltered rows, IEND.
#include "tools/content/CPngEncoder.h"

#include <zlib.h>

namespace content
{
namespace
{
// Most significant byte first, the order PNG uses for its integers.
void put32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(v >> shift));
}

//! Appends a chunk: length, type, data and the CRC of type and data.
void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data)
{
    put32(out, static_cast<uint32_t>(data.size()));
    // The mark is taken after the length is written, which keeps the length out of the CRC.
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    put32(out, static_cast<uint32_t>(crc));
}
} // namespace

bool CPngEncoder::encode(const SPixelImage& image, std::vector<uint8_t>& out)
{
    out.clear();
    if (!image.isValid())
        return false;
    std::vector<uint8_t> raw;
    // Each row takes one filter byte and four bytes a pixel, so a 2 x 2 picture needs 2 * (1 + 8)
    // = 18 bytes.
    raw.reserve(static_cast<size_t>(image.Height) * (1 + 4 * static_cast<size_t>(image.Width)));
    for (uint32_t y = 0; y < image.Height; ++y)
    {
        raw.push_back(0); // filter: none
        for (uint32_t x = 0; x < image.Width; ++x)
        {
            const uint32_t p = image.at(x, y);
            // Pixels hold alpha in the top byte, while the file wants red, green, blue, alpha:
            // 0x80FF2010 is written as FF 20 10 80.
            raw.push_back(static_cast<uint8_t>(p >> 16));
            raw.push_back(static_cast<uint8_t>(p >> 8));
            raw.push_back(static_cast<uint8_t>(p));
            raw.push_back(static_cast<uint8_t>(p >> 24));
        }
    }
    // packedSize goes into compress2 as the buffer's capacity and comes back as the bytes used, so
    // the buffer is cut to it afterwards.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK)
        return false;
    packed.resize(packedSize);

    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    out.assign(signature, signature + 8);
    std::vector<uint8_t> header;
    put32(header, image.Width);
    put32(header, image.Height);
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, no filter method, no interlace
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", packed);
    chunk(out, "IEND", {});
    return true;
}

std::vector<uint8_t> CPngEncoder::framed(uint32_t width, uint32_t height, uint32_t fill, uint32_t border,
                                         uint32_t borderWidth)
{
    // Rotates the alpha byte from the bottom to the top: 0x11223344 becomes 0x44112233.
    const auto argb = [](uint32_t rgba) { return (rgba >> 8) | (rgba << 24); };
    SPixelImage image(width, height, argb(fill));
    // The far edges are tested by adding to x and y, because width - borderWidth would wrap round
    // for a border wider than the picture. With width 8 and border 2, columns 0, 1, 6 and 7 are
    // border.
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            if (x < borderWidth || y < borderWidth || x + borderWidth >= width || y + borderWidth >= height)
                image.at(x, y) = argb(border);
    std::vector<uint8_t> png;
    // The result needs no check: encode leaves png empty when it fails, and that is what the
    // caller gets.
    encode(image, png);
    return png;
}

} // namespace content
