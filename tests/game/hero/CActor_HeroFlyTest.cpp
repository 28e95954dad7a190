// The flying stage on its content-built stage: the set-up of the hero of type 157, the take-off spin, the boost, the
// tilt steering, the flight along the route's aim point, the aiming and the apples, hurt and the respawn's black.
#include "tests/game/hero/FlyStage.h"

#include <gtest/gtest.h>

#include "game/bosses/projectiles/CActor_WeaponFlyApple.h"
#include "game/common/CVectorHelper.h"

#include "engine/scene/ISceneCollisionManager.h"
#include "engine/scene/ISceneNode.h"

#include <algorithm>
#include <cmath>

using namespace fly_test;
using hero_test::CTestHero;

namespace fly_state_test
{
constexpr float kFlyUnit = 66.666664f;

float FlyTimeFactor(const CFlyStage& s)
{
    return static_cast<float>(s.FrameMs()) / kFlyUnit;
}

bool FlyAsked(const CTestHero* hero, int state, int a, int b)
{
    for (const auto& r : hero->m_States)
        if (r.State == state && r.A == a && r.B == b)
            return true;
    return false;
}
} // namespace fly_state_test

using namespace fly_state_test;

TEST(CActor_HeroFlyTest, TheHeroOfType157FliesWithEightApplesAndTheWindLoopAndRefusesGroundStates)
{
    CFlyStage s;
    ASSERT_TRUE(s.m_bLoaded);
    CTestHero* hero = s.hero;
    EXPECT_EQ(hero->m_nType, 157);
    EXPECT_EQ(hero->m_bFlyStage, 1);
    EXPECT_EQ(hero->m_nState, HERO_STATE_FLY);
    EXPECT_EQ(hero->m_nCurAnim, 104);
    EXPECT_TRUE(hero->m_bAnimLoop);
    EXPECT_EQ(hero->m_fSpeed, 260.0f);
    for (CActor_WeaponFlyApple* apple : hero->m_pFlyApple)
        ASSERT_NE(apple, nullptr);
    EXPECT_EQ(hero->m_nAppleIndex, 0);
    EXPECT_TRUE(hero->Played(405));
    EXPECT_NE(hero->m_pButterfly, nullptr);
    // Only Die, Fly, SpinUp, Hurt, Catch and ThrowApple can be entered on the flying stage.
    for (int state : {1, 3, 5, 6, 9, 11, 17, 20, 41})
    {
        hero->SetState(static_cast<HERO_STATE>(state), 0, 0);
        EXPECT_EQ(hero->m_nState, HERO_STATE_FLY) << state;
    }
    hero->SetState(HERO_STATE_SPINUP, 0, 0);
    EXPECT_EQ(hero->m_nState, HERO_STATE_SPINUP);
}

TEST(CActor_HeroFlyTest, TheTakeOffSpinsUntil2500msHavePassedAndATurnIsComplete)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        CFlyStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        CTestHero* hero = s.hero;
        hero->SetState(HERO_STATE_SPINUP, 0, 0);
        EXPECT_EQ(hero->m_nCurAnim, 142);
        EXPECT_EQ(hero->m_fSpeed, 260.0f);
        // The spin grows by 0.32 a frame (no time factor) and wraps past 2 pi; the timer counts the frame time.
        float angle = 0.0f;
        int timer = 0, frames = 0;
        for (;;)
        {
            ++frames;
            angle += 0.32f;
            if (angle > 6.2831855f)
                angle = 0.0f;
            timer += s.FrameMs();
            if (timer > 2500 && angle + 0.32f > 6.2831855f)
                break;
        }
        for (int i = 1; i < frames; ++i)
        {
            s.Frame();
            ASSERT_EQ(hero->m_nState, HERO_STATE_SPINUP) << i;
        }
        s.Frame();
        EXPECT_EQ(hero->m_nState, HERO_STATE_FLY);
        EXPECT_EQ(hero->m_fSpinUpAngle, 0.0f);
        EXPECT_EQ(hero->m_nSpinUpTime, 0);
    }
}

TEST(CActor_HeroFlyTest, TheBoostAddsTenAFrameTo460For4000msThenFallsBackTo260)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        CFlyStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        CTestHero* hero = s.hero;
        int on = 1;
        hero->ExecuteMethod(16, 1, &on);
        EXPECT_TRUE(hero->Played(329));
        EXPECT_EQ(hero->m_fBoostTime, 4000.0f);
        ASSERT_NE(hero->m_pWindNode, nullptr);
        EXPECT_TRUE(hero->m_pWindNode->isVisible());
        const int boosted = (4000 + s.FrameMs() - 1) / s.FrameMs();
        for (int i = 1; i <= boosted; ++i)
        {
            s.Frame();
            EXPECT_EQ(hero->m_fSpeed, std::min(460.0f, 260.0f + 10.0f * static_cast<float>(i))) << i;
        }
        EXPECT_EQ(hero->m_fBoostTime, 0.0f);
        EXPECT_FALSE(hero->m_pWindNode->isVisible());
        for (int i = 1; i <= 25; ++i)
        {
            s.Frame();
            EXPECT_EQ(hero->m_fSpeed, std::max(260.0f, 460.0f - 10.0f * static_cast<float>(i))) << i;
        }
        // Zero stops the boost at once.
        hero->ExecuteMethod(16, 1, &on);
        int off = 0;
        hero->ExecuteMethod(16, 1, &off);
        EXPECT_EQ(hero->m_fBoostTime, 0.0f);
    }
}

TEST(CActor_HeroFlyTest, TiltSteersHeightAndSideWithinTheirLimits)
{
    struct SCase
    {
        double Forward, Side;
    };
    // Within the 15-degree band, at its edges, beyond it either way, and a broken reading.
    const SCase cases[] = {{0, 0}, {6, -9}, {-12, 4}, {15, 15}, {40, -40}, {-40, 40}, {NAN, NAN}};
    for (int mode : {1, 0})
    {
        CFlyStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        CTestHero* hero = s.hero;
        CDevice* device = &s.m_Device;
        ASSERT_NE(device, nullptr);
        const float f = FlyTimeFactor(s);
        for (const SCase& c : cases)
        {
            SCOPED_TRACE(testing::Message() << mode << ": " << c.Forward << ", " << c.Side);
            s.Tilt(c.Forward, c.Side);
            float t = device->GetAngelXFrom120();
            float side = device->GetAngleY() - 90.0f;
            if (!std::isfinite(t))
                t = 0.0f;
            if (!std::isfinite(side))
                side = 0.0f;
            const float climb = t > 15.0f ? 200.0f : (t < -15.0f ? -200.0f : 200.0f * t / 15.0f);
            const float drift = side > 15.0f ? 100.0f : (side < -15.0f ? -100.0f : 0.5f * side * 200.0f / 15.0f);
            hero->m_fFlyHeight = 1000.0f;
            hero->m_fFlyPitch = hero->m_fFlyRoll = 0.0f;
            s.Frame();
            EXPECT_FLOAT_EQ(hero->m_fFlyClimb, climb);
            EXPECT_NEAR(hero->m_fFlyHeight, 1000.0f + climb * f, 0.01f);
            EXPECT_FLOAT_EQ(hero->m_fFlySide, drift);
            // Pitch and roll move by at most 0.16 f a frame towards the tilt.
            const float pitch = t > 15.0f ? 0.2617994f : (t < -15.0f ? -0.2617994f : t * 3.14159265f / 180.0f);
            EXPECT_NEAR(hero->m_fFlyPitch, std::max(-0.16f * f, std::min(0.16f * f, pitch)), 1e-5f);
            // The sideways drift is a fixed amount a frame, the forward speed is scaled by the frame time.
            const vector3df forward = CVectorHelper::Vec3FromDegreeAndLen(hero->m_fSpeed * f, hero->m_nFacing);
            const vector3df across =
                CVectorHelper::Vec3FromDegreeAndLen(drift, (hero->m_nFacing + 0x4000) & 0xFFFF);
            EXPECT_NEAR(hero->m_vVelocity.X, forward.X + across.X, 0.01f);
            EXPECT_NEAR(hero->m_vVelocity.Z, forward.Z + across.Z, 0.01f);
            EXPECT_FLOAT_EQ(hero->m_fBodyY, hero->m_vPos.Y + hero->m_fFlyHeight + 500.0f);
        }
        // Whatever the tilt, the height stays within 0 to 2250.
        s.Tilt(60, 0);
        for (int i = 0; i < 40; ++i)
            s.Frame();
        EXPECT_EQ(hero->m_fFlyHeight, 2250.0f);
        s.Tilt(-60, 0);
        for (int i = 0; i < 60; ++i)
            s.Frame();
        EXPECT_EQ(hero->m_fFlyHeight, 0.0f);
    }
}

TEST(CActor_HeroFlyTest, TheFlightHeadsForThePoint4000AheadAlongTheRoute)
{
    CFlyStage s;
    ASSERT_TRUE(s.m_bLoaded);
    CTestHero* hero = s.hero;
    CGameCamera* camera = s.Camera();
    ASSERT_NE(camera, nullptr);
    struct SCase
    {
        const char* Name;
        std::vector<vector3df> Route;
        vector3df P;
        vector3df Aim; //!< the aim point that the walk along the route gives
    };
    const SCase cases[] = {
        // B 4000 or more away: along A's segment.
        {"far", {{0, 0, 0}, {0, 0, 9000}, {5000, 0, 9000}}, {0, 0, 1000}, {0, 0, 5000}},
        // B nearer and the walk carries the rest: 3000 short of B, 1000 along B's segment.
        {"walk", {{0, 0, 0}, {0, 0, 3000}, {2000, 0, 3000}, {2000, 0, 9000}}, {0, 0, 0}, {1000, 0, 3000}},
        // Past a whole segment: B (3000), B's segment (2000), then 0 < 6000 on the next.
        {"two", {{0, 0, 0}, {0, 0, 1000}, {2000, 0, 1000}, {2000, 0, 9000}, {9000, 0, 9000}},
         {0, 0, 0}, {2000, 0, 2000}},
        // The walk ends on a node with nothing two links ahead: the rest is cut at that node's end.
        {"short", {{0, 0, 0}, {0, 0, 1000}, {2000, 0, 1000}, {2000, 0, 1100}}, {0, 0, 0}, {2000, 0, 1000}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        s.SetRoute(c.Route);
        camera->m_vRouteProj = c.P;
        hero->m_fFlySide = 0.0f;
        hero->MoveHero_Fly();
        vector3df aim = c.Aim - c.P;
        aim.normalize();
        EXPECT_NEAR(hero->m_vFlyAim.X, aim.X, 1e-4f);
        EXPECT_NEAR(hero->m_vFlyAim.Z, aim.Z, 1e-4f);
        const int facing = CVectorHelper::DegreeFromCoordinate(aim.X, aim.Z);
        EXPECT_EQ(hero->m_nFacing, facing);
        EXPECT_EQ(hero->m_nAngleY, facing);
        EXPECT_EQ(hero->m_nCameraYaw, facing);
    }
    // B near and the route's last: the aim point is P itself, which gives no heading; the broom flies on as it was
    // heading (it does not turn to face the zero vector's way) and aims along that.
    s.SetRoute({{0, 0, 0}, {0, 0, 1000}});
    camera->m_vRouteProj = vector3df(0, 0, 500);
    const int before = hero->m_nFacing;
    ASSERT_NE(before, CVectorHelper::DegreeFromCoordinate(0.0f, 0.0f));
    hero->MoveHero_Fly();
    EXPECT_EQ(hero->m_nFacing, before);
    const vector3df along = CVectorHelper::Vec3FromDegreeAndLen(1.0f, before);
    EXPECT_NEAR(hero->m_vFlyAim.X, along.X, 1e-4f);
    EXPECT_NEAR(hero->m_vFlyAim.Z, along.Z, 1e-4f);
    // No next node: the camera's yaw.
    s.SetRoute({{0, 0, 0}});
    camera->m_nViewYaw = 0x2000;
    hero->MoveHero_Fly();
    EXPECT_EQ(hero->m_nFacing, 0x2000);
}

TEST(CActor_HeroFlyTest, ATargetKept600msMakesTheThrownAppleHomeIn)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        CFlyStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        CTestHero* hero = s.hero;
        // Fly along the route until the enemy ahead is the target.
        for (int i = 0; i < 60 && !hero->m_pFaceTarget; ++i)
            s.Frame();
        ASSERT_EQ(hero->m_pFaceTarget, s.Enemy(0));
        EXPECT_NE(hero->m_nTargetScreenX, 0);
        // The far enemy is never a candidate: more than 300 pixels away on the screen.
        const int start = hero->m_nTargetLockTime;
        s.Frame();
        EXPECT_EQ(hero->m_nTargetLockTime, start + s.FrameMs());
        // A throw right away flies straight; the lock count goes on.
        s.Press(hero_test::KEY_ATTACK);
        EXPECT_EQ(hero->m_nState, HERO_STATE_THROWAPPLE);
        EXPECT_EQ(hero->m_nCurAnim, 181);
        EXPECT_TRUE(hero->Played(284));
        CActor_WeaponFlyApple* first = hero->m_pFlyApple[0];
        EXPECT_EQ(first->m_nState, CActor_WeaponFlyApple::STATE_HAND);
        // Released once the throw's clip is past 300 ms: straight along the flight, the next apple up.
        int frames = 1;
        while (!hero->m_bAppleThrown && frames < 40)
        {
            s.Frame();
            ++frames;
        }
        // The press frame enters the throw; the clip's time must pass 300 ms.
        EXPECT_EQ(frames, 300 / s.FrameMs() + 2);
        EXPECT_LT(hero->m_nTargetLockTime, 600);
        // Out of the hand (flying, or already struck something in the frame it flew).
        EXPECT_NE(first->m_nState, CActor_WeaponFlyApple::STATE_HAND);
        EXPECT_EQ(first->m_nFlyType, CActor_WeaponFlyApple::TYPE_STRAIGHT);
        EXPECT_EQ(first->m_pTarget, nullptr);
        EXPECT_EQ(hero->m_nAppleIndex, 1);
        for (int i = 0; i < 40 && hero->m_nState == HERO_STATE_THROWAPPLE; ++i)
            s.Frame();
        EXPECT_EQ(hero->m_nState, HERO_STATE_FLY);
        // The throw's end forgets the target: the aim of the same frame takes it again with a fresh count.
        EXPECT_EQ(hero->m_pFaceTarget, s.Enemy(0));
        EXPECT_EQ(hero->m_nTargetLockTime, s.FrameMs());
        // The target found again, kept 600 ms: the next apple homes in.
        for (int i = 0; i < 40 && hero->m_nTargetLockTime < 600; ++i)
            s.Frame();
        ASSERT_GE(hero->m_nTargetLockTime, 600);
        s.Press(hero_test::KEY_ATTACK);
        for (int i = 0; i < 40 && hero->m_nState == HERO_STATE_THROWAPPLE; ++i)
            s.Frame();
        CActor_WeaponFlyApple* second = hero->m_pFlyApple[1];
        EXPECT_EQ(second->m_nFlyType, CActor_WeaponFlyApple::TYPE_HOMING);
        EXPECT_EQ(hero->m_nAppleIndex, 2);
        // A homing apple keeps its target until it strikes it (or the target goes).
        EXPECT_TRUE(second->m_pTarget == s.Enemy(0) || second->m_nState == CActor_WeaponFlyApple::STATE_GONE);
    }
}

TEST(CActor_HeroFlyTest, ApplesAreThrownInTurnAndTheNinthIsTheFirstAgain)
{
    CFlyStage s;
    ASSERT_TRUE(s.m_bLoaded);
    CTestHero* hero = s.hero;
    std::vector<int> used;
    for (int throwNo = 0; throwNo < 9; ++throwNo)
    {
        const int index = hero->m_nAppleIndex;
        used.push_back(index);
        s.Press(hero_test::KEY_ATTACK);
        ASSERT_EQ(hero->m_nState, HERO_STATE_THROWAPPLE);
        for (int i = 0; i < 40 && hero->m_nState == HERO_STATE_THROWAPPLE; ++i)
            s.Frame();
    }
    EXPECT_EQ(used, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 0}));
    EXPECT_EQ(hero->m_nAppleIndex, 1);
}

TEST(CActor_HeroFlyTest, HurtFliesOnAndARespawnHoldsTheScreenBlackFor2sOfRealTime)
{
    CFlyStage s;
    ASSERT_TRUE(s.m_bLoaded);
    CTestHero* hero = s.hero;
    hero->SetState(HERO_STATE_HURT, 0, 0);
    EXPECT_EQ(hero->m_nCurAnim, 112);
    for (int i = 0; i < 40 && hero->m_nState == HERO_STATE_HURT; ++i)
        s.Frame();
    EXPECT_EQ(hero->m_nState, HERO_STATE_FLY);

    hero->SetState(HERO_STATE_DIE, 0, 0);
    EXPECT_EQ(hero->m_nCurAnim, 113);
    int on = 1;
    hero->ExecuteMethod(16, 1, &on);
    hero->m_States.clear();
    hero->Die(0, 1);
    EXPECT_TRUE(FlyAsked(hero, HERO_STATE_FLY, 0, 1));
    EXPECT_EQ(hero->m_fBoostTime, 0.0f);
    EXPECT_EQ(s.m_Game.GetBlackScreenFlag(), 1);
    EXPECT_EQ(hero->m_bRespawnBlack, 1);
    // Game frames do not lift it; real time does, just after 2000 ms.
    const unsigned int at = hero->m_nRespawnTime;
    for (int i = 0; i < 10; ++i)
    {
        hero->m_nClock = at; // a frozen real clock
        s.Frame();
    }
    hero->m_nClock = at;
    EXPECT_EQ(s.m_Game.GetBlackScreenFlag(), 1);
    hero->m_nClock = at + 2000 - s.FrameMs();
    s.Frame(); // the stage's clock adds a frame: exactly 2000, not yet
    EXPECT_EQ(s.m_Game.GetBlackScreenFlag(), 1);
    s.Frame();
    EXPECT_EQ(s.m_Game.GetBlackScreenFlag(), 0);
    EXPECT_EQ(hero->m_bRespawnBlack, 0);
}

TEST(CActor_HeroFlyTest, ATargetCountsUpTo10000UnitsFromTheHero)
{
    CFlyStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    CTestHero* hero = s.hero;
    s.Frame();
    CGameCamera* camera = s.Camera();
    ASSERT_TRUE(camera && camera->m_pCameraNode);
    // One enemy alone, placed on the line from the camera through the hero's feet: on the screen it covers them
    // at any distance, so only the distance in space decides.
    hero_test::CTargetActor* enemy = s.Enemy(0);
    ASSERT_NE(enemy, nullptr);
    for (int i = 1; i < 3; ++i)
        s.Enemy(i)->m_bAttackable = false;
    vector3df away = hero->m_vFootPos - camera->m_pCameraNode->getAbsolutePosition();
    away.normalize();
    struct SCase
    {
        float Distance;
        bool Target;
    };
    // Near the border the root decides (the box's centre is 150 above the enemy's place).
    const SCase cases[] = {{5000.0f, true},     {9990.0f, true},     {9999.7f, true},
                           {10000.3f, false},   {10000.9f, false},   {10001.5f, false},
                           {20000.0f, false}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.Distance);
        enemy->m_vPos = hero->m_vFootPos + away * c.Distance - vector3df(0.0f, 150.0f, 0.0f);
        const float distance = enemy->GetBeAttackBox()->getCenter().getDistanceFrom(hero->m_vFootPos);
        ASSERT_NEAR(distance, c.Distance, 0.01f);
        hero->CheckTargetInFly();
        EXPECT_EQ(hero->m_pFaceTarget, c.Target ? enemy : nullptr);
    }
}

TEST(CActor_HeroFlyTest, TheBodyStaysAtItsFlyingHeightInEveryStateOfTheFlight)
{
    // The broom carries him whatever he does on it: the states the stage lets him into while he flies on, one after
    // the other as play enters them (the throw by the attack key, the others as the game enters them).
    struct SCase
    {
        const char* Name;
        std::vector<HERO_STATE> Entered;
    };
    const SCase cases[] = {
        {"Throw", {HERO_STATE_THROWAPPLE}},
        {"Catch", {HERO_STATE_CATCH}},
        {"Hurt", {HERO_STATE_HURT}},
        {"HurtInAThrow", {HERO_STATE_THROWAPPLE, HERO_STATE_HURT}},
        {"CatchInAThrow", {HERO_STATE_THROWAPPLE, HERO_STATE_CATCH}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        CFlyStage s;
        ASSERT_TRUE(s.m_bLoaded);
        CTestHero* hero = s.hero;
        // Up to some height first, so that the body's height is far from the ground's.
        s.Tilt(30.0, 0.0);
        for (int i = 0; i < 16; ++i)
            s.Frame();
        s.Tilt(0.0, 0.0);
        ASSERT_GT(hero->m_fFlyHeight, 1000.0f);
        for (HERO_STATE state : c.Entered)
        {
            const float flying = hero->m_fBodyY;
            if (state == HERO_STATE_THROWAPPLE)
            {
                s.Press(hero_test::KEY_ATTACK);
                ASSERT_EQ(hero->m_nState, HERO_STATE_THROWAPPLE);
            }
            else
            {
                hero->SetState(state, 0, 0);
                ASSERT_EQ(hero->m_nState, state);
                // Entered from the broom, the body keeps its height.
                EXPECT_EQ(hero->m_fBodyY, flying);
            }
            s.Frame();
        }
        const HERO_STATE last = c.Entered.back();
        EXPECT_TRUE(hero->IsCurrentJumpLikeState());
        int frames = 0, low = 0;
        for (; frames < 40 && hero->m_nState == last; ++frames)
        {
            EXPECT_FLOAT_EQ(hero->m_fBodyY, hero->m_vPos.Y + hero->m_fFlyHeight + 500.0f);
            if (hero->GetBodyPosition().Y != hero->m_fBodyY)
                ++low;
            s.Frame();
        }
        EXPECT_GT(frames, 3);
        EXPECT_EQ(low, 0) << "frames of " << frames << " with the body off its flying height";
        EXPECT_EQ(hero->m_nState, HERO_STATE_FLY);
        EXPECT_FLOAT_EQ(hero->GetBodyPosition().Y, hero->m_fBodyY);
    }
}
