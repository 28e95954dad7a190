// Colours: byte order in memory, channel access, interpolation and the conversions to other layouts.
#include "engine/video/SColor.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{

using irr::u32;
using irr::u8;
using irr::video::SColor;
using irr::video::SColorf;

// The constructor takes alpha first, while memory holds red first. On a little-endian machine red
// is thus the lowest byte of the word and alpha the highest, giving 0x04030201.
TEST(MathSColor, BytesLieInMemoryAsRedGreenBlueAlpha)
{
    const SColor c(4, 1, 2, 3); // alpha, red, green, blue
    u8 bytes[4];
    std::memcpy(bytes, &c, 4);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[1], 2);
    EXPECT_EQ(bytes[2], 3);
    EXPECT_EQ(bytes[3], 4);
    EXPECT_EQ(c.color, 0x04030201u);
    EXPECT_EQ(c.getAlpha(), 4u);
    EXPECT_EQ(c.getRed(), 1u);
    EXPECT_EQ(c.getGreen(), 2u);
    EXPECT_EQ(c.getBlue(), 3u);
    // getByte counts in memory order, so index 0 is red and 3 is alpha.
    for (u32 i = 0; i < 4; ++i)
        EXPECT_EQ(c.getByte(i), bytes[i]);

    const SColor opaqueBlack(0xFF000000u);
    EXPECT_EQ(opaqueBlack.getAlpha(), 255u);
    EXPECT_EQ(opaqueBlack.getRed(), 0u);
}

TEST(MathSColor, SettersChangeOneChannel)
{
    SColor c(0xFFFFFFFFu);
    c.setRed(0x11);
    c.setGreen(0x22);
    c.setBlue(0x33);
    c.setAlpha(0x44);
    EXPECT_EQ(c.color, 0x44332211u);
    c.setRed(0x1FF); // only the low byte counts
    EXPECT_EQ(c.getRed(), 0xFFu);
    EXPECT_EQ(c.getGreen(), 0x22u);
}

// Each channel is this * d + other * (1 - d), with d limited to 0..1. At 0.5 alpha becomes (255 +
// 55) / 2 = 155.
TEST(MathSColor, InterpolationWeighsThisColourByD)
{
    const SColor a(255, 200, 100, 0);
    const SColor b(55, 0, 200, 255);
    EXPECT_EQ(a.getInterpolated(b, 1.0f), a);
    EXPECT_EQ(a.getInterpolated(b, 0.0f), b);
    EXPECT_EQ(a.getInterpolated(b, 7.0f), a);  // clamped
    EXPECT_EQ(a.getInterpolated(b, -3.0f), b); // clamped
    const SColor half = a.getInterpolated(b, 0.5f);
    EXPECT_EQ(half.getAlpha(), 155u);
    EXPECT_EQ(half.getRed(), 100u);
    EXPECT_EQ(half.getGreen(), 150u);
    EXPECT_EQ(half.getBlue(), 127u); // 127.5 truncated
}

// The 16 bit layouts keep the top bits of each channel. Alpha shrinks to one bit, so 127 gives 0
// and 255 gives 1, and R5G6B5 drops it.
TEST(MathSColor, ImagePixelLayoutsReorderTheBytes)
{
    const SColor c(0x80, 0x12, 0x34, 0x56);
    EXPECT_EQ(c.toA8R8G8B8(), 0x80123456u);
    EXPECT_EQ(SColor::fromA8R8G8B8(0x80123456u), c);
    EXPECT_EQ(SColor(255, 255, 0, 0).toA1R5G5B5(), 0xFC00u);
    EXPECT_EQ(SColor(127, 0, 0, 255).toA1R5G5B5(), 0x001Fu);
    EXPECT_EQ(SColor(0, 0, 255, 0).toR5G6B5(), 0x07E0u);
}

// Channels scale by 255, so 51 becomes 0.2. On the way back values are limited to 0..1 and
// truncated: 0.5 gives 127, 2.0 gives 255 and -1.0 gives 0.
TEST(MathSColor, FloatColourConversions)
{
    const SColorf f(SColor(255, 0, 51, 255));
    EXPECT_FLOAT_EQ(f.r, 0.0f);
    EXPECT_FLOAT_EQ(f.g, 0.2f);
    EXPECT_FLOAT_EQ(f.b, 1.0f);
    EXPECT_FLOAT_EQ(f.a, 1.0f);
    EXPECT_EQ(SColorf(1.0f, 0.5f, 2.0f, -1.0f).toSColor(), SColor(0, 255, 127, 255));
    EXPECT_EQ(SColorf().toSColor(), SColor(255, 0, 0, 0));
}

} // namespace
