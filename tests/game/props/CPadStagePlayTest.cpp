// The content-built pad stage with the real hero, in both frame modes: a bumper he lands on launches him at its
// factor of his standard jump speed and its bounce clip plays to its end before it idles again; the light ball's
// burst clip plays to its end before the ball goes.
#include "tests/game/enemies/EnemyPlayStage.h"

#include "game/hero/CActor_Hero.h"
#include "game/props/CActor_Bubble.h"
#include "game/props/CActor_Jumper.h"
#include "tools/content/CDemoPads.h"

#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

using content::CDemoPads;
using irr::core::vector3df;

//! The hero's standard jump speed by frame mode (mode 0: 60 ms frames, mode 1: 30 ms frames).
float StandardJumpSpeed(int mode)
{
    return mode == 1 ? 100.0f : 190.0f;
}

//! Frames a clip of ms needs on frames of frameMs: it ends in the frame its time passes its length.
int FramesFor(int ms, int frameMs)
{
    return ms / frameMs + 1;
}

TEST(CPadStagePlayTest, ABumperLaunchesTheHeroAtItsFactorAndIdlesWhenItsBounceClipEnds)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        enemy_play::CEnemyPlayStage s(CDemoPads::STAGE, mode);
        ASSERT_TRUE(s.m_bLoaded);
        auto* bumper = dynamic_cast<CActor_Jumper*>(s.Actor(CDemoPads::BUMPER_ID));
        ASSERT_NE(bumper, nullptr);
        ASSERT_NE(bumper->m_pTimeline, nullptr) << "the bumper's model has its clips";
        // Put down just over the bumper's top: he settles onto it.
        const vector3df top = bumper->m_vPos + vector3df(0, 400, 0);
        s.PlaceHero(top, top + vector3df(0, 0, 1000));
        int fired = -1;
        for (int f = 0; f < 100 && fired < 0; ++f)
        {
            s.Frame();
            if (bumper->m_eState == ACTOR_JUMPER_BOUNCING)
                fired = f;
        }
        ASSERT_GE(fired, 0) << "the hero landing on it sets it off";
        EXPECT_EQ(bumper->m_nBounceCount, 1);
        EXPECT_EQ(s.hero->m_nState, HERO_STATE_JUMP);
        EXPECT_EQ(s.hero->m_bPadLaunch, 1);
        // The bumper's factor is 1.8: 180 at 30 ms, 342 at 60 ms. The hero moves before the props in a frame, so
        // his speed is the launch as the bumper left it.
        EXPECT_FLOAT_EQ(s.hero->m_fVSpeed, StandardJumpSpeed(mode) * 1.8f);
        EXPECT_EQ(s.hero->m_nAirTime, 0);
        EXPECT_EQ(bumper->m_pTimeline->getCurrentClipIndex(), 1);
        const float launchY = s.hero->m_fBodyY;
        float highest = launchY;
        int bouncing = 1;
        while (bumper->m_eState == ACTOR_JUMPER_BOUNCING && bouncing < 100)
        {
            s.Frame();
            highest = std::max(highest, s.hero->m_fBodyY);
            if (bumper->m_eState == ACTOR_JUMPER_BOUNCING)
                ++bouncing;
        }
        // The 500 ms bounce clip passes its end in the 17th frame of 30 ms, the 9th of 60 ms; the pad sees it in the
        // next update.
        const int frames = FramesFor(CDemoPads::BOUNCE_MS, s.FrameMs());
        EXPECT_GE(bouncing, frames);
        EXPECT_LE(bouncing, frames + 1);
        EXPECT_EQ(bumper->m_eState, ACTOR_JUMPER_IDLE);
        EXPECT_EQ(bumper->m_pTimeline->getCurrentClipIndex(), 0);
        EXPECT_GT(highest, launchY + 300.0f) << "launched upwards";
    }
}

TEST(CPadStagePlayTest, TheLightBallsBurstPlaysToItsEndAndTheBallGoes)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        enemy_play::CEnemyPlayStage s(CDemoPads::STAGE, mode);
        ASSERT_TRUE(s.m_bLoaded);
        auto* ball = dynamic_cast<CActor_Bubble*>(s.Actor(CDemoPads::BALL_ID));
        ASSERT_NE(ball, nullptr);
        ASSERT_NE(ball->m_pTimeline, nullptr);
        const vector3df at(ball->m_vPos.X, CDemoPads::GROUND_Y, ball->m_vPos.Z - 1200.0f);
        s.PlaceHero(at, ball->m_vPos);
        for (int f = 0; f < 5; ++f)
            s.Frame();
        ASSERT_EQ(ball->m_eState, ACTOR_BUBBLE_WHOLE);
        ASSERT_NE(ball->m_pPhysicsGeom, nullptr);
        // The ball stands on its place lifted 340 at scale 1.
        EXPECT_FLOAT_EQ(ball->m_vPos.Y, CDemoPads::GROUND_Y + 340.0f);
        ball->METHOD_ACTIVATE(0);
        EXPECT_EQ(ball->m_pTimeline->getCurrentClipIndex(), 1);
        int bursting = 0;
        while (ball->IsActivate() && bursting < 100)
        {
            s.Frame();
            ++bursting;
        }
        // The 600 ms burst passes its end in the 21st frame of 30 ms, the 11th of 60 ms; the ball goes in the update
        // that sees it.
        const int frames = FramesFor(CDemoPads::BURST_MS, s.FrameMs());
        EXPECT_GE(bursting, frames);
        EXPECT_LE(bursting, frames + 1);
        EXPECT_FALSE(ball->IsActivate());
        EXPECT_EQ(ball->m_pPhysicsGeom, nullptr);
        ASSERT_NE(ball->m_pSceneNode, nullptr);
        EXPECT_FALSE(ball->m_pSceneNode->isVisible());
    }
}

} // namespace
