// The hero on the ropes and the ring of the content-built climbing stage, in both frame modes (1: 30 ms, 0: 60 ms):
// a rope caught while falling, the hands closing in over 4 (2) frames, the climbing keys by how the rope lies on
// screen, the turn before any climb, the fall off its end (after which no rope is caught, a swing point still is),
// the slide rope carrying the hero down to its end, the jumps off; the ring caught below pi/6 only, its pump and
// swing clips, the jump off it; and a rope or swing point going away while held.
#include "tests/game/hero/ClimbStage.h"

#include "game/common/CVectorHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace
{

using namespace climb_test;
using hero_test::CTestHero;
using hero_test::KEY_ATTACK;
using hero_test::KEY_DASH;
using hero_test::KEY_DOWN;
using hero_test::KEY_JUMP;
using hero_test::KEY_LEFT;
using hero_test::KEY_RIGHT;
using hero_test::KEY_UP;

//! Where the hero's feet hang from a grab point.
vector3df FeetUnder(const vector3df& grab)
{
    return grab - vector3df(0.0f, 550.0f, 0.0f);
}

//! The hero dropped under a rope, his hands 20 below and 30 beside the rope point p, facing f: caught in that frame.
bool CatchRope(CClimbStage& s, CActor_Rope* rope, const vector3df& p, int facing)
{
    s.DropHeroAt(FeetUnder(p) + vector3df(30.0f, -20.0f, 0.0f));
    s.hero->m_nFacing = s.hero->m_nTargetFacing = s.hero->m_nAngleY = facing;
    s.Frame();
    return s.hero->m_nState == HERO_STATE_ROPE && s.hero->m_pSwingActor == rope;
}

//! The ring at rest caught by the hero dropped with his hands at it; whether he took it.
bool CatchRing(CClimbStage& s)
{
    s.DropHeroAt(FeetUnder(s.ring->m_vPos));
    s.ring->EnterState(ACTOR_SWINGPOINT_IDLE);
    s.ring->m_fAngle = 0.0f;
    return s.hero->CheckSwingActor();
}

//! Hangs on until the hands have closed in (sub-state 2).
void Settle(CClimbStage& s)
{
    for (int i = 0; i < 10 && s.hero->m_nSubState == 0; ++i)
        s.Frame();
}

TEST(CActor_HeroSwingTest, ARopeCaughtWhileFallingHangsTheHeroByHisHandsClosingInOverFourOrTwoFrames)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE("frame mode " + std::to_string(mode));
        CClimbStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        CTestHero* hero = s.hero;
        const vector3df p(static_cast<float>(ROPE_X), static_cast<float>(ROPE_Y), -1000.0f);

        // Rising, the rope is passed by.
        s.DropHeroAt(FeetUnder(p));
        hero->m_fVSpeed = 1.0f;
        hero->m_nSubState = 0;
        EXPECT_FALSE(hero->CheckSwingActor());
        EXPECT_EQ(hero->m_nState, HERO_STATE_JUMP);

        ASSERT_TRUE(CatchRope(s, s.rope, p, 0x8000));
        EXPECT_EQ(hero->m_pLastSwingActor, nullptr);
        EXPECT_EQ(hero->m_nSubState, 0);
        EXPECT_EQ(hero->m_nCurAnim, 70);
        EXPECT_TRUE(hero->m_bAnimLoop);
        EXPECT_EQ(hero->m_bForward, 1) << "facing +z, along the rope";
        EXPECT_FLOAT_EQ(hero->m_fSpeed, 0.0f);
        // The grab point is the hands' nearest rope point; the offset is what separates them.
        const vector3df grab = s.rope->m_vGrabPos;
        EXPECT_FLOAT_EQ(grab.X, static_cast<float>(ROPE_X));
        EXPECT_NEAR(hero->m_vGrabOffset.X, -30.0f, 0.01f);
        EXPECT_EQ(hero->m_vGrabOffset, hero->m_vHandOffset);

        const int n = mode == 1 ? 4 : 2;
        for (int frame = 0; frame <= n + 1; ++frame)
        {
            // The hero hangs on the wave the rope had before this frame (the rope updates after him).
            const float wave = s.rope->m_fWave;
            s.Frame();
            const int k = n - frame;
            const vector3df expected = k >= 0 ? hero->m_vGrabOffset * (static_cast<float>(k) / n) : vector3df();
            EXPECT_NEAR(hero->m_vHandOffset.X, expected.X, 1e-3f) << frame;
            EXPECT_NEAR(hero->m_vHandOffset.Y, expected.Y, 1e-3f) << frame;
            // Hung from the grab point less the part still to close; the body rides the rope's wave.
            EXPECT_FLOAT_EQ(hero->m_vPos.X, s.rope->m_vGrabPos.X - hero->m_vHandOffset.X);
            EXPECT_FLOAT_EQ(hero->m_fBodyY,
                            s.rope->m_vGrabPos.Y - hero->m_vHandOffset.Y - 550.0f - wave);
            EXPECT_FLOAT_EQ(hero->m_vPos.Y, 0.0f) << "the ground below";
            EXPECT_EQ(hero->m_nSubState, k >= 0 ? 0 : 2) << frame;
        }
        EXPECT_EQ(hero->m_nFacing, 0x8000);
        EXPECT_EQ(s.rope->m_eState, ACTOR_ROPE_HELD);
        EXPECT_FALSE(hero->Played(426)) << "an ordinary rope has no slide sound";
    }
}

TEST(CActor_HeroSwingTest, TheClimbingKeysDependOnHowTheRopeLiesOnScreenAndTheBackKeyTurnsFirst)
{
    struct SCase
    {
        const char* What;
        int Rope;
        int Forward, Back; //!< the keys that climb forward and turn back
        int Facing;        //!< along the rope's direction
    };
    // The camera looks along +x: the rope along z crosses the view (right climbs, left turns), the rope along x
    // points into it (up climbs, down turns).
    const SCase cases[] = {{"across the view", ROPE_ID, KEY_RIGHT, KEY_LEFT, 0x8000},
                           {"into the view", CROSS_ROPE_ID, KEY_UP, KEY_DOWN, 0x4000}};
    for (int mode : {1, 0})
    {
        CClimbStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        ASSERT_EQ(s.ViewYaw(), 0x4000);
        CTestHero* hero = s.hero;
        const float f = s.F();
        for (const SCase& c : cases)
        {
            SCOPED_TRACE(std::string(c.What) + ", mode " + std::to_string(mode));
            CActor_Rope* rope = c.Rope == ROPE_ID ? s.rope : s.crossRope;
            const vector3df p = (rope->m_vTop + rope->m_vBottom) * 0.5f;
            ASSERT_TRUE(CatchRope(s, rope, p, c.Facing));
            Settle(s);
            ASSERT_EQ(hero->m_nSubState, 2);
            vector3df u = rope->m_vBottom - rope->m_vTop;
            u.normalize();

            // Forward: the grab point moves 40 a 1/15 s along the rope, clip 130.
            s.Hold(c.Forward);
            for (int i = 0; i < 3; ++i)
            {
                const vector3df before = rope->m_vGrabPos;
                s.Frame();
                EXPECT_NEAR((rope->m_vGrabPos - before).dotProduct(u), 40.0f * f, 1e-3f);
                EXPECT_EQ(hero->m_nCurAnim, 130);
            }
            s.Release(c.Forward);
            s.Frame();
            EXPECT_EQ(hero->m_nCurAnim, 70) << "nothing held: hanging";

            // Back: first a turn (no move) at 8000 a 1/15 s, then the climb back.
            s.Hold(c.Back);
            const vector3df at = rope->m_vGrabPos;
            s.Frame();
            EXPECT_EQ(hero->m_nSubState, 1);
            EXPECT_EQ(hero->m_bForward, 0);
            EXPECT_EQ(hero->m_nTargetFacing, (c.Facing + 0x8000) & 0xFFFF);
            EXPECT_EQ(rope->m_vGrabPos, at) << "the turn is the frame's whole move";
            int turning = 0;
            while (hero->m_nSubState == 1 && turning++ < 20)
            {
                const int before = hero->m_nFacing;
                s.Frame();
                EXPECT_LE(std::abs(CVectorHelper::DegreeDiff(before, hero->m_nFacing)),
                          static_cast<int>(8000.0f * f));
                EXPECT_EQ(rope->m_vGrabPos, at);
            }
            EXPECT_EQ(hero->m_nSubState, 2);
            EXPECT_EQ(hero->m_nFacing, (c.Facing + 0x8000) & 0xFFFF);
            const vector3df before = rope->m_vGrabPos;
            s.Frame();
            EXPECT_NEAR((rope->m_vGrabPos - before).dotProduct(u), -40.0f * f, 1e-3f);
            s.Release(c.Back);

            // Attack: the kick (135) plays out, then hanging again.
            s.Hold(KEY_ATTACK);
            s.Frame();
            s.Release(KEY_ATTACK);
            EXPECT_EQ(hero->m_nSubState, 5);
            EXPECT_EQ(hero->m_nCurAnim, 135);
            for (int i = 0; i < 30 && hero->m_nSubState == 5; ++i)
                s.Frame();
            EXPECT_EQ(hero->m_nSubState, 2);
        }
    }
}

TEST(CActor_HeroSwingTest, ClimbingOffTheRopesEndFallsAndTheFallCatchesNoRopeButASwingPoint)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE("frame mode " + std::to_string(mode));
        CClimbStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        CTestHero* hero = s.hero;
        // Near the +z end, facing along the rope: right climbs on past it.
        const vector3df p(static_cast<float>(ROPE_X), static_cast<float>(ROPE_Y), ROPE_Z[1] - 60.0f);
        ASSERT_TRUE(CatchRope(s, s.rope, p, 0x8000));
        Settle(s);
        s.Hold(KEY_RIGHT);
        for (int i = 0; i < 20 && hero->m_nState == HERO_STATE_ROPE; ++i)
            s.Frame();
        s.Release(KEY_RIGHT);
        ASSERT_EQ(hero->m_nState, HERO_STATE_JUMP);
        EXPECT_TRUE(s.rope->IsGrabPositionOutOfRope());
        EXPECT_EQ(hero->m_nCurAnim, 13);
        EXPECT_EQ(hero->m_bFromLedge, 1);
        EXPECT_EQ(hero->m_nHipRequest, 0);

        // Falling from it, the rope within reach is not caught; the ring is, and the rope is kept as the last.
        s.DropHeroAt(FeetUnder(vector3df(static_cast<float>(ROPE_X), static_cast<float>(ROPE_Y), -1000.0f)));
        hero->m_bFromLedge = 1;
        EXPECT_FALSE(hero->CheckSwingActor());
        EXPECT_EQ(hero->m_nState, HERO_STATE_JUMP);
        hero->m_pSwingActor = s.rope;
        s.DropHeroAt(FeetUnder(s.ring->m_vPos));
        hero->m_bFromLedge = 1;
        EXPECT_TRUE(hero->CheckSwingActor());
        EXPECT_EQ(hero->m_nState, HERO_STATE_SWING);
        EXPECT_EQ(hero->m_pSwingActor, s.ring);
        EXPECT_EQ(hero->m_pLastSwingActor, s.rope);
    }
}

TEST(CActor_HeroSwingTest, TheSlideRopeCarriesTheHeroDownToItsEndAndSidewaysKeysSwingHimOut)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE("frame mode " + std::to_string(mode));
        CClimbStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        CTestHero* hero = s.hero;
        const float f = s.F();
        CActor_Rope* rope = s.slideRope;
        // Short swings out (300 ms), so that the rope is long enough for both sides.
        hero_test::BankClips()[138].second = 300;
        hero_test::BankClips()[139].second = 300;
        vector3df u = rope->m_vBottom - rope->m_vTop;
        u.normalize();
        const vector3df p = rope->m_vTop + u * 50.0f;
        // Facing away from its direction: a slide rope turns the hero along it all the same.
        ASSERT_TRUE(CatchRope(s, rope, p, 0x4000));
        EXPECT_EQ(hero->m_nCurAnim, 72);
        Settle(s);
        EXPECT_EQ(hero->m_bForward, 1);
        EXPECT_EQ(hero->m_nFacing, CVectorHelper::DegreeFromCoordinate(u.X, u.Z));

        // With no key it slides 80 a 1/15 s (clip 134, the slide sound looping) and starts a wave on the rope on
        // the frames whose count is 5 past a multiple of 10.
        hero->m_Played.clear();
        vector3df before;
        for (int i = 0; i < 12; ++i)
        {
            before = rope->m_vGrabPos;
            const int count = hero->m_nStateFrames;
            rope->m_fWaveAmplitude = 0.0f;
            rope->m_fWaveBase = 7.0f;
            s.Frame();
            ASSERT_EQ(hero->m_nSubState, 2);
            EXPECT_NEAR((rope->m_vGrabPos - before).dotProduct(u), 80.0f * f, 1e-3f);
            EXPECT_EQ(hero->m_nCurAnim, 134);
            // A wave of 160 and 30 sets both (the rope's own update keeps the base).
            EXPECT_EQ(rope->m_fWaveBase == 160.0f, count % 10 == 5) << "state frame " << count;
        }
        // The loop is started once and keeps playing.
        EXPECT_EQ(hero->CountPlayed(426), 1);
        EXPECT_TRUE(hero->IsSoundPlaying(426));

        // The rope runs along -x, against the view (|d| = 0x8000): right swings out to sub-state 3 (138 forward).
        s.Hold(KEY_RIGHT);
        before = rope->m_vGrabPos;
        s.Frame();
        s.Release(KEY_RIGHT);
        EXPECT_EQ(hero->m_nSubState, 3);
        EXPECT_EQ(hero->m_nCurAnim, 138);
        EXPECT_NEAR((rope->m_vGrabPos - before).dotProduct(u), 80.0f * f, 1e-3f);
        while (hero->m_nSubState == 3)
        {
            before = rope->m_vGrabPos;
            s.Frame();
            if (hero->m_nState != HERO_STATE_ROPE)
                break;
            EXPECT_NEAR((rope->m_vGrabPos - before).dotProduct(u), 80.0f * f, 1e-3f) << "sliding on";
        }
        ASSERT_EQ(hero->m_nState, HERO_STATE_ROPE);
        s.Hold(KEY_LEFT);
        s.Frame();
        s.Release(KEY_LEFT);
        EXPECT_EQ(hero->m_nSubState, 4);
        EXPECT_EQ(hero->m_nCurAnim, 139);

        // Sliding on, it drops off the end by itself.
        int frames = 0;
        while (hero->m_nState == HERO_STATE_ROPE && frames++ < 200)
            s.Frame();
        ASSERT_EQ(hero->m_nState, HERO_STATE_JUMP);
        EXPECT_EQ(hero->m_nCurAnim, 13);
        EXPECT_EQ(hero->m_bFromLedge, 1);
        EXPECT_EQ(rope->m_eState, ACTOR_ROPE_FREE);
    }
}

TEST(CActor_HeroSwingTest, JumpingOffARopeTakesTheJumpConstantsTimesOnePointTwo)
{
    for (int mode : {1, 0})
    {
        CClimbStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        CTestHero* hero = s.hero;
        const float f = s.F();
        const bool mode1 = mode == 1;
        const float g = mode1 ? 2.0f * f : f;
        const float r = mode1 ? (2.0f * f - 1.0f) * 0.8f + 1.0f : 0.9f * f;
        for (CActor_Rope* rope : {s.rope, s.slideRope})
        {
            SCOPED_TRACE(std::string(rope == s.rope ? "ordinary" : "slide") + " rope, mode " +
                         std::to_string(mode));
            vector3df u = rope->m_vBottom - rope->m_vTop;
            u.normalize();
            ASSERT_TRUE(CatchRope(s, rope, rope->m_vTop + u * 300.0f, 0x8000));
            Settle(s);
            const float body = hero->m_fBodyY;
            s.Hold(KEY_JUMP);
            s.Frame();
            s.Release(KEY_JUMP);
            ASSERT_EQ(hero->m_nState, HERO_STATE_JUMP);
            EXPECT_EQ(rope->m_eState, ACTOR_ROPE_FREE);
            // The jump's first step ran at once: the rise with the button held, the speed less 30 f.
            const float vspeed = 1.2f * hero->m_fConst[8] - g * hero->m_fConst[11];
            EXPECT_FLOAT_EQ(hero->m_fVSpeed, vspeed);
            EXPECT_FLOAT_EQ(hero->m_fBodyY, body + r * vspeed);
            const float speed = rope == s.rope ? 0.0f : std::max(0.0f, 1.2f * hero->m_fConst[4] - 30.0f * f);
            EXPECT_FLOAT_EQ(hero->m_fSpeed, speed);
        }
    }
}

TEST(CActor_HeroSwingTest, TheRingIsCaughtBelowPiOverSixAndTheSpeedOfTheCatchSwingsIt)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE("frame mode " + std::to_string(mode));
        CClimbStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        CTestHero* hero = s.hero;
        CActor_SwingPoint* ring = s.ring;
        struct SCase
        {
            float Angle;
            bool Taken;
        };
        for (const SCase& c : {SCase{0.5235988f, false}, SCase{0.6f, false}, SCase{0.52f, true}, SCase{0.0f, true}})
        {
            s.DropHeroAt(FeetUnder(ring->m_vPos));
            hero->m_pSwingActor = nullptr;
            ring->m_fAngle = c.Angle;
            EXPECT_EQ(hero->CheckSwingActor(), c.Taken) << c.Angle;
            EXPECT_EQ(hero->m_nState == HERO_STATE_SWING, c.Taken);
        }
        // Caught with speed: the swing starts at speed / 800 (mode 1) or / 400 (mode 0), facing the hero's way.
        for (float speed : {5.0f, 200.0f})
        {
            ring->EnterState(ACTOR_SWINGPOINT_IDLE);
            ring->m_fAngle = 0.0f;
            s.DropHeroAt(FeetUnder(ring->m_vPos));
            hero->m_nAngleY = 0x2000;
            hero->m_fSpeed = speed;
            hero->m_pSwingActor = nullptr;
            ASSERT_TRUE(hero->CheckSwingActor());
            EXPECT_EQ(ring->m_eState, ACTOR_SWINGPOINT_SWING);
            EXPECT_EQ(ring->m_nAngleY, 0x2000);
            EXPECT_EQ(hero->m_nCurAnim, 70);
            EXPECT_FLOAT_EQ(hero->m_fSpeed, 0.0f);
            if (speed > 10.0f)
                EXPECT_FLOAT_EQ(ring->m_fAngleSpeed, speed / (mode == 1 ? 800.0f : 400.0f));
            EXPECT_EQ(hero->m_vGrabOffset, ring->m_vPos - (hero->m_vFootPos + vector3df(0.0f, 550.0f, 0.0f)));
        }
        // Hanging: the hands close in over 8 (mode 1) or 4 frames.
        const int n = mode == 1 ? 8 : 4;
        const vector3df offset = hero->m_vGrabOffset;
        for (int frame = 0; frame <= n + 1; ++frame)
        {
            s.Frame();
            ASSERT_EQ(hero->m_nState, HERO_STATE_SWING);
            const int k = n - frame;
            const vector3df expected = k >= 0 ? offset * (static_cast<float>(k) / n) : vector3df();
            EXPECT_NEAR(hero->m_vHandOffset.Y, expected.Y, 1e-3f) << frame;
        }
    }
}

TEST(CActor_HeroSwingTest, PumpingAlongTheSwingPicksTheClipByAngleAndSpeed)
{
    struct SCase
    {
        float Angle, Speed;
        int Anim; //!< 70: unchanged from the hanging clip
    };
    const SCase cases[] = {
        {-1.1f, 0.05f, 71}, {-0.8f, -0.05f, 75}, {-0.8f, 0.05f, 77}, {1.1f, -0.05f, 72},
        {0.8f, -0.05f, 78}, {0.8f, 0.05f, 76},   {0.2f, 0.05f, 76},  {0.2f, -0.05f, 70},
    };
    for (int mode : {1, 0})
    {
        CClimbStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        CTestHero* hero = s.hero;
        CActor_SwingPoint* ring = s.ring;
        for (const SCase& c : cases)
        {
            SCOPED_TRACE("angle " + std::to_string(c.Angle) + " speed " + std::to_string(c.Speed) + " mode " +
                         std::to_string(mode));
            ASSERT_TRUE(CatchRing(s));
            // Up points the hero along the camera's +x; facing that way the stick lies along the swing.
            hero->m_nFacing = hero->m_nTargetFacing = 0x4000;
            hero->m_nKeyHeld = CActor_Hero::KEY_UP;
            hero->m_nKeyPressed = 0;
            ring->m_fAngle = c.Angle;
            ring->m_fAngleSpeed = c.Speed;
            ring->m_fPeakAngle = 1.0f;
            // The step called directly runs with the frame time of the stage's mode.
            hero->m_fFrameTime = static_cast<float>(s.FrameMs());
            hero->ProcessState_Swing();
            EXPECT_EQ(ring->m_nPump, 1);
            EXPECT_EQ(hero->m_nCurAnim, c.Anim);
            EXPECT_EQ(hero->m_nFacing, 0x4000) << "no turn at an amplitude of pi/6 or more";
        }
        // Held across the swing (a quarter turn away), no pump: the hanging clip.
        hero->m_nFacing = hero->m_nTargetFacing = 0x4000;
        hero->m_nKeyHeld = CActor_Hero::KEY_RIGHT;
        ring->m_fPeakAngle = 0.2f;
        hero->ProcessState_Swing();
        EXPECT_EQ(ring->m_nPump, 0);
        EXPECT_EQ(hero->m_nCurAnim, 70);
        EXPECT_EQ(hero->m_nFacing, (0x4000 + static_cast<int>(2000.0f * s.F())) & 0xFFFF)
            << "below pi/6 the hero turns by 2000 a 1/15 s";
        EXPECT_EQ(ring->m_nAngleY, hero->m_nFacing);
    }
}

TEST(CActor_HeroSwingTest, JumpingOffTheRingTakesAHundredTimesItsAngle)
{
    for (int mode : {1, 0})
    {
        CClimbStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        CTestHero* hero = s.hero;
        const float f = s.F();
        for (float angle : {0.4f, -0.4f})
        {
            SCOPED_TRACE("angle " + std::to_string(angle) + " mode " + std::to_string(mode));
            ASSERT_TRUE(CatchRing(s));
            s.ring->m_fAngle = angle;
            hero->m_nKeyHeld = 0;
            hero->m_nKeyPressed = CActor_Hero::KEY_JUMP;
            // The step called directly runs with the frame time of the stage's mode.
            hero->m_fFrameTime = static_cast<float>(s.FrameMs());
            hero->ProcessState_Swing();
            EXPECT_EQ(hero->m_nState, HERO_STATE_JUMP);
            EXPECT_EQ(s.ring->m_eState, ACTOR_SWINGPOINT_IDLE);
            // 100 x the angle, then the jump's first step: less 30 f, not below 0 (nothing held).
            EXPECT_FLOAT_EQ(hero->m_fSpeed, std::max(0.0f, 100.0f * angle - 30.0f * f));
        }
    }
}

TEST(CActor_HeroSwingTest, ARopeOrSwingPointGoneWhileHeldDropsTheHeroAndIsForgotten)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE("frame mode " + std::to_string(mode));
        CClimbStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        CTestHero* hero = s.hero;
        for (bool isRope : {true, false})
        {
            // A run-time actor of the manager, switched off: the manager deletes it in its update.
            CActorBase* gone = nullptr;
            if (isRope)
            {
                auto* rope = s.AddRunTimeActor(new CActor_Rope());
                rope->m_nType = 162;
                rope->m_vTop = s.rope->m_vTop;
                rope->m_vBottom = s.rope->m_vBottom;
                rope->m_vGrabPos = (rope->m_vTop + rope->m_vBottom) * 0.5f;
                gone = rope;
            }
            else
            {
                auto* point = s.AddRunTimeActor(new CActor_SwingPoint());
                point->m_nType = 105;
                point->m_vPos = s.ring->m_vPos;
                gone = point;
            }
            s.DropHeroAt(FeetUnder(isRope ? (s.rope->m_vTop + s.rope->m_vBottom) * 0.5f : s.ring->m_vPos));
            hero->m_pSwingActor = gone;
            hero->m_pLastSwingActor = gone;
            hero->SetState(isRope ? HERO_STATE_ROPE : HERO_STATE_SWING, 0, 0);
            gone->SetActive(false);
            s.Frame();
            EXPECT_EQ(hero->m_pSwingActor, nullptr);
            EXPECT_EQ(hero->m_pLastSwingActor, nullptr);
            s.Frame();
            EXPECT_EQ(hero->m_nState, HERO_STATE_JUMP);
            EXPECT_EQ(hero->m_nSubState, 1);
            EXPECT_EQ(hero->m_nCurAnim, isRope ? 13 : 12);
        }
    }
}

} // namespace
