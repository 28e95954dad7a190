// The real hero on the small wheel of the content-built wheel stage, in both frame modes: he lands on an arm, becomes
// its passenger and is carried round the hub, his offset turned by each update's step and his facing by the same
// angle; a second ride repeats every position.
#include "tests/game/enemies/EnemyPlayStage.h"

#include "game/hero/CActor_Hero.h"
#include "game/props/CActor_Platform2.h"
#include "tools/content/CDemoWheels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

using content::CDemoWheels;
using irr::core::vector3df;

struct SWheelRide
{
    std::vector<vector3df> Hero;
    std::vector<int> Facing;
    int CarriedSteps = 0;
};

//! Drops the hero onto arm 0 of the small wheel and lets the wheel carry him for ms of play.
SWheelRide RideWheel(int mode, int ms)
{
    SWheelRide ride;
    enemy_play::CEnemyPlayStage s(CDemoWheels::STAGE, mode);
    EXPECT_TRUE(s.m_bLoaded);
    auto* wheel = dynamic_cast<CActor_Platform2*>(s.Actor(CDemoWheels::SMALL_WHEEL_ID));
    EXPECT_NE(wheel, nullptr);
    if (!s.m_bLoaded || !wheel)
        return ride;
    // Arm 0 at heading 45 + 180: 1100 (cos 225, -sin 225) from the hub; its top 300 over the hub's height.
    const vector3df hub = wheel->m_vPos;
    const vector3df arm = hub + vector3df(-777.817f, 0.0f, 777.817f);
    s.PlaceHero(arm + vector3df(0, 500, 0), hub);
    // The step at 30 degrees a second: int(0.00052359877 x 30 / 2 pi x 65536) = 163, at 60 ms int(327.68) = 327.
    const int step = mode == 1 ? 163 : 327;
    for (int f = 0; f < ms / s.FrameMs(); ++f)
    {
        const vector3df hero = s.hero->m_vPos;
        const int facing = s.hero->m_nFacing;
        const bool riding = wheel->m_pPassenger == s.hero && s.hero->m_nState == HERO_STATE_WAIT;
        s.Frame();
        ride.Hero.push_back(s.hero->m_vPos);
        ride.Facing.push_back(s.hero->m_nFacing);
        if (!riding)
            continue;
        ++ride.CarriedSteps;
        EXPECT_EQ(wheel->m_nStepAngle, step);
        // His offset from the hub turned by the step (+x towards -z), worked out here in double precision.
        const double a = step * 2.0 * 3.14159265358979323846 / 65536.0;
        const double ox = hero.X - hub.X, oz = hero.Z - hub.Z;
        const double nx = ox * std::cos(a) + oz * std::sin(a), nz = -ox * std::sin(a) + oz * std::cos(a);
        EXPECT_NEAR(s.hero->m_vPos.X - hero.X, nx - ox, 0.02) << "frame " << f;
        EXPECT_NEAR(s.hero->m_vPos.Z - hero.Z, nz - oz, 0.02) << "frame " << f;
        EXPECT_EQ(s.hero->m_nFacing, (facing - step) & 0xFFFF) << "frame " << f;
        EXPECT_EQ(s.hero->m_pStandActor, wheel);
        // On the arm's deck, 300 over the hub.
        EXPECT_NEAR(s.hero->m_vPos.Y, hub.Y + 300.0f, 1.0f);
    }
    return ride;
}

TEST(CWheelStagePlayTest, TheHeroOnAnArmIsCarriedRoundTheHubAndTurnedByEachStepAndASecondRideRepeatsIt)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        const SWheelRide first = RideWheel(mode, 4200);
        // He lands within a few updates (he falls 200) and rides the rest of the way.
        EXPECT_GT(first.CarriedSteps, 3000 / (mode == 1 ? 30 : 60));
        const SWheelRide second = RideWheel(mode, 4200);
        ASSERT_EQ(first.Hero.size(), second.Hero.size());
        for (size_t i = 0; i < first.Hero.size(); ++i)
        {
            ASSERT_EQ(first.Hero[i], second.Hero[i]) << "frame " << i;
            ASSERT_EQ(first.Facing[i], second.Facing[i]) << "frame " << i;
        }
    }
}

} // namespace
