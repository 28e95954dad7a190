// The bundle's ride stages played for a few seconds of real input in both frame modes: the mule gallops down its
// course taking the coins on its line and the bread's speed-up, swerves by the device's tilt either way and jumps on
// the jump key; the cart runs down its course taking its coins, swerves by the tilt and jumps; the broom's hero flies
// along the route, takes a villager or bat beside it as its target and throws an apple at it, climbs and swerves by
// the tilt. Held level, each rides its route into the stage's end, the courses taking the level's key on the way.
#include "tests/game/hero/RideStages.h"

#include "game/level/CGameObject_Application.h"
#include "game/level/CGameObjectManager.h"
#include "game/props/CActor_Bonus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{

using namespace ride_test;
using R = content::CDemoRideStages;

//! A coin taken: flying to the counter or gone.
bool RideCoinTaken(CActorBase* coin)
{
    auto* bonus = dynamic_cast<CActor_Bonus*>(coin);
    return bonus && (!bonus->IsActivate() || bonus->m_bFlying);
}

//! The x of coin i (its place along the route).
float RideCoinX(int i)
{
    return float(R::COIN_X0 + R::COIN_STEP * i);
}

//! Frames (at most limit) until the rider is past x, held level: it never goes back and keeps to the route's line.
template <class Frame> void RideDownTheLine(const CActor_Hero* rider, float past, int limit, Frame frame)
{
    float x = rider->m_vPos.X;
    for (int i = 0; i < limit && rider->m_vPos.X < past; ++i)
    {
        frame();
        ASSERT_GE(rider->m_vPos.X, x) << "never back";
        x = rider->m_vPos.X;
        EXPECT_LT(std::fabs(rider->m_vPos.Z), 60.0f) << "on the route's line";
    }
    ASSERT_GT(rider->m_vPos.X, past);
}

//! The tilt one way (tiltOne, then frames of framesOne) carries the rider at least apart to one side of where it
//! was; the other way (frames of framesTwo) back across.
template <class Frame, class TiltOne, class TiltTwo>
void RideSwerves(const CActor_Hero* rider, float apart, int framesOne, int framesTwo, TiltOne one, TiltTwo two,
                 Frame frame)
{
    const float z0 = rider->m_vPos.Z;
    one();
    for (int i = 0; i < framesOne; ++i)
        frame();
    const float z1 = rider->m_vPos.Z;
    EXPECT_GT(std::fabs(z1 - z0), apart);
    two();
    for (int i = 0; i < framesTwo; ++i)
        frame();
    EXPECT_LT((rider->m_vPos.Z - z1) * (z1 - z0), 0.0f) << "back across";
}

//! Frames (at most limit) of the rider held level from its start until the stage's end band asks for the level's
//! report: all the way along the route's line (the course's, or the flying stage's straight one), never back, taking
//! the level's key on the way when the stage holds one; the report names next.
template <class Frame>
void RideToTheEnd(const enemy_play::CEnemyPlayStage& s, const CActor_Hero* rider, int next, bool key, int limit,
                  Frame frame)
{
    CGameObjectManager* objects = s.m_AI.GetGameObjectManager();
    CGameObject_Application* application = objects->GetApplication();
    ASSERT_NE(application, nullptr);
    const bool flying = rider->m_bFlyStage != 0;
    float x = rider->m_vPos.X;
    for (int i = 0; i < limit && !application->GetReportRequest(); ++i)
    {
        frame();
        ASSERT_GE(rider->m_vPos.X, x) << "never back";
        x = rider->m_vPos.X;
        const float line = flying ? 0.0f : float(R::courseZ(int(x)));
        ASSERT_LT(std::fabs(rider->m_vPos.Z - line), 150.0f) << "on the route's line at x " << x;
    }
    ASSERT_TRUE(application->GetReportRequest()) << "the end band, at x " << x;
    EXPECT_EQ(application->GetLoadSceneStage(), next);
    EXPECT_EQ(objects->GetStoryFlag(), key ? 1 : 0) << "the level's key";
}

//! Frames (at most 200) while the rider stays in Jump; the highest its body rose over its feet meanwhile.
template <class Frame> float RideJumpTop(const CActor_Hero* rider, Frame frame)
{
    float top = 0.0f;
    for (int i = 0; i < 200 && rider->m_nState == HERO_STATE_JUMP; ++i)
    {
        frame();
        top = std::max(top, rider->m_fBodyY - rider->m_vPos.Y);
    }
    return top;
}

} // namespace

TEST(CRideStagesPlayTest, TheMuleGallopsDownItsCourseTakingCoinsAndBreadAndSwervesByTheTilt)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        SMuleRide s(mode);
        ASSERT_TRUE(s.m_bReady);
        mule_test::CTestMule* mule = s.mule;
        for (int i = 0; i < 10 && mule->m_nState != HERO_STATE_RUN; ++i)
            s.MuleFrame();
        ASSERT_EQ(mule->m_nState, HERO_STATE_RUN);

        // Held level, it gallops along the route (+x) on the route's line, taking the four coins on it and then
        // the first bread.
        const auto frame = [&s] { s.MuleFrame(); };
        ASSERT_NO_FATAL_FAILURE(RideDownTheLine(mule, R::BREAD_AT[0][0] + 300.0f, 6000 / s.FrameMs(), frame));
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(RideCoinTaken(s.Actor(R::FIRST_COIN + i))) << i;
        EXPECT_FALSE(RideCoinTaken(s.Actor(R::FIRST_COIN + 8))) << "ahead";
        EXPECT_EQ(mule->m_nSpeedUps, 1) << "the bread on its line";
        EXPECT_GT(mule->CountPlayed(320), 0) << "hooves";

        // The device tilted one way for a second carries it to one side of the line, the other way back across it.
        RideSwerves(
            mule, 300.0f, 1000 / s.FrameMs(), 2000 / s.FrameMs(), [&s] { s.Tilt(0.5); }, [&s] { s.Tilt(-0.5); },
            frame);
        s.Tilt(0.0);

        // The jump key jumps.
        s.m_Touch.Touch(hero_test::KEY_JUMP);
        s.MuleFrame();
        s.m_Touch.UnTouch(hero_test::KEY_JUMP);
        EXPECT_EQ(mule->m_nState, HERO_STATE_JUMP);
        EXPECT_GT(RideJumpTop(mule, frame), 200.0f);
        EXPECT_EQ(mule->m_nState, HERO_STATE_RUN);
    }
}

TEST(CRideStagesPlayTest, TheCartRunsDownItsCourseTakingCoinsSwervesByTheTiltAndJumps)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        SCartRide s(mode);
        ASSERT_TRUE(s.m_bReady);
        cart_test::CTestCart* cart = s.cart;
        ASSERT_TRUE(s.RunStarted());

        const auto frame = [&s] { s.Step(); };
        ASSERT_NO_FATAL_FAILURE(RideDownTheLine(cart, RideCoinX(3) + 300.0f, 8000 / s.FrameMs(), frame));
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(RideCoinTaken(s.Actor(R::FIRST_COIN + i))) << i;
        EXPECT_FALSE(RideCoinTaken(s.Actor(R::FIRST_COIN + 8))) << "ahead";

        // Tilted past 60 degrees the cart swerves to one side; the other way it swerves back across.
        RideSwerves(
            cart, 150.0f, 600 / s.FrameMs(), 1200 / s.FrameMs(), [&s] { cart_test::Tilt(s.m_Device, 60.0); },
            [&s] { cart_test::Tilt(s.m_Device, 120.0); }, frame);
        cart_test::Tilt(s.m_Device, 90.0);
        for (int i = 0; i < 20 && cart->m_nState != HERO_STATE_RUN; ++i)
            s.Step();

        // A press of the jump key: up and down again, still running on.
        s.Step({}, {hero_test::KEY_JUMP});
        EXPECT_EQ(cart->m_nState, HERO_STATE_JUMP);
        const float x = cart->m_vPos.X;
        EXPECT_GT(RideJumpTop(cart, frame), 100.0f);
        EXPECT_NE(cart->m_nState, HERO_STATE_JUMP);
        EXPECT_GT(cart->m_vPos.X, x);
    }
}

TEST(CRideStagesPlayTest, TheBroomsHeroFliesTheRouteTakesATargetAndIsSteeredByTheTilt)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        SFlyRide s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        hero_test::CTestHero* hero = s.hero;
        EXPECT_EQ(hero->m_nState, HERO_STATE_FLY);

        // Held level it flies along the route, where a villager or a bat ahead beside it comes into the aim; the
        // attack key throws an apple.
        const float x0 = hero->m_vPos.X;
        const CActorBase* target = nullptr;
        float x = x0;
        for (int i = 0; i < 8000 / s.FrameMs() && !target; ++i)
        {
            s.Frame();
            ASSERT_GE(hero->m_vPos.X, x) << "never back";
            x = hero->m_vPos.X;
            EXPECT_LT(std::fabs(hero->m_vPos.Z), 60.0f) << "on the route's line";
            target = hero->m_pFaceTarget;
        }
        ASSERT_NE(target, nullptr);
        const int type = target->m_nType;
        EXPECT_TRUE(type == R::VILLAGER_TYPE || type == R::BAT_TYPE) << type;
        s.Press(hero_test::KEY_ATTACK);
        EXPECT_EQ(hero->m_nState, HERO_STATE_THROWAPPLE);
        for (int i = 0; i < 40 && hero->m_nState == HERO_STATE_THROWAPPLE; ++i)
            s.Frame();
        EXPECT_EQ(hero->m_nState, HERO_STATE_FLY);

        // Tilted forward it climbs; sideways it drifts off the line.
        const float h0 = hero->m_fFlyHeight;
        s.Tilt(20.0, 0.0);
        for (int i = 0; i < 600 / s.FrameMs(); ++i)
            s.Frame();
        EXPECT_GT(hero->m_fFlyHeight, h0 + 300.0f);
        s.Tilt(0.0, 20.0);
        const float z0 = hero->m_vPos.Z;
        for (int i = 0; i < 600 / s.FrameMs(); ++i)
            s.Frame();
        EXPECT_GT(std::fabs(hero->m_vPos.Z - z0), 100.0f);
        EXPECT_GT(hero->m_vPos.X, x0 + 1000.0f) << "on along the route all the while";
    }
}

TEST(CRideStagesPlayTest, EachRideHeldLevelFollowsItsRouteIntoItsEndTakingTheLevelsKeyOnTheWay)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        {
            SMuleRide s(mode);
            ASSERT_TRUE(s.m_bReady);
            ASSERT_NO_FATAL_FAILURE(
                RideToTheEnd(s, s.mule, R::MULE_NEXT, true, 20000 / s.FrameMs(), [&s] { s.MuleFrame(); }));
        }
        {
            SCartRide s(mode);
            ASSERT_TRUE(s.m_bReady);
            ASSERT_TRUE(s.RunStarted());
            ASSERT_NO_FATAL_FAILURE(
                RideToTheEnd(s, s.cart, R::CART_NEXT, true, 20000 / s.FrameMs(), [&s] { s.Step(); }));
        }
        {
            SFlyRide s(mode);
            ASSERT_TRUE(s.m_bLoaded);
            ASSERT_NO_FATAL_FAILURE(
                RideToTheEnd(s, s.hero, R::FLY_NEXT, false, 20000 / s.FrameMs(), [&s] { s.Frame(); }));
        }
    }
}
