// The chain ball on a bare stage: its two motions from the record's properties and a still ball for any other, the
// circle's start taken in radians, the chain's upper end, the pendulum's 60-degree limit and its clamped start, and
// the blow of 20 on every update of contact.
#include "tests/game/props/TrapRig.h"

#include "game/actors/CObjectChain.h"
#include "game/actors/ai/CActor_AIRotateMove.h"
#include "game/actors/ai/CActor_AISwayMove.h"
#include "game/props/CActor_ChainBall.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using irr::core::vector3df;

const vector3df kBallAt(1000.0f, 300.0f, 2000.0f);
const vector3df kBallLook(1000.0f, 300.0f, 3000.0f);

//! The ball shown and kept shown (no camera on the bare stage), so that its update runs.
void KeepShown(CActor_ChainBall& ball)
{
    ball.m_bNoCameraClip = 1;
    ball.SetVisiable(true);
}

TEST(CActorChainBallTest, TheMotionPropertyChoosesSwingCircleOrAStillBall)
{
    struct SCase
    {
        int Motion;
        CActor_ChainBall::ACTOR_STATE State;
        int ChainPoints;
    };
    const SCase cases[] = {{0, CActor_ChainBall::STATE_SWING, 2},
                           {1, CActor_ChainBall::STATE_CIRCLE, 2},
                           {2, CActor_ChainBall::STATE_STILL, 0},
                           {-1, CActor_ChainBall::STATE_STILL, 0}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.Motion);
        trap_test::STrapRig rig;
        auto ball = rig.Make<CActor_ChainBall>(100, {c.Motion, 600, 1, 0}, kBallAt, kBallLook);
        KeepShown(*ball);
        EXPECT_EQ(ball->m_eState, c.State);
        // The hero right on the ball: only a moving ball hurts him. (A circling ball leaves its placed centre for
        // the circle on its first update.)
        ball->Update();
        rig.Hero.Hits.clear();
        for (int i = 0; i < 3; ++i)
        {
            rig.Hero.StandAt(ball->m_vPos - vector3df(0, 100, 0));
            ball->Update();
        }
        EXPECT_EQ(ball->m_pChain->GetPointCount(), c.ChainPoints);
        EXPECT_EQ(rig.Hero.Hits.size(), c.State == CActor_ChainBall::STATE_STILL ? 0u : 3u);
        if (c.State == CActor_ChainBall::STATE_STILL)
        {
            EXPECT_EQ(ball->m_vPos, kBallAt) << "hangs where it was placed";
        }
    }
}

TEST(CActorChainBallTest, TheSwingHangsFromAPivotAboveTheBallAlongTheRecordsFacing)
{
    trap_test::STrapRig rig;
    auto ball = rig.Make<CActor_ChainBall>(100, {0, 600, 30, 10}, kBallAt, kBallLook);
    // Pivot (x, y + 600, z); facing +z; 30 and 10 degrees in radians.
    EXPECT_EQ(ball->m_vSwingPivot, vector3df(1000, 900, 2000));
    EXPECT_EQ(ball->m_vSwingDir, vector3df(0, 0, 1));
    EXPECT_NEAR(ball->m_fSwingAmplitude, 0.5235988f, 1e-6f);
    EXPECT_NEAR(ball->m_fSwingStart, 0.1745329f, 1e-6f);
    EXPECT_EQ(ball->m_vAnchor, ball->m_vSwingPivot) << "the chain hangs from the pivot";
    KeepShown(*ball);
    for (int i = 0; i < 40; ++i)
    {
        ball->Update();
        EXPECT_NEAR((ball->m_vPos - ball->m_vSwingPivot).getLength(), 600.0f, 0.05f) << i;
        EXPECT_EQ(ball->m_vChainEnd, ball->m_vPos);
        // Swinging about the z axis through the pivot, it stays in the plane z = 2000.
        EXPECT_NEAR(ball->m_vPos.Z, 2000.0f, 1e-3f);
    }
}

TEST(CActorChainBallTest, NinetyDegreesOrMoreSwingSixtyEachWayAndAStartBeyondTheAmplitudeStartsAtIt)
{
    struct SCase
    {
        int Amplitude, Start;
        float WantMax, WantStart;
    };
    // 90 degrees is pi / 2 in floats (1.5707964 >= 1.5707963): the limit takes 60 degrees, 1.0471976. 120 too. A
    // start of 80 with an amplitude of 30 starts at 30 (0.5235988); -80 at -30.
    const SCase cases[] = {{90, 0, 1.0471976f, 0.0f},
                           {120, 0, 1.0471976f, 0.0f},
                           {30, 80, 0.5235988f, 0.5235988f},
                           {30, -80, 0.5235988f, -0.5235988f},
                           {89, 0, 1.5533431f, 0.0f}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.Amplitude << " " << c.Start);
        trap_test::STrapRig rig;
        auto ball = rig.Make<CActor_ChainBall>(100, {0, 600, c.Amplitude, c.Start}, kBallAt, kBallLook);
        auto* sway = dynamic_cast<CActor_AISwayMove*>(ball->m_pSwayMove);
        ASSERT_NE(sway, nullptr);
        EXPECT_NEAR(sway->m_Param.fMaxAngle, c.WantMax, 1e-6f);
        EXPECT_NEAR(sway->m_Param.fStartAngle, c.WantStart, 1e-6f);
    }
    // Swung from 0 for 8 s at 90 degrees, the chain's angle from the vertical peaks at 60 degrees and no more.
    trap_test::STrapRig rig;
    auto ball = rig.Make<CActor_ChainBall>(100, {0, 600, 90, 0}, kBallAt, kBallLook);
    KeepShown(*ball);
    double widest = 0.0;
    int turns = 0;
    for (int i = 0; i < 8000 / 30; ++i)
    {
        ball->Update();
        const vector3df arm = ball->m_vPos - ball->m_vSwingPivot;
        widest = std::fmax(widest, std::acos(-arm.Y / arm.getLength()) * 180.0 / 3.14159265358979);
        turns += ball->m_bTurned ? 1 : 0;
    }
    EXPECT_NEAR(widest, 60.0, 0.2);
    EXPECT_LE(widest, 60.01);
    // The swing turns at each end: about once every 1.9 s (a quarter swing sqrt(2 M / a) = 925 ms with
    // a = sin(30 deg) x 0.0098 / 2000), so 4 turns in 8 s.
    EXPECT_EQ(turns, 4);
}

TEST(CActorChainBallTest, TheCircleStartsAtItsAngleInRadiansWithTheChainFromTwiceTheRadiusAbove)
{
    trap_test::STrapRig rig;
    // Radius 500, 3 degrees per 10 ms, start 90: radians, not degrees.
    auto ball = rig.Make<CActor_ChainBall>(197, {1, 500, 3, 90}, kBallAt, kBallLook);
    EXPECT_EQ(ball->m_eState, CActor_ChainBall::STATE_CIRCLE);
    EXPECT_FLOAT_EQ(ball->m_fCircleStart, 90.0f);
    // 3 x pi / 1800 = 0.0052359877 radians a ms.
    EXPECT_NEAR(ball->m_fCircleSpeed, 0.0052359877f, 1e-9f);
    SAIRotateMoveState start;
    ball->m_pRotateMove->GetAIStateData(&start);
    // cos 90 = -0.4480736, sin 90 = 0.8939967: 116.62 degrees round (90 / 2 pi = 14.3239 turns).
    EXPECT_NEAR(start.vPos.X, 1000.0f - 224.0368f, 1e-2f);
    EXPECT_NEAR(start.vPos.Z, 2000.0f + 446.9983f, 1e-2f);
    EXPECT_NEAR(std::atan2(start.vPos.Z - 2000.0f, start.vPos.X - 1000.0f) * 180.0 / 3.14159265358979, 116.62, 0.01);
    EXPECT_EQ(ball->m_vCircleCenter, kBallAt);
    EXPECT_EQ(ball->m_vAnchor, kBallAt + vector3df(0, 1000, 0)) << "2R above the centre";
    KeepShown(*ball);
    for (int i = 0; i < 20; ++i)
    {
        ball->Update();
        EXPECT_NEAR((ball->m_vPos - kBallAt).getLength(), 500.0f, 0.05f);
        EXPECT_FLOAT_EQ(ball->m_vPos.Y, 300.0f);
    }
    // 20 updates of 30 ms at 0.0052359877: 3.14159 radians, half a turn on from the start.
    EXPECT_NEAR(ball->m_vPos.X, 1000.0f + 224.0368f, 0.1f);
    EXPECT_NEAR(ball->m_vPos.Z, 2000.0f - 446.9983f, 0.1f);
}

TEST(CActorChainBallTest, TheHeroTouchingTheBallTakesTwentyEveryUpdateWhileHeCanBeHit)
{
    trap_test::STrapRig rig;
    auto ball = rig.Make<CActor_ChainBall>(100, {1, 0, 0, 0}, kBallAt, kBallLook);
    KeepShown(*ball);
    struct SCase
    {
        vector3df Offset;
        bool Able, HasBox;
        size_t Hits;
    };
    // The ball's box reaches 150 to every side; the hero's box 100 to either side and 200 up from his feet.
    const SCase cases[] = {
        {vector3df(0, -100, 0), true, true, 3},   {vector3df(249, -100, 0), true, true, 3},
        {vector3df(251, -100, 0), true, true, 0}, {vector3df(0, -351, 0), true, true, 0},
        {vector3df(0, -100, 0), false, true, 0},  {vector3df(0, -100, 0), true, false, 0},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.Offset.X << " " << c.Offset.Y << " " << c.Able << c.HasBox);
        rig.Hero.Hits.clear();
        rig.Hero.Able[0] = c.Able;
        rig.Hero.HasBox = c.HasBox;
        rig.Hero.StandAt(kBallAt + c.Offset);
        for (int i = 0; i < 3; ++i)
            ball->Update();
        ASSERT_EQ(rig.Hero.Hits.size(), c.Hits);
        for (const auto& hit : rig.Hero.Hits)
        {
            EXPECT_EQ(hit.Type, 0);
            EXPECT_EQ(hit.Damage, 20);
            EXPECT_EQ(hit.Attacker, ball.get());
        }
    }
}

TEST(CActorChainBallTest, AnUnseenBallStandsStill)
{
    trap_test::STrapRig rig;
    auto ball = rig.Make<CActor_ChainBall>(100, {1, 500, 3, 0}, kBallAt, kBallLook);
    ball->m_bNoCameraClip = 1;
    ball->SetVisiable(false);
    rig.Hero.StandAt(ball->m_vPos - vector3df(0, 100, 0));
    const vector3df at = ball->m_vPos;
    for (int i = 0; i < 5; ++i)
        ball->Update();
    EXPECT_EQ(ball->m_vPos, at);
    EXPECT_TRUE(rig.Hero.Hits.empty());
    EXPECT_EQ(ball->m_pChain->GetPointCount(), 0);
}

} // namespace
