// The content-built troll stage with the real hero walking by the stick, in both frame modes: the thrower reaches out
// as he comes near and throws him when he steps onto its hands; the walker offers the roar, is roused by it, walks to
// its second place and throws him there; a dropped cage's coins fly to him and are counted; every class's three block
// sizes agree and a checkpoint brings the hanging and sleeping ones back.
#include "tests/game/enemies/EnemyPlayStage.h"

#include "game/flow/CGame.h"
#include "game/hero/CActor_Hero.h"
#include "game/input/CGamePad.h"
#include "game/level/CActorsManager.h"
#include "game/props/CActor_Chandelier.h"
#include "game/props/CActor_Corla.h"
#include "game/props/CActor_TrollCage.h"
#include "game/props/CActor_Trolls.h"
#include "tools/content/CDemoTrolls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace
{

using content::CDemoTrolls;
using irr::core::vector3df;

struct STrollPlay : enemy_play::CEnemyPlayStage
{
    explicit STrollPlay(int mode) : CEnemyPlayStage(CDemoTrolls::STAGE, mode) {}
    CActor_Trolls* Troll(int id) const { return dynamic_cast<CActor_Trolls*>(Actor(id)); }
    bool Thrown() const { return hero->m_nState == HERO_STATE_JUMP && hero->m_bPadLaunch; }
};

TEST(CTrollStagePlayTest, TheThrowerReachesOutForTheHeroWalkingUpAndThrowsHimFromItsHands)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        STrollPlay s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        CActor_Trolls* thrower = s.Troll(CDemoTrolls::THROWER_ID);
        ASSERT_NE(thrower, nullptr);
        thrower->m_bNoCameraClip = 1;
        thrower->SetVisiable(true);
        // The stick up runs him along the camera's forward, +x on this stage.
        s.HoldHero(vector3df(-1700, 0, 0), vector3df(1, 0, 0));
        ASSERT_TRUE(s.RunUntil([&] { return thrower->m_eState == CActor_Trolls::TROLLS_REACH_OUT; }, 6000, true))
            << "hero at " << s.hero->m_vPos.X << " " << s.hero->m_vPos.Z << " state " << s.hero->m_nState << " troll "
            << thrower->m_eState << " at " << thrower->m_vPos.X << " " << thrower->m_vPos.Y << " " << thrower->m_vPos.Z;
        EXPECT_LT((s.hero->m_vPos - thrower->m_vPos).getLength(), 1000.0f);
        // He runs on until the troll's body stops him, its hands in his box; running he is not thrown: he is when
        // he lets go of the stick and stands waiting there.
        s.RunUntil([&] { return s.Thrown(); }, 1500, true);
        EXPECT_FALSE(s.Thrown());
        EXPECT_LT((s.hero->m_vPos - thrower->m_vPos).getLength(), 400.0f);
        const bool thrown = s.RunUntil([&] { return s.Thrown(); }, 2000, false);
        ASSERT_TRUE(thrown) << "hero at " << s.hero->m_vPos.X << " " << s.hero->m_vPos.Z << " state "
                            << s.hero->m_nState << " troll " << thrower->m_eState;
        EXPECT_EQ(thrower->m_eState, CActor_Trolls::TROLLS_THROW);
        EXPECT_FLOAT_EQ(s.hero->m_vPos.X, thrower->m_vPos.X);
        EXPECT_FLOAT_EQ(s.hero->m_vPos.Z, thrower->m_vPos.Z);
        float highest = s.hero->m_fBodyY;
        for (int f = 0; f < 20; ++f)
        {
            s.Frame();
            highest = std::max(highest, s.hero->m_fBodyY);
        }
        EXPECT_GT(highest, thrower->m_vPos.Y + 1000.0f) << "thrown high";
    }
}

TEST(CTrollStagePlayTest, TheWalkerOffersTheRoarIsRousedWalksToItsSecondPlaceAndThrowsTheHeroThere)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        STrollPlay s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        CActor_Trolls* walker = s.Troll(CDemoTrolls::WALKER_ID);
        ASSERT_NE(walker, nullptr);
        walker->m_bNoCameraClip = 1;
        walker->SetVisiable(true);
        CGamePad pad(&s.m_Game);
        s.hero->m_pGamePad = &pad;
        // 1487 from A, 500 from B, west of B's line on the ground.
        const vector3df b = walker->m_vPointB;
        s.HoldHero(vector3df(b.X - 500, 0, b.Z), vector3df(1, 0, 0));
        s.Frame();
        EXPECT_EQ(pad.m_bButton3Request, 1) << "the roar is offered at rest";
        // The hero roars (the roar's query, as his roar state will ask it).
        s.m_AI.GetActorsManager()->CheckRoarByHero();
        ASSERT_EQ(walker->m_eState, CActor_Trolls::TROLLS_ROUSED);
        ASSERT_TRUE(s.RunUntil([&] { return walker->m_eState == CActor_Trolls::TROLLS_HANDS_OUT; }, 8000, false))
            << walker->m_eState;
        EXPECT_FLOAT_EQ(walker->m_vPos.X, b.X);
        EXPECT_FLOAT_EQ(walker->m_vPos.Z, b.Z);
        // He runs up to it, stops against it and stands: thrown.
        s.RunUntil([&] { return s.Thrown(); }, 1500, true);
        const bool thrown = s.RunUntil([&] { return s.Thrown(); }, 2000, false);
        ASSERT_TRUE(thrown) << s.hero->m_vPos.X << " " << s.hero->m_vPos.Z << " " << walker->m_eState;
        EXPECT_EQ(walker->m_eState, CActor_Trolls::TROLLS_THROW);
        EXPECT_FLOAT_EQ(s.hero->m_fVSpeed, mode == 1 ? 230.0f : 380.0f);
        // Waiting at B it offers nothing.
        pad.m_bButton3Request = 0;
        s.Frame();
        EXPECT_EQ(pad.m_bButton3Request, 0);
        s.hero->m_pGamePad = nullptr;
    }
}

TEST(CTrollStagePlayTest, ADroppedCagesThreeCoinsFlyToTheHeroAndAreCounted)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        STrollPlay s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        s.m_Game.CreateStageRecords();
        auto* cage = dynamic_cast<CActor_TrollCage*>(s.Actor(CDemoTrolls::CAGE_ID));
        ASSERT_NE(cage, nullptr);
        cage->m_bNoCameraClip = 1;
        cage->SetVisiable(true);
        s.HoldHero(vector3df(-600, 0, 400), vector3df(1, 0, 0));
        const int before = s.m_Game.GetSettingInt(SETTING_COINS);
        cage->METHOD_ACTIVATE(1);
        ASSERT_TRUE(s.RunUntil([&] { return cage->m_eState == CActor_TrollCage::STATE_BROKEN; }, 5000, false));
        const bool counted = s.RunUntil([&] { return s.m_Game.GetSettingInt(SETTING_COINS) == before + 3; }, 5000,
                                         false);
        EXPECT_TRUE(counted) << s.m_Game.GetSettingInt(SETTING_COINS) - before;
    }
}

TEST(CTrollStagePlayTest, EveryClassesBlockSizesAgreeAndACheckpointBringsBackTheHangingAndTheSleeping)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        STrollPlay s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        for (int id = CDemoTrolls::WALKER_ID; id <= CDemoTrolls::SCRIPT_CAGE_ID; ++id)
        {
            CActorBase* a = s.Actor(id);
            ASSERT_NE(a, nullptr) << id;
            int none = -1, saved = -1, loaded = -1;
            unsigned char block[64] = {};
            a->Save(nullptr, &none);
            a->Save(block, &saved);
            a->Load(block, &loaded);
            EXPECT_EQ(none, saved) << id;
            EXPECT_EQ(saved, loaded) << id;
        }
        CActorsManager* actors = s.m_AI.GetActorsManager();
        auto* lamp = dynamic_cast<CActor_Chandelier*>(s.Actor(CDemoTrolls::CHANDELIER_ID));
        auto* cage = dynamic_cast<CActor_TrollCage*>(s.Actor(CDemoTrolls::CAGE_ID));
        CActor_Trolls* sleeper = s.Troll(CDemoTrolls::SCRIPTED_ID);
        const vector3df lampAt = lamp->m_vPos, cageAt = cage->m_vPos, sleeperAt = sleeper->m_vPos;
        actors->SaveStatus();
        for (CActorBase* a : {static_cast<CActorBase*>(lamp), static_cast<CActorBase*>(cage)})
        {
            a->m_bNoCameraClip = 1;
            a->SetVisiable(true);
            a->METHOD_ACTIVATE(1);
        }
        sleeper->METHOD_ACTIVATE(1);
        sleeper->EnterState(CActor_Trolls::TROLLS_WAIT);
        sleeper->m_vPos.X += 200;
        for (int f = 0; f < 1500 / s.FrameMs(); ++f)
            s.Frame();
        ASSERT_NE(lamp->m_eState, CActor_Chandelier::STATE_HANGING);
        ASSERT_NE(cage->m_eState, CActor_TrollCage::STATE_HANGING);
        ASSERT_TRUE(actors->LoadStatusFromFile(1));
        actors->LoadStatus();
        EXPECT_EQ(lamp->m_eState, CActor_Chandelier::STATE_HANGING);
        EXPECT_EQ(lamp->m_vPos, lampAt);
        EXPECT_NE(lamp->m_pPhysicsGeom, nullptr);
        EXPECT_EQ(cage->m_eState, CActor_TrollCage::STATE_HANGING);
        EXPECT_EQ(cage->m_vPos, cageAt);
        EXPECT_EQ(sleeper->m_eState, CActor_Trolls::TROLLS_ROUSED);
        EXPECT_FALSE(sleeper->IsActivate());
        EXPECT_EQ(sleeper->m_vPos, sleeperAt);
        // Hanging again, each falls again when dropped.
        lamp->m_bNoCameraClip = 1;
        lamp->SetVisiable(true);
        lamp->METHOD_ACTIVATE(1);
        s.Frame();
        s.Frame();
        EXPECT_LT(lamp->m_vPos.Y, lampAt.Y);
    }
}

} // namespace
