#include "engine/video/PVRTCDecoder.h"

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

//! Position of block (x, y) in a level of blocksX x blocksY blocks (powers of two): x and y bits interleaved from
//! the lowest, x first, as far as the smaller side goes; the rest of the longer side's coordinate above them.
u32 mortonIndex(u32 x, u32 y, u32 blocksX, u32 blocksY)
{
    const u32 minSide = blocksX < blocksY ? blocksX : blocksY;
    u32 index = 0;
    u32 shift = 0;
    for (u32 bit = 1; bit < minSide; bit <<= 1, ++shift)
    {
        if (x & bit)
            index |= 1u << (2 * shift);
        if (y & bit)
            index |= 2u << (2 * shift);
    }
    const u32 rest = (blocksX < blocksY ? y : x) >> shift;
    return index | (rest << (2 * shift));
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
            const u8* block = data + static_cast<size_t>(mortonIndex(bx, by, blocksX, blocksY)) * 8;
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
    const u32 shift = twoBitsPerPixel ? 1 : 0; // log2(bw * bh) - 4
    for (u32 y = 0; y < height; ++y)
    {
        const s32 fy = static_cast<s32>(y) - static_cast<s32>(bh / 2);
        const s32 byLow = (fy < 0 ? fy - static_cast<s32>(bh) + 1 : fy) / static_cast<s32>(bh);
        const s32 dy = fy - byLow * static_cast<s32>(bh);
        const u32 row0 = static_cast<u32>((byLow + static_cast<s32>(blocksY)) % static_cast<s32>(blocksY));
        const u32 row1 = (row0 + 1) % blocksY;
        for (u32 x = 0; x < width; ++x)
        {
            const s32 fx = static_cast<s32>(x) - static_cast<s32>(bw / 2);
            const s32 bxLow = (fx < 0 ? fx - static_cast<s32>(bw) + 1 : fx) / static_cast<s32>(bw);
            const s32 dx = fx - bxLow * static_cast<s32>(bw);
            const u32 col0 = static_cast<u32>((bxLow + static_cast<s32>(blocksX)) % static_cast<s32>(blocksX));
            const u32 col1 = (col0 + 1) % blocksX;
            const size_t p = static_cast<size_t>(row0) * blocksX + col0, q = static_cast<size_t>(row0) * blocksX + col1;
            const size_t r = static_cast<size_t>(row1) * blocksX + col0, s = static_cast<size_t>(row1) * blocksX + col1;
            const s32 wp = (static_cast<s32>(bw) - dx) * (static_cast<s32>(bh) - dy);
            const s32 wq = dx * (static_cast<s32>(bh) - dy);
            const s32 wr = (static_cast<s32>(bw) - dx) * dy;
            const s32 ws = dx * dy;
            const size_t t = static_cast<size_t>(y) * fullW + x;
            const s32 m = weight[t];
            u8* out = rgba + (static_cast<size_t>(y) * width + x) * 4;
            for (int c = 0; c < 4; ++c)
            {
                const s32 sa =
                    colourA[p].C[c] * wp + colourA[q].C[c] * wq + colourA[r].C[c] * wr + colourA[s].C[c] * ws;
                const s32 sb =
                    colourB[p].C[c] * wp + colourB[q].C[c] * wq + colourB[r].C[c] * wr + colourB[s].C[c] * ws;
                // Widen to 8 bits: a 5-bit value v becomes 8v + v/4, a 4-bit alpha 17a.
                const s32 a8 = c < 3 ? (sa >> (6 + shift)) + (sa >> (1 + shift)) : (sa >> (4 + shift)) + (sa >> shift);
                const s32 b8 = c < 3 ? (sb >> (6 + shift)) + (sb >> (1 + shift)) : (sb >> (4 + shift)) + (sb >> shift);
                out[c] = static_cast<u8>((a8 * (8 - m) + b8 * m) / 8);
            }
            if (!hasAlpha)
                out[3] = 255;
            else if (punch[t])
                out[3] = 0;
        }
    }
    return true;
}

} // namespace video
} // namespace irr
