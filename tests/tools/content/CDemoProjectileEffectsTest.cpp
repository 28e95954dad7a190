// The projectiles' shared content: the ribbon glows orange in its middle and fades to nothing at both edges and at
// its tail, as a 32-bit TGA file; the lava stone's and the lightning's sounds are heard, mono 16-bit waves of their
// own that start and end in silence.
#include "tools/content/CDemoProjectileEffects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{

using content::CDemoProjectileEffects;

uint32_t RibbonAlpha(const content::SPixelImage& image, uint32_t x, uint32_t y)
{
    return image.at(x, y) >> 24;
}

uint32_t RibbonChannel(const content::SPixelImage& image, uint32_t x, uint32_t y, int shift)
{
    return (image.at(x, y) >> shift) & 0xFFu;
}

TEST(CDemoProjectileEffectsTest, TheRibbonGlowsInItsMiddleAndFadesToItsEdgesAndTail)
{
    const content::SPixelImage ribbon = CDemoProjectileEffects::buildRibbon();
    ASSERT_TRUE(ribbon.isValid());
    const uint32_t w = CDemoProjectileEffects::RIBBON_LENGTH, h = CDemoProjectileEffects::RIBBON_WIDTH;
    ASSERT_EQ(ribbon.Width, w);
    ASSERT_EQ(ribbon.Height, h);
    const uint32_t mid = h / 2, x = w / 8;
    // Across: strong in the middle rows, mirrored about them, falling row by row to almost nothing at both edges.
    EXPECT_GE(RibbonAlpha(ribbon, x, mid), 200u);
    for (uint32_t y = 0; y < h / 2; ++y)
    {
        EXPECT_EQ(RibbonAlpha(ribbon, x, y), RibbonAlpha(ribbon, x, h - 1 - y)) << y;
        if (y > 0)
        {
            EXPECT_GE(RibbonAlpha(ribbon, x, y), RibbonAlpha(ribbon, x, y - 1)) << y;
        }
    }
    EXPECT_LE(RibbonAlpha(ribbon, x, 0), 3u);
    // Along: a soft start at the head, the strongest soon after it, nothing at the tail.
    EXPECT_LT(RibbonAlpha(ribbon, 0, mid), RibbonAlpha(ribbon, x, mid));
    for (uint32_t along = x + 1; along < w; ++along)
        EXPECT_LE(RibbonAlpha(ribbon, along, mid), RibbonAlpha(ribbon, along - 1, mid)) << along;
    EXPECT_EQ(RibbonAlpha(ribbon, w - 1, mid), 0u);
    // Its colour is added to the scene: no channel above the alpha, red the strongest; the core orange (green at
    // least half the red), the edges red (green under a third of the red).
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t along = 0; along < w; ++along)
        {
            const uint32_t a = RibbonAlpha(ribbon, along, y), r = RibbonChannel(ribbon, along, y, 16);
            ASSERT_LE(r, a) << along << "," << y;
            ASSERT_LE(RibbonChannel(ribbon, along, y, 8), r) << along << "," << y;
            ASSERT_LE(RibbonChannel(ribbon, along, y, 0), RibbonChannel(ribbon, along, y, 8)) << along << "," << y;
        }
    EXPECT_GE(2 * RibbonChannel(ribbon, x, mid, 8), RibbonChannel(ribbon, x, mid, 16));
    const uint32_t edge = h / 8;
    EXPECT_LT(3 * RibbonChannel(ribbon, x, edge, 8), RibbonChannel(ribbon, x, edge, 16));
}

TEST(CDemoProjectileEffectsTest, TheRibbonIsAThirtyTwoBitTgaInTheEffectsArchive)
{
    const auto files = CDemoProjectileEffects::getFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].first, "sfx/red_trace.tga");
    const std::vector<uint8_t>& d = files[0].second;
    ASSERT_GE(d.size(), 18u + 64u * 32u * 4u);
    EXPECT_EQ(d[2], 2);                 // uncompressed true colour
    EXPECT_EQ(d[12] | d[13] << 8, 64);  // width: along the ribbon
    EXPECT_EQ(d[14] | d[15] << 8, 32);  // height: across it
    EXPECT_EQ(d[16], 32);               // bits a pixel
    EXPECT_EQ(d[17] & 0x0F, 8);         // alpha bits
}

TEST(CDemoProjectileEffectsTest, TheSoundsAreHeardMonoWavesOfTheirOwnThatStartAndEndInSilence)
{
    const int rate = 32000;
    const auto sounds = CDemoProjectileEffects::getSounds(rate);
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0].Name, "Sound/sfx/ambiances/sfx_amb_lava_fireball.wav");
    EXPECT_EQ(sounds[1].Name, "Sound/sfx/enemies/sfx_boss_lightning_appear.wav");
    EXPECT_NE(sounds[0].Data, sounds[1].Data);
    // Lengths 0.9 s and 1.3 s.
    const size_t frames[2] = {28800, 41600};
    for (size_t k = 0; k < 2; ++k)
    {
        const std::vector<uint8_t>& d = sounds[k].Data;
        SCOPED_TRACE(sounds[k].Name);
        ASSERT_EQ(d.size(), 44u + 2u * frames[k]);
        EXPECT_EQ(std::memcmp(d.data(), "RIFF", 4), 0);
        EXPECT_EQ(d[22] | d[23] << 8, 1);  // mono
        EXPECT_EQ(d[34] | d[35] << 8, 16); // 16-bit
        std::vector<int> s;
        for (size_t i = 44; i + 1 < d.size(); i += 2)
            s.push_back(static_cast<int16_t>(d[i] | d[i + 1] << 8));
        int loudest = 0;
        for (int v : s)
            loudest = std::max(loudest, std::abs(v));
        EXPECT_GT(loudest, 10000);
        // Fades at both ends: silence at the first and last sample, the first 0.5 ms (even of the lightning's
        // crack) well below the loudest, the last 2 ms far below it.
        EXPECT_EQ(s.front(), 0);
        EXPECT_EQ(s.back(), 0);
        int head = 0, tail = 0;
        for (size_t i = 0; i < static_cast<size_t>(rate / 2000); ++i)
            head = std::max(head, std::abs(s[i]));
        for (size_t i = 0; i < static_cast<size_t>(rate / 500); ++i)
            tail = std::max(tail, std::abs(s[s.size() - 1 - i]));
        EXPECT_LT(head, loudest / 4);
        EXPECT_LT(tail, loudest / 50);
    }
}

} // namespace
