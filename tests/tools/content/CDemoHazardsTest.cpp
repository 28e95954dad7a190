// The hazards' content: the rolling loop joins its start without a click, and the bundle holds the models, their
// textures, the loop and the stage's files.
#include "tools/content/CDemoHazards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

namespace
{

TEST(CDemoHazardsTest, TheRollingLoopRunsOnIntoItsStartWithoutAJump)
{
    const int rate = 32000;
    const std::vector<int16_t> loop = content::CDemoHazards::rollLoop(rate);
    ASSERT_EQ(static_cast<int>(loop.size()), rate);
    int loudest = 0, steepest = 0;
    for (size_t i = 0; i < loop.size(); ++i)
    {
        loudest = std::max(loudest, std::abs(static_cast<int>(loop[i])));
        if (i + 1 < loop.size())
            steepest = std::max(steepest, std::abs(loop[i + 1] - loop[i]));
    }
    EXPECT_GT(loudest, 6000) << "heard";
    // The step from the last sample round to the first is no steeper than the rumble's own: at most the largest
    // step inside, and small beside the loudness (the rumble starts and ends at phase 0).
    const int wrap = std::abs(loop.front() - loop.back());
    EXPECT_LE(wrap, steepest);
    EXPECT_LT(wrap, loudest / 50);
}

TEST(CDemoHazardsTest, TheBundleEntriesAreThereAndDistinct)
{
    std::set<std::string> names;
    for (const auto& file : content::CDemoHazards::getFiles())
    {
        EXPECT_FALSE(file.second.empty()) << file.first;
        names.insert(file.first);
    }
    for (const char* wanted : {"Actors/fire_barrel.bdae", "Actors/fire_barrel.tga", "Actors/fire_barrel_flame.tga",
                               "Actors/spike2.bdae", "Actors/spike2.tga"})
        EXPECT_EQ(names.count(wanted), 1u) << wanted;
    const auto sounds = content::CDemoHazards::getSounds(32000);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].Name, "Sound/sfx/objects/sfx_wood_carriage_fire_roll_loop.wav");
    EXPECT_EQ(sounds[0].Data.size(), 44u + 2u * 32000u);
    EXPECT_FALSE(content::CDemoHazards::buildDesign().empty());
}

} // namespace
