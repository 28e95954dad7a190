// What a PVRTC (version 1) encoder and decoder must agree on, kept header-only so that the content builder can use
// it without the engine: where blocks lie in memory, and how a texel blends the base colours of the four blocks
// whose centres surround it.
#pragma once

#include "engine/core/irrTypes.h"

#include <cstddef>

namespace irr
{
namespace video
{

//! Position of block (x, y) in a level of blocksX x blocksY blocks (powers of two): x and y bits interleaved from
//! the lowest, x first, as far as the smaller side goes; the rest of the longer side's coordinate above them.
inline u32 getPVRTCBlockIndex(u32 x, u32 y, u32 blocksX, u32 blocksY)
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

//! The four blocks around a texel (row-major indices, wrapping at the level's edges) and their weights, which add
//! up to the block's texel count.
struct SPVRTCBlend
{
    size_t Block[4];
    s32 Weight[4];
    //! 1 for 2 bits per pixel (blocks of 32 texels), 0 for 4 (16 texels).
    s32 Shift;

    //! The blend of one channel whose per-block values are values[block], widened to 8 bits: a 5-bit colour v
    //! becomes 8v + v/4, a 4-bit alpha a becomes 17a.
    template <class F> s32 channel(F value, bool alpha) const
    {
        s32 sum = 0;
        for (int k = 0; k < 4; ++k)
            sum += value(Block[k]) * Weight[k];
        return alpha ? (sum >> (4 + Shift)) + (sum >> Shift) : (sum >> (6 + Shift)) + (sum >> (1 + Shift));
    }
};

//! Texel (x, y) of a level of blocksX x blocksY blocks of 8 x 4 (two bits per pixel) or 4 x 4 texels. Each block's
//! colours stand at its centre, and the texels between centres blend them bilinearly.
inline SPVRTCBlend getPVRTCBlend(u32 x, u32 y, bool twoBitsPerPixel, u32 blocksX, u32 blocksY)
{
    const s32 bw = twoBitsPerPixel ? 8 : 4, bh = 4;
    const s32 fx = static_cast<s32>(x) - bw / 2, fy = static_cast<s32>(y) - bh / 2;
    const s32 bx = (fx < 0 ? fx - bw + 1 : fx) / bw, by = (fy < 0 ? fy - bh + 1 : fy) / bh;
    const s32 dx = fx - bx * bw, dy = fy - by * bh;
    const u32 col0 = static_cast<u32>((bx + static_cast<s32>(blocksX)) % static_cast<s32>(blocksX));
    const u32 row0 = static_cast<u32>((by + static_cast<s32>(blocksY)) % static_cast<s32>(blocksY));
    const u32 col1 = (col0 + 1) % blocksX, row1 = (row0 + 1) % blocksY;
    SPVRTCBlend blend;
    blend.Block[0] = static_cast<size_t>(row0) * blocksX + col0;
    blend.Block[1] = static_cast<size_t>(row0) * blocksX + col1;
    blend.Block[2] = static_cast<size_t>(row1) * blocksX + col0;
    blend.Block[3] = static_cast<size_t>(row1) * blocksX + col1;
    blend.Weight[0] = (bw - dx) * (bh - dy);
    blend.Weight[1] = dx * (bh - dy);
    blend.Weight[2] = (bw - dx) * dy;
    blend.Weight[3] = dx * dy;
    blend.Shift = twoBitsPerPixel ? 1 : 0;
    return blend;
}

} // namespace video
} // namespace irr
