// The dragon's fireball on a content-built flat stage (ground at height 0 over x and z -2000 to 2000) with the real
// hero, at 30 and 60 ms frames, stepped as the dragon steps it: its own frame time, then its Update. The straight
// flight through the target and 2000 on, the half-circle arc and its fall, the hit on the hero, the burst, and the
// mends: a fireball with no step to take (launched at its own origin, or standing exactly on its end point) is gone
// instead of hanging there, and an arc of no length falls from its origin.
#include "tests/game/bosses/projectiles/ParabolaStage.h"

#include "game/bosses/CActor_WeaponDragonFireBall.h"
#include "game/sfx/CSFX_FireTailParticle.h"
#include "game/sfx/SSfx3DSprite.h"

#include "engine/scene/ISceneNode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{

using irr::core::vector3df;
using parabola_stage::CParabolaStage;
using parabola_stage::FRAME_MODES;
using parabola_stage::SFrameMode;
using FireBall = CActor_WeaponDragonFireBall;

//! A fireball made and set up as the dragon makes its twelve: the stage's background and level driver, a position,
//! then Initialize. Deleted by the test before the stage goes.
std::unique_ptr<FireBall> FbMake(CParabolaStage& s, int ms)
{
    auto ball = std::make_unique<FireBall>();
    ball->m_pAIManager = &s.m_AI;
    ball->m_pBackGround = s.m_AI.GetBackGround();
    ball->m_nType = 198;
    ball->m_vPos = ball->m_vPrevPos = vector3df(0.0f, 500.0f, 0.0f);
    ball->Initialize();
    ball->m_fFrameTime = static_cast<float>(ms);
    return ball;
}

//! The hero held where he cannot be reached (far off the fireballs' paths) unless a case puts him elsewhere.
const vector3df FB_HERO_AWAY(-1800.0f, 0.0f, -1800.0f);

//! The stage in a frame mode with the hero held away and one fireball made; the fireball goes first.
struct SFbRig
{
    SFbRig(int mode, int ms) : s(mode)
    {
        if (!s.m_bLoaded)
            return;
        s.Hold(FB_HERO_AWAY);
        ball = FbMake(s, ms);
    }
    CParabolaStage s;
    std::unique_ptr<FireBall> ball;
};

void FbExpectNear(const vector3df& got, const vector3df& want, float tolerance)
{
    EXPECT_NEAR(got.X, want.X, tolerance);
    EXPECT_NEAR(got.Y, want.Y, tolerance);
    EXPECT_NEAR(got.Z, want.Z, tolerance);
}

} // namespace

TEST(FireBallTest, WaitsGoneUntilLaunchedWithItsShadowUnderItsNode)
{
    CParabolaStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    std::unique_ptr<FireBall> ball = FbMake(s, 30);
    ASSERT_NE(ball->m_pSceneNode, nullptr) << "the lava ball's model";
    ASSERT_NE(ball->m_pShadow, nullptr) << "the shadow's model";
    EXPECT_EQ(ball->m_pShadow->getParent(), ball->m_pSceneNode);
    EXPECT_EQ(ball->GetState(), WEAPON_DRAGONFIRE_STATE_GONE);
    EXPECT_FALSE(ball->IsActivate());
    EXPECT_FALSE(ball->IsVisiable());
    ASSERT_NE(ball->m_pFireTail, nullptr);
    EXPECT_FALSE(ball->m_pFireTail->m_bPlaying);
    // Gone, an update does nothing: it stays where it is.
    ball->Update();
    FbExpectNear(ball->m_vPos, vector3df(0.0f, 500.0f, 0.0f), 0.0f);
}

TEST(FireBallTest, StraightFlightPassesTheTargetAndGoesTwoThousandBeyond)
{
    // Launched at a point 3000 away, the end lies 5000 from the origin. The step is 300 f: 135 a frame at 30 ms, 270
    // at 60 ms. It overshoots the end at the first multiple above 5000 (5130 either way: 38 x 135, 19 x 270); the
    // next step turns back toward the end and the fireball is gone in that frame (39 and 20).
    struct SCase
    {
        const char* What;
        vector3df Dir; // unit, by hand
    };
    const float h = 0.70710678f;
    const SCase cases[] = {{"along +x", {1, 0, 0}}, {"diagonal -x +z", {-h, 0, h}}, {"up and along -z", {0, 0.6f, -0.8f}}};
    for (const SFrameMode& m : FRAME_MODES)
        for (const SCase& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.What << ", " << m.Ms << " ms");
            SFbRig rig(m.Mode, m.Ms);
            ASSERT_TRUE(rig.ball);
            FireBall* ball = rig.ball.get();
            const vector3df origin(0.0f, 500.0f, 0.0f);
            ball->SetTarget(origin + c.Dir * 3000.0f, origin, WEAPON_DRAGONFIRE_TYPE_STRAIGHT);
            FbExpectNear(ball->m_vEndPoint, origin + c.Dir * 5000.0f, 0.05f);
            EXPECT_EQ(ball->GetState(), WEAPON_DRAGONFIRE_STATE_FLY);
            EXPECT_TRUE(ball->IsActivate());
            EXPECT_TRUE(ball->IsVisiable());
            EXPECT_FALSE(ball->m_pShadow->isVisible()) << "a straight fireball shows no shadow";
            EXPECT_TRUE(ball->m_pFireTail->m_bPlaying);
            const float step = m.Ms == 30 ? 135.0f : 270.0f;
            const int overshoot = m.Ms == 30 ? 38 : 19;
            for (int frame = 1; frame <= overshoot; ++frame)
            {
                ball->Update();
                ASSERT_EQ(ball->GetState(), WEAPON_DRAGONFIRE_STATE_FLY) << "frame " << frame;
                FbExpectNear(ball->m_vPos, origin + c.Dir * (step * frame), 0.05f);
            }
            EXPECT_NEAR((ball->m_vPos - origin).getLength(), 5130.0f, 0.05f);
            ball->Update();
            EXPECT_EQ(ball->GetState(), WEAPON_DRAGONFIRE_STATE_GONE);
            EXPECT_FALSE(ball->IsActivate());
            EXPECT_FALSE(ball->IsVisiable());
            EXPECT_TRUE(ball->m_pFireTail->m_bStopped) << "hiding stops the tail";
        }
}

TEST(FireBallTest, NoStepToTakeEndsTheFlightInsteadOfHangingThere)
{
    // At 66.666664 ms a frame the step is exactly 300. Aimed 1000 along x the end is 3000 on: ten steps reach it
    // exactly, and the eleventh has no length. Aimed at its own origin it has no step from the start. Either way a
    // step of no length is the end, in the frame it happens.
    struct SCase
    {
        const char* What;
        vector3df Target;
        int GoneFrame;
        vector3df Last;
    };
    const vector3df origin(100.0f, 300.0f, -200.0f);
    const SCase cases[] = {
        {"end point met exactly", origin + vector3df(1000, 0, 0), 11, origin + vector3df(3000, 0, 0)},
        {"target at the origin", origin, 1, origin},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.What);
        SFbRig rig(0, 60);
        ASSERT_TRUE(rig.ball);
        FireBall* ball = rig.ball.get();
        ball->m_fFrameTime = 66.666664f;
        ball->SetTarget(c.Target, origin, WEAPON_DRAGONFIRE_TYPE_STRAIGHT);
        for (int frame = 1; frame < c.GoneFrame; ++frame)
        {
            ball->Update();
            ASSERT_EQ(ball->GetState(), WEAPON_DRAGONFIRE_STATE_FLY) << "frame " << frame;
        }
        ball->Update();
        EXPECT_EQ(ball->GetState(), WEAPON_DRAGONFIRE_STATE_GONE);
        EXPECT_FALSE(ball->IsActivate());
        FbExpectNear(ball->m_vPos, c.Last, 0.0f);
    }
}

TEST(FireBallTest, ArcFliesAHalfCircleOverItsTimeThenFallsAndDriftsOn)
{
    // From (-1500, 300, 0) onto (1500, 0, 0): L = 3000, R = 1500, T = 1500 / 3000 x 1600 = 800 ms, the centre (0, 0)
    // and n = (-1, 0, 0) from the end toward the start. A frame at flight time t stands at a = t pi / 800:
    // x = -1500 cos a, y = 300 + 1500 sin a. The time grows after the place is taken; the arc ends in the frame whose
    // time reaches 800: the 27th at 30 ms (810), the 14th at 60 ms (840); the next frame falls by the fall speed x f
    // and drifts on by 50 f along +x. The whole arc lies over the stage's level ground at 0.
    for (const SFrameMode& m : FRAME_MODES)
    {
        SCOPED_TRACE(testing::Message() << m.Ms << " ms");
        SFbRig rig(m.Mode, m.Ms);
        ASSERT_TRUE(rig.ball);
        FireBall* ball = rig.ball.get();
        ball->SetTarget(vector3df(1500, 0, 0), vector3df(-1500, 300, 0), WEAPON_DRAGONFIRE_TYPE_ARC);
        EXPECT_TRUE(ball->m_pShadow->isVisible());
        EXPECT_EQ(ball->m_nArcPhase, 0);
        const float fall = ball->m_fFallSpeed;
        EXPECT_GE(fall, 200.0f);
        EXPECT_LE(fall, 240.0f);
        EXPECT_EQ(fall, std::floor(fall)) << "a whole number drawn from 200 to 240";
        const int arcFrames = m.Ms == 30 ? 27 : 14;
        for (int frame = 1; frame <= arcFrames; ++frame)
        {
            SCOPED_TRACE(testing::Message() << "frame " << frame);
            ball->Update();
            const double a = (frame - 1) * m.Ms * 3.14159265358979 / 800.0;
            FbExpectNear(ball->m_vPos,
                         vector3df(static_cast<float>(-1500.0 * std::cos(a)),
                                   static_cast<float>(300.0 + 1500.0 * std::sin(a)), 0.0f),
                         0.1f);
            EXPECT_EQ(ball->m_nArcPhase, frame == arcFrames ? 1 : 0);
            // The shadow sits 60 above the ground, below the fireball.
            EXPECT_EQ(ball->m_bGroundFound, 1);
            EXPECT_TRUE(ball->m_pShadow->isVisible());
            EXPECT_NEAR(ball->m_pShadow->getPosition().Y, 60.0f - ball->m_vPos.Y, 0.1f);
        }
        EXPECT_EQ(ball->GetState(), WEAPON_DRAGONFIRE_STATE_FLY);
        const float f = m.Ms / 66.666664f;
        vector3df at = ball->m_vPos;
        int frames = 0;
        while (ball->GetState() == WEAPON_DRAGONFIRE_STATE_FLY && frames < 100)
        {
            ball->Update();
            ++frames;
            at += vector3df(50.0f * f, -fall * f, 0.0f);
            if (ball->GetState() == WEAPON_DRAGONFIRE_STATE_FLY)
            {
                FbExpectNear(ball->m_vPos, at, 0.1f);
                // Falling, the shadow stays on the ground last found.
                EXPECT_NEAR(ball->m_pShadow->getPosition().Y, 60.0f - ball->m_vPos.Y, 0.1f);
            }
        }
        // It is put away in the frame it drops below -400.
        EXPECT_LT(at.Y, -400.0f);
        EXPECT_GE(at.Y + fall * f, -400.0f);
        EXPECT_FALSE(ball->IsActivate());
        EXPECT_FALSE(ball->IsVisiable());
    }
}

TEST(FireBallTest, AnArcOutOverNoGroundHidesItsShadow)
{
    // From (0, 300, 0) onto (6000, 0, 0): R = 3000, T = 1600 ms, x = 3000 - 3000 cos a. The stage's ground ends at
    // 2400; over the flat ground (x up to 2000) the shadow shows, beyond 2600 there is none and it hides.
    SFbRig rig(0, 60);
    ASSERT_TRUE(rig.ball);
    FireBall* ball = rig.ball.get();
    ball->SetTarget(vector3df(6000, 0, 0), vector3df(0, 300, 0), WEAPON_DRAGONFIRE_TYPE_ARC);
    int over = 0, beyond = 0;
    for (int frame = 1; frame <= 27; ++frame)
    {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        ball->Update();
        const double a = (frame - 1) * 60 * 3.14159265358979 / 1600.0;
        const float x = static_cast<float>(3000.0 - 3000.0 * std::cos(a));
        ASSERT_NEAR(ball->m_vPos.X, x, 0.1f);
        if (x <= 2000.0f)
        {
            ++over;
            EXPECT_EQ(ball->m_bGroundFound, 1);
            EXPECT_TRUE(ball->m_pShadow->isVisible());
        }
        else if (x > 2600.0f)
        {
            ++beyond;
            EXPECT_EQ(ball->m_bGroundFound, 0);
            EXPECT_FALSE(ball->m_pShadow->isVisible());
        }
    }
    EXPECT_GT(over, 0);
    EXPECT_GT(beyond, 0);
}

TEST(FireBallTest, AnArcOfNoLengthStaysAtItsOriginOneFrameThenFalls)
{
    for (const SFrameMode& m : FRAME_MODES)
    {
        SCOPED_TRACE(testing::Message() << m.Ms << " ms");
        SFbRig rig(m.Mode, m.Ms);
        ASSERT_TRUE(rig.ball);
        FireBall* ball = rig.ball.get();
        const vector3df origin(400.0f, 800.0f, -300.0f);
        ball->SetTarget(vector3df(400.0f, 0.0f, -300.0f), origin, WEAPON_DRAGONFIRE_TYPE_ARC);
        ball->Update();
        FbExpectNear(ball->m_vPos, origin, 0.0f);
        EXPECT_EQ(ball->m_nArcPhase, 1);
        const float f = m.Ms / 66.666664f;
        ball->Update();
        FbExpectNear(ball->m_vPos, origin - vector3df(0.0f, ball->m_fFallSpeed * f, 0.0f), 0.01f);
    }
}

TEST(FireBallTest, StrikesTheHeroInEveryFrameItsCubeReachesHisBox)
{
    // Straight along +x at height 100 from (0, 100, 0); the hero stands at (1500, 0, 0), his box x 1300..1700,
    // y 0..300, z -70..70. The cube of half size 200 reaches it while its centre is within 1100..1900: at 60 ms the
    // fireball is at 270 k, so frames 5, 6 and 7 (1350, 1620, 1890); at 30 ms at 135 k, frames 9 to 14.
    for (const SFrameMode& m : FRAME_MODES)
    {
        SCOPED_TRACE(testing::Message() << m.Ms << " ms");
        CParabolaStage s(m.Mode);
        ASSERT_TRUE(s.m_bLoaded);
        std::unique_ptr<FireBall> ball = FbMake(s, m.Ms);
        const vector3df hero(1500.0f, 0.0f, 0.0f);
        s.Hold(hero);
        ball->SetTarget(vector3df(3000, 100, 0), vector3df(0, 100, 0), WEAPON_DRAGONFIRE_TYPE_STRAIGHT);
        const int first = m.Ms == 30 ? 9 : 5;
        const int last = m.Ms == 30 ? 14 : 7;
        for (int frame = 1; frame <= last + 3; ++frame)
        {
            s.Hold(hero);
            ball->Update();
            const bool struck = frame >= first && frame <= last;
            EXPECT_EQ(s.hero->m_nHP, struck ? 90 : 100) << "frame " << frame;
        }
    }
}

TEST(FireBallTest, ABurstHidesTheBallKeepsItsFireBurningThenIsGone)
{
    // Burst in flight, the node hides but the tail burns on; it is gone in the update whose count of frames in the
    // burst exceeds 30 (60 ms frames) or 60 (30 ms): the 32nd or the 62nd update after the burst, 1.86 s either way.
    for (const SFrameMode& m : FRAME_MODES)
    {
        SCOPED_TRACE(testing::Message() << m.Ms << " ms");
        SFbRig rig(m.Mode, m.Ms);
        ASSERT_TRUE(rig.ball);
        CParabolaStage& s = rig.s;
        FireBall* ball = rig.ball.get();
        ball->SetTarget(vector3df(0, 0, 1000), vector3df(0, 100, 0), WEAPON_DRAGONFIRE_TYPE_STRAIGHT);
        ball->Update();
        ball->EnterState(WEAPON_DRAGONFIRE_STATE_BURST);
        EXPECT_FALSE(ball->m_pSceneNode->isVisible());
        EXPECT_TRUE(ball->IsActivate());
        ASSERT_NE(s.Fx, nullptr);
        // The hit-chip sprites are the pool's 121 to 124, handed out in turn: one of them started where it burst.
        int started = 0;
        for (int i = 121; i <= 124; ++i)
            if (SSfx3DSprite* chip = s.Fx->Get3DSprite(i))
                started += !chip->m_bFinished && chip->m_pNode && chip->m_pNode->isVisible() &&
                                   chip->m_pNode->getPosition().getDistanceFrom(ball->m_vPos) < 0.01f
                               ? 1
                               : 0;
        EXPECT_EQ(started, 1) << "the hit-chip sprite started where it burst";
        const vector3df burstAt = ball->m_vPos;
        const int lasts = m.Ms == 30 ? 62 : 32;
        for (int update = 1; update < lasts; ++update)
        {
            ball->Update();
            ASSERT_EQ(ball->GetState(), WEAPON_DRAGONFIRE_STATE_BURST) << "update " << update;
            ASSERT_TRUE(ball->m_pFireTail->m_bPlaying) << "update " << update;
            FbExpectNear(ball->m_vPos, burstAt, 0.0f);
        }
        ball->Update();
        EXPECT_EQ(ball->GetState(), WEAPON_DRAGONFIRE_STATE_GONE);
        EXPECT_TRUE(ball->m_pFireTail->m_bStopped);
        EXPECT_FALSE(ball->IsActivate());
    }
}

TEST(FireBallTest, HidingItStopsItsTailAndALaunchReusesIt)
{
    // The dragon clears its fire by hiding and deactivating; a later launch flies the same fireball again.
    SFbRig rig(0, 60);
    ASSERT_TRUE(rig.ball);
    FireBall* ball = rig.ball.get();
    ball->SetTarget(vector3df(0, 0, 1000), vector3df(0, 100, 0), WEAPON_DRAGONFIRE_TYPE_STRAIGHT);
    ball->Update();
    ball->SetVisiable(false);
    ball->SetActive(false);
    EXPECT_TRUE(ball->m_pFireTail->m_bStopped);
    const vector3df held = ball->m_vPos;
    ball->Update();
    FbExpectNear(ball->m_vPos, held, 0.0f);
    ball->SetTarget(vector3df(1000, 100, 0), vector3df(0, 100, 0), WEAPON_DRAGONFIRE_TYPE_STRAIGHT);
    EXPECT_TRUE(ball->m_pFireTail->m_bPlaying);
    ball->Update();
    FbExpectNear(ball->m_vPos, vector3df(270, 100, 0), 0.01f);
}
