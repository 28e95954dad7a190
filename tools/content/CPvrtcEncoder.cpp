/*
 * Compresses a picture into PVRTC blocks in two passes, then writes them out in the order the
 * format addresses them. The first pass reduces each block to two base colours, keeping both the
 * packed fields and the widened values a decoder would see. The second pass blends those widened
 * values across blocks and picks a weight for each texel, so it can start only when the base
 * colours of all blocks are known. Both passes index blocks row by row; the Morton order is
 * applied only when the bytes are written.
 */
#include "tools/content/CPvrtcEncoder.h"

#include "engine/video/PVRTCBlend.h"

namespace content
{

namespace
{

bool isPowerOfTwo(uint32_t v)
{
    // v & (v - 1) clears the lowest set bit, leaving zero for a power of two; zero itself is ruled
    // out first.
    return v && !(v & (v - 1));
}

//! A base colour as the decoder widens it: 5-bit red, green, blue and 4-bit alpha.
struct SWide
{
    int C[4];
};

//! Widens a 3- or 4-bit channel to 5 bits by repeating its top bits, as the decoder does.
int widenBits(int v, int bits)
{
    // The repeated bits let the largest value reach 31. For 3 bits, 5 (101) becomes 10110 = 22;
    // for 4 bits, 9 (1001) becomes 10011 = 19.
    return bits == 3 ? (v << 2) | (v >> 1) : (v << 1) | (v >> 3);
}

//! Quantises argb into colour A (second == false) or B and returns the 16-bit field and its widened value.
uint32_t packBase(uint32_t argb, bool second, bool opaque, SWide& wide)
{
    const int a = static_cast<int>(argb >> 24), r = static_cast<int>((argb >> 16) & 0xFF),
              g = static_cast<int>((argb >> 8) & 0xFF), b = static_cast<int>(argb & 0xFF);
    if (opaque)
    {
        // Colour A has one bit less of blue than B, because the lowest bit of its field is the
        // block's modulation mode. Bit 15 marks the field as opaque.
        const int r5 = r >> 3, g5 = g >> 3, bq = second ? b >> 3 : b >> 4;
        wide = {{r5, g5, second ? bq : widenBits(bq, 4), 0xF}};
        return second ? (0x8000u | (r5 << 10) | (g5 << 5) | bq) : (0x8000u | (r5 << 10) | (g5 << 5) | (bq << 1));
    }
    // Bit 15 stays clear here, and the alpha takes three bits from the colour channels. It widens
    // to 4 bits with a zero at the bottom, so 255 becomes 7 and then 14, not 15.
    const int a3 = a >> 5, r4 = r >> 4, g4 = g >> 4, bq = second ? b >> 4 : b >> 5;
    wide = {{widenBits(r4, 4), widenBits(g4, 4), second ? widenBits(bq, 4) : widenBits(bq, 3), a3 << 1}};
    return second ? static_cast<uint32_t>((a3 << 12) | (r4 << 8) | (g4 << 4) | bq)
                  : static_cast<uint32_t>((a3 << 12) | (r4 << 8) | (g4 << 4) | (bq << 1));
}

} // namespace

std::vector<uint8_t> CPvrtcEncoder::encode(const SPixelImage& image, bool twoBitsPerPixel, bool alpha)
{
    if (!image.isValid() || !isPowerOfTwo(image.Width) || !isPowerOfTwo(image.Height))
        return {};
    const uint32_t bw = twoBitsPerPixel ? 8 : 4, bh = 4;
    const uint32_t blocksX = image.Width / bw < 2 ? 2 : image.Width / bw;
    const uint32_t blocksY = image.Height / bh < 2 ? 2 : image.Height / bh;
    const uint32_t fullW = blocksX * bw, fullH = blocksY * bh;
    // Coordinates past the picture's sides wrap, which fills the blocks added to reach the minimum
    // of two each way.
    auto texel = [&](uint32_t x, uint32_t y) { return image.at(x % image.Width, y % image.Height); };

    // Base colours: the low and high corner of each block's colour box.
    std::vector<uint32_t> words(static_cast<size_t>(blocksX) * blocksY * 2, 0);
    // wideA and wideB have one entry a block. words has two: the modulation bits at b * 2 and the
    // colour fields at b * 2 + 1.
    std::vector<SWide> wideA(static_cast<size_t>(blocksX) * blocksY), wideB(wideA.size());
    for (uint32_t by = 0; by < blocksY; ++by)
        for (uint32_t bx = 0; bx < blocksX; ++bx)
        {
            // The extremes start reversed so that the first texel replaces both. Channels are
            // tracked separately, so a corner need not be a colour found in the block.
            uint32_t low[4] = {255, 255, 255, 255}, high[4] = {0, 0, 0, 0};
            for (uint32_t y = 0; y < bh; ++y)
                for (uint32_t x = 0; x < bw; ++x)
                {
                    const uint32_t p = texel(bx * bw + x, by * bh + y);
                    for (int c = 0; c < 4; ++c)
                    {
                        const uint32_t v = (p >> (24 - 8 * c)) & 0xFF; // a, r, g, b
                        low[c] = v < low[c] ? v : low[c];
                        high[c] = v > high[c] ? v : high[c];
                    }
                }
            const uint32_t lowArgb = (low[0] << 24) | (low[1] << 16) | (low[2] << 8) | low[3];
            const uint32_t highArgb = (high[0] << 24) | (high[1] << 16) | (high[2] << 8) | high[3];
            // A picture with alpha can still have opaque blocks: where all texels are at 255, both
            // colours use the more precise opaque form.
            const bool opaque = !alpha || (low[0] == 255 && high[0] == 255);
            const size_t b = static_cast<size_t>(by) * blocksX + bx;
            const uint32_t fieldA = packBase(lowArgb, false, opaque, wideA[b]);
            const uint32_t fieldB = packBase(highArgb, true, opaque, wideB[b]);
            words[b * 2 + 1] = (fieldB << 16) | fieldA; // modulation mode bit 0: the standard weights
        }

    // Modulation: per texel the weight whose blend of the interpolated base colours is nearest.
    const int weights4[4] = {0, 3, 5, 8};
    for (uint32_t y = 0; y < fullH; ++y)
    {
        for (uint32_t x = 0; x < fullW; ++x)
        {
            const irr::video::SPVRTCBlend blend = irr::video::getPVRTCBlend(x, y, twoBitsPerPixel, blocksX, blocksY);
            int a8[4], b8[4];
            for (int c = 0; c < 4; ++c)
            {
                a8[c] = blend.channel([&](size_t b) { return wideA[b].C[c]; }, c == 3);
                b8[c] = blend.channel([&](size_t b) { return wideB[b].C[c]; }, c == 3);
            }
            const uint32_t p = texel(x, y);
            // Red, green, blue, alpha, the order of SWide::C, so that index c means the same
            // channel in both. Without alpha the source's alpha is ignored.
            const int want[4] = {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                                 static_cast<int>(p & 0xFF), alpha ? static_cast<int>(p >> 24) : 255};
            int best = 0;
            long bestError = -1;
            // At 2 bits a texel has a single modulation bit, which chooses colour A (weight 0) or
            // colour B (weight 8).
            const int choices = twoBitsPerPixel ? 2 : 4;
            for (int i = 0; i < choices; ++i)
            {
                const int m = twoBitsPerPixel ? i * 8 : weights4[i];
                long error = 0;
                for (int c = 0; c < (alpha ? 4 : 3); ++c)
                {
                    // Weights are eighths of colour B. With a8 = 40, b8 = 200 and 100 wanted,
                    // weight 3 gives (40 * 5 + 200 * 3) / 8 = 100, an error of 0, so index 1 is
                    // stored.
                    const long d = (a8[c] * (8 - m) + b8[c] * m) / 8 - want[c];
                    error += d * d;
                }
                // A negative bestError means nothing has been tried yet. On a tie the lower weight
                // stays.
                if (bestError < 0 || error < bestError)
                {
                    bestError = error;
                    best = i;
                }
            }
            const size_t b = static_cast<size_t>(y / bh) * blocksX + x / bw;
            const uint32_t lx = x % bw, ly = y % bh;
            // Texels fill the word row by row from its lowest bit: at 2 bits per pixel texel (3,
            // 1) is bit 11, at 4 bits texel (1, 2) starts at bit 2 * (2 * 4 + 1) = 18.
            if (twoBitsPerPixel)
                words[b * 2] |= static_cast<uint32_t>(best) << (ly * 8 + lx);
            else
                words[b * 2] |= static_cast<uint32_t>(best) << (2 * (ly * 4 + lx));
        }
    }

    std::vector<uint8_t> out(words.size() * 4);
    for (uint32_t by = 0; by < blocksY; ++by)
        for (uint32_t bx = 0; bx < blocksX; ++bx)
        {
            const size_t b = static_cast<size_t>(by) * blocksX + bx;
            uint8_t* target =
                out.data() + static_cast<size_t>(irr::video::getPVRTCBlockIndex(bx, by, blocksX, blocksY)) * 8;
            // Both words are written lowest byte first, modulation before colours, whatever the
            // byte order of the machine.
            for (int i = 0; i < 8; ++i)
                target[i] = static_cast<uint8_t>(words[b * 2 + i / 4] >> (8 * (i % 4)));
        }
    return out;
}

} // namespace content
