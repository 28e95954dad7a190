// The main road's villagers on the content-built enemy stage 1 with the real hero placed every frame, in both frame
// modes, against values worked out from the rules: the melee villager's chase and first blow, the stone thrower's
// throws by its delay and clip, the strong villager's charge to its next way point. Each test keeps only its villager
// in play, so the others' patrols and the spawner's wave cannot push the hero.
//
// The clip clocks: a clip starts at its place on the model's time line (tools/content's layout), the scene update of
// the frame that set it adds the frame time, and the enemy reads the clock in its next frame. The clock keeps seconds
// in float: a step of ms / 1000 is added each frame and the time read is trunc(seconds × 1000); the end is passed when
// the seconds exceed the clip end's. The frames below come from that rule (by hand, the 4.884 s and 5.424 s ones by a
// short float32 script).
#include "tests/game/enemies/EnemyPlayStage.h"

#include "game/enemies/ai/CEnemyAI_Strong.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

//! Switches off every design actor of the stage but the hero and the enemy of keep.
void RoadKeepOnly(enemy_play::CEnemyPlayStage& s, int keep)
{
    for (int id = 1; id <= 14; ++id)
        if (CActorBase* a = s.Actor(id))
            if (id != keep)
                a->SetActive(false);
}

} // namespace

TEST(CEnemyRoadPlayTest, MeleeVillagerChasesTheHeroAndLandsItsFirstSwing)
{
    // Villager 1 (a guard at (2100, 110, 2100) in the north-east corner, chase range 1000, home range 800) is turned
    // to face -x, where the hero stands 480 away at (1620, 60, 2100) facing it: on the corner's flat ground 60 high,
    // no turn needed.
    // Frame 1: the guard sees the hero (480 < 1000, inside its home range) and runs (4); its speed is still 0.
    // Frame f >= 2: the speed grows by trunc(10 × factor) = a (4 at 30 ms, 9 at 60 ms) to a(f - 1) and moves it
    // a(f - 1) × factor: x(f) = 2100 - factor × a × f(f - 1) / 2 = 2100 - 0.9 f(f - 1) (30 ms), 2100 - 4.05 f(f - 1)
    // (60 ms). Each frame first asks whether a swing reaches from where it stands: swing 0's box spans 253.32 to
    // 364.77 ahead (309.048 ∓ 53.8316 × 1.0352), the hero's 70 either side of it, so it reaches once
    // x - 364.77 <= 1690: x(8) = 2049.6 (30 ms) and x(4) = 2051.4 (60 ms) do, x(7) = 2062.2 and x(3) = 2075.7 do
    // not. The swing (5) starts in frame 9 (30 ms) and 5 (60 ms) and the villager stands.
    // Swing 0's clip starts at 5397 ms; its box is there in frames 172 to 174, times 5717 to 5816: the clock reads
    // 5727 after 11 steps of 30 ms and 5756 after 6 of 60 ms (5696, frame 171, before): the hero loses 10 of its 100
    // in frame 9 + 11 = 20 (30 ms) and 5 + 6 = 11 (60 ms), once.
    struct SCase
    {
        int Mode;
        float Factor;
        int Step;
        int SwingFrame, HitFrame;
    };
    const SCase cases[] = {{1, 30.0f / 66.666664f, 4, 9, 20}, {0, 60.0f / 66.666664f, 9, 5, 11}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.Mode);
        enemy_play::CEnemyPlayStage s(1, c.Mode, &enemy_play::RecordSpawn);
        ASSERT_TRUE(s.m_bLoaded);
        RoadKeepOnly(s, 1);
        CActor_Enemy* v = s.Enemy(1);
        ASSERT_EQ(v->m_vPos, irr::core::vector3df(2100.0f, 110.0f, 2100.0f));
        v->m_nAngleY = 0xC000;
        const irr::core::vector3df hero(1620.0f, 60.0f, 2100.0f);
        for (int f = 1; f <= c.HitFrame + 3; ++f)
        {
            s.PlaceHero(hero, hero + irr::core::vector3df(100.0f, 0.0f, 0.0f));
            s.Frame();
            const int moving = f < c.SwingFrame ? f : c.SwingFrame - 1;
            const float x = 2100.0f - c.Factor * static_cast<float>(c.Step * moving * (moving - 1)) / 2.0f;
            EXPECT_NEAR(v->m_vPos.X, x, 0.01f) << f;
            EXPECT_EQ(v->m_vPos.Z, 2100.0f) << f;
            EXPECT_EQ(v->m_nAngleY, 0xC000) << f;
            EXPECT_EQ(v->m_eEnemyState, f < c.SwingFrame ? ENEMY_STATE_RUN : ENEMY_STATE_ATTACK) << f;
            EXPECT_EQ(s.hero->m_pProperty[0], f < c.HitFrame ? 100 : 90) << f;
        }
    }
}

TEST(CEnemyRoadPlayTest, StoneThrowerTurnsThenThrowsByItsDelayAndClip)
{
    // Thrower 3 at (-100, 70, 1900) faces +z; the hero stands 1000 behind it at (-100, 20, 900): inside its wake
    // distance (3000) and its range (1500), beyond the 500 it cowers within. Its clock grows by the frame time after
    // each update; it throws from its wait once the clock is above 66 × 15 = 990.
    // Frame 1: it wakes (1). Frame 2: the hero lies 0x8000 from its facing, more than 0x6000: it turns (10), 0x800 a
    // frame in frames 3 to 18, then waits. The clock reads 30 (n - 1) in frame n at 30 ms: above 990 first in frame
    // 35; 60 (n - 1) at 60 ms: above 990 in frame 18, still turning, so it throws in frame 19.
    // The throw clip starts at 4524 ms; its release frames 147 to 149 begin at 4884, read after 12 steps of 30 ms or
    // 6 of 60 ms: the stone leaves 12 (30 ms) or 6 (60 ms) frames into the throw, one a throw. The clip ends at
    // 5424: the clock passes it at the 30th step (30 ms) or the 16th (60 ms); in that frame's update the clock starts
    // again from 0, so the next throw comes 34 (30 × 34 = 1020) or 17 (60 × 17 = 1020) frames later.
    // 30 ms: throws in 35, 35 + 30 + 34 = 99, 163; stones in 47, 111, 175. 60 ms: throws in 19, 52, 85; stones in 25,
    // 58, 91.
    struct SCase
    {
        int Mode;
        int Frames;
        std::vector<int> Throws, Stones;
    };
    const SCase cases[] = {{1, 180, {35, 99, 163}, {47, 111, 175}}, {0, 100, {19, 52, 85}, {25, 58, 91}}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.Mode);
        enemy_play::SpawnRecord() = {};
        enemy_play::CEnemyPlayStage s(1, c.Mode, &enemy_play::RecordSpawn);
        ASSERT_TRUE(s.m_bLoaded);
        RoadKeepOnly(s, 3);
        CActor_Enemy* t = s.Enemy(3);
        ASSERT_EQ(t->m_vPos, irr::core::vector3df(-100.0f, 70.0f, 1900.0f));
        ASSERT_EQ(t->m_nAngleY, 0x8000);
        const irr::core::vector3df hero(-100.0f, 20.0f, 900.0f);
        std::vector<int> throws;
        int previous = t->m_eEnemyState;
        for (int f = 1; f <= c.Frames; ++f)
        {
            enemy_play::SpawnRecord().Frame = f;
            s.PlaceHero(hero, t->m_vPos);
            s.Frame();
            if (f == 1)
            {
                EXPECT_EQ(t->m_eEnemyState, ENEMY_STATE_WAIT);
            }
            if (f >= 2 && f <= 17)
            {
                EXPECT_EQ(t->m_eEnemyState, ENEMY_STATE_TURN) << f;
                EXPECT_EQ(t->m_nAngleY, 0x8000 - 0x800 * (f - 2)) << f;
            }
            if (f == 18)
            {
                EXPECT_EQ(t->m_nAngleY, 0);
                EXPECT_EQ(t->m_eEnemyState, ENEMY_STATE_WAIT);
            }
            if (t->m_eEnemyState == ENEMY_STATE_ATTACK && previous != ENEMY_STATE_ATTACK)
                throws.push_back(f);
            previous = t->m_eEnemyState;
        }
        std::vector<int> stones;
        for (const auto& asked : enemy_play::SpawnRecord().Asked)
            if (asked.second == 9999)
                stones.push_back(asked.first);
        EXPECT_EQ(throws, c.Throws);
        EXPECT_EQ(stones, c.Stones);
        EXPECT_EQ(t->m_nAngleY, 0); // facing the hero all along
    }
}

TEST(CEnemyRoadPlayTest, StrongVillagerChargesToItsNextWayPointAndHandsOnWithin160)
{
    // Villager 5 stands on its ring's first point (1300, 300, -1300); the next, (1700, 300, -1300), lies 400 along
    // +x. Its rest clip (0 to 1600 ms) starts with the stage: the first scene update starts the clock without a step,
    // so it passes 1.6 s after 54 steps of 30 ms (frame 55) or 27 of 60 ms (frame 28) and the wind-up (5) starts a
    // frame later: 56 or 29. The wind-up clip (6529 to 7529) ends after 34 steps (7549) or 17 (7549): the charge (6)
    // starts in frame 90 or 46, at speed 0.
    // Charge n (frame 90 + n or 46 + n): the speed grows by trunc(80 × factor / 16) = 2 (30 ms) or 4 (60 ms) up to
    // 80 × factor = 36 or 72 and moves speed × factor along +x: after n frames 0.45 n(n + 1) while n <= 18 (153.9),
    // then 16.2 more a frame (30 ms); 1.8 n(n + 1) (60 ms). Each frame first asks whether the point is within 160
    // (moved at least 240): 30 ms: 153.9 + 16.2 × 6 = 251.1 after 24, 234.9 after 23: in charge frame 25; 60 ms:
    // 1.8 × 12 × 13 = 280.8 after 12, 237.6 after 11: in charge frame 13. Then it heads for (1700, 300, -1700).
    struct SCase
    {
        int Mode;
        int WindUp, Charge, HandOn;
    };
    const SCase cases[] = {{1, 56, 90, 25}, {0, 29, 46, 13}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.Mode);
        enemy_play::CEnemyPlayStage s(1, c.Mode, &enemy_play::RecordSpawn);
        ASSERT_TRUE(s.m_bLoaded);
        RoadKeepOnly(s, 5);
        CActor_Enemy* v = s.Enemy(5);
        auto* ai = dynamic_cast<CEnemyAI_Strong*>(v->m_pCurAI);
        ASSERT_NE(ai, nullptr);
        ASSERT_EQ(v->m_vPos, irr::core::vector3df(1300.0f, 300.0f, -1300.0f));
        const irr::core::vector3df hero = s.hero->m_vPos;
        for (int f = 1; f <= c.Charge + c.HandOn; ++f)
        {
            s.PlaceHero(hero, v->m_vPos);
            s.Frame();
            const int expected = f < c.WindUp ? ENEMY_STATE_WAIT : f < c.Charge ? ENEMY_STATE_ATTACK : ENEMY_STATE_CHARGE;
            EXPECT_EQ(v->m_eEnemyState, expected) << f;
            const int n = f - c.Charge;
            float moved = 0.0f;
            if (n > 0 && c.Mode == 1)
                moved = n <= 18 ? 0.45f * n * (n + 1) : 153.9f + 16.2f * (n - 18);
            else if (n > 0)
                moved = 1.8f * n * (n + 1);
            EXPECT_NEAR(v->m_vPos.X, 1300.0f + moved, 0.01f) << f;
            EXPECT_EQ(v->m_vPos.Z, -1300.0f) << f;
            const float destZ = n < c.HandOn ? -1300.0f : -1700.0f;
            EXPECT_EQ(ai->m_vDestVec, irr::core::vector3df(1700.0f, 300.0f, destZ)) << f;
        }
    }
}
