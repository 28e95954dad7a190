// The skeleton casters' content: the defender's nine clips and the mages' eight, the defender's fire point and shield
// on its shield arm, every model with its texture, and the sounds of the cast, the block and the breath.
#include "tools/content/CDemoEnemiesSkeletonCasters.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{

TEST(CDemoEnemiesSkeletonCastersTest, TheKindsHaveTheirClipsNodesModelsAndTextures)
{
    const auto& kinds = content::CDemoEnemiesSkeletonCasters::kinds();
    ASSERT_EQ(kinds.size(), 3u);
    EXPECT_EQ(kinds[0].File, "Actors/skeleton_defender_anim.bdae");
    EXPECT_EQ(kinds[0].Clips.size(), 9u);
    std::set<std::string> points;
    for (const auto& point : kinds[0].Points)
    {
        points.insert(point.Name);
        EXPECT_EQ(point.Joint, 4) << point.Name << ": on the shield's forearm";
    }
    EXPECT_EQ(points, (std::set<std::string>{"Dummy02", "dunpai"}));
    EXPECT_EQ(kinds[1].File, "Actors/skeleton_witch_anim.bdae");
    EXPECT_EQ(kinds[2].File, "Actors/skeletonl_witch_anim.bdae");
    for (size_t i = 1; i < kinds.size(); ++i)
        EXPECT_EQ(kinds[i].Clips.size(), 8u) << kinds[i].File;
    // Each kind a key colour of its own.
    EXPECT_NE(kinds[0].Key, kinds[1].Key);
    EXPECT_NE(kinds[1].Key, kinds[2].Key);

    std::set<std::string> names;
    for (const auto& file : content::CDemoEnemiesSkeletonCasters::getFiles())
    {
        EXPECT_FALSE(file.second.empty()) << file.first;
        names.insert(file.first);
    }
    for (const auto& kind : kinds)
    {
        EXPECT_EQ(names.count(kind.File), 1u) << kind.File;
        EXPECT_EQ(names.count(kind.Texture), 1u) << kind.Texture;
    }
}

TEST(CDemoEnemiesSkeletonCastersTest, TheCastBlockAndBreathSoundsAreMonoWavesEachOfItsOwn)
{
    const int rate = 32000;
    const auto entries = content::CDemoEnemiesSkeletonCasters::getSounds(rate);
    // Sounds 387, 391 and 437 of the sound table; the breath's lasts as long as the stream runs (1.5 s).
    const std::pair<const char*, double> wanted[] = {{"sfx_enemy_skeleton_2", 0.3},
                                                     {"sfx_enemy_skeleton_defense", 0.2},
                                                     {"sfx_enemy_skeleton_throw_fire", 1.5}};
    ASSERT_EQ(entries.size(), 3u);
    std::set<std::vector<uint8_t>> distinct;
    for (const auto& w : wanted)
    {
        const std::string name = std::string("Sound/sfx/enemies/") + w.first + ".wav";
        const content::CDemoBundle::SEntry* found = nullptr;
        for (const auto& e : entries)
            found = e.Name == name ? &e : found;
        ASSERT_NE(found, nullptr) << name;
        const std::vector<uint8_t>& d = found->Data;
        EXPECT_EQ(d[22] | d[23] << 8, 1) << name;
        EXPECT_GE(static_cast<double>(d.size() - 44) / (2.0 * rate), w.second - 0.01) << name;
        distinct.insert(d);
    }
    EXPECT_EQ(distinct.size(), 3u);
}

} // namespace
