// The house enemies' content: the four models and their textures in data2.bar, the cook's and the cleaner's clips
// showing the motions their states want, the cabinet's doors and legs moving in its clips, and its two sounds.
#include "tests/SharedDemoBundle.h"
#include "tests/tools/content/HeardWaves.h"
#include "tools/content/CDemoEnemiesCabinet.h"
#include "tools/content/CDemoEnemiesSkeletonCasters.h"
#include "tools/content/CDemoEnemiesSkeletons.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

namespace
{

using HouseModels = content::CDemoEnemyModels;
using HouseProps = content::CDemoBreakables;

TEST(CDemoEnemiesCabinetTest, TheFourModelsAndTheirTexturesAreInData2)
{
    std::set<std::string> names;
    for (const content::CDemoBundle::SEntry& entry : testsupport::demoBundleEntries("data2.bar"))
        names.insert(entry.Name);
    for (const char* file :
         {"Actors/cook_anim.bdae", "Actors/cook.tga", "Actors/cleaner_anim.bdae", "Actors/cleaner.tga",
          "Actors/cabinet_anim.bdae", "Actors/cabinet_anim.tga", "Actors/scissors.bdae", "Actors/scissors.tga"})
        EXPECT_EQ(names.count(file), 1u) << file;
}

TEST(CDemoEnemiesCabinetTest, TheCookAndTheCleanerPlayTheMotionsOfTheirStates)
{
    struct SClipPose
    {
        const HouseModels::SKind* Kind;
        const char* State;
        size_t Clip;
        int Pose;
    };
    const HouseModels::SKind& cook = content::CDemoEnemiesCabinet::cook();
    const HouseModels::SKind& cleaner = content::CDemoEnemiesCabinet::cleaner();
    const SClipPose cases[] = {
        {&cook, "waiting", 0, HouseModels::P_IDLE},   {&cook, "patrolling", 1, HouseModels::P_WALK},
        {&cook, "lunging", 2, HouseModels::P_DASH},   {&cook, "after the lunge", 3, HouseModels::P_JAB},
        {&cook, "flung", 4, HouseModels::P_FLAIL},    {&cleaner, "standing", 0, HouseModels::P_IDLE},
        {&cleaner, "flung", 1, HouseModels::P_FLAIL},
    };
    for (const SClipPose& c : cases)
    {
        ASSERT_LT(c.Clip, c.Kind->Clips.size()) << c.State;
        EXPECT_EQ(c.Kind->Clips[c.Clip].Pose, c.Pose) << c.Kind->File << " " << c.State;
    }
    EXPECT_EQ(cook.Clips.size(), 5u);
    EXPECT_EQ(cleaner.Clips.size(), 2u);
    // Dressed as they are on the villagers' plain body, a cleaver and a mop in hand, in key colours far apart.
    const size_t plain = HouseModels::villagerBody(1.1f, 1.0f).size();
    EXPECT_EQ(cook.Plan, HouseModels::EP_OWN);
    EXPECT_GT(cook.Body.size(), plain);
    EXPECT_GT(cleaner.Body.size(), plain);
    EXPECT_FALSE(cook.Held.empty());
    EXPECT_FALSE(cleaner.Held.empty());
    std::vector<const HouseModels::SKind*> others = {&cleaner};
    for (const auto* list : {&HouseModels::kinds(), &content::CDemoEnemiesSkeletons::kinds(),
                             &content::CDemoEnemiesSkeletonCasters::kinds()})
        for (const HouseModels::SKind& kind : *list)
            others.push_back(&kind);
    for (const HouseModels::SKind* mine : {&cook, &cleaner})
        for (const HouseModels::SKind* other : others)
        {
            if (other == mine)
                continue;
            int far = 0;
            for (int k = 0; k < 3; ++k)
                far = std::max(far, std::abs(int(mine->Key[k]) - int(other->Key[k])));
            EXPECT_GE(far, 60) << mine->File << " and " << other->File;
        }
}

TEST(CDemoEnemiesCabinetTest, TheCabinetsDoorsAndLegsMoveInItsClips)
{
    const HouseProps::SModel& cabinet = content::CDemoEnemiesCabinet::cabinet();
    ASSERT_EQ(cabinet.Clips.size(), 7u);
    ASSERT_EQ(cabinet.Parts.size(), 7u);
    // A door's turn about y (quaternion x, y, z, w) and how far its free edge stands out (+z, the front).
    const auto doorOut = [&cabinet](int part, int clip, float t)
    {
        const auto q = cabinet.Move(part, clip, t).Turn;
        const float angle = 2.0f * std::atan2(q[1], q[3]);
        return std::sin(std::fabs(angle));
    };
    // Shut standing, wide open in the middle of the snap, open while it spins.
    EXPECT_LT(doorOut(1, 0, 0.0f), 0.01f);
    EXPECT_GT(doorOut(1, 2, 0.625f), 0.9f);
    EXPECT_GT(doorOut(2, 2, 0.625f), 0.9f);
    EXPECT_GT(doorOut(1, 6, 0.5f), 0.9f);
    // The legs step in the walk, the front-left against the front-right.
    const auto legSwing = [&cabinet](int part, float t) { return cabinet.Move(part, 1, t).Turn[0]; };
    EXPECT_GT(legSwing(3, 0.25f), 0.1f);
    EXPECT_LT(legSwing(4, 0.25f), -0.1f);
    // The body spins once round in the run.
    const auto half = cabinet.Move(0, 6, 0.5f).Turn;
    EXPECT_NEAR(std::fabs(half[1]), 1.0f, 1e-4f);

    const HouseProps::SModel& scissors = content::CDemoEnemiesCabinet::scissors();
    ASSERT_EQ(scissors.Clips.size(), 1u);
    // Open at the start of the snip, shut a quarter in.
    EXPECT_GT(std::fabs(scissors.Move(1, 0, 0.0f).Turn[2]), 0.05f);
    EXPECT_LT(std::fabs(scissors.Move(1, 0, 0.25f).Turn[2]), 1e-4f);
}

TEST(CDemoEnemiesCabinetTest, TheCabinetsWalkAndCollapseAreHeardMonoWavesOfTheirOwn)
{
    const int rate = 32000;
    const auto entries = content::CDemoEnemiesCabinet::getSounds(rate);
    ASSERT_EQ(entries.size(), 2u);
    // Sounds 395 and 388.
    const char* const wanted[] = {"Sound/sfx/enemies/sfx_enemy_furniture.wav",
                                  "Sound/sfx/enemies/sfx_enemy_furniture_3.wav"};
    std::set<std::vector<uint8_t>> distinct;
    for (const char* name : wanted)
    {
        const content::CDemoBundle::SEntry* found = wavetest::FindEntry(entries, name);
        ASSERT_NE(found, nullptr) << name;
        wavetest::ExpectHeardMonoWave(found->Data, rate, 200, 3000, name);
        distinct.insert(found->Data);
    }
    EXPECT_EQ(distinct.size(), 2u);
    std::set<std::string> sounds;
    for (const content::CDemoBundle::SEntry& entry : testsupport::demoBundleEntries("sound.bar"))
        sounds.insert(entry.Name);
    for (const char* name : wanted)
        EXPECT_EQ(sounds.count(name), 1u) << name;
    // The spin (444) is the enemies' own.
    EXPECT_EQ(sounds.count("Sound/sfx/enemies/sfx_enemy_furniture_spin.wav"), 1u);
}

} // namespace
