// The enemies' models in data2.bar: every kind with its clips, texture and a key colour of its own, and the attack
// tables' frames inside the clips that strike with them.
#include "tests/SharedDemoBundle.h"
#include "tools/content/CDemoEnemyModels.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

namespace
{

using EnemyModelKind = content::CDemoEnemyModels::SKind;

struct SEnemyModelClips
{
    const char* File;
    size_t Clips;
};

const SEnemyModelClips ENEMY_MODEL_CLIPS[] = {
    {"Actors/Villager_1_anim.bdae", 12}, {"Actors/Villager_2_anim.bdae", 10}, {"Actors/Villager_3_anim.bdae", 9},
    {"Actors/farmer_1.bdae", 12},        {"Actors/Villager_boss_anim.bdae", 19}, {"Actors/mouse_anim.bdae", 4},
    {"Actors/enemy_plant.bdae", 4},      {"Actors/skullchain_anim.bdae", 4},    {"Actors/enemy_witch_anim.bdae", 10},
    {"Actors/flywitch_anim.bdae", 20},   {"Actors/shackleswitch_anim.bdae", 13}, {"Actors/wheel_anim.bdae", 3},
    {"Actors/pumpkin_anim.bdae", 6},
};

TEST(CDemoEnemyModelsTest, EveryKindIsInData2WithItsClipsTextureAndOwnKeyColour)
{
    std::set<std::string> names;
    for (const content::CDemoBundle::SEntry& entry : testsupport::demoBundleEntries("data2.bar"))
        names.insert(entry.Name);
    EXPECT_EQ(content::CDemoEnemyModels::kinds().size(), sizeof ENEMY_MODEL_CLIPS / sizeof ENEMY_MODEL_CLIPS[0]);
    for (const SEnemyModelClips& row : ENEMY_MODEL_CLIPS)
    {
        const EnemyModelKind* kind = content::CDemoEnemyModels::findKind(row.File);
        ASSERT_NE(kind, nullptr) << row.File;
        EXPECT_EQ(kind->Clips.size(), row.Clips) << row.File;
        EXPECT_EQ(names.count(kind->File), 1u) << row.File;
        EXPECT_EQ(names.count(kind->Texture), 1u) << row.File;
        if (!kind->PlainFile.empty())
        {
            EXPECT_EQ(names.count(kind->PlainFile), 1u) << row.File;
        }
    }
    // The ranged villager's scene stands apart from its animator's file.
    EXPECT_EQ(names.count("Actors/Villager_2.bdae"), 1u);
    // Key colours far enough apart to tell the kinds by: no two within 60 steps in every channel.
    const auto& kinds = content::CDemoEnemyModels::kinds();
    for (size_t a = 0; a < kinds.size(); ++a)
        for (size_t b = a + 1; b < kinds.size(); ++b)
        {
            int far = 0;
            for (int c = 0; c < 3; ++c)
                far = std::max(far, std::abs(int(kinds[a].Key[c]) - int(kinds[b].Key[c])));
            EXPECT_GE(far, 60) << kinds[a].File << " and " << kinds[b].File;
        }
}

TEST(CDemoEnemyModelsTest, ClipsFollowOneAnotherAndHoldTheirAttackFrames)
{
    struct SStrike
    {
        const char* File;
        size_t Clip;
        int First, Last;
    };
    // The attack tables' frames (30 a second on the timeline) and the clips that play while they strike.
    const SStrike strikes[] = {
        {"Actors/Villager_1_anim.bdae", 3, 172, 174}, {"Actors/Villager_1_anim.bdae", 4, 222, 224},
        {"Actors/farmer_1.bdae", 3, 172, 174},        {"Actors/farmer_1.bdae", 4, 222, 224},
        {"Actors/Villager_2_anim.bdae", 2, 147, 149}, {"Actors/Villager_3_anim.bdae", 1, 90, 106},
        {"Actors/Villager_3_anim.bdae", 6, 400, 515}, {"Actors/enemy_plant.bdae", 1, 108, 129},
        {"Actors/enemy_witch_anim.bdae", 1, 106, 125},
        // The broom witch lets her apples go 500 ms into her throw (clip 4): frame 138.
        {"Actors/flywitch_anim.bdae", 4, 138, 138},
    };
    for (const EnemyModelKind& kind : content::CDemoEnemyModels::kinds())
    {
        const auto spans = content::CDemoEnemyModels::layout(kind);
        ASSERT_EQ(spans.size(), kind.Clips.size());
        EXPECT_EQ(spans[0].first, 0) << kind.File;
        for (size_t i = 0; i < spans.size(); ++i)
        {
            EXPECT_GT(spans[i].second, spans[i].first) << kind.File << " clip " << i;
            if (i > 0)
            {
                EXPECT_GE(spans[i].first, spans[i - 1].second) << kind.File << " clip " << i;
            }
        }
    }
    for (const SStrike& strike : strikes)
    {
        const EnemyModelKind* kind = content::CDemoEnemyModels::findKind(strike.File);
        ASSERT_NE(kind, nullptr);
        const auto spans = content::CDemoEnemyModels::layout(*kind);
        ASSERT_LT(strike.Clip, spans.size());
        // Every time whose nearest frame is a listed one lies inside the clip, and the clip holds each frame.
        std::set<int> seen;
        for (int t = 0; t < 20000; ++t)
        {
            const int frame = (t * 30 + 500) / 1000;
            if (frame < strike.First || frame > strike.Last)
                continue;
            EXPECT_GE(t, spans[strike.Clip].first) << strike.File << " frame " << frame;
            EXPECT_LT(t, spans[strike.Clip].second) << strike.File << " frame " << frame;
            seen.insert(frame);
        }
        EXPECT_EQ(seen.size(), static_cast<size_t>(strike.Last - strike.First + 1)) << strike.File;
    }
    // The skull chain strikes with clip 0 from 1000 to 3200 ms of it: the clip lasts beyond.
    const EnemyModelKind* chain = content::CDemoEnemyModels::findKind("Actors/skullchain_anim.bdae");
    ASSERT_NE(chain, nullptr);
    const auto chainSpans = content::CDemoEnemyModels::layout(*chain);
    EXPECT_GT(chainSpans[0].second - chainSpans[0].first, 3200);
}

TEST(CDemoEnemyModelsTest, TheClipAStatePlaysShowsAMotionThatSuitsTheState)
{
    using Models = content::CDemoEnemyModels;
    struct SStatePose
    {
        const char* File;
        const char* State;
        size_t Clip;
        int Pose;
        int32_t Length;
    };
    // The clip each kind's state plays (its state table, or its own state machine) and the motion it must show;
    // the lengths are the clips' own, which the timeline and the strike frames rest on.
    const SStatePose cases[] = {
        {"Actors/Villager_boss_anim.bdae", "rush", 1, Models::P_DASH, 1000},
        {"Actors/Villager_boss_anim.bdae", "dizzy", 2, Models::P_DIZZY, 600},
        {"Actors/Villager_boss_anim.bdae", "hurt", 3, Models::P_HURT, 1000},
        {"Actors/Villager_boss_anim.bdae", "stagger", 8, Models::P_STAGGER, 1500},
        {"Actors/Villager_boss_anim.bdae", "stop after the first rush", 9, Models::P_SKID, 900},
        {"Actors/Villager_boss_anim.bdae", "crash after the second rush", 10, Models::P_SLIP, 800},
        {"Actors/Villager_boss_anim.bdae", "charge up", 15, Models::P_CROUCH, 800},
        {"Actors/Villager_boss_anim.bdae", "knocked back by the third punch", 18, Models::P_KNOCKED, 800},
        {"Actors/mouse_anim.bdae", "running to its point", 0, Models::P_RUN, 1200},
        {"Actors/mouse_anim.bdae", "thrown up", 1, Models::P_FLAIL, 500},
        {"Actors/mouse_anim.bdae", "dying where it stands", 2, Models::P_DIE, 500},
        {"Actors/enemy_plant.bdae", "dying", 2, Models::P_DIE, 600},
        {"Actors/skullchain_anim.bdae", "dying by a blow", 2, Models::P_SLIP, 800},
        {"Actors/flywitch_anim.bdae", "stopped in the air", 2, Models::P_LOOK, 600},
        {"Actors/flywitch_anim.bdae", "chasing", 3, Models::P_DASH, 1000},
        {"Actors/flywitch_anim.bdae", "dying on the spot", 6, Models::P_DIE, 800},
        {"Actors/flywitch_anim.bdae", "patrolling", 7, Models::P_WALK, 1400},
        {"Actors/flywitch_anim.bdae", "turning over", 8, Models::P_ROLL, 800},
        {"Actors/flywitch_anim.bdae", "flung", 12, Models::P_FLAIL, 1200},
        {"Actors/flywitch_anim.bdae", "landed", 14, Models::P_DIE, 1500},
        {"Actors/flywitch_anim.bdae", "dying a third way", 15, Models::P_SLIP, 800},
        {"Actors/shackleswitch_anim.bdae", "waiting on her beat", 2, Models::P_LOOK, 900},
        {"Actors/shackleswitch_anim.bdae", "throwing the chain", 4, Models::P_JAB, 800},
        {"Actors/shackleswitch_anim.bdae", "pulling", 5, Models::P_RECOIL, 1400},
        {"Actors/shackleswitch_anim.bdae", "whirled", 10, Models::P_FLAIL, 1400},
        {"Actors/shackleswitch_anim.bdae", "dying", 11, Models::P_DIE, 1200},
        {"Actors/shackleswitch_anim.bdae", "dying a third way", 12, Models::P_SLIP, 1000},
        {"Actors/wheel_anim.bdae", "taking off", 1, Models::P_ROLL, 1200},
        {"Actors/wheel_anim.bdae", "landing", 2, Models::P_LAND, 1000},
        {"Actors/pumpkin_anim.bdae", "hurt", 3, Models::P_HURT, 800},
        {"Actors/pumpkin_anim.bdae", "hurt by a hip drop", 4, Models::P_KNOCKED, 600},
        {"Actors/pumpkin_anim.bdae", "hopping", 5, Models::P_HOP, 1200},
    };
    for (const SStatePose& c : cases)
    {
        const EnemyModelKind* kind = Models::findKind(c.File);
        ASSERT_NE(kind, nullptr) << c.File;
        ASSERT_LT(c.Clip, kind->Clips.size()) << c.File;
        EXPECT_EQ(kind->Clips[c.Clip].Pose, c.Pose) << c.File << ": " << c.State;
        EXPECT_EQ(kind->Clips[c.Clip].Length, c.Length) << c.File << ": " << c.State;
    }
}

TEST(CDemoEnemyModelsTest, TheClipsThatStrikeAreThoseHoldingTheWeaponPathsStrikingFrames)
{
    // The strong villager's charge (clip 1) and spin (clip 6), the farmer's two blows (clips 3 and 4), every clip of
    // the boss (its path strikes in frames 0 to 1170, past the end of its clips); a kind without a drawn weapon path
    // strikes with none.
    struct SStrikingClips
    {
        const char* File;
        std::set<size_t> Clips;
    };
    std::set<size_t> boss;
    for (size_t i = 0; i < 19; ++i)
        boss.insert(i);
    const SStrikingClips cases[] = {
        {"Actors/Villager_3_anim.bdae", {1, 6}},  {"Actors/farmer_1.bdae", {3, 4}},
        {"Actors/Villager_boss_anim.bdae", boss}, {"Actors/Villager_1_anim.bdae", {}},
        {"Actors/enemy_witch_anim.bdae", {}},
    };
    for (const SStrikingClips& c : cases)
    {
        const EnemyModelKind* kind = content::CDemoEnemyModels::findKind(c.File);
        ASSERT_NE(kind, nullptr) << c.File;
        std::set<size_t> striking;
        for (size_t i = 0; i < kind->Clips.size() + 2; ++i)
            if (content::CDemoEnemyModels::strikeClip(*kind, i))
                striking.insert(i);
        EXPECT_EQ(striking, c.Clips) << c.File;
    }
}

} // namespace
