// The ferry on its content-built stage with the real hero, in both frame modes: he jumps on its deck, it sets sail
// four seconds later and carries him round its bend, his offset turned with its heading in every update, and a
// second run repeats every position.
#include "tests/game/enemies/EnemyPlayStage.h"

#include "game/hero/CActor_Hero.h"
#include "game/props/CActor_Boat.h"
#include "tools/content/CDemoBoats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

using content::CDemoBoats;
using irr::core::vector3df;

//! The heading of a ground direction: the angle of (x, -z), 0 to 2 pi.
double GroundHeading(const vector3df& v)
{
    const double a = std::atan2(-static_cast<double>(v.Z), static_cast<double>(v.X));
    return a < 0.0 ? a + 2.0 * 3.14159265358979 : a;
}

struct SFerryLog
{
    std::vector<vector3df> Hero, Boat;
    int CarriedSteps = 0;
    int TurnedSteps = 0;
    int Sailed = -1;
    int Landed = -1;
    bool Arrived = false;
};

SFerryLog RideFerry(int mode)
{
    SFerryLog log;
    enemy_play::CEnemyPlayStage s(CDemoBoats::STAGE, mode);
    EXPECT_TRUE(s.m_bLoaded);
    auto* ferry = s.m_bLoaded ? dynamic_cast<CActor_Boat*>(s.Actor(CDemoBoats::FERRY_ID)) : nullptr;
    EXPECT_NE(ferry, nullptr);
    if (!ferry)
        return log;
    // Put down over the deck, a little off its middle: he comes down on it, which is his landing.
    const vector3df deck = ferry->m_vAnchor + vector3df(150, 260, -200);
    s.PlaceHero(deck, deck + vector3df(0, 0, 1000));
    const int frameMs = s.FrameMs();
    for (int f = 0; f < 15000 / frameMs && !log.Arrived; ++f)
    {
        const vector3df hero = s.hero->m_vPos;
        const vector3df boat = ferry->m_vPos;
        const bool riding = ferry->m_pPassenger == s.hero;
        const int state = ferry->m_eState;
        s.Frame();
        log.Hero.push_back(s.hero->m_vPos);
        log.Boat.push_back(ferry->m_vPos);
        if (log.Landed < 0 && ferry->m_eState == CActor_Boat::STATE_ROCKING)
            log.Landed = f;
        if (log.Sailed < 0 && ferry->m_eState == CActor_Boat::STATE_SAILING)
            log.Sailed = f;
        log.Arrived = ferry->m_eState == CActor_Boat::STATE_ARRIVED;
        // A sailing update with him waiting aboard: he ends where the turned offset puts him on the moved boat.
        if (riding && state == CActor_Boat::STATE_SAILING && s.hero->m_nState == HERO_STATE_WAIT)
        {
            ++log.CarriedSteps;
            const double d = GroundHeading(ferry->m_vDir) - GroundHeading(ferry->m_vPrevDir);
            const double ox = hero.X - boat.X, oz = hero.Z - boat.Z;
            const double x = ferry->m_vPos.X + ox * std::cos(d) + oz * std::sin(d);
            const double z = ferry->m_vPos.Z + oz * std::cos(d) - ox * std::sin(d);
            EXPECT_NEAR(s.hero->m_vPos.X, x, 0.05) << "frame " << f;
            EXPECT_NEAR(s.hero->m_vPos.Z, z, 0.05) << "frame " << f;
            log.TurnedSteps += std::fabs(d) > 1e-4 ? 1 : 0;
            EXPECT_EQ(s.hero->m_pStandActor, ferry);
        }
    }
    return log;
}

TEST(CBoatStagePlayTest, TheFerryCarriesTheHeroRoundItsBendAndASecondRideRepeatsIt)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        const SFerryLog first = RideFerry(mode);
        ASSERT_GE(first.Landed, 0) << "coming down on the deck is a landing";
        ASSERT_GT(first.Sailed, first.Landed);
        // The landing's own update counts the first frame time: the timer passes 4000 in the 134th update of 30 ms
        // (4020), the 67th of 60 ms, counting that one.
        EXPECT_EQ(first.Sailed - first.Landed + 1, mode == 1 ? 134 : 67);
        EXPECT_TRUE(first.Arrived);
        EXPECT_EQ(first.Boat.back(), vector3df(900, 0, 1100));
        // About 6.9 s of sailing: carried in most of its updates, turned in the bend.
        EXPECT_GT(first.CarriedSteps, 5000 / (mode == 1 ? 30 : 60));
        EXPECT_GT(first.TurnedSteps, 10);
        const SFerryLog second = RideFerry(mode);
        ASSERT_EQ(first.Hero.size(), second.Hero.size());
        for (size_t i = 0; i < first.Hero.size(); ++i)
        {
            ASSERT_EQ(first.Hero[i], second.Hero[i]) << "frame " << i;
            ASSERT_EQ(first.Boat[i], second.Boat[i]) << "frame " << i;
        }
    }
}

} // namespace
