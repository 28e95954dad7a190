// Pixel conversion between the image colour formats.
#include "engine/video/CColorConverter.h"

#include <cstring>

namespace irr
{
namespace video
{

namespace
{

// 16- and 32-bit pixels are native words; images need not be aligned for them, so they go through memcpy.
u16 load16(const void* p)
{
    u16 v;
    std::memcpy(&v, p, sizeof(v));
    return v;
}

u32 load32(const void* p)
{
    u32 v;
    std::memcpy(&v, p, sizeof(v));
    return v;
}

void store16(void* p, u16 v)
{
    std::memcpy(p, &v, sizeof(v));
}
void store32(void* p, u32 v)
{
    std::memcpy(p, &v, sizeof(v));
}

u32 bytesPerPixel(ECOLOR_FORMAT format)
{
    switch (format)
    {
    case ECF_A1R5G5B5:
    case ECF_R5G6B5:
        return 2;
    case ECF_R8G8B8:
        return 3;
    case ECF_A8R8G8B8:
    case ECF_R8G8B8A8:
        return 4;
    case ECF_A8:
        return 1;
    default:
        return 0;
    }
}

} // namespace

bool CColorConverter::isImageFormat(ECOLOR_FORMAT format)
{
    return bytesPerPixel(format) != 0;
}

u32 CColorConverter::widen(u32 value, u32 bits)
{
    if (bits == 0)
        return 0;
    if (bits >= 8)
        return (value >> (bits - 8)) & 0xFFu;
    value &= (1u << bits) - 1u;
    // Repeat the bit pattern downwards until eight bits are filled, so the largest value becomes 255.
    u32 result = 0;
    s32 shift = 8 - static_cast<s32>(bits);
    while (shift > -static_cast<s32>(bits))
    {
        result |= shift >= 0 ? value << shift : value >> -shift;
        shift -= static_cast<s32>(bits);
    }
    return result & 0xFFu;
}

SColor CColorConverter::readPixel(const void* source, ECOLOR_FORMAT format)
{
    const u8* s = static_cast<const u8*>(source);
    switch (format)
    {
    case ECF_A1R5G5B5:
    {
        const u32 p = load16(s);
        return SColor((p & 0x8000u) ? 255u : 0u, widen(p >> 10, 5), widen(p >> 5, 5), widen(p, 5));
    }
    case ECF_R5G6B5:
    {
        const u32 p = load16(s);
        return SColor(255u, widen(p >> 11, 5), widen(p >> 5, 6), widen(p, 5));
    }
    case ECF_R8G8B8:
        return SColor(255u, s[0], s[1], s[2]);
    case ECF_A8R8G8B8:
        return SColor::fromA8R8G8B8(load32(s));
    case ECF_R8G8B8A8:
    {
        const u32 p = load32(s);
        return SColor(p & 0xFFu, p >> 24, (p >> 16) & 0xFFu, (p >> 8) & 0xFFu);
    }
    case ECF_A8:
        return SColor(s[0], 255u, 255u, 255u);
    default:
        return SColor(0u);
    }
}

void CColorConverter::writePixel(void* target, ECOLOR_FORMAT format, const SColor& color)
{
    u8* t = static_cast<u8*>(target);
    switch (format)
    {
    case ECF_A1R5G5B5:
        store16(t, color.toA1R5G5B5());
        break;
    case ECF_R5G6B5:
        store16(t, color.toR5G6B5());
        break;
    case ECF_R8G8B8:
        t[0] = static_cast<u8>(color.getRed());
        t[1] = static_cast<u8>(color.getGreen());
        t[2] = static_cast<u8>(color.getBlue());
        break;
    case ECF_A8R8G8B8:
        store32(t, color.toA8R8G8B8());
        break;
    case ECF_R8G8B8A8:
        store32(t, (color.getRed() << 24) | (color.getGreen() << 16) | (color.getBlue() << 8) | color.getAlpha());
        break;
    case ECF_A8:
        t[0] = static_cast<u8>(color.getAlpha());
        break;
    default:
        break;
    }
}

void CColorConverter::convert(const void* source, ECOLOR_FORMAT sourceFormat, u32 count, void* target,
                              ECOLOR_FORMAT targetFormat)
{
    const u32 sourceBytes = bytesPerPixel(sourceFormat);
    const u32 targetBytes = bytesPerPixel(targetFormat);
    if (!sourceBytes || !targetBytes || !source || !target || !count)
        return;
    if (sourceFormat == targetFormat)
    {
        std::memmove(target, source, static_cast<size_t>(count) * sourceBytes);
        return;
    }
    const u8* s = static_cast<const u8*>(source);
    u8* t = static_cast<u8*>(target);
    for (u32 i = 0; i < count; ++i, s += sourceBytes, t += targetBytes)
        writePixel(t, targetFormat, readPixel(s, sourceFormat));
}

} // namespace video
} // namespace irr
