// The hero pushing the statue and turning the mirror on the hold stage, driven by pad keys in both frame modes:
// the side taken by his angle about the statue, the walk to the hold point, push steps that move statue and hero 5 a
// frame for the whole clip, the mirror taken only from behind, turned 0.1 then 0.2 degree a frame with the hero going
// round it, and stopped at the end of its travel.
#include "tests/game/hero/HoldStage.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using hold_test::CHoldStage;
using hold_test::GroundDistance;
using irr::core::vector3df;

//! The point at distance d from c in the direction whose angle (as the props measure it: x against -z) is phi.
vector3df AtAngle(const vector3df& c, float phi, float d)
{
    return vector3df(c.X + d * std::cos(phi), 0.0f, c.Z - d * std::sin(phi));
}

TEST(CActor_HeroPushTest, TheStatueIsTakenAtTheSideTheHeroStandsAt)
{
    // The statue faces +z (angle 3pi/2 in the props' measure); Z is the hero's angle about it from that front. The
    // side R: +z for Z in [-pi/4, pi/4), +x for [pi/4, 3pi/4), -z for [3pi/4, 5pi/4), -x for [5pi/4, 7pi/4).
    struct SCase
    {
        float Z;
        vector3df R;
    };
    const float e = 0.02f;
    const SCase cases[] = {
        {0.0f, {0, 0, 1}},
        {hold_test::kPi / 4 - e, {0, 0, 1}},
        {hold_test::kPi / 4 + e, {1, 0, 0}},
        {hold_test::kPi / 2, {1, 0, 0}},
        {3 * hold_test::kPi / 4 + e, {0, 0, -1}},
        {hold_test::kPi, {0, 0, -1}},
        {5 * hold_test::kPi / 4 - e, {0, 0, -1}},
        {5 * hold_test::kPi / 4 + e, {-1, 0, 0}},
        {-hold_test::kPi / 4 + e, {0, 0, 1}},
        {-hold_test::kPi / 4 - e, {-1, 0, 0}},
    };
    for (int mode : {1, 0})
    {
        CHoldStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        CActor_StautePush* statue = s.Statue();
        ASSERT_NE(statue, nullptr);
        const vector3df c = statue->m_vPos;
        for (const SCase& k : cases)
        {
            SCOPED_TRACE(testing::Message() << "mode " << mode << " Z " << k.Z);
            const vector3df at = AtAngle(c, 3 * hold_test::kPi / 2 + k.Z, 600.0f);
            s.Stand(at.X, at.Z, c.X, c.Z);
            ASSERT_EQ(s.hero->m_pHoldActor, statue) << "offered from any side";
            s.Press(hero_test::KEY_ATTACK);
            ASSERT_EQ(s.hero->m_nState, HERO_STATE_PUSH);
            EXPECT_EQ(s.hero->m_nSubState, 0);
            EXPECT_EQ(s.hero->m_nCurAnim, 161);
            EXPECT_NEAR(s.hero->m_vHoldDir.X, -k.R.X, 1e-4f);
            EXPECT_NEAR(s.hero->m_vHoldDir.Z, -k.R.Z, 1e-4f);
            EXPECT_NEAR(s.hero->m_vHoldPoint.X, c.X + 180.0f * k.R.X, 1e-2f);
            EXPECT_NEAR(s.hero->m_vHoldPoint.Z, c.Z + 180.0f * k.R.Z, 1e-2f);
            EXPECT_FALSE(s.hero->IsHoldingSomething()) << "pushing is not holding";
        }
    }
}

TEST(CActor_HeroPushTest, TheHeroWalksToTheHoldPoint50AFrameThenIsReady)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        CHoldStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        const vector3df c = s.Statue()->m_vPos;
        // From 600 in front of its -z side: the hold point is 180 out, 420 away; eight steps of 50 bring him within
        // 60 (20 left), the ninth frame makes him ready. No time factor: the same in both modes.
        s.Stand(c.X, c.Z - 600.0f, c.X, c.Z);
        s.Press(hero_test::KEY_ATTACK);
        ASSERT_EQ(s.hero->m_nState, HERO_STATE_PUSH);
        const vector3df point = s.hero->m_vHoldPoint;
        for (int frame = 1; frame <= 8; ++frame)
        {
            s.Frame();
            ASSERT_EQ(s.hero->m_nSubState, 0) << frame;
            EXPECT_NEAR(GroundDistance(s.hero->m_vPos, point), 420.0f - 50.0f * frame, 0.05f) << frame;
            EXPECT_EQ(s.hero->m_nAngleY, 0x8000) << "facing the statue (+z) while walking";
        }
        s.Frame();
        EXPECT_EQ(s.hero->m_nSubState, 1);
        EXPECT_EQ(s.hero->m_fSpeed, 0.0f);
        EXPECT_EQ(s.hero->m_nCurAnim, 161) << "ready changes no clip";
    }
}

TEST(CActor_HeroPushTest, APushStepMovesStatueAndHeroFiveAFrameForTheWholeClip)
{
    // Keys of the ready hero at the statue's -z side (he faces +z): the step's clip and direction.
    struct SCase
    {
        int Key, Clip;
        vector3df Dir;
    };
    const SCase cases[] = {{hero_test::KEY_UP, 162, {0, 0, 1}},
                           {hero_test::KEY_DOWN, 163, {0, 0, -1}},
                           {hero_test::KEY_LEFT, 165, {1, 0, 0}},
                           {hero_test::KEY_RIGHT, 164, {-1, 0, 0}}};
    for (int mode : {1, 0})
    {
        for (const SCase& k : cases)
        {
            SCOPED_TRACE(testing::Message() << "mode " << mode << " key " << k.Key);
            CHoldStage s(mode);
            ASSERT_TRUE(s.m_bLoaded);
            CActor_StautePush* statue = s.Statue();
            const vector3df c = statue->m_vPos;
            s.Stand(c.X, c.Z - 400.0f, c.X, c.Z);
            s.Press(hero_test::KEY_ATTACK);
            ASSERT_LT(s.FramesUntilChange(), 20);
            ASSERT_EQ(s.hero->m_nSubState, 1);
            const int facing = s.hero->m_nAngleY;
            s.Press(k.Key);
            ASSERT_EQ(s.hero->m_nSubState, 2);
            EXPECT_EQ(s.hero->m_nCurAnim, k.Clip);
            const vector3df statue0 = statue->m_vPos, hero0 = s.hero->m_vPos;
            const int frames = s.FramesToEnd(k.Clip);
            for (int frame = 1; frame <= frames; ++frame)
            {
                s.Frame();
                const vector3df moved = statue->m_vPos - statue0;
                ASSERT_NEAR(moved.X, 5.0f * frame * k.Dir.X, 0.05f) << frame;
                ASSERT_NEAR(moved.Z, 5.0f * frame * k.Dir.Z, 0.05f) << frame;
                const vector3df carried = s.hero->m_vPos - hero0;
                ASSERT_NEAR(carried.X, moved.X, 0.05f) << frame;
                ASSERT_NEAR(carried.Z, moved.Z, 0.05f) << frame;
                EXPECT_EQ(s.hero->m_nAngleY, facing) << "he keeps his facing";
                EXPECT_EQ(s.hero->m_nSubState, frame < frames ? 2 : 1) << frame;
            }
            // Letting go: the attack button, then Wait when the clip (161 still) has ended.
            s.Press(hero_test::KEY_ATTACK);
            EXPECT_EQ(s.hero->m_nSubState, 3);
            s.Frame();
            EXPECT_EQ(s.hero->m_nState, HERO_STATE_WAIT);
        }
    }
}

TEST(CActor_HeroPushTest, AStatueGoneMidPushEndsThePushAsItsEndDoes)
{
    CHoldStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    CActor_StautePush* statue = s.Statue();
    const vector3df c = statue->m_vPos;
    s.Stand(c.X, c.Z - 400.0f, c.X, c.Z);
    s.Press(hero_test::KEY_ATTACK);
    ASSERT_EQ(s.hero->m_nState, HERO_STATE_PUSH);
    // The actor base's destructor tells the hero: the pointer is cleared, and the next step lets go.
    s.hero->CheckTmpPtrRefrence(statue);
    EXPECT_EQ(s.hero->m_pHoldActor, nullptr);
    s.Frame();
    EXPECT_EQ(s.hero->m_nState, HERO_STATE_WAIT);
    // Asked for without a statue at all: Wait.
    s.hero->m_pHoldActor = nullptr;
    s.hero->SetState(HERO_STATE_PUSH, 0, 0);
    EXPECT_EQ(s.hero->m_nState, HERO_STATE_WAIT);
}

//! The mirror stage with the hero holding the mirror from behind, ready (sub-state 1).
void HoldMirror(CHoldStage& s)
{
    CActor_LaserAid* mirror = s.Mirror();
    const vector3df m = mirror->m_vPos;
    s.Stand(m.X, m.Z - 500.0f, m.X, m.Z);
    ASSERT_EQ(s.hero->m_pHoldActor, mirror);
    s.Press(hero_test::KEY_ATTACK);
    ASSERT_EQ(s.hero->m_nState, HERO_STATE_HOLDMIRROR);
    ASSERT_EQ(s.hero->m_nCurAnim, 143);
    ASSERT_LT(s.FramesUntilChange(), 20);
    ASSERT_EQ(s.hero->m_nSubState, 1);
}

TEST(CActor_HeroPushTest, TheMirrorIsTakenFromBehindOnly)
{
    // l: the hero's angle about the mirror from its direction D (+z); behind is [pi/2, 3pi/2).
    struct SCase
    {
        float L;
        bool Taken;
    };
    const float e = 0.05f;
    const SCase cases[] = {
        {hold_test::kPi, true},          {hold_test::kPi / 2 + e, true},      {3 * hold_test::kPi / 2 - e, true},
        {hold_test::kPi / 2 - e, false}, {3 * hold_test::kPi / 2 + e, false}, {0.0f, false}};
    CHoldStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    CActor_LaserAid* mirror = s.Mirror();
    ASSERT_NE(mirror, nullptr);
    const vector3df m = mirror->m_vPos;
    for (const SCase& k : cases)
    {
        SCOPED_TRACE(k.L);
        const vector3df at = AtAngle(m, 3 * hold_test::kPi / 2 + k.L, 300.0f);
        s.Stand(at.X, at.Z, m.X, m.Z);
        s.hero->m_pHoldActor = mirror;
        s.hero->SetState(HERO_STATE_HOLDMIRROR, 0, 0);
        EXPECT_EQ(s.hero->m_nState, k.Taken ? HERO_STATE_HOLDMIRROR : HERO_STATE_WAIT);
        if (k.Taken)
        {
            EXPECT_NEAR(s.hero->m_vHoldPoint.X, m.X, 1e-3f);
            EXPECT_NEAR(s.hero->m_vHoldPoint.Z, m.Z - 150.0f, 1e-3f);
            EXPECT_EQ(s.hero->m_nCurAnim, 143);
        }
    }
}

TEST(CActor_HeroPushTest, TheMirrorTurnsSlowThenFastWithTheHeroGoingRoundIt)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        CHoldStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        HoldMirror(s);
        CActor_LaserAid* mirror = s.Mirror();
        const vector3df m = mirror->m_vPos;
        EXPECT_NEAR(s.hero->m_vPos.X, m.X, 1e-3f) << "put on the hold point";
        EXPECT_NEAR(s.hero->m_vPos.Z, m.Z - 150.0f, 1e-3f);
        EXPECT_TRUE(s.hero->IsHoldingSomething());
        // The right key: turning (145); each frame after adds the frame time and turns 0.1 degree while that is at
        // most 200 ms, 0.2 after.
        s.m_Touch.Touch(hero_test::KEY_RIGHT);
        s.Frame();
        ASSERT_EQ(s.hero->m_nSubState, 2);
        EXPECT_EQ(s.hero->m_nCurAnim, 145);
        float total = 0.0f;
        const int steps0 = mirror->m_nRotateSteps;
        for (int frame = 1; frame <= 12; ++frame)
        {
            s.m_Touch.Touch(hero_test::KEY_RIGHT);
            s.Frame();
            const int held = frame * s.FrameMs();
            total += held <= 200 ? 0.0017453294f : 0.0034906587f;
            EXPECT_EQ(s.hero->m_nMirrorTurnTime, held);
            EXPECT_EQ(mirror->m_nRotateSteps, steps0 + frame);
            const float angle = std::atan2(mirror->m_vNormal.X, mirror->m_vNormal.Z);
            ASSERT_NEAR(std::fabs(angle), total, 2e-5f) << frame;
            // He stays 150 behind it, facing along its direction.
            EXPECT_NEAR(GroundDistance(s.hero->m_vPos, m), 150.0f, 0.01f);
            const vector3df back = m - mirror->m_vNormal * 150.0f;
            EXPECT_NEAR(s.hero->m_vPos.X, back.X, 0.05f) << frame;
            EXPECT_NEAR(s.hero->m_vPos.Z, back.Z, 0.05f) << frame;
            EXPECT_EQ(s.hero->m_nAngleY, CVectorHelper::DegreeFromCoordinate(mirror->m_vNormal.X, mirror->m_vNormal.Z));
        }
        // Let go of the key: this frame still turns (fast), then he holds; pressed again it starts slow.
        s.m_Touch.UnTouch(hero_test::KEY_RIGHT);
        s.Frame();
        EXPECT_EQ(s.hero->m_nSubState, 1);
        EXPECT_EQ(mirror->m_nRotateSteps, steps0 + 13);
        s.Press(hero_test::KEY_LEFT);
        ASSERT_EQ(s.hero->m_nSubState, 3);
        EXPECT_EQ(s.hero->m_nCurAnim, 146);
        const vector3df n0 = mirror->m_vNormal;
        s.m_Touch.Touch(hero_test::KEY_LEFT);
        s.Frame();
        const float back = std::atan2(n0.X, n0.Z) - std::atan2(mirror->m_vNormal.X, mirror->m_vNormal.Z);
        EXPECT_NEAR(std::fabs(back), 0.0017453294f, 2e-5f) << "slow again, the other way";
        EXPECT_EQ(mirror->m_nRotateSteps, steps0 + 12);
        // Let go of the mirror: the attack button (clip 0 once), then Wait.
        s.m_Touch.UnTouch(hero_test::KEY_LEFT);
        s.Frame();
        s.Press(hero_test::KEY_ATTACK);
        EXPECT_EQ(s.hero->m_nSubState, 4);
        EXPECT_EQ(s.hero->m_nCurAnim, 0);
        s.Frame();
        EXPECT_EQ(s.hero->m_nState, HERO_STATE_WAIT);
        EXPECT_FALSE(s.hero->IsHoldingSomething());
    }
}

TEST(CActor_HeroPushTest, AMirrorAtTheEndOfItsTravelTurnsNeitherItselfNorTheHero)
{
    CHoldStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    HoldMirror(s);
    CActor_LaserAid* mirror = s.Mirror();
    mirror->m_nRotateSteps = 120;
    const vector3df n0 = mirror->m_vNormal, p0 = s.hero->m_vPos;
    const int facing = s.hero->m_nAngleY;
    for (int frame = 0; frame < 10; ++frame)
    {
        s.m_Touch.Touch(hero_test::KEY_RIGHT);
        s.Frame();
    }
    EXPECT_EQ(s.hero->m_nSubState, 2);
    EXPECT_EQ(mirror->m_vNormal, n0);
    EXPECT_EQ(mirror->m_nRotateSteps, 120);
    EXPECT_NEAR(s.hero->m_vPos.X, p0.X, 1e-3f);
    EXPECT_NEAR(s.hero->m_vPos.Z, p0.Z, 1e-3f);
    EXPECT_EQ(s.hero->m_nAngleY, facing);
    // The other way it turns again.
    s.m_Touch.UnTouch(hero_test::KEY_RIGHT);
    s.Frame();
    s.m_Touch.Touch(hero_test::KEY_LEFT);
    s.Frame();
    s.m_Touch.Touch(hero_test::KEY_LEFT);
    s.Frame();
    EXPECT_EQ(mirror->m_nRotateSteps, 119);
    EXPECT_NE(mirror->m_vNormal, n0);
}

TEST(CActor_HeroPushTest, AMirrorGoneWhileHeldEndsTheHold)
{
    CHoldStage s(0);
    ASSERT_TRUE(s.m_bLoaded);
    HoldMirror(s);
    s.hero->CheckTmpPtrRefrence(s.Mirror());
    s.Frame();
    EXPECT_EQ(s.hero->m_nState, HERO_STATE_WAIT);
    EXPECT_FALSE(s.hero->IsHoldingSomething());
}

TEST(CActor_HeroPushTest, APushStepAgainstTheBorderWallMovesNothingButLastsTheWholeClip)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        CHoldStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        CActor_StautePush* statue = s.Statue();
        // The statue shoved up against the stage's west wall (x -2400) beforehand.
        while (statue->BePushMove(vector3df(-50.0f, 0.0f, 0.0f)).X != 0.0f)
        {
        }
        s.Frame();
        const vector3df c = statue->m_vPos;
        ASSERT_EQ(c.X, -2400.0f);
        s.Stand(c.X + 600.0f, c.Z, c.X, c.Z);
        s.Press(hero_test::KEY_ATTACK);
        ASSERT_EQ(s.hero->m_nState, HERO_STATE_PUSH);
        ASSERT_LT(s.FramesUntilChange(), 20);
        ASSERT_EQ(s.hero->m_nSubState, 1);
        s.Press(hero_test::KEY_UP);
        ASSERT_EQ(s.hero->m_nSubState, 2);
        const vector3df hero0 = s.hero->m_vPos;
        const int frames = s.FramesToEnd(162);
        for (int frame = 1; frame <= frames; ++frame)
        {
            s.Frame();
            ASSERT_EQ(statue->m_vPos, c) << frame;
            ASSERT_EQ(s.hero->m_vPos.X, hero0.X) << frame;
            ASSERT_EQ(s.hero->m_vPos.Z, hero0.Z) << frame;
            ASSERT_EQ(s.hero->m_nSubState, frame < frames ? 2 : 1) << frame;
        }
    }
}

} // namespace
