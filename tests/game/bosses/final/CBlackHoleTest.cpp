// The black hole made through the actor manager on a stage of its own with the real hero, in both frame modes: dormant
// it does nothing; woken it grows by 0.1 an update past 2.0, pulls the hero towards itself by his run speed times a
// factor rising with time (scaled in 30-ms frames), not while he is hurt, shrinks while pulling at full strength,
// bursts (hidden, the burst model facing the camera, its sound) hurting a hero near the point above the ground below
// it on every update until the burst's clip ends, and is gone. A restore pauses it for 2000 ms and resumes the state
// it was in with that state's timer run on; a second restore within the pause starts the pause over.
#include "tests/game/bosses/final/PlumeStage.h"

#include "engine/scene/ISceneNode.h"
#include "game/sfx/SSfx3DSprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace black_hole_tests
{
namespace
{

using irr::core::vector3df;
using plume_stage::CPlumeStage;

//! Where the tests hang their holes (600 above it) and where the hero waits to be pulled.
const vector3df kHolePoint(0.0f, 0.0f, 1200.0f);
const vector3df kHeroAt(300.0f, 0.0f, 200.0f);

CActor_BlackHole* HangHole(CPlumeStage& s)
{
    CActor_BlackHole* hole = s.MakeHole();
    if (hole)
        hole->InitForCreate(kHolePoint);
    return hole;
}

//! One update of the hole alone, as the manager gives it: the frame time, then its update.
void Tick(CActor_BlackHole* hole, float ms)
{
    hole->m_fFrameTime = ms;
    hole->Update();
}

//! How far one update of the hole carries the hero put at `at` first, as a multiple of his run speed, and whether the
//! carry pointed at the hole.
struct SPull
{
    float Factor;
    bool Towards;
};

SPull PullOnce(CPlumeStage& s, CActor_BlackHole* hole, const vector3df& at)
{
    s.HoldHero(at, vector3df(0.0f, 0.0f, 1.0f));
    const vector3df before = s.hero->m_vPos;
    Tick(hole, static_cast<float>(s.FrameMs()));
    const vector3df moved = s.hero->m_vPos - before;
    const vector3df want(hole->m_vPos.X - before.X, 0.0f, hole->m_vPos.Z - before.Z);
    const float length = vector3df(moved.X, 0.0f, moved.Z).getLength();
    const bool towards = length == 0.0f || moved.dotProduct(want) / (length * want.getLength()) > 0.999f;
    return {length / s.hero->m_fRunSpeed, towards};
}

TEST(CBlackHoleTest, ADormantHoleHangsAboveItsPointAndNeitherPullsNorHurts)
{
    CPlumeStage s(0);
    ASSERT_TRUE(s.m_bLoaded);
    CActor_BlackHole* hole = HangHole(s);
    ASSERT_NE(hole, nullptr);
    EXPECT_EQ(hole->m_vPos, kHolePoint + vector3df(0.0f, CActor_BlackHole::HANG_HEIGHT, 0.0f));
    EXPECT_EQ(hole->GetState(), ACTOR_BLACKHOLE_STATE_DORMANT);
    EXPECT_EQ(hole->m_bNoCameraClip, 1);
    ASSERT_NE(hole->m_pSceneNode, nullptr);
    EXPECT_TRUE(hole->m_pSceneNode->isVisible());
    // The hero right below it, well within the burst's reach.
    const vector3df below(kHolePoint.X + 100.0f, 0.0f, kHolePoint.Z);
    s.Hold(below);
    s.Steps(200);
    EXPECT_EQ(hole->GetState(), ACTOR_BLACKHOLE_STATE_DORMANT);
    EXPECT_FLOAT_EQ(hole->m_fSize, CActor_BlackHole::START_SIZE);
    EXPECT_TRUE(s.Hero()->m_Blows.empty());
    EXPECT_EQ(s.Actors()->FindFirstActor(10004), hole);
    // Nor does one update carry the hero.
    EXPECT_FLOAT_EQ(PullOnce(s, hole, below).Factor, 0.0f);
}

TEST(CBlackHoleTest, WokenItGrowsByATenthAnUpdateUntilPastTwoThenPulls)
{
    CPlumeStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    CActor_BlackHole* hole = HangHole(s);
    ASSERT_NE(hole, nullptr);
    hole->EnterState(ACTOR_BLACKHOLE_STATE_GROWING);
    // The updates the growth takes, by the same float steps.
    float size = CActor_BlackHole::START_SIZE;
    int updates = 0;
    while (!(size > CActor_BlackHole::FULL_SIZE))
    {
        size += CActor_BlackHole::GROW_STEP;
        ++updates;
    }
    ASSERT_GE(updates, 16);
    ASSERT_LE(updates, 17);
    for (int i = 1; i < updates; ++i)
    {
        EXPECT_FLOAT_EQ(PullOnce(s, hole, kHeroAt).Factor, 0.0f) << "no pull while growing, update " << i;
        EXPECT_EQ(hole->GetState(), ACTOR_BLACKHOLE_STATE_GROWING) << i;
        EXPECT_NEAR(hole->m_fSize, CActor_BlackHole::START_SIZE + 0.1f * i, 1e-4f);
        EXPECT_NEAR(hole->m_pSceneNode->getScale().X, hole->m_fSize, 1e-6f);
    }
    Tick(hole, 30.0f);
    EXPECT_EQ(hole->GetState(), ACTOR_BLACKHOLE_STATE_PULLING);
    EXPECT_GT(hole->m_fSize, CActor_BlackHole::FULL_SIZE);
    EXPECT_FLOAT_EQ(hole->m_fStateTimer, 0.0f);
    EXPECT_GT(PullOnce(s, hole, kHeroAt).Factor, 0.0f);
}

TEST(CBlackHoleTest, ThePullFactorRisesAtThreeAndFiveSecondsAndIsScaledInThirtyMillisecondFrames)
{
    struct SCase
    {
        int Mode;
        //! The update of the pulling state measured (its timer is that many frames).
        int Update;
        float Factor;
    };
    const float m1 = 1.2f / 2.3f;
    const SCase cases[] = {
        {0, 1, 0.5f},       {0, 49, 0.5f},       {0, 50, 0.7f},        {0, 83, 0.7f},
        {0, 84, 1.0f},      {0, 133, 1.0f},      {1, 1, 0.5f * m1},    {1, 99, 0.5f * m1},
        {1, 100, 0.7f * m1}, {1, 166, 0.7f * m1}, {1, 167, 1.0f * m1}, {1, 266, 1.0f * m1},
    };
    for (int mode : {0, 1})
    {
        CPlumeStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        ASSERT_GT(s.hero->m_fRunSpeed, 0.0f);
        CActor_BlackHole* hole = HangHole(s);
        ASSERT_NE(hole, nullptr);
        hole->EnterState(ACTOR_BLACKHOLE_STATE_PULLING);
        int done = 0;
        for (const SCase& c : cases)
        {
            if (c.Mode != mode)
                continue;
            while (done + 1 < c.Update)
            {
                PullOnce(s, hole, kHeroAt);
                ++done;
            }
            const SPull pull = PullOnce(s, hole, kHeroAt);
            ++done;
            EXPECT_NEAR(pull.Factor, c.Factor, 1e-3f) << "mode " << mode << ", update " << c.Update;
            EXPECT_TRUE(pull.Towards) << "mode " << mode << ", update " << c.Update;
            EXPECT_EQ(hole->GetState(), ACTOR_BLACKHOLE_STATE_PULLING) << c.Update;
        }
        // Past 8000 ms the hole shrinks: the update that crosses it still pulls.
        const SPull last = PullOnce(s, hole, kHeroAt);
        EXPECT_NEAR(last.Factor, mode == 1 ? m1 : 1.0f, 1e-3f);
        EXPECT_EQ(hole->GetState(), ACTOR_BLACKHOLE_STATE_SHRINKING);
    }
}

TEST(CBlackHoleTest, AHurtHeroIsNotPulledWhileTheTimerRunsOn)
{
    CPlumeStage s(0);
    ASSERT_TRUE(s.m_bLoaded);
    CActor_BlackHole* hole = HangHole(s);
    ASSERT_NE(hole, nullptr);
    for (int state : {ACTOR_BLACKHOLE_STATE_PULLING, ACTOR_BLACKHOLE_STATE_SHRINKING})
    {
        hole->EnterState(state);
        // Full grown: the shrinking goes on for a while.
        hole->m_fSize = CActor_BlackHole::FULL_SIZE + CActor_BlackHole::GROW_STEP;
        s.HoldHero(kHeroAt, vector3df(0.0f, 0.0f, 1.0f));
        s.hero->m_nState = HERO_STATE_HURT;
        const vector3df before = s.hero->m_vPos;
        Tick(hole, 60.0f);
        EXPECT_EQ(s.hero->m_vPos, before) << state;
        EXPECT_FLOAT_EQ(hole->m_fStateTimer, 60.0f) << state;
        // Out of the hurt, the same update pulls.
        EXPECT_GT(PullOnce(s, hole, kHeroAt).Factor, 0.0f) << state;
    }
}

TEST(CBlackHoleTest, ShrinkingPullsAtFullStrengthInEitherModeUntilBelowTheStartSize)
{
    for (int mode : {0, 1})
    {
        CPlumeStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        CActor_BlackHole* hole = HangHole(s);
        ASSERT_NE(hole, nullptr);
        hole->EnterState(ACTOR_BLACKHOLE_STATE_GROWING);
        while (hole->GetState() == ACTOR_BLACKHOLE_STATE_GROWING)
            Tick(hole, static_cast<float>(s.FrameMs()));
        hole->EnterState(ACTOR_BLACKHOLE_STATE_SHRINKING);
        float size = hole->m_fSize;
        int updates = 0;
        while (!(size < CActor_BlackHole::START_SIZE))
        {
            size -= CActor_BlackHole::SHRINK_STEP;
            ++updates;
        }
        for (int i = 1; i <= updates; ++i)
        {
            const float before = hole->m_fSize;
            const SPull pull = PullOnce(s, hole, kHeroAt);
            EXPECT_NEAR(pull.Factor, 1.0f, 1e-3f) << "mode " << mode << ", update " << i;
            EXPECT_NEAR(hole->m_fSize, before - CActor_BlackHole::SHRINK_STEP, 1e-5f);
            EXPECT_EQ(hole->GetState(),
                      i < updates ? ACTOR_BLACKHOLE_STATE_SHRINKING : ACTOR_BLACKHOLE_STATE_BURSTING)
                << "mode " << mode << ", update " << i;
        }
    }
}

TEST(CBlackHoleTest, TheBurstHurtsAHeroNearThePointAboveTheGroundOnEveryUpdateUntilItsClipEnds)
{
    struct SCase
    {
        //! The hero's place beside the point 50 above the ground below the hole.
        vector3df Offset;
        bool Hurt;
    };
    // The point is 50 above the ground: (390, -50) is 393 away, (398, -50) 401.
    const SCase cases[] = {
        {{0.0f, -50.0f, 0.0f}, true},
        {{390.0f, -50.0f, 0.0f}, true},
        {{0.0f, -50.0f, -390.0f}, true},
        {{398.0f, -50.0f, 0.0f}, false},
        {{0.0f, -50.0f, 600.0f}, false},
    };
    for (const SCase& c : cases)
    {
        CPlumeStage s(1);
        ASSERT_TRUE(s.m_bLoaded);
        CActor_BlackHole* hole = HangHole(s);
        ASSERT_NE(hole, nullptr);
        const vector3df point(kHolePoint.X, CActor_BlackHole::BURST_LIFT, kHolePoint.Z);
        s.Hold(point + c.Offset);
        hole->EnterState(ACTOR_BLACKHOLE_STATE_BURSTING);
        EXPECT_FALSE(hole->m_pSceneNode->isVisible());
        SSfx3DSprite* burst = hole->GetBurst();
        ASSERT_NE(burst, nullptr);
        ASSERT_NE(burst->m_pNode, nullptr);
        EXPECT_TRUE(burst->m_pNode->isVisible());
        EXPECT_EQ(burst->m_pNode->getPosition(), hole->m_vPos);
        EXPECT_FLOAT_EQ(burst->m_pNode->getScale().X, CActor_BlackHole::BURST_SCALE);
        EXPECT_FALSE(burst->m_bFinished);
        ASSERT_EQ(plume_stage::Heard(), std::vector<int>{CActor_BlackHole::BURST_SOUND});

        // The hole stays until an update finds the burst's clip ended (the scene's update after the level's sets the
        // mark), then goes in that update.
        int updates = 0;
        while (hole->GetState() == ACTOR_BLACKHOLE_STATE_BURSTING && updates < 100)
        {
            const bool ended = burst->m_bFinished;
            s.Step();
            ++updates;
            EXPECT_EQ(hole->GetState(), ended ? ACTOR_BLACKHOLE_STATE_GONE : ACTOR_BLACKHOLE_STATE_BURSTING) << updates;
        }
        ASSERT_GT(plume_stage::BurstClipMs(), 0);
        EXPECT_GE(updates * s.FrameMs(), plume_stage::BurstClipMs()) << "the clip played through";
        EXPECT_EQ(hole->GetState(), ACTOR_BLACKHOLE_STATE_GONE);
        const auto& blows = s.Hero()->m_Blows;
        EXPECT_EQ(static_cast<int>(blows.size()), c.Hurt ? updates : 0) << c.Offset.X << ", " << c.Offset.Z;
        for (const ATTACK_PARAM& blow : blows)
        {
            EXPECT_EQ(blow.Type, ATTACK_TYPE_NORMAL);
            EXPECT_EQ(blow.Damage, CActor_BlackHole::BURST_DAMAGE);
            EXPECT_EQ(blow.Attacker, hole);
        }
        EXPECT_FALSE(hole->IsActivate());
        EXPECT_EQ(hole->m_pPhysicsGeom, nullptr);
        EXPECT_EQ(burst->m_pNode, nullptr) << "the burst model left the scene";
        s.Steps(3);
        EXPECT_EQ(s.Actors()->FindFirstActor(10004), nullptr) << "the manager deleted the hole";
    }
}

TEST(CBlackHoleTest, ARestoreAtSevenSecondsOfPullingPausesTwoSecondsAndResumesWithTheTimerRunOn)
{
    CPlumeStage s(0);
    ASSERT_TRUE(s.m_bLoaded);
    CActor_BlackHole* hole = HangHole(s);
    ASSERT_NE(hole, nullptr);
    hole->EnterState(ACTOR_BLACKHOLE_STATE_PULLING);
    while (hole->m_fStateTimer < 7000.0f)
        PullOnce(s, hole, kHeroAt);
    ASSERT_FLOAT_EQ(hole->m_fStateTimer, 7020.0f);
    hole->EnterState(ACTOR_BLACKHOLE_STATE_PAUSED);
    EXPECT_EQ(hole->m_nPrevState, ACTOR_BLACKHOLE_STATE_PULLING);
    EXPECT_FLOAT_EQ(hole->m_fStateTimer, 7020.0f);
    // 34 updates of 60 ms take the pause past 2000 ms; the last goes back without a pull.
    for (int i = 1; i <= 34; ++i)
    {
        EXPECT_FLOAT_EQ(PullOnce(s, hole, kHeroAt).Factor, 0.0f) << i;
        EXPECT_EQ(hole->GetState(), i < 34 ? ACTOR_BLACKHOLE_STATE_PAUSED : ACTOR_BLACKHOLE_STATE_PULLING) << i;
    }
    EXPECT_FLOAT_EQ(hole->m_fStateTimer, 7020.0f + 34 * 60.0f);
    const SPull next = PullOnce(s, hole, kHeroAt);
    EXPECT_NEAR(next.Factor, 1.0f, 1e-3f);
    EXPECT_EQ(hole->GetState(), ACTOR_BLACKHOLE_STATE_SHRINKING);
}

TEST(CBlackHoleTest, ASecondRestoreWithinThePauseStartsThePauseOverAndStillResumesTheStateBefore)
{
    for (int before : {ACTOR_BLACKHOLE_STATE_DORMANT, ACTOR_BLACKHOLE_STATE_PULLING})
    {
        CPlumeStage s(1);
        ASSERT_TRUE(s.m_bLoaded);
        CActor_BlackHole* hole = HangHole(s);
        ASSERT_NE(hole, nullptr);
        if (before != ACTOR_BLACKHOLE_STATE_DORMANT)
            hole->EnterState(before);
        hole->EnterState(ACTOR_BLACKHOLE_STATE_PAUSED);
        for (int i = 0; i < 40; ++i) // 1200 ms
            Tick(hole, 30.0f);
        hole->EnterState(ACTOR_BLACKHOLE_STATE_PAUSED);
        EXPECT_EQ(hole->m_nPrevState, before);
        EXPECT_FLOAT_EQ(hole->m_fPauseTimer, 0.0f);
        // The pause now ends 2000 ms after the second restore: past it in the 67th update of 30 ms.
        for (int i = 1; i <= 67; ++i)
        {
            Tick(hole, 30.0f);
            EXPECT_EQ(hole->GetState(), i < 67 ? ACTOR_BLACKHOLE_STATE_PAUSED : before) << "from " << before << ", " << i;
        }
    }
}

TEST(CBlackHoleTest, AWokenHoleRunsThroughToItsEndAndIsDeletedByTheManager)
{
    CPlumeStage s(0);
    ASSERT_TRUE(s.m_bLoaded);
    CActor_BlackHole* hole = HangHole(s);
    ASSERT_NE(hole, nullptr);
    s.Release();
    hole->EnterState(ACTOR_BLACKHOLE_STATE_GROWING);
    std::vector<int> seen = {hole->GetState()};
    for (int i = 0; i < 400 && s.Actors()->FindFirstActor(10004); ++i)
    {
        const int state = hole->GetState();
        if (state != seen.back())
            seen.push_back(state);
        s.Step();
        if (s.Actors()->FindFirstActor(10004) && hole->GetState() != seen.back())
            seen.push_back(hole->GetState());
    }
    EXPECT_EQ(s.Actors()->FindFirstActor(10004), nullptr);
    const std::vector<int> want = {ACTOR_BLACKHOLE_STATE_GROWING, ACTOR_BLACKHOLE_STATE_PULLING,
                                   ACTOR_BLACKHOLE_STATE_SHRINKING, ACTOR_BLACKHOLE_STATE_BURSTING,
                                   ACTOR_BLACKHOLE_STATE_GONE};
    EXPECT_EQ(seen, want);
    // The hero, left free, was dragged under the hole.
    EXPECT_LT(plume_stage::Horizontal(s.hero->m_vPos, kHolePoint), plume_stage::Horizontal(vector3df(0, 0, -300), kHolePoint));
}

TEST(CBlackHoleTest, AHolePlacedOffTheFloatRangeIsGoneAtOnce)
{
    CPlumeStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    plume_stage::CWarnings log;
    CActor_BlackHole* hole = s.MakeHole();
    ASSERT_NE(hole, nullptr);
    hole->InitForCreate(vector3df(0.0f, std::numeric_limits<float>::quiet_NaN(), 0.0f));
    EXPECT_EQ(hole->GetState(), ACTOR_BLACKHOLE_STATE_GONE);
    EXPECT_FALSE(hole->IsActivate());
    EXPECT_EQ(log.Count("is not made"), 1);
    // Neither a wake nor a restore brings it back.
    hole->EnterState(ACTOR_BLACKHOLE_STATE_GROWING);
    hole->EnterState(ACTOR_BLACKHOLE_STATE_PAUSED);
    EXPECT_EQ(hole->GetState(), ACTOR_BLACKHOLE_STATE_GONE);
    s.Steps(3);
    EXPECT_EQ(s.Actors()->FindFirstActor(10004), nullptr);
}

} // namespace
} // namespace black_hole_tests
