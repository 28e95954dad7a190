#include "engine/video/PVRTCDecoder.h"

#include "engine/video/PVRTCBlend.h"

#include <vector>

namespace irr
{
namespace video
{

namespace
{

//! A block's two base colours: 5-bit red, green and blue, 4-bit alpha.
struct SBaseColour
{
    s32 C[4];
};

//! The block's second colour word: bit 0 the modulation mode, 1 to 15 colour A, 16 to 31 colour B. Each colour is
//! opaque (top bit set: R5 G5 B5, A's blue only 4 bits) or translucent (A3 R4 G4 B4, A's blue only 3 bits).
void unpackColours(u32 word, SBaseColour& a, SBaseColour& b)
{
    if (word & 0x80000000u)
    {
        b.C[0] = (word >> 26) & 0x1F;
        b.C[1] = (word >> 21) & 0x1F;
        b.C[2] = (word >> 16) & 0x1F;
        b.C[3] = 0xF;
    }
    else
    {
        b.C[3] = ((word >> 28) & 0x7) << 1;
        const s32 r = (word >> 24) & 0xF, g = (word >> 20) & 0xF, bl = (word >> 16) & 0xF;
        b.C[0] = (r << 1) | (r >> 3);
        b.C[1] = (g << 1) | (g >> 3);
        b.C[2] = (bl << 1) | (bl >> 3);
    }
    if (word & 0x8000u)
    {
        a.C[0] = (word >> 10) & 0x1F;
        a.C[1] = (word >> 5) & 0x1F;
        const s32 bl = (word >> 1) & 0xF;
        a.C[2] = (bl << 1) | (bl >> 3);
        a.C[3] = 0xF;
    }
    else
    {
        a.C[3] = ((word >> 12) & 0x7) << 1;
        const s32 r = (word >> 8) & 0xF, g = (word >> 4) & 0xF, bl = (word >> 1) & 0x7;
        a.C[0] = (r << 1) | (r >> 3);
        a.C[1] = (g << 1) | (g >> 3);
        a.C[2] = (bl << 2) | (bl >> 1);
    }
}

u32 roundUpPowerOfTwo(u32 v)
{
    u32 p = 1;
    while (p < v)
        p <<= 1;
    return p;
}

u32 read32(const u8* p)
{
    return static_cast<u32>(p[0]) | (static_cast<u32>(p[1]) << 8) | (static_cast<u32>(p[2]) << 16) |
           (static_cast<u32>(p[3]) << 24);
}

} // namespace

size_t getPVRTCLevelSize(u32 width, u32 height, bool twoBitsPerPixel)
{
    const u32 blockWidth = twoBitsPerPixel ? 8 : 4;
    u32 bx = width / blockWidth;
    u32 by = height / 4;
    bx = bx < 2 ? 2 : bx;
    by = by < 2 ? 2 : by;
    return static_cast<size_t>(bx) * by * 8;
}

bool decodePVRTC(const u8* data, size_t size, u32 width, u32 height, bool twoBitsPerPixel, bool hasAlpha, u8* rgba)
{
    if (!data || !rgba || width == 0 || height == 0)
        return false;
    const u32 bw = twoBitsPerPixel ? 8 : 4;
    const u32 bh = 4;
    // The blocks cover the level rounded up to powers of two, at least 2 x 2 blocks; texels past the level's own
    // size are decoded and dropped.
    u32 blocksX = roundUpPowerOfTwo((width + bw - 1) / bw);
    u32 blocksY = roundUpPowerOfTwo((height + bh - 1) / bh);
    blocksX = blocksX < 2 ? 2 : blocksX;
    blocksY = blocksY < 2 ? 2 : blocksY;
    const size_t blockCount = static_cast<size_t>(blocksX) * blocksY;
    if (size / 8 < blockCount)
        return false;

    // Per block: its colours, and per texel the modulation weight (0 to 8) and the punch-through flag.
    std::vector<SBaseColour> colourA(blockCount), colourB(blockCount);
    const u32 fullW = blocksX * bw, fullH = blocksY * bh;
    std::vector<u8> weight(static_cast<size_t>(fullW) * fullH);
    std::vector<u8> punch(static_cast<size_t>(fullW) * fullH, 0);
    // 2 bpp interpolated modes: 0 direct, 1 both neighbours, 2 horizontal, 3 vertical; stored texel flags.
    std::vector<u8> mode2(twoBitsPerPixel ? blockCount : 0);
    std::vector<u8> stored(twoBitsPerPixel ? weight.size() : 0, 1);
    static const u8 Weights[4] = {0, 3, 5, 8};

    for (u32 by = 0; by < blocksY; ++by)
    {
        for (u32 bx = 0; bx < blocksX; ++bx)
        {
            const size_t b = static_cast<size_t>(by) * blocksX + bx;
            const u8* block = data + static_cast<size_t>(getPVRTCBlockIndex(bx, by, blocksX, blocksY)) * 8;
            u32 modulation = read32(block);
            const u32 colours = read32(block + 4);
            unpackColours(colours, colourA[b], colourB[b]);
            const bool modeBit = (colours & 1u) != 0;
            const u32 x0 = bx * bw, y0 = by * bh;
            if (!twoBitsPerPixel)
            {
                for (u32 y = 0; y < 4; ++y)
                    for (u32 x = 0; x < 4; ++x, modulation >>= 2)
                    {
                        const u32 v = modulation & 3;
                        const size_t t = static_cast<size_t>(y0 + y) * fullW + x0 + x;
                        if (!modeBit)
                            weight[t] = Weights[v];
                        else
                        {
                            // Punch-through: 0 and 3 the colours, 1 their mean, 2 their mean fully transparent.
                            weight[t] = v == 0 ? 0 : (v == 3 ? 8 : 4);
                            punch[t] = v == 2;
                        }
                    }
                continue;
            }
            if (!modeBit)
            {
                for (u32 y = 0; y < 4; ++y)
                    for (u32 x = 0; x < 8; ++x, modulation >>= 1)
                        weight[static_cast<size_t>(y0 + y) * fullW + x0 + x] = (modulation & 1) ? 8 : 0;
                continue;
            }
            // Interpolated: 2-bit values for the texels where x + y is even; the lowest bit of the first value
            // (and for one mode the texel at (4, 2)) picks how the others are filled in.
            u8 mode = 1;
            if (modulation & 1u)
            {
                mode = (modulation & (1u << 20)) ? 3 : 2;
                modulation = (modulation & (1u << 21)) ? (modulation | (1u << 20)) : (modulation & ~(1u << 20));
            }
            modulation = (modulation & 2u) ? (modulation | 1u) : (modulation & ~1u);
            mode2[b] = mode;
            for (u32 y = 0; y < 4; ++y)
                for (u32 x = 0; x < 8; ++x)
                {
                    const size_t t = static_cast<size_t>(y0 + y) * fullW + x0 + x;
                    if (((x ^ y) & 1) == 0)
                    {
                        weight[t] = Weights[modulation & 3];
                        modulation >>= 2;
                    }
                    else
                        stored[t] = 0;
                }
        }
    }

    // Fill in the texels the 2 bpp interpolated blocks do not store, from their stored neighbours (wrapping).
    if (twoBitsPerPixel)
    {
        auto at = [&](s32 x, s32 y) -> u32
        {
            const u32 wx = static_cast<u32>((x + static_cast<s32>(fullW)) % static_cast<s32>(fullW));
            const u32 wy = static_cast<u32>((y + static_cast<s32>(fullH)) % static_cast<s32>(fullH));
            return weight[static_cast<size_t>(wy) * fullW + wx];
        };
        std::vector<u8> filled(weight);
        for (u32 y = 0; y < fullH; ++y)
            for (u32 x = 0; x < fullW; ++x)
            {
                const size_t t = static_cast<size_t>(y) * fullW + x;
                if (stored[t])
                    continue;
                const s32 sx = static_cast<s32>(x), sy = static_cast<s32>(y);
                const u8 mode = mode2[static_cast<size_t>(y / bh) * blocksX + x / bw];
                const u32 h = at(sx - 1, sy) + at(sx + 1, sy);
                const u32 v = at(sx, sy - 1) + at(sx, sy + 1);
                if (mode == 1)
                    filled[t] = static_cast<u8>((h + v + 2) / 4);
                else if (mode == 2)
                    filled[t] = static_cast<u8>((h + 1) / 2);
                else
                    filled[t] = static_cast<u8>((v + 1) / 2);
            }
        weight.swap(filled);
    }

    // Each base colour is a low-resolution image sampled at the blocks' centres and enlarged bilinearly (wrapping).
    for (u32 y = 0; y < height; ++y)
        for (u32 x = 0; x < width; ++x)
        {
            const SPVRTCBlend blend = getPVRTCBlend(x, y, twoBitsPerPixel, blocksX, blocksY);
            const size_t t = static_cast<size_t>(y) * fullW + x;
            const s32 m = weight[t];
            u8* out = rgba + (static_cast<size_t>(y) * width + x) * 4;
            for (int c = 0; c < 4; ++c)
            {
                const s32 a8 = blend.channel([&](size_t b) { return colourA[b].C[c]; }, c == 3);
                const s32 b8 = blend.channel([&](size_t b) { return colourB[b].C[c]; }, c == 3);
                out[c] = static_cast<u8>((a8 * (8 - m) + b8 * m) / 8);
            }
            if (!hasAlpha)
                out[3] = 255;
            else if (punch[t])
                out[3] = 0;
        }
    return true;
}

} // namespace video
} // namespace irr
