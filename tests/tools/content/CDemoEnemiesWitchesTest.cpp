// The later witches' models in data2.bar: the attacking witch with her six clips, texture and a key colour of her own
// among the enemies, and her patrol glow with its glowing texture.
#include "tools/content/CDemoEnemiesWitches.h"

#include "tests/SharedDemoBundle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

namespace
{

std::set<std::string> WitchesData2Names()
{
    std::set<std::string> names;
    for (const content::CDemoBundle::SEntry& entry : testsupport::demoBundleEntries("data2.bar"))
        names.insert(entry.Name);
    return names;
}

} // namespace

TEST(CDemoEnemiesWitchesTest, TheAttackingWitchAndHerGlowAreInData2WithTheirTextures)
{
    const std::set<std::string> names = WitchesData2Names();
    for (const char* file : {"Actors/attackwitch01_anim.bdae", "Actors/attackwitch01.tga", "Actors/eff_light3.bdae",
                             "Actors/eff_light3.tga"})
        EXPECT_EQ(names.count(file), 1u) << file;
    // The standing witch's model and the attacking witch's mark, beam and strike come with other kinds.
    for (const char* file : {"Actors/flywitch_anim.bdae", "Actors/chest_hint2.bdae", "Actors/eff_light2.bdae",
                             "Actors/eff_light_d.bdae", "Actors/shadow.bdae"})
        EXPECT_EQ(names.count(file), 1u) << file;
}

TEST(CDemoEnemiesWitchesTest, TheAttackingWitchHasSixClipsEndingInsideFramesAndAColourOfHerOwn)
{
    const content::CDemoEnemyModels::SKind& witch = content::CDemoEnemiesWitches::attackWitch();
    ASSERT_EQ(witch.Clips.size(), 6u);
    // Fly, cast (its bolts leave 500 ms in), hurt, three falls.
    EXPECT_GT(witch.Clips[1].Length, 500);
    for (const auto& clip : witch.Clips)
    {
        EXPECT_NE(clip.Length % 30, 0) << clip.Length;
        EXPECT_NE(clip.Length % 60, 0) << clip.Length;
    }
    // One after another on the timeline.
    const auto spans = content::CDemoEnemyModels::layout(witch);
    ASSERT_EQ(spans.size(), 6u);
    for (size_t i = 0; i < spans.size(); ++i)
    {
        EXPECT_EQ(spans[i].second - spans[i].first, witch.Clips[i].Length) << i;
        if (i > 0)
        {
            EXPECT_GE(spans[i].first, spans[i - 1].second) << i;
        }
    }
    for (const content::CDemoEnemyModels::SKind& other : content::CDemoEnemyModels::kinds())
    {
        int far = 0;
        for (size_t c = 0; c < 3; ++c)
            far = std::max(far, std::abs(int(witch.Key[c]) - int(other.Key[c])));
        EXPECT_GE(far, 60) << other.File;
    }
}
