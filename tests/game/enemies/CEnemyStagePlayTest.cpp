// The enemy kinds on the content-built enemy stages 1 and 14 with the real hero, in both frame modes: each made with
// its model and the design's hit points, the spawner's scripted wave, the rat bursts by frame, a checkpoint round
// trip of every kind of stages 1 and 14, and stage 1's boss woken by its arena and put down by its ending.
#include "tests/game/enemies/EnemyPlayStage.h"

#include "game/actors/ATTACK_PARAM.h"
#include "game/enemies/CEnemy_Emitter.h"
#include "game/enemies/CEnemy_StrongBoss.h"
#include "game/enemies/CEnemy_WitchChain.h"
#include "game/enemies/CRat_Emitter.h"
#include "game/enemies/ai/CEnemyAI_Range.h"
#include "game/flow/CAchievementManager.h"
#include "game/flow/CCinematic.h"
#include "game/flow/CCinematicManager.h"
#include "game/level/CGameObjectManager_ActorsGroup.h"
#include "game/level/CGameObjectManager_Trigger.h"
#include "game/level/CGameObject_Application.h"
#include "tools/content/CDemoEnemyStages.h"

#include <gtest/gtest.h>

#include "engine/scene/ISceneNode.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace
{

//! A design enemy: stage, record id, level type and the hit points its design gives it.
struct SStagePlayKind
{
    int Stage, Id, Type, HitPoints;
};

// The counted kinds of stage 1 and the wood and the wheel of stage 14, as the content's design lists them (the
// witches are another test's).
const SStagePlayKind STAGE_PLAY_KINDS[] = {
    {1, 1, 26, 20},  {1, 2, 26, 20},  {1, 3, 29, 20},  {1, 4, 209, 20}, {1, 5, 30, 40},
    {1, 6, 52, 20},  {1, 7, 38, 100}, {1, 8, 63, 10},  {1, 9, 102, 10}, {1, 12, 64, 10},
    {1, 13, 64, 10}, {14, 2, 97, 10}, {14, 3, 98, 10}, {14, 5, 65, 10},
};

//! Wakes stage 1's boss as its arena's script does (its activation, method 0, on the level's record).
void StagePlayWakeBoss(enemy_play::CEnemyPlayStage& s)
{
    int on[] = {1};
    s.m_AI.GetGameObjectManager()->GetActorObject(content::CDemoEnemyStages::BOSS_ID)->ExecuteMethod(0, 1, on);
}

TEST(CEnemyStagePlayTest, EveryKindIsMadeWithItsModelAndDesignHitPointsInBothModes)
{
    for (int mode : {1, 0})
        for (int stage : {1, 14})
        {
            enemy_play::CEnemyPlayStage s(stage, mode);
            ASSERT_TRUE(s.m_bLoaded) << stage << " mode " << mode;
            for (const SStagePlayKind& k : STAGE_PLAY_KINDS)
            {
                if (k.Stage != stage)
                    continue;
                CActor_Enemy* e = s.Enemy(k.Id);
                ASSERT_NE(e, nullptr) << k.Id;
                EXPECT_EQ(e->m_nType, k.Type) << k.Id;
                EXPECT_NE(e->m_pSceneNode, nullptr) << "type " << k.Type << " without its model";
                // The boss waits for its arena's script.
                EXPECT_EQ(e->IsActivate(), k.Type != 38) << k.Type;
                ASSERT_NE(e->m_pProperty, nullptr) << k.Type;
                EXPECT_EQ(e->m_pProperty[0], k.HitPoints) << k.Type;
            }
            if (stage == 1)
                StagePlayWakeBoss(s);
            // Ten seconds of play with the hero standing at its place: nobody leaves the world or vanishes.
            for (int f = 0; f < 10000 / s.FrameMs(); ++f)
                s.Frame();
            for (const SStagePlayKind& k : STAGE_PLAY_KINDS)
                if (k.Stage == stage)
                {
                    CActor_Enemy* e = s.Enemy(k.Id);
                    EXPECT_TRUE(e->IsActivate()) << k.Type;
                    EXPECT_GT(e->m_vPos.Y, -600.0f) << "type " << k.Type << " fell through the ground";
                }
        }
}

TEST(CEnemyStagePlayTest, TheWavesBandReleasesTheSpawnersWaveOfAVillagerAndAThrower)
{
    using content::CDemoEnemyStages;
    for (int mode : {1, 0})
    {
        enemy_play::SpawnRecord() = {};
        enemy_play::CEnemyPlayStage s(1, mode, &enemy_play::RecordSpawn);
        ASSERT_TRUE(s.m_bLoaded);
        auto* spawner = dynamic_cast<CEnemy_Emitter*>(s.Actor(CDemoEnemyStages::SPAWNER_ID));
        ASSERT_NE(spawner, nullptr);
        // The wave waits while the hero stands at his start.
        for (int f = 1; f <= 5; ++f)
        {
            enemy_play::SpawnRecord().Frame = f;
            s.Frame();
        }
        const auto waveKinds = [] {
            std::vector<int> ids;
            for (const auto& a : enemy_play::SpawnRecord().Asked)
                if (a.second == 26 || a.second == 29)
                    ids.push_back(a.second);
            return ids;
        };
        EXPECT_TRUE(waveKinds().empty()) << "mode " << mode;
        // The hero crosses into the wave's band.
        s.hero->m_vPos.set(float(CDemoEnemyStages::WAVE_BAND[0]), s.hero->m_vPos.Y,
                           float(CDemoEnemyStages::WAVE_BAND[1]));
        for (int f = 6; f <= 10; ++f)
        {
            enemy_play::SpawnRecord().Frame = f;
            s.Frame();
        }
        // The band's method 8 (26, 1, 29, 1, -1, 0) and start: one wave, kinds in their order.
        EXPECT_EQ(waveKinds(), (std::vector<int>{26, 29})) << "mode " << mode;
        EXPECT_EQ(spawner->m_pProperty[1], 1);
        EXPECT_EQ(spawner->m_pProperty[2], 0);
    }
}

TEST(CEnemyStagePlayTest, RatSpawnerBurstsOfThreeEveryFourSecondsByFrame)
{
    // Rats (0, 0, 3, 4000, 500) started at load: the countdown falls below 0 on update 1, the burst timer (equal to
    // the period) passes it on update 3, where the rat timer (starting at the interval) lets the first rat out.
    // Then one rat each time the rat timer, growing by the frame time from 0, reaches 500; after the third the
    // burst timer grows from 0 until it exceeds 4000, and the rat timer goes on from 0 with the next call.
    // 30 ms: 500 needs 17 updates (510), 4000 needs 134 (4020): rats on 3, 20, 37, then 37 + 134 + 1 + 16 = 188.
    // 60 ms: 9 updates (540) and 67 (4020): rats on 3, 12, 21, then 21 + 67 + 1 + 8 = 97.
    const struct
    {
        int Mode;
        std::vector<int> Frames;
    } cases[] = {{1, {3, 20, 37, 188, 205, 222}}, {0, {3, 12, 21, 97, 106, 115}}};
    for (const auto& c : cases)
    {
        enemy_play::SpawnRecord() = {};
        enemy_play::CEnemyPlayStage s(14, c.Mode, &enemy_play::RecordSpawn);
        ASSERT_TRUE(s.m_bLoaded);
        for (int f = 1; f <= c.Frames.back() + 5; ++f)
        {
            enemy_play::SpawnRecord().Frame = f;
            s.Frame();
        }
        std::vector<int> frames;
        for (const auto& a : enemy_play::SpawnRecord().Asked)
            if (a.second == 62)
                frames.push_back(a.first);
        EXPECT_EQ(frames, c.Frames) << "mode " << c.Mode;
    }
}

TEST(CEnemyStagePlayTest, MeleeVillagerKilledOutrightPlaysItsDeathClipAndBlinksOut)
{
    // A killing blow of the ordinary type is death kind 0: state 13 until its clip ends, then the blink (19) and out.
    for (int mode : {1, 0})
    {
        enemy_play::CEnemyPlayStage s(1, mode);
        ASSERT_TRUE(s.m_bLoaded);
        CActor_Enemy* e = s.Enemy(1);
        for (int f = 0; f < 5; ++f)
            s.Frame();
        ATTACK_PARAM beat;
        beat.Damage = 30000;
        beat.Attacker = s.hero;
        EXPECT_EQ(e->BeAttacked(&beat), 0);
        ASSERT_EQ(e->m_eEnemyState, ENEMY_STATE_DIE) << "mode " << mode;
        int disappearAt = -1;
        int outAt = -1;
        for (int f = 1; f <= 200 && outAt < 0; ++f)
        {
            s.Frame();
            if (disappearAt < 0 && e->m_eEnemyState == ENEMY_STATE_DISAPPEAR)
                disappearAt = f;
            if (!e->IsActivate())
                outAt = f;
        }
        ASSERT_GT(disappearAt, 0) << "mode " << mode << ": the death clip never ended";
        // The blink counts 51 updates whatever the frame time.
        EXPECT_EQ(outAt - disappearAt, 51) << "mode " << mode;
    }
}

TEST(CEnemyStagePlayTest, HeroPunchesAVillagerOnTheGroundUntilItIsBeaten)
{
    // The hero stands on the ground 200 short of the first villager and taps the punch key: the first blow of the
    // combo takes 10 of its 20 hit points, the second beats it; it dies and disappears.
    for (int mode : {1, 0})
    {
        enemy_play::CEnemyPlayStage s(1, mode);
        ASSERT_TRUE(s.m_bLoaded);
        CActor_Enemy* e = s.Enemy(1);
        s.PlaceHero({e->m_vPos.X - 200.0f, e->m_vPos.Y, e->m_vPos.Z}, e->m_vPos);
        std::vector<int> hitPoints;
        bool punched = false;
        for (int f = 0; f < 8000 / s.FrameMs() && e->IsActivate(); ++f)
        {
            // A tap every 300 ms while the villager stands.
            if (e->IsLiving() && f % (300 / s.FrameMs()) == 2)
                s.m_Touch.Touch(1);
            else if (f % (300 / s.FrameMs()) == 3)
                s.m_Touch.UnTouch(1);
            s.Frame();
            punched = punched || s.hero->m_nState == 5;
            if (hitPoints.empty() || hitPoints.back() != e->m_pProperty[0])
                hitPoints.push_back(e->m_pProperty[0]);
        }
        EXPECT_TRUE(punched) << "mode " << mode;
        EXPECT_EQ(hitPoints, (std::vector<int>{20, 10, 0})) << "mode " << mode;
        EXPECT_NEAR(s.hero->m_vPos.Y, e->m_vPos.Y, 60.0f) << "the hero and the villager on the same ground";
        EXPECT_FALSE(e->IsActivate()) << "mode " << mode << ": the beaten villager never disappeared";
    }
}

TEST(CEnemyStagePlayTest, JumpersHopAndTheStrongOnesMoveInTheFirstSeconds)
{
    // The take-off (24) lasts its clip: both pumpkins of stage 1 land (25) and the one on the open chain leaves its
    // place; the strong villager and the boss leave their first state.
    const int ids[] = {5, 7, 12, 13};
    for (int mode : {1, 0})
    {
        enemy_play::CEnemyPlayStage s(1, mode);
        ASSERT_TRUE(s.m_bLoaded);
        StagePlayWakeBoss(s);
        std::vector<int> firstStates;
        std::vector<bool> changed(4, false);
        for (int id : ids)
            firstStates.push_back(s.Enemy(id)->m_eEnemyState);
        const irr::core::vector3df pumpkinStart = s.Enemy(13)->m_vPos;
        bool spotPumpkinLanded = false;
        bool pumpkinLanded = false;
        for (int f = 0; f < 3000 / s.FrameMs(); ++f)
        {
            s.Frame();
            for (size_t i = 0; i < 4; ++i)
                changed[i] = changed[i] || s.Enemy(ids[i])->m_eEnemyState != firstStates[i];
            spotPumpkinLanded = spotPumpkinLanded || s.Enemy(12)->m_eEnemyState == ENEMY_STATE_LANDING;
            pumpkinLanded = pumpkinLanded || s.Enemy(13)->m_eEnemyState == ENEMY_STATE_LANDING;
        }
        EXPECT_TRUE(spotPumpkinLanded) << "mode " << mode;
        EXPECT_TRUE(pumpkinLanded) << "mode " << mode;
        EXPECT_GT(s.Enemy(13)->m_vPos.getDistanceFrom(pumpkinStart), 100.0f) << "mode " << mode;
        for (size_t i = 0; i < 4; ++i)
            EXPECT_TRUE(changed[i]) << "id " << ids[i] << " mode " << mode;
    }
}

//! Switches off every enemy and spawner of the stage but keep, also the ones spawned meanwhile.
void StagePlayOnly(enemy_play::CEnemyPlayStage& s, CActorBase* keep)
{
    CActorsManager* actors = s.m_AI.GetActorsManager();
    for (int i = 0; i < CActorsManager::MAX_ACTORS; ++i)
    {
        CActorBase* a = actors->m_ppActors[i];
        if (a && a != keep && enemy_stage::IsEnemyKind(a))
            a->SetActive(false);
    }
}

//! The frames (from 0, the first) at which a state was entered, from the first entry into state first on.
std::vector<std::pair<int, int>> StagePlayStatesFrom(const std::vector<int>& states, int first)
{
    std::vector<std::pair<int, int>> out;
    int start = -1;
    for (size_t f = 1; f < states.size(); ++f)
    {
        if (states[f] == states[f - 1])
            continue;
        if (start < 0 && states[f] == first)
            start = static_cast<int>(f);
        if (start >= 0)
            out.push_back({static_cast<int>(f) - start, states[f]});
    }
    return out;
}

//! An enemy's state, body height and place before the first frame and after each of 200 on a stage.
struct SStagePlayTrack
{
    std::vector<int> States;
    std::vector<float> Heights;
    std::vector<irr::core::vector3df> At;
};

//! The track of design enemy id on stage in frame mode mode; empty when the stage did not load.
SStagePlayTrack StagePlayTrackOf(int stage, int mode, int id)
{
    SStagePlayTrack track;
    enemy_play::CEnemyPlayStage s(stage, mode);
    CActor_Enemy* e = s.m_bLoaded ? s.Enemy(id) : nullptr;
    if (!e)
        return track;
    for (int f = 0; f <= 200; ++f)
    {
        if (f > 0)
            s.Frame();
        track.States.push_back(e->m_eEnemyState);
        track.Heights.push_back(e->m_fBodyHeight);
        track.At.push_back(e->m_vPos);
    }
    return track;
}

TEST(CEnemyStagePlayTest, JumpersHopByFrameFromTheirClipsAndHopRules)
{
    // Counted from the first frame in the air (3). The clip ends come in the scene's update after the level's, in
    // the first one whose time (seconds as floats, a step of ms / 1000 an update) passes the clip's end; the jumper
    // sees it in the next frame. Clip ends by that rule (a short script): the wheel's take-off (clip 1, 800-2000
    // ms) ends in update 41 at 30 ms, 21 at 60; its landing (clip 2, 2000-3000) in 34 and 17; the pumpkin's jump
    // clip 5 (4300-5500, looping; every state plays it afresh) in 40 and 21.
    // The wheel (stage 14's) stands on a lone way point: it hops in place, s = 4000 / 3300, 1212.12 ms; the hop ends
    // in the first update whose time after it reaches that: 30 ms x 41 = 1230, 60 ms x 21 = 1260. Landed (1) it
    // takes off (24) the next update. So 3, 25 at +41, 1 at +41 + 34, 24 one later, 3 at +76 + 41 (30 ms); 25 at
    // +21, 1 at +38, 24 at +39, 3 at +39 + 21 (60 ms). Its peak: 3300 t - 2722.5 t^2 at t = 0.6 s (update 21 at
    // 30 ms, 11 at 60 ms): 1980 - 980.1 = 999.9 above the way point's height 200.
    // Stage 1's pumpkin hops the open chain from (-1000, 200) to (-200, 200): h = 800, s = 2 / 3, 666.67 ms,
    // acceleration -360; the height grows by 120 - 360 t each 30 ms of an update (t before the update's time): a
    // 60 ms update grows it by 2 (120 - 360 t). 30 ms: the time reaches 666.67 in update 23 (690), the height never
    // back at 200 before (after 22: 120 x 22 - 5.4 x 22 x 21 = 145.2); 60 ms: in update 12 (720; after 11: 2 (1320 -
    // 10.8 x 11 x 10) = 264). It moves 80 x frame factor along +x in every update but the landing one: 22 x 36 =
    // 11 x 72 = 792. Peak: 120 n - 5.4 n (n - 1) at n = 12, 727.2 (30 ms); 2 (120 n - 10.8 n (n - 1)) at n = 6, 792
    // (60 ms). Its way points wait 0 ms: landed, it takes off the next update.
    struct SCase
    {
        int Mode;
        std::vector<std::pair<int, int>> Wheel, Pumpkin;
        float WheelPeak, PumpkinPeak;
    };
    const SCase cases[] = {
        {1,
         {{0, 3}, {41, 25}, {75, 1}, {76, 24}, {117, 3}},
         {{0, 3}, {23, 25}, {63, 1}, {64, 24}, {104, 3}},
         999.9f,
         727.2f},
        {0,
         {{0, 3}, {21, 25}, {38, 1}, {39, 24}, {60, 3}},
         {{0, 3}, {12, 25}, {33, 1}, {34, 24}, {55, 3}},
         999.9f,
         792.0f},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.Mode);
        // One stage at a time: each plays on an engine device of its own.
        const SStagePlayTrack wheelTrack = StagePlayTrackOf(14, c.Mode, 5);
        const SStagePlayTrack pumpkinTrack = StagePlayTrackOf(1, c.Mode, 13);
        ASSERT_FALSE(wheelTrack.States.empty());
        ASSERT_FALSE(pumpkinTrack.States.empty());
        const std::vector<int>& wheelStates = wheelTrack.States;
        const std::vector<int>& pumpkinStates = pumpkinTrack.States;
        const std::vector<float>& wheelHeights = wheelTrack.Heights;
        const std::vector<float>& pumpkinHeights = pumpkinTrack.Heights;
        const std::vector<irr::core::vector3df>& pumpkinAt = pumpkinTrack.At;
        std::vector<std::pair<int, int>> wheelSeen = StagePlayStatesFrom(wheelStates, ENEMY_STATE_WALK);
        std::vector<std::pair<int, int>> pumpkinSeen = StagePlayStatesFrom(pumpkinStates, ENEMY_STATE_WALK);
        wheelSeen.resize(std::min(wheelSeen.size(), c.Wheel.size()));
        pumpkinSeen.resize(std::min(pumpkinSeen.size(), c.Pumpkin.size()));
        EXPECT_EQ(wheelSeen, c.Wheel);
        EXPECT_EQ(pumpkinSeen, c.Pumpkin);
        // The first hops: from the first frame in the air to the landing one.
        const auto firstInAir = [](const std::vector<int>& states) {
            for (size_t f = 1; f < states.size(); ++f)
                if (states[f] == ENEMY_STATE_WALK)
                    return f;
            return states.size();
        };
        const size_t wheelUp = firstInAir(wheelStates), pumpkinUp = firstInAir(pumpkinStates);
        const size_t wheelDown = wheelUp + static_cast<size_t>(c.Wheel[1].first);
        const size_t pumpkinDown = pumpkinUp + static_cast<size_t>(c.Pumpkin[1].first);
        ASSERT_LT(wheelDown, wheelHeights.size());
        ASSERT_LT(pumpkinDown, pumpkinHeights.size());
        EXPECT_NEAR(*std::max_element(wheelHeights.begin() + static_cast<long>(wheelUp),
                                      wheelHeights.begin() + static_cast<long>(wheelDown)),
                    200.0f + c.WheelPeak, 0.01f);
        EXPECT_NEAR(*std::max_element(pumpkinHeights.begin() + static_cast<long>(pumpkinUp),
                                      pumpkinHeights.begin() + static_cast<long>(pumpkinDown)),
                    200.0f + c.PumpkinPeak, 0.01f);
        // The pumpkin's first hop: from its first way point 792 along +x, in the frame it lands.
        EXPECT_EQ(pumpkinAt[pumpkinUp].X, -1000.0f);
        EXPECT_NEAR(pumpkinAt[pumpkinDown].X, -1000.0f + 792.0f, 0.01f);
        EXPECT_EQ(pumpkinAt[pumpkinDown].Z, pumpkinAt[pumpkinUp].Z);
    }
}

TEST(CEnemyStagePlayTest, RootedStrikersHitTheHeroByFrameInTheirStrike)
{
    // The hero stands before a rooted striker of stage 1 along -z, facing it (his body box 200 across and 70 deep
    // along the line), and nothing else plays. Counted in updates from the one in which the strike (6) began to the
    // one in which the hero takes 10 (type 5).
    // The plant, 550 away: it turns to facing 0 and bites with its clip 1, which the content lays out at 3184-4516
    // ms of its time line (the bite's frames 108-129 at 40% of the clip: 3584 - 400). The head's box (40.5671 x 1.5
    // = 60.85 to each side) reaches 1.5 x its z: 48.01 a frame from -20.52 at frame 108 to 459.60 at 118 and 119; it
    // overlaps the hero's body from 550 - 70 - 60.85 = 419.15 on: frame 118 (frame 117 is at 411.59). The clip's time
    // after k scene updates, each adding ms / 1000 to its seconds (a short script with the floats): 30 ms, k = 24
    // gives 3903 ms (frame 117), k = 25 3933 (frame 118); 60 ms, k = 12 3903 (117), k = 13 3963 (119). The bite is
    // tested in the level's update after k scene updates: 25 and 13.
    // The skull chain, 60 away: the hero's box lies round its root, under the skull. While its box exists the strike
    // tests the segment from the root to the skull until it has hit: that segment starts inside the hero's box,
    // wherever the skull is. The box exists while the strike's clock (the frame time added each update from 0 when
    // the strike begins) is above 1000 ms: the 34th update at 30 ms (1020), the 17th at 60 ms (1020).
    struct SCase
    {
        int Id, Type;
        float Distance;
        int Mode, Updates;
    };
    const SCase cases[] = {
        {8, 63, 550.0f, 1, 25},
        {8, 63, 550.0f, 0, 13},
        {9, 102, 60.0f, 1, 34},
        {9, 102, 60.0f, 0, 17},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.Type << " mode " << c.Mode);
        enemy_play::CEnemyPlayStage s(1, c.Mode);
        ASSERT_TRUE(s.m_bLoaded);
        CActor_Enemy* striker = s.Enemy(c.Id);
        ASSERT_EQ(striker->m_nType, c.Type);
        const irr::core::vector3df at = striker->m_vPos + irr::core::vector3df(0.0f, 0.0f, -c.Distance);
        s.PlaceHero(at, striker->m_vPos);
        const int hp = s.hero->m_pProperty[0];
        int strike = -1, hit = -1;
        for (int f = 0; f < 600 && hit < 0; ++f)
        {
            StagePlayOnly(s, striker);
            s.Frame();
            if (strike < 0 && striker->m_eEnemyState == ENEMY_STATE_CHARGE)
                strike = f;
            if (s.hero->m_pProperty[0] != hp)
                hit = f;
        }
        ASSERT_GE(strike, 0) << "it never struck";
        ASSERT_GE(hit, 0) << "it never hit";
        EXPECT_EQ(hit - strike, c.Updates);
        EXPECT_EQ(s.hero->m_pProperty[0], hp - 10);
        EXPECT_EQ(s.hero->m_pLastAttacker, striker);
        EXPECT_EQ(striker->m_nAngleY, 0) << "it faces the hero along -z";
        EXPECT_EQ(s.hero->m_nAngleY, 0x8000) << "the hero faces it along +z";
        EXPECT_NEAR(s.hero->m_vPos.X, at.X, 1.0f);
        EXPECT_NEAR(s.hero->m_vPos.Z, at.Z, 1.0f);
    }
}

TEST(CEnemyStagePlayTest, WitchCastsHerFanWhenHerCastClipReachesHerHandFrames)
{
    // Stage 14's witch with her model, nothing else playing, the hero 1000 from her. Her cast (5)
    // plays clip 1, which the content lays out at 3117-4383 ms of her time line (her hand's frames 106-125 at 40% of
    // it: 3517 - 400). The fan of three lights goes with the first box, frame 106 from 3517 ms: after k scene updates
    // the clip's time is (a short script with the floats) 3506 (frame 105) at k = 13 and 3536 (106) at k = 14 (30
    // ms); 3476 (104) at k = 6 and 3536 at k = 7 (60 ms). One fan a cast, although frames 120-125 have boxes too.
    for (const auto& c : {std::pair<int, int>{1, 14}, std::pair<int, int>{0, 7}})
    {
        SCOPED_TRACE(c.first);
        enemy_play::SpawnRecord() = {};
        enemy_play::CEnemyPlayStage s(14, c.first, &enemy_play::RecordSpawn);
        ASSERT_TRUE(s.m_bLoaded);
        CActor_Enemy* witch = s.Enemy(4);
        ASSERT_EQ(witch->m_nType, 66);
        // Within her throwing range (1500).
        s.PlaceHero(witch->m_vPos + irr::core::vector3df(0.0f, 0.0f, -1000.0f), witch->m_vPos);
        int cast = -1;
        for (int f = 0; f < 600 && (cast < 0 || f < cast + 40); ++f)
        {
            enemy_play::SpawnRecord().Frame = f;
            StagePlayOnly(s, witch);
            s.Frame();
            if (cast < 0 && witch->m_eEnemyState == ENEMY_STATE_ATTACK)
                cast = f;
        }
        ASSERT_GE(cast, 0) << "the witch never cast";
        std::vector<int> lights;
        for (const auto& a : enemy_play::SpawnRecord().Asked)
            if (a.second == CEnemyAI_Range::SPAWN_LIGHT && a.first < cast + 40)
                lights.push_back(a.first - cast);
        EXPECT_EQ(lights, std::vector<int>(3, c.second));
    }
}

TEST(CEnemyStagePlayTest, ChainWitchAimsThrowsHoldsAndBurnsByFrame)
{
    // Stage 1's chain witch with her model, nothing else playing, the hero 600 from her home inside her notice
    // distance (1500). Her aim (2) throws (3) in the update whose clip clock passes 900 ms (the clock is set to 0 as
    // she aims and grows by the frame time each update before her step): the 30th update at 30 ms, the 15th at 60.
    // Where the chain catches the hero depends on her hand's node and the hero's place; from the catch (4) on the
    // hold counts 1500 ms: the burn (5) begins in the 50th update (30 ms) or the 25th (60 ms); the fire runs ms /
    // 300 an update and reaches 1 in the 10th (ten steps of 0.1 add up to 1.0000001 in floats) or the 5th: the hero
    // takes 10 (type 15) and she pulls the chain back (6) in that update.
    struct SCase
    {
        int Mode, Aim, Hold, Fire;
    };
    const SCase cases[] = {{1, 30, 50, 10}, {0, 15, 25, 5}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.Mode);
        enemy_play::CEnemyPlayStage s(1, c.Mode);
        ASSERT_TRUE(s.m_bLoaded);
        auto* witch = dynamic_cast<CEnemy_WitchChain*>(s.Enemy(11));
        ASSERT_NE(witch, nullptr);
        const irr::core::vector3df at = witch->m_vHomePos + irr::core::vector3df(0.0f, 0.0f, -600.0f);
        s.PlaceHero(at, witch->m_vHomePos);
        const int hp = s.hero->m_pProperty[0];
        int entered[7] = {-1, -1, -1, -1, -1, -1, -1};
        int burnt = -1;
        for (int f = 0; f < 1200 && entered[CEnemy_WitchChain::STATE_PULL] < 0; ++f)
        {
            StagePlayOnly(s, witch);
            const int before = witch->m_eState;
            s.Frame();
            if (witch->m_eState != before && witch->m_eState < 7 && entered[witch->m_eState] < 0)
                entered[witch->m_eState] = f;
            if (burnt < 0 && s.hero->m_pProperty[0] != hp)
                burnt = f;
        }
        const int aim = entered[CEnemy_WitchChain::STATE_AIM], hold = entered[CEnemy_WitchChain::STATE_HOLD];
        ASSERT_GE(aim, 0) << "she never noticed the hero";
        ASSERT_GE(hold, 0) << "the chain never caught the hero";
        EXPECT_EQ(entered[CEnemy_WitchChain::STATE_THROW] - aim, c.Aim);
        EXPECT_EQ(entered[CEnemy_WitchChain::STATE_FIRE] - hold, c.Hold);
        EXPECT_EQ(entered[CEnemy_WitchChain::STATE_PULL] - entered[CEnemy_WitchChain::STATE_FIRE], c.Fire);
        EXPECT_EQ(burnt, entered[CEnemy_WitchChain::STATE_PULL]);
        EXPECT_EQ(s.hero->m_pProperty[0], hp - 10);
        EXPECT_EQ(s.hero->m_pLastAttacker, witch);
    }
}

// What a checkpoint restore gives back of a living kind. The villager boss comes back hidden and out of play until
// the level script calls it; the wheel (it cannot be hurt) and the walking plants keep no record and go on from where
// they are.
enum EStagePlayRestore
{
    STAGE_PLAY_RESTORED_ACTIVE,
    STAGE_PLAY_RESTORED_WAITING,
    STAGE_PLAY_UNTOUCHED,
};

EStagePlayRestore StagePlayRestoreOf(int type)
{
    if (type == 38)
        return STAGE_PLAY_RESTORED_WAITING;
    return type == 65 || type == 97 || type == 98 ? STAGE_PLAY_UNTOUCHED : STAGE_PLAY_RESTORED_ACTIVE;
}

TEST(CEnemyStagePlayTest, CheckpointRoundTripRestoresTheVillagersPlantChainAndPumpkin)
{
    for (int stage : {1, 14})
    {
        enemy_play::CEnemyPlayStage s(stage, 1);
        ASSERT_TRUE(s.m_bLoaded) << stage;
        CActorsManager* actors = s.m_AI.GetActorsManager();
        std::vector<const SStagePlayKind*> kinds;
        for (const SStagePlayKind& k : STAGE_PLAY_KINDS)
            if (k.Stage == stage)
                kinds.push_back(&k);
        std::vector<irr::core::vector3df> homes;
        for (const SStagePlayKind* k : kinds)
            homes.push_back(s.Enemy(k->Id)->m_vPos);
        for (int f = 0; f < 20; ++f)
            s.Frame();
        // The first kind of the stage is beaten (one hit past its hit points); the others keep hit points of their
        // own, different from the design's. The beaten one is saved with no hit points, whatever its fall.
        ATTACK_PARAM beat;
        beat.Damage = 30000;
        beat.Attacker = s.hero;
        EXPECT_EQ(s.Enemy(kinds[0]->Id)->BeAttacked(&beat), 0) << kinds[0]->Type;
        ASSERT_EQ(s.Enemy(kinds[0]->Id)->m_pProperty[0], 0) << kinds[0]->Type;
        for (size_t i = 1; i < kinds.size(); ++i)
            s.Enemy(kinds[i]->Id)->m_pProperty[0] = 3 + static_cast<int>(i);
        actors->SaveStatus();

        // Play goes on: hit points change, enemies move.
        for (size_t i = 1; i < kinds.size(); ++i)
        {
            CActor_Enemy* e = s.Enemy(kinds[i]->Id);
            e->m_pProperty[0] = 1;
            e->m_vPos += irr::core::vector3df(300, 0, 300);
        }
        actors->LoadStatus();
        // A beaten kind with a record is switched off; one without stays in its death.
        CActor_Enemy* beaten = s.Enemy(kinds[0]->Id);
        if (StagePlayRestoreOf(kinds[0]->Type) == STAGE_PLAY_UNTOUCHED)
        {
            EXPECT_FALSE(beaten->IsLiving()) << "beaten type " << kinds[0]->Type << " came back";
        }
        else
        {
            EXPECT_FALSE(beaten->IsActivate()) << "beaten type " << kinds[0]->Type << " came back";
        }
        for (size_t i = 1; i < kinds.size(); ++i)
        {
            CActor_Enemy* e = s.Enemy(kinds[i]->Id);
            const EStagePlayRestore restore = StagePlayRestoreOf(kinds[i]->Type);
            if (restore == STAGE_PLAY_UNTOUCHED)
            {
                EXPECT_EQ(e->m_pProperty[0], 1) << kinds[i]->Type;
                EXPECT_TRUE(e->IsActivate()) << kinds[i]->Type;
                continue;
            }
            EXPECT_EQ(e->m_pProperty[0], 3 + static_cast<int>(i)) << kinds[i]->Type;
            EXPECT_EQ(e->m_vPos, homes[i]) << kinds[i]->Type;
            EXPECT_EQ(e->IsActivate(), restore == STAGE_PLAY_RESTORED_ACTIVE) << kinds[i]->Type;
            if (restore == STAGE_PLAY_RESTORED_WAITING)
            {
                EXPECT_EQ(e->m_eEnemyState, ENEMY_STATE_WAIT) << kinds[i]->Type;
            }
        }
    }
}

//! Walks the hero north to south across stage 1's boss arena trigger (z -600 to -1200 at x 0), a frame a step.
void StagePlayCrossBossArena(enemy_play::CEnemyPlayStage& s)
{
    const float y = s.hero->m_vPos.Y;
    for (float z = -300.0f; z >= -1100.0f; z -= 100.0f)
    {
        s.PlaceHero(irr::core::vector3df(0.0f, y, z), irr::core::vector3df(0.0f, y, -1800.0f));
        s.Frame();
    }
}

//! Takes every member of stage 1's enemy group (the counted enemies but the boss) out of play, as beating them does.
void StagePlayBeatTheGroup(enemy_play::CEnemyPlayStage& s)
{
    const CGameObject_ActorsGroup* group = s.m_AI.GetGameObjectManager()->m_pActorsGroups->GetActorsGroupFromID(0);
    ASSERT_NE(group, nullptr);
    for (int m = 0; m < group->m_Record.MemberCount; ++m)
        s.Actor(group->m_Record.Members[m])->SetActive(false);
}

//! The hero in the boss's arena beats the group there, which wakes the boss; the frames until it shows.
int StagePlayWakeByTheGroup(enemy_play::CEnemyPlayStage& s)
{
    StagePlayCrossBossArena(s);
    StagePlayBeatTheGroup(s);
    CActor_Enemy* boss = s.Enemy(content::CDemoEnemyStages::BOSS_ID);
    for (int f = 1; f <= 10; ++f)
    {
        s.Frame();
        if (boss->IsActivate() && boss->IsVisiable())
            return f;
    }
    return -1;
}

TEST(CEnemyStagePlayTest, StageOneBossWakesOnceItsGroupIsBeatenAndByItsArenaAfterACheckpoint)
{
    enemy_play::CEnemyPlayStage s(1, 1);
    ASSERT_TRUE(s.m_bLoaded);
    CActor_Enemy* boss = s.Enemy(content::CDemoEnemyStages::BOSS_ID);
    ASSERT_NE(boss, nullptr);
    ASSERT_EQ(boss->m_nType, 38);
    // Out of play while the hero is away from its arena, and while the group that waits in it stands.
    for (int f = 0; f < 20; ++f)
        s.Frame();
    EXPECT_FALSE(boss->IsActivate());
    EXPECT_FALSE(boss->IsVisiable());
    StagePlayCrossBossArena(s);
    EXPECT_FALSE(boss->IsActivate());
    EXPECT_FALSE(boss->IsVisiable());
    // The group's defeat wakes it where the hero stands, in the arena.
    EXPECT_GT(StagePlayWakeByTheGroup(s), 0);
    EXPECT_TRUE(boss->IsActivate());
    EXPECT_TRUE(boss->IsVisiable());

    // A checkpoint with the boss awake and hurt brings it back hidden and out of play at home...
    boss->m_pProperty[0] = 150;
    s.m_AI.GetActorsManager()->SaveStatus();
    s.m_AI.GetActorsManager()->LoadStatus();
    EXPECT_FALSE(boss->IsActivate());
    EXPECT_FALSE(boss->IsVisiable());
    EXPECT_EQ(boss->m_pProperty[0], 150);
    // ...and the arena's script wakes it again when the hero comes back in.
    s.PlaceHero(irr::core::vector3df(0.0f, s.hero->m_vPos.Y, 0.0f), irr::core::vector3df(0.0f, 0.0f, -1800.0f));
    s.Frame();
    EXPECT_FALSE(boss->IsActivate());
    StagePlayCrossBossArena(s);
    EXPECT_TRUE(boss->IsActivate());
    EXPECT_TRUE(boss->IsVisiable());
    EXPECT_EQ(boss->m_pProperty[0], 150);
}

//! Stage 1's boss arena trigger.
CGameObject_Trigger* StagePlayArena(enemy_play::CEnemyPlayStage& s)
{
    return s.m_AI.GetGameObjectManager()->m_pTriggers->GetTriggerFromID(content::CDemoEnemyStages::BOSS_ARENA_TRIGGER);
}

//! Hits stage 1's awake boss as the hero's punch does (a first-punch blow of 10, only while it takes ordinary hits),
//! between frames, whenever it is not rushing, until its destroyed event's script has switched the arena off. The
//! frames run, or -1.
int StagePlayPunchBossDown(enemy_play::CEnemyPlayStage& s, CActor_Enemy* boss)
{
    for (int f = 0; f < 60000 / s.FrameMs(); ++f)
    {
        if (boss->IsActivate() && !CEnemy_StrongBoss::IsRushing(boss->m_eEnemyState) &&
            boss->IsAttackAble(ATTACKTER_TYPE_COMBAT))
        {
            ATTACK_PARAM punch;
            punch.Type = ATTACK_TYPE_HERO_PUNCH;
            punch.Damage = 10;
            punch.Attacker = s.hero;
            boss->BeAttacked(&punch);
            if (StagePlayArena(s)->m_Record.Disabled)
                return f;
        }
        s.Frame();
    }
    return -1;
}

TEST(CEnemyStagePlayTest, StageOneBossEndingPutsItDownOnceAndItStaysDown)
{
    // Its last 10 hit points: the first accepted punch hurts it to 0, the next (300 ms into the hurt at the
    // earliest) raises the destroyed event, whose script switches the arena off and starts the ending in the
    // background. The ending's first tick (the next frame) puts the boss into its die state, which counts the defeat;
    // its last tick (tick 39, the 40th frame) tells the stage the boss is down and ends it, and the boss's behaviour
    // takes it out of play in that frame's update.
    const int ticks = content::CDemoEnemyStages::BOSS_ENDING_TICKS;
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        enemy_play::CEnemyPlayStage s(1, mode);
        ASSERT_TRUE(s.m_bLoaded);
        CActor_Enemy* boss = s.Enemy(content::CDemoEnemyStages::BOSS_ID);
        ASSERT_NE(boss, nullptr);
        CGameObject_Application* application = s.m_AI.GetGameObjectManager()->GetApplication();
        ASSERT_GT(StagePlayWakeByTheGroup(s), 0);
        EXPECT_EQ(StagePlayArena(s)->m_Record.Disabled, 0);
        // This stage's game keeps no stage records: the defeat shows in the enemies-defeated counter.
        const int countedBefore = CAchievementManager::GetInstance()->GetCount(0);

        boss->m_pProperty[0] = 10;
        ASSERT_GE(StagePlayPunchBossDown(s, boss), 0) << "the boss never took its last punch";
        EXPECT_EQ(boss->m_pProperty[0], 1);
        EXPECT_NE(boss->m_eEnemyState, ENEMY_STATE_DIE);
        EXPECT_EQ(boss->m_bInCinematic, 1);
        EXPECT_EQ(CAchievementManager::GetInstance()->GetCount(0), countedBefore);

        int dieFrame = -1, outFrame = -1;
        for (int f = 1; f <= ticks + 5; ++f)
        {
            s.Frame();
            if (dieFrame < 0 && boss->m_eEnemyState == ENEMY_STATE_DIE)
            {
                dieFrame = f;
                EXPECT_EQ(CAchievementManager::GetInstance()->GetCount(0), countedBefore + 1);
                EXPECT_EQ(boss->m_pPhysicsGeom, nullptr);
                EXPECT_FALSE(boss->IsAttackAble(ATTACKTER_TYPE_COMBAT));
            }
            if (outFrame < 0 && !boss->IsActivate())
                outFrame = f;
            // The stage hears of it on the last tick only.
            EXPECT_EQ(application->GetMyProperty(content::CDemoEnemyStages::BOSS_DOWN_FLAG), f >= ticks ? 1 : 0) << f;
        }
        EXPECT_EQ(dieFrame, 1);
        EXPECT_EQ(outFrame, ticks);
        EXPECT_EQ(boss->m_bInCinematic, 0);
        EXPECT_EQ(boss->m_pSceneNode->getParent(), nullptr); // its model left the scene
        // With the group beaten before it, the stage is reported beaten.
        EXPECT_EQ(application->GetReportRequest(), 1);

        // Entering the arena again wakes nothing (its trigger is off).
        StagePlayCrossBossArena(s);
        EXPECT_FALSE(boss->IsActivate());
        // A checkpoint now keeps it beaten; even with its arena switched on again, the arena's script leaves it out.
        s.m_AI.GetActorsManager()->SaveStatus();
        s.m_AI.GetActorsManager()->LoadStatus();
        EXPECT_FALSE(boss->IsActivate());
        EXPECT_EQ(boss->m_pProperty[0], 1);
        EXPECT_EQ(StagePlayArena(s)->m_Record.Disabled, 1);
        int on[] = {1};
        StagePlayArena(s)->ExecuteMethod(0, 1, on);
        s.PlaceHero(irr::core::vector3df(0.0f, s.hero->m_vPos.Y, 0.0f), irr::core::vector3df(0.0f, 0.0f, -1800.0f));
        s.Frame();
        StagePlayCrossBossArena(s);
        EXPECT_FALSE(boss->IsActivate());
        EXPECT_FALSE(boss->IsVisiable());
        // Counted once in all.
        EXPECT_EQ(CAchievementManager::GetInstance()->GetCount(0), countedBefore + 1);
    }
}

TEST(CEnemyStagePlayTest, CheckpointFromBeforeTheEndingBringsTheBossBackIntoTheScene)
{
    enemy_play::CEnemyPlayStage s(1, 1);
    ASSERT_TRUE(s.m_bLoaded);
    CActor_Enemy* boss = s.Enemy(content::CDemoEnemyStages::BOSS_ID);
    irr::scene::ISceneNode* root = CIrrDevice::GetSceneManager()->getRootSceneNode();
    const irr::core::vector3df home = boss->m_vPos;
    ASSERT_GT(StagePlayWakeByTheGroup(s), 0);
    s.m_AI.GetActorsManager()->SaveStatus(); // awake, 100 hit points, the arena on
    boss->m_pProperty[0] = 0;
    ASSERT_GE(StagePlayPunchBossDown(s, boss), 0);
    for (int f = 0; f < content::CDemoEnemyStages::BOSS_ENDING_TICKS; ++f)
        s.Frame();
    ASSERT_FALSE(boss->IsActivate());
    ASSERT_EQ(boss->m_pSceneNode->getParent(), nullptr);

    s.m_AI.GetActorsManager()->LoadStatus();
    EXPECT_EQ(boss->m_pProperty[0], 100);
    EXPECT_EQ(boss->m_eEnemyState, ENEMY_STATE_WAIT);
    EXPECT_EQ(boss->m_vPos, home);
    EXPECT_EQ(boss->m_pSceneNode->getParent(), root);
    EXPECT_NE(boss->m_pPhysicsGeom, nullptr);
    EXPECT_EQ(StagePlayArena(s)->m_Record.Disabled, 0);
    EXPECT_FALSE(boss->IsActivate());
    s.PlaceHero(irr::core::vector3df(0.0f, s.hero->m_vPos.Y, 0.0f), irr::core::vector3df(0.0f, 0.0f, -1800.0f));
    s.Frame();
    StagePlayCrossBossArena(s);
    EXPECT_TRUE(boss->IsActivate());
    EXPECT_TRUE(boss->IsVisiable());
    EXPECT_TRUE(boss->m_pSceneNode->isVisible());
}

TEST(CEnemyStagePlayTest, StageOneIsReportedBeatenOnceItsGroupAndItsBossAreBothDown)
{
    // The group's event and the boss's ending each set their flag; whichever comes second asks for the level report
    // (the stage change kept for the level's end). The waiting boss, out of play, does not count as beaten.
    for (bool bossFirst : {true, false})
    {
        SCOPED_TRACE(bossFirst ? "boss first" : "group first");
        enemy_play::CEnemyPlayStage s(1, 1);
        ASSERT_TRUE(s.m_bLoaded);
        CActor_Enemy* boss = s.Enemy(content::CDemoEnemyStages::BOSS_ID);
        CGameObject_Application* application = s.m_AI.GetGameObjectManager()->GetApplication();
        auto downTheBoss = [&]
        {
            // The group's defeat has woken it; the boss first stands for a boss woken before a checkpoint brought
            // the group back.
            if (!boss->IsActivate())
            {
                StagePlayCrossBossArena(s);
                StagePlayWakeBoss(s);
            }
            boss->m_pProperty[0] = 0;
            ASSERT_GE(StagePlayPunchBossDown(s, boss), 0);
            for (int f = 0; f < content::CDemoEnemyStages::BOSS_ENDING_TICKS; ++f)
                s.Frame();
            ASSERT_FALSE(boss->IsActivate());
        };
        if (bossFirst)
            downTheBoss();
        else
        {
            // Beaten before the boss is ever woken: the group is done, and the boss wakes.
            EXPECT_GT(StagePlayWakeByTheGroup(s), 0);
            EXPECT_EQ(application->GetMyProperty(content::CDemoEnemyStages::OTHERS_BEATEN_FLAG), 1);
        }
        EXPECT_EQ(application->GetReportRequest(), 0);
        if (bossFirst)
        {
            StagePlayBeatTheGroup(s);
            s.Frame();
        }
        else
            downTheBoss();
        EXPECT_EQ(application->GetMyProperty(content::CDemoEnemyStages::OTHERS_BEATEN_FLAG), 1);
        EXPECT_EQ(application->GetMyProperty(content::CDemoEnemyStages::BOSS_DOWN_FLAG), 1);
        EXPECT_EQ(application->GetReportRequest(), 1);
        EXPECT_EQ(application->GetLoadSceneStage(), 3); // level 2's first stage
    }
}

TEST(CEnemyStagePlayTest, VillagerFlungAtTheStagesBorderFallsInFrontOfItsWall)
{
    // The melee villager stands on the east border tile (x 2200 to 2400) with the hero 200 to its west; the third
    // punch's killing blow flings it: facing the hero it backs east at 60 per 1/15 s, toward the border wall at x 2400
    // within 4 updates at 30 ms (27 a step) and 2 at 60 ms (54). Its body rises 300 x f an update (the flung row's
    // top speed from the start) until it is more than 800 above its place: 6 updates of 135 at 30 ms, 3 of 270 at
    // 60 ms. The wall holds it in front of its plane all the while (nothing is flung out of the playfield), so it
    // falls back onto the border tile's ground there, lands, and leaves play counted once.
    struct SCase
    {
        int Mode, FallFrom;
    };
    for (const SCase& c : {SCase{1, 6}, SCase{0, 3}})
    {
        SCOPED_TRACE(c.Mode);
        enemy_play::CEnemyPlayStage s(1, c.Mode);
        ASSERT_TRUE(s.m_bLoaded);
        for (int f = 0; f < 5; ++f)
            s.Frame();
        CActor_Enemy* e = s.Enemy(1);
        CBackGround* back = s.m_AI.GetBackGround();
        float ground = 0.0f, heroGround = 0.0f;
        ASSERT_TRUE(back->GetHeight(2300.0f, 100.0f, 65535.0f, &ground, nullptr, nullptr, nullptr, 0, nullptr));
        ASSERT_TRUE(back->GetHeight(2100.0f, 100.0f, 65535.0f, &heroGround, nullptr, nullptr, nullptr, 0, nullptr));
        ASSERT_FALSE(back->GetHeight(2410.0f, 100.0f, 65535.0f, nullptr, nullptr, nullptr, nullptr, 0, nullptr));
        const irr::core::vector3df at(2300.0f, ground, 100.0f);
        e->m_vPos = e->m_vPrevPos = at;
        s.PlaceHero(irr::core::vector3df(2100.0f, heroGround, 100.0f), at);
        // One frame for the villager to see the hero there (its distance to him), then back on its spot.
        s.Frame();
        e->m_vPos = e->m_vPrevPos = at;
        ASSERT_NEAR(e->m_fHeroDistance, 200.0f, 60.0f);
        const float place = e->m_vPos.Y;
        const int countedBefore = CAchievementManager::GetInstance()->GetCount(0);
        ATTACK_PARAM third;
        third.Type = ATTACK_TYPE_HERO_PUNCH_THIRD;
        third.Damage = 30000;
        third.Attacker = s.hero;
        EXPECT_EQ(e->BeAttacked(&third), 0);
        ASSERT_EQ(e->m_eEnemyState, ENEMY_STATE_DIE);
        int fallAt = -1, outAt = -1;
        bool landed = false;
        float east = e->m_vPos.X;
        for (int f = 1; f <= 200 && outAt < 0; ++f)
        {
            const int before = e->m_eEnemyState;
            s.Frame();
            if (fallAt < 0 && e->m_eEnemyState == ENEMY_STATE_DIE_FALL)
                fallAt = f;
            landed = landed || (before == ENEMY_STATE_DIE_FALL && e->m_eEnemyState == ENEMY_STATE_DIE);
            east = std::max(east, e->m_vPos.X);
            if (!e->IsActivate())
                outAt = f;
            else
                EXPECT_GE(e->m_fBodyHeight, place - 800.0f) << f;
        }
        EXPECT_EQ(fallAt, c.FallFrom);
        EXPECT_TRUE(landed);
        EXPECT_GT(outAt, fallAt);
        EXPECT_LT(east, 2400.0f) << "on or past the border wall's plane";
        EXPECT_GT(east, 2399.0f) << "held at the wall";
        EXPECT_FALSE(e->m_pSceneNode->isVisible());
        EXPECT_EQ(CAchievementManager::GetInstance()->GetCount(0), countedBefore + 1);
        for (int f = 0; f < 10; ++f)
            s.Frame();
        EXPECT_EQ(CAchievementManager::GetInstance()->GetCount(0), countedBefore + 1);
    }
}

// This part's kinds on the two stages, with the hit points their designs give them (the statue, the fish and the
// stone have none).
const SStagePlayKind STAGE_PLAY_PART_TWO[] = {
    {1, content::CDemoEnemyStages::KITCHEN_COOK, 120, 30},
    {1, content::CDemoEnemyStages::CLEANER, 122, 10},
    {1, content::CDemoEnemyStages::PATH_COOK, 120, 30},
    {1, content::CDemoEnemyStages::CABINET, 101, 40},
    {1, content::CDemoEnemyStages::STATUE, 119, 0},
    {1, content::CDemoEnemyStages::PORTER, 134, 10},
    {1, content::CDemoEnemyStages::SWORDER, 160, 30},
    {1, content::CDemoEnemyStages::DARK_SWORDER, 219, 30},
    {1, content::CDemoEnemyStages::ROGUE, 159, 30},
    {1, content::CDemoEnemyStages::DEFENDER, 158, 40},
    {1, content::CDemoEnemyStages::MAGE, 161, 30},
    {1, content::CDemoEnemyStages::DARK_MAGE, 220, 30},
    {1, content::CDemoEnemyStages::PORCUPINE, 189, 20},
    {1, content::CDemoEnemyStages::PIG, 210, 10},
    {1, content::CDemoEnemyStages::WOLF, 211, 10},
    {1, content::CDemoEnemyStages::FISH, 199, 0},
    {1, content::CDemoEnemyStages::STANDING_WITCH, 169, 20},
    {14, content::CDemoEnemyStages::FIRST_BAT, 177, 10},
    {14, content::CDemoEnemyStages::FIRST_BAT + 1, 177, 10},
    {14, content::CDemoEnemyStages::LIZARD_ID, 204, 10},
    {14, content::CDemoEnemyStages::STONE_ID, 221, 0},
};

TEST(CEnemyStagePlayTest, ThisPartsKindsKeepTheirDesignsAndStayInPlayWithTheHeroAwayInBothModes)
{
    // Each is made from its record; an enemy is in play exactly when its model loaded (the enemy base takes one
    // without it out of play). Ten seconds with the hero standing at his start wake none of them into leaving play,
    // and none falls out of the world (the fish dives into its pit and out again).
    for (int mode : {1, 0})
        for (int stage : {1, 14})
        {
            SCOPED_TRACE(testing::Message() << "stage " << stage << " mode " << mode);
            enemy_play::CEnemyPlayStage s(stage, mode);
            ASSERT_TRUE(s.m_bLoaded);
            std::vector<bool> inPlay;
            for (const SStagePlayKind& k : STAGE_PLAY_PART_TWO)
            {
                if (k.Stage != stage)
                    continue;
                CActorBase* a = s.Actor(k.Id);
                ASSERT_NE(a, nullptr) << k.Id;
                EXPECT_EQ(a->m_nType, k.Type) << k.Id;
                ASSERT_NE(a->m_pProperty, nullptr) << k.Type;
                EXPECT_EQ(a->m_pProperty[0], k.HitPoints) << k.Type;
                if (dynamic_cast<CActor_Enemy*>(a))
                {
                    EXPECT_EQ(a->IsActivate(), a->m_pSceneNode != nullptr) << k.Type;
                }
                inPlay.push_back(a->IsActivate());
            }
            for (int f = 0; f < 10000 / s.FrameMs(); ++f)
                s.Frame();
            size_t n = 0;
            for (const SStagePlayKind& k : STAGE_PLAY_PART_TWO)
                if (k.Stage == stage)
                {
                    CActorBase* a = s.Actor(k.Id);
                    EXPECT_EQ(a->IsActivate(), inPlay[n++]) << k.Type;
                    EXPECT_TRUE(std::isfinite(a->m_vPos.X) && std::isfinite(a->m_vPos.Y) && std::isfinite(a->m_vPos.Z))
                        << k.Type;
                    if (k.Type != 199)
                    {
                        EXPECT_GT(a->m_vPos.Y, -600.0f) << "type " << k.Type << " fell through the ground";
                    }
                }
        }
}

//! Steps the hero a frame at a time, 100 a step along the ground plane, from (x0, z0) to (x1, z1), on the ground
//! under each place.
void StagePlayWalkHero(enemy_play::CEnemyPlayStage& s, float x0, float z0, float x1, float z1,
                       const std::function<void()>& eachFrame = {})
{
    const irr::core::vector3df from(x0, 0.0f, z0), to(x1, 0.0f, z1);
    const irr::core::vector3df step = (to - from).normalize() * 100.0f;
    const int steps = static_cast<int>(from.getDistanceFrom(to) / 100.0f + 0.5f);
    irr::core::vector3df at = from;
    for (int i = 0; i <= steps; ++i, at += step)
    {
        float y = s.hero->m_vPos.Y;
        s.m_AI.GetBackGround()->GetHeight(at.X, at.Z, 65535.0f, &y, nullptr, nullptr, nullptr, 0, nullptr);
        s.PlaceHero({at.X, y, at.Z}, irr::core::vector3df(at.X, y, at.Z) + step);
        s.Frame();
        if (eachFrame)
            eachFrame();
    }
}

TEST(CEnemyStagePlayTest, YardSendsTheSpawnersAttackingWitchesOnceWhenTheHeroEntersIt)
{
    // The hero walks south into the yard (its trigger spans z -800 to 0). His feet are taken at the end of his
    // update and his triggers tested at its start, so the entry is seen in the frame after the first one he stands
    // inside. Its script switches the trigger off and gives the yard's spawner its wave of two attacking witches
    // (107) and the north-west corner's spawner its wave of one, and starts them. The hero is the first actor to
    // update, so the spawners, later in the same frame, take their start (state 1 to 2) and release their waves in
    // the next frame: three witches of 20 hit points and two coins each (the script's property records), asked of the
    // factory in that frame. Walking out and in again sends nothing more.
    using Stages = content::CDemoEnemyStages;
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        enemy_play::SpawnRecord() = {};
        enemy_play::CEnemyPlayStage s(1, mode, &enemy_play::RecordSpawn);
        ASSERT_TRUE(s.m_bLoaded);
        CGameObject_Trigger* yard = s.m_AI.GetGameObjectManager()->m_pTriggers->GetTriggerFromID(
            Stages::WITCH_YARD_TRIGGER);
        ASSERT_NE(yard, nullptr);
        int frame = 0, entered = -1;
        enemy_play::SpawnRecord().Frame = 1;
        StagePlayWalkHero(s, 1600.0f, 250.0f, 1600.0f, -350.0f,
                          [&]
                          {
                              ++frame;
                              enemy_play::SpawnRecord().Frame = frame + 1;
                              if (entered < 0 && yard->m_Record.Disabled)
                                  entered = frame;
                          });
        ASSERT_GT(entered, 0) << "the yard's script never ran";
        // z 250, 150, 50, -50: inside at the fourth step, seen in the fifth.
        EXPECT_EQ(entered, 5);
        for (int f = 0; f < 5; ++f)
        {
            ++frame;
            enemy_play::SpawnRecord().Frame = frame;
            s.Frame();
        }
        StagePlayWalkHero(s, 1600.0f, -350.0f, 1600.0f, 250.0f);
        StagePlayWalkHero(s, 1600.0f, 250.0f, 1600.0f, -350.0f);
        std::vector<CActor_Enemy*> made;
        CActorsManager* actors = s.m_AI.GetActorsManager();
        for (int i = 0; i < actors->m_nActorCount; ++i)
            if (auto* e = dynamic_cast<CActor_Enemy*>(actors->m_ppActors[i]))
                if (e->m_nType == 107 && e->m_bTempActor)
                    made.push_back(e);
        ASSERT_EQ(made.size(), 3u);
        for (CActor_Enemy* e : made)
        {
            EXPECT_EQ(e->m_pProperty[0], 20);
            EXPECT_EQ(e->m_pProperty[2], 2);
        }
        std::vector<int> witches;
        for (const auto& a : enemy_play::SpawnRecord().Asked)
            if (a.second == 107)
                witches.push_back(a.first);
        EXPECT_EQ(witches, std::vector<int>(3, entered + 1));
    }
}

TEST(CEnemyStagePlayTest, FieldOfHolesSwitchesItsTriggerOffAtTheHerosFirstEntry)
{
    // The holes' script starts the whack-a-mole game on the play session's HUD (another test's) and switches the
    // trigger off, so that walking in again does not start the game over.
    using Stages = content::CDemoEnemyStages;
    enemy_play::CEnemyPlayStage s(1, 1);
    ASSERT_TRUE(s.m_bLoaded);
    CGameObject_Trigger* holes =
        s.m_AI.GetGameObjectManager()->m_pTriggers->GetTriggerFromID(Stages::HOLES_TRIGGER);
    ASSERT_NE(holes, nullptr);
    StagePlayWalkHero(s, 2100.0f, -1050.0f, 2100.0f, -1350.0f);
    EXPECT_EQ(holes->m_Record.Disabled, 0) << "off before the hero came in";
    StagePlayWalkHero(s, 2100.0f, -1450.0f, 2100.0f, -1750.0f);
    EXPECT_EQ(holes->m_Record.Disabled, 1);
}

//! What stage 14's rolling stone is asked to do by the level script (its activation arguments), made in its place
//! by the level types' factory.
std::vector<int>& StagePlayStoneCalls()
{
    static std::vector<int> calls;
    return calls;
}

class CStagePlayStoneSpy : public CActorBase
{
public:
    void METHOD_ACTIVATE(int on) override { StagePlayStoneCalls().push_back(on); }
};

CActorBase* StagePlayPlaceStoneSpy(int type)
{
    return type == 221 ? new CStagePlayStoneSpy() : enemy_stage::MakePlaced(type);
}

TEST(CEnemyStagePlayTest, StoneLaneTriggerSetsTheStoneRollingAtEveryEntry)
{
    // The lane's trigger spans x 1100 to 1500, z -2400 to -1800. The hero walks south along x 1300 from z -1550:
    // inside from z -1850 on, the fourth step, which his next update sees (as in the yard); every entry activates
    // the stone with 1 (a roll from its lane's start), staying inside or walking out does not.
    using Stages = content::CDemoEnemyStages;
    StagePlayStoneCalls().clear();
    enemy_play::CEnemyPlayStage s(14, 1, nullptr, nullptr, true, &StagePlayPlaceStoneSpy);
    ASSERT_TRUE(s.m_bLoaded);
    ASSERT_NE(dynamic_cast<CStagePlayStoneSpy*>(s.Actor(Stages::STONE_ID)), nullptr);
    std::vector<int> callsAtStep;
    StagePlayWalkHero(s, 1300.0f, -1550.0f, 1300.0f, -2150.0f,
                      [&] { callsAtStep.push_back(static_cast<int>(StagePlayStoneCalls().size())); });
    EXPECT_EQ(callsAtStep, (std::vector<int>{0, 0, 0, 0, 1, 1, 1}));
    StagePlayWalkHero(s, 1300.0f, -2150.0f, 1300.0f, -1550.0f);
    EXPECT_EQ(StagePlayStoneCalls().size(), 1u);
    StagePlayWalkHero(s, 1300.0f, -1550.0f, 1300.0f, -2150.0f);
    EXPECT_EQ(StagePlayStoneCalls(), (std::vector<int>{1, 1}));
}

} // namespace
