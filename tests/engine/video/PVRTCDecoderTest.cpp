// The software PVRTC decoder against blocks whose decoding follows from the format: base colours in both
// encodings, the modulation weights, punch-through alpha, the 2 bpp modes, block order and level sizes; and the
// content builder's encoder read back through it.
#include "engine/video/PVRTCDecoder.h"
#include "tools/content/CPvrtcEncoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{

using irr::video::decodePVRTC;
using irr::video::getPVRTCLevelSize;

//! Opaque colour fields: A holds R5 G5 B4 (bits 14..1), B holds R5 G5 B5.
uint32_t opaqueA(uint32_t r5, uint32_t g5, uint32_t b4)
{
    return 0x8000u | (r5 << 10) | (g5 << 5) | (b4 << 1);
}
uint32_t opaqueB(uint32_t r5, uint32_t g5, uint32_t b5)
{
    return 0x8000u | (r5 << 10) | (g5 << 5) | b5;
}

//! count identical blocks of modulation word and colour word (A low, B high, the mode bit in bit 0).
std::vector<uint8_t> sameBlocks(size_t count, uint32_t modulation, uint32_t a, uint32_t b, bool modeBit)
{
    const uint32_t colours = (b << 16) | a | (modeBit ? 1u : 0u);
    std::vector<uint8_t> data;
    for (size_t i = 0; i < count; ++i)
        for (uint32_t word : {modulation, colours})
            for (int k = 0; k < 4; ++k)
                data.push_back(static_cast<uint8_t>(word >> (8 * k)));
    return data;
}

struct SRgba
{
    int r, g, b, a;
};

SRgba at(const std::vector<uint8_t>& rgba, uint32_t width, uint32_t x, uint32_t y)
{
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void expectAll(const std::vector<uint8_t>& rgba, uint32_t width, uint32_t height, SRgba want, const char* what)
{
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
        {
            const SRgba p = at(rgba, width, x, y);
            ASSERT_TRUE(p.r == want.r && p.g == want.g && p.b == want.b && p.a == want.a)
                << what << " at " << x << "," << y << ": " << p.r << " " << p.g << " " << p.b << " " << p.a;
        }
}

TEST(PVRTCDecoder, LevelSizesKeepTwoBlocksASide)
{
    EXPECT_EQ(getPVRTCLevelSize(8, 8, false), 32u);
    EXPECT_EQ(getPVRTCLevelSize(1, 1, false), 32u);
    EXPECT_EQ(getPVRTCLevelSize(16, 4, true), 32u);
    EXPECT_EQ(getPVRTCLevelSize(64, 32, false), 16u * 8u * 8u);
    EXPECT_EQ(getPVRTCLevelSize(64, 32, true), 8u * 8u * 8u);
}

TEST(PVRTCDecoder, FourBitWeightsBlendTheBaseColours)
{
    // Red A and blue B everywhere; each modulation value in turn for every texel.
    const struct
    {
        uint32_t modulation;
        SRgba want;
    } cases[] = {{0x00000000u, {255, 0, 0, 255}},
                 {0x55555555u, {159, 0, 95, 255}}, // 3/8 of B: 255 * 5 / 8 and 255 * 3 / 8
                 {0xAAAAAAAAu, {95, 0, 159, 255}},
                 {0xFFFFFFFFu, {0, 0, 255, 255}}};
    for (const auto& c : cases)
    {
        const std::vector<uint8_t> data = sameBlocks(4, c.modulation, opaqueA(31, 0, 0), opaqueB(0, 0, 31), false);
        std::vector<uint8_t> rgba(8 * 8 * 4);
        ASSERT_TRUE(decodePVRTC(data.data(), data.size(), 8, 8, false, true, rgba.data()));
        expectAll(rgba, 8, 8, c.want, "4 bpp weights");
    }
}

TEST(PVRTCDecoder, ChannelsWidenByRepeatingTheirTopBits)
{
    // A: green 16 of 31 gives 132, blue 4-bit 5 is 5-bit 10 giving 82; B translucent: alpha 3 bits 5 is 4-bit 10
    // giving 170, red 4-bit 9 is 5-bit 19 giving 156.
    const uint32_t b = (5u << 12) | (9u << 8) | (0u << 4) | 0u;
    const std::vector<uint8_t> onlyA = sameBlocks(4, 0, opaqueA(0, 16, 5), b, false);
    std::vector<uint8_t> rgba(8 * 8 * 4);
    ASSERT_TRUE(decodePVRTC(onlyA.data(), onlyA.size(), 8, 8, false, true, rgba.data()));
    expectAll(rgba, 8, 8, {0, 132, 82, 255}, "colour A");
    const std::vector<uint8_t> onlyB = sameBlocks(4, 0xFFFFFFFFu, opaqueA(0, 16, 5), b, false);
    ASSERT_TRUE(decodePVRTC(onlyB.data(), onlyB.size(), 8, 8, false, true, rgba.data()));
    expectAll(rgba, 8, 8, {156, 0, 0, 170}, "translucent colour B");
    // The same data without alpha comes out opaque.
    ASSERT_TRUE(decodePVRTC(onlyB.data(), onlyB.size(), 8, 8, false, false, rgba.data()));
    expectAll(rgba, 8, 8, {156, 0, 0, 255}, "no alpha");
}

TEST(PVRTCDecoder, PunchThroughModeMakesValueTwoClear)
{
    const uint32_t values[] = {0, 1, 2, 3};
    const SRgba want[] = {{255, 0, 0, 255}, {127, 0, 127, 255}, {127, 0, 127, 0}, {0, 0, 255, 255}};
    for (int i = 0; i < 4; ++i)
    {
        const uint32_t modulation = values[i] * 0x55555555u;
        const std::vector<uint8_t> data = sameBlocks(4, modulation, opaqueA(31, 0, 0), opaqueB(0, 0, 31), true);
        std::vector<uint8_t> rgba(8 * 8 * 4);
        ASSERT_TRUE(decodePVRTC(data.data(), data.size(), 8, 8, false, true, rgba.data()));
        expectAll(rgba, 8, 8, want[i], "punch-through");
    }
}

TEST(PVRTCDecoder, TwoBitDirectModeTakesOneBitATexel)
{
    // Bit y * 8 + x of each block: texel (1, 0) and (7, 3) take B.
    const uint32_t modulation = (1u << 1) | (1u << 31);
    const std::vector<uint8_t> data = sameBlocks(4, modulation, opaqueA(31, 0, 0), opaqueB(0, 0, 31), false);
    std::vector<uint8_t> rgba(16 * 8 * 4);
    ASSERT_TRUE(decodePVRTC(data.data(), data.size(), 16, 8, true, true, rgba.data()));
    for (uint32_t y = 0; y < 8; ++y)
        for (uint32_t x = 0; x < 16; ++x)
        {
            const bool b = (x % 8 == 1 && y % 4 == 0) || (x % 8 == 7 && y % 4 == 3);
            const SRgba p = at(rgba, 16, x, y);
            EXPECT_EQ(p.r, b ? 0 : 255) << x << "," << y;
            EXPECT_EQ(p.b, b ? 255 : 0) << x << "," << y;
        }
}

TEST(PVRTCDecoder, TwoBitInterpolatedModesFillTheOtherTexels)
{
    // Stored values (texels where x + y is even) are 0 on rows 0 and 2 and 3 on rows 1 and 3. Texel (1, 0) is not
    // stored: across (0 and 0) gives A, up and down (3 and 3) gives B, all four gives half of each.
    const struct
    {
        uint32_t modulation;
        SRgba want;
        const char* what;
    } cases[] = {{0xFF00FF00u, {127, 0, 127, 255}, "both directions"},
                 {0xFF00FF01u, {255, 0, 0, 255}, "horizontal only"},
                 {0xFF10FF01u, {0, 0, 255, 255}, "vertical only"}};
    for (const auto& c : cases)
    {
        const std::vector<uint8_t> data = sameBlocks(4, c.modulation, opaqueA(31, 0, 0), opaqueB(0, 0, 31), true);
        std::vector<uint8_t> rgba(16 * 8 * 4);
        ASSERT_TRUE(decodePVRTC(data.data(), data.size(), 16, 8, true, true, rgba.data()));
        const SRgba p = at(rgba, 16, 1, 0);
        EXPECT_TRUE(p.r == c.want.r && p.b == c.want.b && p.a == c.want.a)
            << c.what << ": " << p.r << " " << p.g << " " << p.b << " " << p.a;
        // Stored texels keep their own value: (0, 0) is A, (1, 1) is B.
        EXPECT_EQ(at(rgba, 16, 0, 0).r, 255) << c.what;
        EXPECT_EQ(at(rgba, 16, 1, 1).b, 255) << c.what;
    }
}

TEST(PVRTCDecoder, BlocksLieInMortonOrder)
{
    // 4 x 2 blocks of 4 x 4 texels: block k has red 4k (5 bits) in both colours. At a block's centre texel its
    // own colours weigh alone.
    std::vector<uint8_t> data;
    for (uint32_t k = 0; k < 8; ++k)
    {
        const std::vector<uint8_t> block = sameBlocks(1, 0, opaqueA(4 * k, 0, 0), opaqueB(4 * k, 0, 0), false);
        data.insert(data.end(), block.begin(), block.end());
    }
    std::vector<uint8_t> rgba(16 * 8 * 4);
    ASSERT_TRUE(decodePVRTC(data.data(), data.size(), 16, 8, false, true, rgba.data()));
    // The smaller side has one bit: x's low bit, then y's, then the rest of x.
    const uint32_t expectedIndex[2][4] = {{0, 1, 4, 5}, {2, 3, 6, 7}};
    for (uint32_t by = 0; by < 2; ++by)
        for (uint32_t bx = 0; bx < 4; ++bx)
        {
            const int r5 = static_cast<int>(4 * expectedIndex[by][bx]);
            EXPECT_EQ(at(rgba, 16, bx * 4 + 2, by * 4 + 2).r, (r5 << 3) | (r5 >> 2)) << bx << "," << by;
        }
}

TEST(PVRTCDecoder, ShortDataAndEmptyLevelsAreRefused)
{
    const std::vector<uint8_t> data = sameBlocks(4, 0, opaqueA(31, 0, 0), opaqueB(0, 0, 31), false);
    std::vector<uint8_t> rgba(16 * 16 * 4, 7);
    EXPECT_FALSE(decodePVRTC(data.data(), data.size() - 1, 8, 8, false, true, rgba.data()));
    EXPECT_FALSE(decodePVRTC(data.data(), data.size(), 16, 16, false, true, rgba.data()));
    EXPECT_FALSE(decodePVRTC(data.data(), data.size(), 0, 8, false, true, rgba.data()));
    EXPECT_EQ(rgba[0], 7) << "a refused level leaves the output alone";
    // A level smaller than the blocks decodes its own texels only.
    ASSERT_TRUE(decodePVRTC(data.data(), data.size(), 2, 1, false, true, rgba.data()));
    EXPECT_EQ(rgba[0], 255);
    EXPECT_EQ(rgba[8], 7);
}

TEST(PVRTCEncoder, PicturesComeBackCloseToTheirColours)
{
    for (bool two : {false, true})
    {
        content::SPixelImage image(32, 16);
        for (uint32_t y = 0; y < 16; ++y)
            for (uint32_t x = 0; x < 32; ++x)
                image.at(x, y) = x < 16 ? 0xFFFF0000u : 0xFF00FF00u;
        const std::vector<uint8_t> data = content::CPvrtcEncoder::encode(image, two, false);
        ASSERT_EQ(data.size(), getPVRTCLevelSize(32, 16, two));
        std::vector<uint8_t> rgba(32 * 16 * 4);
        ASSERT_TRUE(decodePVRTC(data.data(), data.size(), 32, 16, two, false, rgba.data()));
        // Away from the border between the halves (and the wrap-around at the picture's edges) colours are exact.
        for (uint32_t y = 0; y < 16; ++y)
        {
            const SRgba left = at(rgba, 32, 8, y), right = at(rgba, 32, 24, y);
            EXPECT_TRUE(left.r == 255 && left.g == 0) << two << " left " << y << ": " << left.r << " " << left.g;
            EXPECT_TRUE(right.r == 0 && right.g == 255) << two << " right " << y << ": " << right.r << " " << right.g;
        }
    }
    EXPECT_TRUE(content::CPvrtcEncoder::encode(content::SPixelImage(12, 8), false, false).empty());
}

} // namespace
