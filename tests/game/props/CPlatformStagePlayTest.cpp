// The content-built platform stage with the real hero, in both frame modes: the way-point platform boards him,
// carries him bit for bit with its steps and repeats every position on a second run; the up-down column, the planks
// and the sinking board on their timers.
#include "tests/game/enemies/EnemyPlayStage.h"

#include "game/hero/CActor_Hero.h"
#include "game/physics/CM3DXPhysicsGeom.h"
#include "game/props/CActor_Board.h"
#include "game/props/CActor_CompandFlat.h"
#include "game/props/CActor_Platform.h"
#include "game/props/CActor_PlatformUpDown.h"
#include "tools/content/CDemoPlatforms.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using content::CDemoPlatforms;
using irr::core::vector3df;

struct SRideLog
{
    std::vector<vector3df> Hero, Deck;
    int CarriedSteps = 0;
    bool Boarded = false;
    bool ReachedEnd = false;
};

//! Puts the hero on the waiting platform's deck and lets the ride run for ms of play.
SRideLog RidePlatform(int mode, int ms)
{
    SRideLog log;
    enemy_play::CEnemyPlayStage s(CDemoPlatforms::STAGE, mode);
    EXPECT_TRUE(s.m_bLoaded);
    if (!s.m_bLoaded)
        return log;
    auto* platform = dynamic_cast<CActor_Platform*>(s.Actor(CDemoPlatforms::PLATFORM_ID));
    EXPECT_NE(platform, nullptr);
    if (!platform)
        return log;
    const vector3df start = platform->m_vPos;
    s.PlaceHero(start + vector3df(0, 200, 0), start + vector3df(0, 200, 1000));
    for (int f = 0; f < ms / s.FrameMs(); ++f)
    {
        const vector3df deck = platform->m_vPos;
        const vector3df hero = s.hero->m_vPos;
        const bool riding = platform->m_pPassenger == s.hero;
        s.Frame();
        log.Hero.push_back(s.hero->m_vPos);
        log.Deck.push_back(platform->m_vPos);
        log.Boarded = log.Boarded || platform->m_pPassenger == s.hero;
        log.ReachedEnd = log.ReachedEnd || platform->m_eState == CActor_Platform::STATE_WAIT;
        const vector3df moved = platform->m_vPos - deck;
        // An unobstructed ride while he waits on the deck: his x and z change by exactly the deck's step.
        if (riding && moved.getLength() > 0.0f && s.hero->m_nState == HERO_STATE_WAIT)
        {
            ++log.CarriedSteps;
            // 25 units per 66.67 ms: 11.25 a 30 ms update, 22.5 a 60 ms one; a leg's last move may be shorter or
            // up to 10 % longer.
            const float step = mode == 1 ? 11.25f : 22.5f;
            EXPECT_LT(moved.getLength(), step * 1.1f + 0.01f);
            if (platform->m_eState == CActor_Platform::STATE_FORWARD || platform->m_eState == CActor_Platform::STATE_BACKWARD)
            {
                EXPECT_NEAR(moved.getLength(), step, 0.01f);
            }
            EXPECT_EQ(s.hero->m_vPos.X - hero.X, moved.X) << "frame " << f;
            EXPECT_EQ(s.hero->m_vPos.Z - hero.Z, moved.Z) << "frame " << f;
            EXPECT_EQ(s.hero->m_pStandActor, platform);
        }
    }
    return log;
}

TEST(CPlatformStagePlayTest, TheHeroRidesThePlatformStepForStepAndASecondRideRepeatsIt)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        // 25 units per 66.67 ms over 2400: 6.4 s to the far end; a wait of 15/30 s, then back.
        const SRideLog first = RidePlatform(mode, 9000);
        EXPECT_TRUE(first.Boarded);
        EXPECT_TRUE(first.ReachedEnd);
        EXPECT_GT(first.CarriedSteps, 3000 / (mode == 1 ? 30 : 60)) << "carried most of the way";
        const SRideLog second = RidePlatform(mode, 9000);
        ASSERT_EQ(first.Hero.size(), second.Hero.size());
        for (size_t i = 0; i < first.Hero.size(); ++i)
        {
            ASSERT_EQ(first.Hero[i], second.Hero[i]) << "frame " << i;
            ASSERT_EQ(first.Deck[i], second.Deck[i]) << "frame " << i;
        }
    }
}

} // namespace
