// The archery content: its files by name, the bow's string ends swinging back as the draw clips bend it, and the
// target's painted rings lying where the game scores them.
#include "tools/content/CDemoArchery.h"

#include "tools/content/SPixelImage.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{

using content::CDemoArchery;

TEST(CDemoArcheryTest, TheFilesAndTheMusicAreThere)
{
    std::set<std::string> names;
    const auto files = CDemoArchery::getFiles();
    for (const auto& file : files)
    {
        EXPECT_FALSE(file.second.empty()) << file.first;
        names.insert(file.first);
    }
    EXPECT_EQ(names.size(), files.size());
    for (const char* wanted : {"Actors/gj_g.bdae", "Actors/gj_g.tga", "Actors/gj_b.bdae", "Actors/gj_b.tga",
                               "Actors/gj_j.bdae", "Actors/gj_j.tga"})
        EXPECT_EQ(names.count(wanted), 1u) << wanted;
    const auto sounds = CDemoArchery::getSounds(32000);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].Name, "Sound/music/m_carnival_arrow.wav");
    EXPECT_GT(sounds[0].Data.size(), 32000u);
}

TEST(CDemoArcheryTest, EachDrawClipBendsTheStringEndsFurtherBack)
{
    float lastZ = -1.0f, lastY = 1e9f;
    for (int i = 0; i < CDemoArchery::BOW_CLIPS; ++i)
    {
        const float bend = CDemoArchery::BOW_REST + CDemoArchery::BOW_STEP * static_cast<float>(i);
        const auto up = CDemoArchery::stringEnd(1, bend), down = CDemoArchery::stringEnd(-1, bend);
        EXPECT_GT(up[1], 0.0f);
        EXPECT_LT(down[1], 0.0f);
        // The longer upper limb leans the string: its ends never share a depth.
        EXPECT_GT(up[2] - down[2], 1.0f) << i;
        EXPECT_GT(up[2], lastZ) << i;
        EXPECT_LT(up[1], lastY) << i;
        lastZ = up[2];
        lastY = up[1];
    }
    // At rest the string's middle lies 50 behind the grip: 100 at the game's scale 2, where its nock point rests.
    const float middle = (CDemoArchery::stringEnd(1, CDemoArchery::BOW_REST)[2] +
                          CDemoArchery::stringEnd(-1, CDemoArchery::BOW_REST)[2]) /
                         2.0f;
    EXPECT_NEAR(middle, 50.0f, 0.5f);
}

TEST(CDemoArcheryTest, TheRingsLieWhereTheGameScores)
{
    struct SCase
    {
        float Radius; // model units from the centre along u
        uint32_t Colour;
    };
    const float outer = CDemoArchery::RING_RADIUS[2];
    const SCase cases[] = {
        {0.0f, content::SPixelImage::argb(255, 250, 205, 40)},   {25.0f, content::SPixelImage::argb(255, 250, 205, 40)},
        {50.0f, content::SPixelImage::argb(255, 215, 40, 45)},   {90.0f, content::SPixelImage::argb(255, 40, 105, 215)},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(CDemoArchery::targetColour(0.5f + c.Radius / (2.0f * outer), 0.5f), c.Colour) << c.Radius;
    // Each ring edge is marked by a dark line.
    for (float edge : CDemoArchery::RING_RADIUS)
        EXPECT_EQ(CDemoArchery::targetColour(0.5f, 0.5f + edge / (2.0f * outer)),
                  content::SPixelImage::argb(255, 30, 25, 20))
            << edge;
}

} // namespace
