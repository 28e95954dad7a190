// The chains' texture: a face-on link with its hole and an edge-on link between, tiling along the chain, and the
// demo bundle holding it where the chains look for it.
#include "tools/content/CDemoChains.h"

#include "tests/SharedDemoBundle.h"
#include "tools/content/CDemoBundle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{

//! The smallest of the three colour channels of light minus those of dark.
int DemoChainsLeastLift(uint32_t light, uint32_t dark)
{
    int least = 255;
    for (int shift : {0, 8, 16})
        least = std::min(least, static_cast<int>((light >> shift) & 0xFFu) - static_cast<int>((dark >> shift) & 0xFFu));
    return least;
}

TEST(DemoChains, LinksShowFaceOnAndEdgeOnAgainstDarkGaps)
{
    const content::SPixelImage image = content::CDemoChains::links(0xFFFFFFFFu, 0xFF808080u);
    ASSERT_TRUE(image.isValid());
    ASSERT_EQ(image.Width, 32u);
    ASSERT_EQ(image.Height, 64u);
    const uint32_t gap = content::CDemoChains::GAP;
    struct SCase
    {
        uint32_t X, Y;
        bool Metal;
        const char* What;
    };
    const SCase cases[] = {
        {16, 16, false, "the face-on link's hole"},  {2, 16, true, "the face-on link's side"},
        {16, 3, true, "the face-on link's top"},      {16, 29, true, "the face-on link's bottom"},
        {16, 48, true, "the edge-on link"},           {2, 48, false, "beside the edge-on link"},
        {29, 48, false, "beside the edge-on link"},   {16, 63, true, "the edge-on link over the seam"},
        {1, 0, false, "the corner outside the ring"}, {31, 31, false, "the corner outside the ring"},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(image.at(c.X, c.Y) != gap, c.Metal) << c.What << " at " << c.X << "," << c.Y;
    // Round bars: lit in the middle of the band, darker towards its edges, always well above the gaps.
    EXPECT_GT(image.at(16, 48) & 0xFFu, image.at(13, 48) & 0xFFu);
    uint32_t brightest = 0;
    for (uint32_t pixel : image.Pixels)
        if (pixel != gap)
        {
            EXPECT_GE(DemoChainsLeastLift(pixel, gap), 80);
            brightest = std::max(brightest, pixel & 0xFFu);
        }
    EXPECT_GE(brightest, 0xF0u);
    // Tiles along v: the edge-on link runs across the seam, the same on both sides of it.
    for (uint32_t x = 0; x < image.Width; ++x)
        EXPECT_EQ(image.at(x, 0) != gap, image.at(x, 63) != gap) << x;
}

TEST(DemoChains, TheWitchsChainTextureIsInData2)
{
    const auto files = content::CDemoChains::getFiles();
    ASSERT_EQ(files.size(), 1u);
    bool found = false;
    for (const content::CDemoBundle::SEntry& entry : testsupport::demoBundleEntries("data2.bar"))
        if (entry.Name == "Actors/chains_mine.tga")
        {
            found = true;
            EXPECT_EQ(entry.Data, files[0].second);
            // An uncompressed true-colour TGA of 32 x 64 pixels, 32 bits each.
            ASSERT_GE(entry.Data.size(), 18u + 32u * 64u * 4u);
            EXPECT_EQ(entry.Data[2], 2);
            EXPECT_EQ(entry.Data[12] | entry.Data[13] << 8, 32);
            EXPECT_EQ(entry.Data[14] | entry.Data[15] << 8, 64);
            EXPECT_EQ(entry.Data[16], 32);
        }
    EXPECT_TRUE(found);
}

} // namespace
