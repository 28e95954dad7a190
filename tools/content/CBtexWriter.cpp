#include "tools/content/CBtexWriter.h"

#include "tools/content/CPvrtcEncoder.h"
#include "tools/content/FileBytes.h"

#include <cstring>

namespace content
{

namespace
{

void putBytes(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

} // namespace

uint32_t CBtexWriter::bitsPerPixel(EBtexPixelType type)
{
    switch (type)
    {
    case EBPT_RGBA_8888:
        return 32;
    case EBPT_RGB_888:
        return 24;
    case EBPT_ARGB_1555:
    case EBPT_RGBA_4444:
    case EBPT_RGBA_5551:
    case EBPT_RGB_565:
    case EBPT_AI_88:
        return 16;
    case EBPT_I_8:
        return 8;
    case EBPT_PVRTC_4:
        return 4;
    case EBPT_PVRTC_2:
        return 2;
    }
    return 0;
}

uint32_t CBtexWriter::levelSize(EBtexPixelType type, uint32_t width, uint32_t height)
{
    if (type == EBPT_PVRTC_2 || type == EBPT_PVRTC_4)
    {
        const uint32_t bx = width / (type == EBPT_PVRTC_2 ? 8 : 4), by = height / 4;
        return (bx < 2 ? 2 : bx) * (by < 2 ? 2 : by) * 8;
    }
    return width * height * bitsPerPixel(type) / 8;
}

std::vector<uint8_t> CBtexWriter::encodeLevel(const SPixelImage& image, EBtexPixelType type, bool alpha)
{
    if (type == EBPT_PVRTC_2 || type == EBPT_PVRTC_4)
        return CPvrtcEncoder::encode(image, type == EBPT_PVRTC_2, alpha);
    std::vector<uint8_t> out;
    if (bitsPerPixel(type) == 0 || !image.isValid())
        return out;
    out.reserve(levelSize(type, image.Width, image.Height));
    for (uint32_t p : image.Pixels)
    {
        const uint32_t a = p >> 24, r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        switch (type)
        {
        case EBPT_ARGB_1555:
            putBytes(out, (a >= 128 ? 0x8000u : 0u) | ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3), 2);
            break;
        case EBPT_RGBA_4444:
            putBytes(out, ((r >> 4) << 12) | ((g >> 4) << 8) | ((b >> 4) << 4) | (a >> 4), 2);
            break;
        case EBPT_RGBA_5551:
            putBytes(out, ((r >> 3) << 11) | ((g >> 3) << 6) | ((b >> 3) << 1) | (a >= 128 ? 1u : 0u), 2);
            break;
        case EBPT_RGBA_8888:
            putBytes(out, r | (g << 8) | (b << 16) | (a << 24), 4);
            break;
        case EBPT_RGB_565:
            putBytes(out, ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3), 2);
            break;
        case EBPT_RGB_888:
            putBytes(out, r | (g << 8) | (b << 16), 3);
            break;
        case EBPT_I_8:
            putBytes(out, g, 1);
            break;
        case EBPT_AI_88:
            putBytes(out, g | (a << 8), 2);
            break;
        default:
            break;
        }
    }
    return out;
}

SPixelImage CBtexWriter::halve(const SPixelImage& image)
{
    const uint32_t w = image.Width > 1 ? image.Width / 2 : 1, h = image.Height > 1 ? image.Height / 2 : 1;
    SPixelImage half(w, h);
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x)
        {
            uint32_t sum[4] = {0, 0, 0, 0};
            for (uint32_t k = 0; k < 4; ++k)
            {
                const uint32_t sx = (x * 2 + (k & 1)) % image.Width, sy = (y * 2 + (k >> 1)) % image.Height;
                const uint32_t p = image.at(sx, sy);
                for (int c = 0; c < 4; ++c)
                    sum[c] += (p >> (8 * c)) & 0xFF;
            }
            uint32_t v = 0;
            for (int c = 0; c < 4; ++c)
                v |= ((sum[c] + 2) / 4) << (8 * c);
            half.at(x, y) = v;
        }
    return half;
}

bool CBtexWriter::write(const SPixelImage& image, const SBtexOptions& options, std::vector<uint8_t>& out,
                        std::string* error)
{
    if (!image.isValid())
        return failWith(error, "invalid picture");
    if (bitsPerPixel(options.PixelType) == 0)
        return failWith(error, "unknown pixel type");
    std::vector<uint8_t> data;
    SPixelImage level = image;
    for (uint32_t i = 0; i <= options.ExtraLevels; ++i)
    {
        const std::vector<uint8_t> bytes = encodeLevel(level, options.PixelType, options.Alpha);
        if (bytes.size() != levelSize(options.PixelType, level.Width, level.Height))
            return failWith(error, "PVRTC levels need sides that are powers of two");
        data.insert(data.end(), bytes.begin(), bytes.end());
        level = halve(level);
    }
    const bool compressed = options.PixelType == EBPT_PVRTC_2 || options.PixelType == EBPT_PVRTC_4;
    out.clear();
    out.insert(out.end(), {'B', 'T', 'E', 'X', 'p', 'v', 'r', 0});
    putBytes(out, 52, 4);
    putBytes(out, image.Height, 4);
    putBytes(out, image.Width, 4);
    putBytes(out, options.ExtraLevels, 4);
    putBytes(out, options.PixelType | (compressed && options.Alpha ? 0x8000u : 0u), 4);
    putBytes(out, static_cast<uint32_t>(data.size()), 4);
    putBytes(out, bitsPerPixel(options.PixelType), 4);
    for (int i = 0; i < 4; ++i)
        putBytes(out, 0, 4); // channel masks, which readers ignore
    out.insert(out.end(), {'P', 'V', 'R', '!'});
    putBytes(out, 1, 4);
    out.insert(out.end(), data.begin(), data.end());
    return true;
}

bool CBtexWriter::writeFile(const SPixelImage& image, const SBtexOptions& options, const std::string& path,
                            std::string* error)
{
    std::vector<uint8_t> bytes;
    return write(image, options, bytes, error) && writeBytesToFile(bytes, path, error);
}

} // namespace content
