// PNG chunks written by hand around a zlib stream.
#include "tools/content/CPngEncoder.h"

#include <zlib.h>

namespace content
{

namespace
{
void appendBE32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

void appendChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data)
{
    appendBE32(out, static_cast<uint32_t>(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    appendBE32(out, static_cast<uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}
} // namespace

std::vector<uint8_t> CPngEncoder::encode(uint32_t width, uint32_t height, const std::vector<uint8_t>& rgba)
{
    std::vector<uint8_t> raw;
    raw.reserve((static_cast<size_t>(width) * 4 + 1) * height);
    for (uint32_t y = 0; y < height; ++y)
    {
        raw.push_back(0);
        const uint8_t* row = rgba.data() + static_cast<size_t>(y) * width * 4;
        raw.insert(raw.end(), row, row + static_cast<size_t>(width) * 4);
    }
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(size);
    compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 6);
    packed.resize(size);

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    appendBE32(header, width);
    appendBE32(header, height);
    header.insert(header.end(), {8, 6, 0, 0, 0});
    appendChunk(out, "IHDR", header);
    appendChunk(out, "IDAT", packed);
    appendChunk(out, "IEND", {});
    return out;
}

std::vector<uint8_t> CPngEncoder::framed(uint32_t width, uint32_t height, uint32_t fill, uint32_t border,
                                         uint32_t borderWidth)
{
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
        {
            const bool edge =
                x < borderWidth || y < borderWidth || x + borderWidth >= width || y + borderWidth >= height;
            const uint32_t colour = edge ? border : fill;
            uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = static_cast<uint8_t>(colour >> 24);
            p[1] = static_cast<uint8_t>(colour >> 16);
            p[2] = static_cast<uint8_t>(colour >> 8);
            p[3] = static_cast<uint8_t>(colour);
        }
    return encode(width, height, rgba);
}

} // namespace content
