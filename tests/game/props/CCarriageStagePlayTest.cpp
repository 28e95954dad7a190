// The carriages stage played with the real hero at 30 ms (mode 1) and 60 ms (mode 0) frames: the band's script starts
// the bonus barrel, which rolls into the hero standing on its way; the emitter's barrels roll down the slope at its
// height; the crash carriage throws its three small carriages at its target when he comes near; dropped onto the
// bouncing carriage he is sprung once, high, and comes down again; a checkpoint taken before stands the carriage
// again.
#include "tests/game/enemies/EnemyPlayStage.h"
#include "tests/game/props/AwardLog.h"

#include "game/props/CActor_Carriage.h"
#include "game/props/CActor_CarriageWheel.h"
#include "game/props/CActor_CrashCarriage.h"
#include "game/props/CActor_RollBarrel.h"
#include "game/props/CActor_RollBarrelEmitter.h"
#include "game/props/tables/CarriageTables.h"
#include "tools/content/CDemoCarriages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

using content::CDemoCarriages;
using irr::core::vector3df;

struct SCarriagePlay : enemy_play::CEnemyPlayStage
{
    explicit SCarriagePlay(int mode) : CEnemyPlayStage(CDemoCarriages::STAGE, mode) {}
    template <class T> T* Get(int id) const { return dynamic_cast<T*>(Actor(id)); }
    //! The actors of a spawn id in the actor table, in table order.
    template <class T> std::vector<T*> OfSpawn(int id) const
    {
        std::vector<T*> out;
        CActorsManager* actors = m_AI.GetActorsManager();
        for (int i = 0; i < actors->m_nActorCount; ++i)
            if (CActorBase* a = actors->FindActor(i))
                if (a->m_nType == id)
                    if (T* t = dynamic_cast<T*>(a))
                        out.push_back(t);
        return out;
    }
};

TEST(CCarriageStagePlayTest, TheBandStartsTheBonusBarrelWhichRollsIntoTheHeroOnItsWayAndBreaks)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        SCarriagePlay s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        auto* barrel = s.Get<CActor_RollBarrel>(CDemoCarriages::BONUS_BARREL_ID);
        ASSERT_NE(barrel, nullptr);
        s.Frame();
        EXPECT_EQ(barrel->m_nState, CActor_RollBarrel::STATE_WAIT);
        // South of the band across z -1300 to -1100, then into it: his feet cross into it in the frame after he
        // is put there, and the next frame's events run its script, which starts the barrel.
        s.HoldHero(vector3df(-1000, 0, -1400), vector3df(0, 0, 100));
        for (int f = 0; f < 3; ++f)
            s.Frame();
        EXPECT_EQ(barrel->m_nState, CActor_RollBarrel::STATE_WAIT);
        s.PlaceHero(vector3df(-1000, 0, -1200), vector3df(-1000, 0, -1000));
        int frames = 0;
        while (barrel->m_nState == CActor_RollBarrel::STATE_WAIT && frames < 5)
        {
            s.Frame();
            ++frames;
        }
        ASSERT_EQ(barrel->m_nState, CActor_RollBarrel::STATE_ROLL);
        // He waits on its way, 1600 east of its start.
        s.HoldHero(vector3df(0, 0, -600), vector3df(0, 0, 100));
        prop_test::SAwardLog awards;
        float lastX = barrel->m_vPos.X;
        frames = 0;
        while (barrel->m_nState == CActor_RollBarrel::STATE_ROLL && frames < 8000 / s.FrameMs())
        {
            s.Frame();
            ++frames;
            if (barrel->m_nState == CActor_RollBarrel::STATE_ROLL)
            {
                EXPECT_GE(barrel->m_vPos.X, lastX);
                lastX = barrel->m_vPos.X;
            }
        }
        EXPECT_EQ(barrel->m_nState, CActor_RollBarrel::STATE_BROKEN);
        EXPECT_EQ(s.hero->m_nHP, 90);
        EXPECT_TRUE(awards.Calls.empty()) << "broken by its own blow";
        // It broke where his box met its inset one (150 short of its middle): west of him.
        EXPECT_LT(lastX, 0.0f);
        EXPECT_GT(lastX, -600.0f);
        EXPECT_FALSE(barrel->IsActivate());
    }
}

TEST(CCarriageStagePlayTest, TheEmittersBarrelsRollDownTheSlopeAtItsHeightAndOnAcrossTheGround)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        SCarriagePlay s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        auto* emitter = s.Get<CActor_RollBarrelEmitter>(CDemoCarriages::EMITTER_ID);
        ASSERT_NE(emitter, nullptr);
        // Beside the way's foot, out of it.
        s.HoldHero(vector3df(200, 0, -200), vector3df(0, 0, 100));
        s.Frame();
        s.Frame();
        EXPECT_TRUE(emitter->m_bOn) << "the entry switched it on";
        std::vector<CActor_RollBarrel*> made = s.OfSpawn<CActor_RollBarrel>(carriage_tables::ROLL_BARREL_SPAWN_ID);
        ASSERT_EQ(made.size(), 1u) << "its first barrel at once";
        CActor_RollBarrel* first = made[0];
        int onSlope = 0, onGround = 0;
        for (int f = 0; f < 3000 / s.FrameMs() && first->m_nState == CActor_RollBarrel::STATE_ROLL; ++f)
        {
            s.Frame();
            if (first->m_nState != CActor_RollBarrel::STATE_ROLL)
                break;
            const vector3df at = first->m_vPos;
            EXPECT_NEAR(at.Z, 500.0f, 0.5f);
            if (at.X > 1100.0f && at.X < 1700.0f)
            {
                // Over the slope's straight run: 120 over its height there, (x - 400) x 600 / 1600.
                EXPECT_NEAR(at.Y, (at.X - 400.0f) * 0.375f + 120.0f, 25.0f) << at.X;
                ++onSlope;
            }
            if (at.X < -400.0f)
            {
                EXPECT_NEAR(at.Y, 120.0f, 25.0f) << at.X;
                ++onGround;
            }
        }
        EXPECT_GT(onSlope, 0);
        EXPECT_GT(onGround, 0);
        // A second barrel 2 s (1999 ms) after the first.
        made = s.OfSpawn<CActor_RollBarrel>(carriage_tables::ROLL_BARREL_SPAWN_ID);
        EXPECT_GE(made.size(), 2u);
    }
}

TEST(CCarriageStagePlayTest, TheCrashCarriageThrowsItsThreeSmallCarriagesAtItsTargetWhenTheHeroComesNear)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        SCarriagePlay s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        auto* crash = s.Get<CActor_CrashCarriage>(CDemoCarriages::CRASH_CARRIAGE_ID);
        ASSERT_NE(crash, nullptr);
        s.Frame();
        EXPECT_EQ(crash->m_nState, CActor_CrashCarriage::STATE_WAIT) << "he starts 1985 from it";
        // 1100 across from it.
        s.HoldHero(vector3df(1500, 0, -1400), vector3df(0, 0, 100));
        std::vector<vector3df> bursts;
        std::vector<CActor_CarriageWheel*> seen;
        for (int f = 0; f < 4000 / s.FrameMs(); ++f)
        {
            s.Frame();
            for (CActor_CarriageWheel* w : s.OfSpawn<CActor_CarriageWheel>(carriage_tables::SMALL_CARRIAGE_SPAWN_ID))
                if (w->m_nState == CActor_CarriageWheel::STATE_ARRIVED &&
                    std::find(seen.begin(), seen.end(), w) == seen.end())
                {
                    seen.push_back(w);
                    bursts.push_back(w->m_vPos);
                }
        }
        EXPECT_EQ(crash->m_nSent, 3);
        EXPECT_EQ(crash->m_nState, CActor_CrashCarriage::STATE_CRASHED) << "after its crash clip";
        ASSERT_EQ(bursts.size(), 3u);
        for (const vector3df& b : bursts)
        {
            EXPECT_FLOAT_EQ(b.Y, 200.0f) << "200 over the target's height";
            EXPECT_LT(std::fabs(b.X - 300.0f), 250.0f);
            EXPECT_LT(std::fabs(b.Z + 300.0f), 250.0f);
        }
        EXPECT_EQ(s.hero->m_nHP, 100) << "far from where they land";
    }
}

TEST(CCarriageStagePlayTest, DroppedOntoTheCarriageTheHeroIsSprungOnceHighAndComesDownAgain)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        SCarriagePlay s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        auto* carriage = s.Get<CActor_Carriage>(CDemoCarriages::CARRIAGE_ID);
        ASSERT_NE(carriage, nullptr);
        s.Frame();
        s.PlaceHero(vector3df(-1200, 700, 1200), vector3df(-1200, 700, 1300));
        s.hero->m_vFootPos = s.hero->m_vPrevFootPos = s.hero->m_vPos;
        s.hero->SetState(HERO_STATE_JUMP, 0, 0);
        s.hero->m_fVSpeed = 0.0f;
        s.hero->m_States.clear();
        float highest = 0.0f;
        bool wasUp = false, landed = false;
        for (int f = 0; f < 6000 / s.FrameMs(); ++f)
        {
            s.Frame();
            highest = std::max(highest, s.hero->m_fBodyY);
            wasUp = wasUp || carriage->m_nState == CActor_Carriage::STATE_COLLAPSE;
            landed = landed || (wasUp && s.hero->m_nState != HERO_STATE_JUMP);
        }
        int launches = 0;
        for (const auto& r : s.hero->m_States)
            launches += r.State == HERO_STATE_JUMP && r.A == 1 ? 1 : 0;
        EXPECT_EQ(launches, 1);
        EXPECT_EQ(carriage->m_nLaunches, 1);
        EXPECT_GT(highest, 1500.0f) << "sprung high";
        EXPECT_FALSE(carriage->IsActivate()) << "collapsed";
        EXPECT_TRUE(landed) << "and down again";
    }
}

TEST(CCarriageStagePlayTest, ACheckpointTakenBeforeTheCollapseStandsTheCarriageAgain)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        SCarriagePlay s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        auto* carriage = s.Get<CActor_Carriage>(CDemoCarriages::CARRIAGE_ID);
        auto* crash = s.Get<CActor_CrashCarriage>(CDemoCarriages::CRASH_CARRIAGE_ID);
        ASSERT_NE(carriage, nullptr);
        ASSERT_NE(crash, nullptr);
        s.Frame();
        CActorsManager* actors = s.m_AI.GetActorsManager();
        actors->SaveStatus();
        s.HoldHero(vector3df(-1850, 0, 1200), vector3df(0, 0, 100));
        for (int f = 0; f < 2000 / s.FrameMs(); ++f)
            s.Frame();
        ASSERT_FALSE(carriage->IsActivate());
        ASSERT_TRUE(actors->LoadStatusFromFile(1));
        actors->LoadStatus();
        EXPECT_TRUE(carriage->IsActivate());
        EXPECT_EQ(carriage->m_nState, CActor_Carriage::STATE_STAND);
        EXPECT_NE(carriage->m_pPhysicsGeom, nullptr);
        // It is there to spring him again.
        s.HoldHero(vector3df(-1850, 0, 1200), vector3df(0, 0, 100));
        s.hero->m_States.clear();
        for (int f = 0; f < 3 && carriage->m_nState == CActor_Carriage::STATE_STAND; ++f)
            s.Frame();
        EXPECT_EQ(carriage->m_nState, CActor_Carriage::STATE_COLLAPSE);
        EXPECT_EQ(carriage->m_nLaunches, 2);
    }
}

} // namespace
