// The flying witch boss's content: her model and texture in data2.bar, her arena's files in data.bar, eight clips that
// each end inside a frame of both frame modes, laid one after another, and a key colour of her own among the enemies.
#include "tools/content/CDemoWitchBoss.h"

#include "tools/content/CDemoEnemiesWitches.h"
#include "tests/SharedDemoBundle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

namespace
{

std::set<std::string> WitchBossNames(const std::string& archive)
{
    std::set<std::string> names;
    for (const content::CDemoBundle::SEntry& entry : testsupport::demoBundleEntries(archive))
        names.insert(entry.Name);
    return names;
}

} // namespace

TEST(CDemoWitchBossTest, HerModelTextureAndArenaAreInTheBundle)
{
    const std::set<std::string> data2 = WitchBossNames("data2.bar");
    for (const char* file : {"Actors/bosswitch2_anim.bdae", "Actors/bosswitch2.tga"})
        EXPECT_EQ(data2.count(file), 1u) << file;
    // What she casts and charges comes with the projectiles.
    for (const char* file : {"Actors/laveball.bdae", "Actors/eff_fire.bdae", "Actors/eff_light2.bdae"})
        EXPECT_EQ(data2.count(file), 1u) << file;
    const std::set<std::string> data = WitchBossNames("data.bar");
    for (const char* file : {"Stage/Stage22/Design.lev", "Stage/Stage22/Stage.PHY", "Stage/Stage22/scene.bdae"})
        EXPECT_EQ(data.count(file), 1u) << file;
}

TEST(CDemoWitchBossTest, HerEightClipsEndInsideFramesOneAfterAnotherAndHerColourIsHerOwn)
{
    const content::CDemoEnemyModels::SKind& witch = content::CDemoWitchBoss::witch();
    ASSERT_EQ(witch.Clips.size(), 8u);
    const auto spans = content::CDemoEnemyModels::layout(witch);
    ASSERT_EQ(spans.size(), 8u);
    for (size_t i = 0; i < spans.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(witch.Clips[i].Length, content::CDemoWitchBoss::CLIP_MS[i]);
        EXPECT_NE(witch.Clips[i].Length % 30, 0);
        EXPECT_NE(witch.Clips[i].Length % 60, 0);
        EXPECT_EQ(spans[i].second - spans[i].first, witch.Clips[i].Length);
        if (i > 0)
        {
            EXPECT_GE(spans[i].first, spans[i - 1].second);
        }
    }
    std::vector<const content::CDemoEnemyModels::SKind*> others;
    for (const content::CDemoEnemyModels::SKind& other : content::CDemoEnemyModels::kinds())
        others.push_back(&other);
    others.push_back(&content::CDemoEnemiesWitches::attackWitch());
    for (const content::CDemoEnemyModels::SKind* other : others)
    {
        int far = 0;
        for (size_t c = 0; c < 3; ++c)
            far = std::max(far, std::abs(int(witch.Key[c]) - int(other->Key[c])));
        EXPECT_GE(far, 60) << other->File;
    }
}
