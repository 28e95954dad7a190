// Level slides: every level's bank with its pictures, each a picture of a stage (sky above, ground below, many
// colours), level 1's drawn from the demo stage itself.
#include "tools/content/CLevelSlides.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace
{

int LevelSlidesDistinctColours(const content::SPixelImage& picture)
{
    std::vector<uint32_t> colours(picture.Pixels);
    std::sort(colours.begin(), colours.end());
    return static_cast<int>(std::unique(colours.begin(), colours.end()) - colours.begin());
}

} // namespace

TEST(CLevelSlides, EveryLevelHasItsBankAndBothPictures)
{
    std::map<std::string, size_t> entries;
    for (const content::CDemoBundle::SEntry& entry : content::CLevelSlides::getEntries())
        entries[entry.Name] = entry.Data.size();
    EXPECT_EQ(entries.size(), static_cast<size_t>(3 * content::CLevelSlides::COUNT));
    for (const char* name : {"Sprites/level1_2", "Sprites/level6_7", "Sprites/level11_12"})
    {
        EXPECT_GT(entries[std::string(name) + ".bsprite"], 0u) << name;
        // 24-bit TGA: 18 header bytes, three bytes a pixel.
        EXPECT_GE(entries[std::string(name) + ".tga"], 480u * 320u * 3u) << name;
        EXPECT_GE(entries[std::string(name) + "_x2.tga"], 960u * 640u * 3u) << name;
    }
}

TEST(CLevelSlides, ASlideShowsSkyAboveTheStagesGround)
{
    const content::CStageScenery stage = content::CLevelSlides::getScenery(0);
    EXPECT_EQ(stage.layout().Options.Seed, 4u) << "level 1 is the demo stage";
    const content::SPixelImage picture = content::CLevelSlides::render(stage, 240, 160);
    ASSERT_TRUE(picture.isValid());
    auto channel = [](uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xFF); };
    // Top row: sky, blue over red. Bottom rows: mostly grass, green over red and blue.
    int sky = 0, grass = 0;
    for (uint32_t x = 0; x < 240; ++x)
    {
        const uint32_t top = picture.at(x, 1);
        sky += channel(top, 0) > channel(top, 16) ? 1 : 0;
        const uint32_t bottom = picture.at(x, 150);
        grass += channel(bottom, 8) > channel(bottom, 16) && channel(bottom, 8) > channel(bottom, 0) ? 1 : 0;
    }
    EXPECT_EQ(sky, 240);
    EXPECT_GT(grass, 120);
    EXPECT_GT(LevelSlidesDistinctColours(picture), 500) << "a picture, not flat colours";
    // Other levels are other places.
    const content::SPixelImage other = content::CLevelSlides::render(content::CLevelSlides::getScenery(7), 240, 160);
    EXPECT_NE(other.Pixels, picture.Pixels);
}
