// The rolling hazards' content: the bundle's models, textures and sounds are there and distinct, the log's loop runs
// on into its start, and the stage's design names the chains the hazards look up.
#include "tools/content/CDemoRollHazards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

namespace
{

using content::CDemoRollHazards;

//! Whether bytes hold text as it stands.
bool Holds(const std::vector<uint8_t>& bytes, const char* text)
{
    const size_t n = std::strlen(text);
    return std::search(bytes.begin(), bytes.end(), text, text + n) != bytes.end();
}

TEST(CDemoRollHazardsTest, TheModelsTexturesAndSoundsAreThereAndDistinct)
{
    std::set<std::string> names;
    for (const auto& file : CDemoRollHazards::getFiles())
    {
        EXPECT_FALSE(file.second.empty()) << file.first;
        EXPECT_TRUE(names.insert(file.first).second) << file.first;
    }
    for (const char* wanted : {"Actors/carriage2_1.bdae", "Actors/roll_stone_2.bdae", "Actors/spike.bdae",
                               "Actors/carriage2_1.tga", "Actors/carriage2_1_hay.tga", "Actors/roll_stone_2.tga",
                               "Actors/spike.tga"})
        EXPECT_EQ(names.count(wanted), 1u) << wanted;
    const auto sounds = CDemoRollHazards::getSounds(32000);
    ASSERT_EQ(sounds.size(), 3u);
    EXPECT_EQ(sounds[0].Name, "Sound/sfx/objects/sfx_wood_carriage_hit_stone.wav");
    EXPECT_EQ(sounds[1].Name, "Sound/sfx/objects/sfx_wood_carriage_land_ground.wav");
    EXPECT_EQ(sounds[2].Name, "Sound/sfx/objects/sfx_wood_log_roll_loop.wav");
    // The crash lasts half a second, the thud 0.3 s, the loop one second (16-bit mono after a 44-byte header).
    EXPECT_EQ(sounds[0].Data.size(), 44u + 2u * 16000u);
    EXPECT_EQ(sounds[1].Data.size(), 44u + 2u * 9600u);
    ASSERT_EQ(sounds[2].Data.size(), 44u + 2u * 32000u);
    // The loop's last sample runs on into its first: both near silence.
    const auto sample = [&](size_t i)
    { return static_cast<int16_t>(sounds[2].Data[44 + 2 * i] | (sounds[2].Data[45 + 2 * i] << 8)); };
    EXPECT_EQ(sample(0), 0);
    EXPECT_LT(std::abs(sample(31999) - sample(0)), 300);
}

TEST(CDemoRollHazardsTest, TheStageNamesTheChainsAndTheNodes)
{
    const std::vector<uint8_t> design = CDemoRollHazards::buildDesign();
    ASSERT_FALSE(design.empty());
    for (const char* name : {"roll_end", "roll_start", "WayPoint1", "WayPoint2"})
        EXPECT_TRUE(Holds(design, name)) << name;
    // The carriage's clips: the wheels turning, the hay heaving; the wheel's and the log's one roll each.
    const std::vector<uint8_t> carriage = CDemoRollHazards::buildCarriage();
    for (const char* node : {"wheels", "wheel0", "wheel3", "hay", "roll", "stand"})
        EXPECT_TRUE(Holds(carriage, node)) << node;
    EXPECT_TRUE(Holds(CDemoRollHazards::buildWheel(), "roll"));
    EXPECT_TRUE(Holds(CDemoRollHazards::buildLog(), "roll"));
}

} // namespace
