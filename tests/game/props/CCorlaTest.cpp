// The ally heroine on the content-built troll stage, in both frame modes, with a stand-in dragon holding two stones
// and the stage's hero as the carried hero: she faces the hero, counts 2.7 s of visible updates, takes the first free
// stone into her left hand and lets it fly to the hero's last ground point 300 ms into her throw; a running cinematic
// defers the throw, no free stone keeps her count at 0, and without the dragon or the hero she stands and throws
// nothing.
#include "tests/game/enemies/EnemyPlayStage.h"

#include "game/bosses/CActor_Weapon.h"
#include "game/bosses/CBoss_Dragon.h"
#include "game/common/CVectorHelper.h"
#include "game/flow/CCinematicManager.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CActorsManager.h"
#include "game/physics/CM3DXPhysicsGeom.h"
#include "game/props/CActor_Corla.h"
#include "tools/content/CDemoTrolls.h"

#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

using content::CDemoTrolls;
using irr::core::vector3df;

//! The troll stage with a stand-in dragon (198) of two stones in the actor list and the hero as the carried hero.
struct SHeroineStage : enemy_play::CEnemyPlayStage
{
    explicit SHeroineStage(int mode, bool withDragon = true, bool carriedHero = true)
        : CEnemyPlayStage(CDemoTrolls::STAGE, mode)
    {
        if (!m_bLoaded)
            return;
        CActorsManager* actors = m_AI.GetActorsManager();
        if (withDragon)
        {
            dragon = new CBoss_Dragon();
            dragon->m_nType = 198;
            dragon->m_bTempActor = 1;
            dragon->SetActive(true);
            actors->m_ppActors[actors->m_nActorCount++] = dragon;
            ++actors->m_nTempCount;
            for (int i = 0; i < 2; ++i)
            {
                stones[i] = std::make_unique<CActor_Weapon>();
                stones[i]->EnterState(CActor_Weapon::ACTOR_WEAPON_GONE);
                dragon->m_pStone[i] = stones[i].get();
            }
        }
        if (carriedHero)
            hero->m_nType = 193;
        HoldHero(vector3df(600, 0, 400), vector3df(0, 0, 1));
        corla = dynamic_cast<CActor_Corla*>(Actor(CDemoTrolls::HEROINE_ID));
        if (!corla)
            return;
        corla->m_bNoCameraClip = 1;
        corla->SetVisiable(true);
        corla->SetUpActor();
    }
    ~SHeroineStage()
    {
        // The stones leave the hand before the models go.
        for (auto& s : stones)
            if (s && s->m_pSceneNode)
                s->m_pSceneNode->remove();
    }
    int Limit() const { return FrameMs() == 30 ? 90 : 45; }

    CBoss_Dragon* dragon = nullptr;
    std::unique_ptr<CActor_Weapon> stones[2];
    CActor_Corla* corla = nullptr;
};

const int HEROINE_MODES[] = {1, 0};

TEST(CCorlaTest, SheThrowsTheFirstFreeStoneToTheHerosGroundPointAfter27Seconds)
{
    for (int mode : HEROINE_MODES)
    {
        SCOPED_TRACE(mode);
        SHeroineStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        ASSERT_NE(s.corla, nullptr);
        ASSERT_NE(s.corla->m_pTimeline, nullptr) << "the content's heroine";
        EXPECT_EQ(s.corla->m_pTimeline->getClipCount(), 12);
        EXPECT_EQ(s.corla->m_pDragon, s.dragon);
        EXPECT_EQ(s.corla->m_pHero, s.hero);
        // The second stone is taken when the first is busy.
        s.stones[0]->EnterState(CActor_Weapon::ACTOR_WEAPON_TOSSED);
        for (int i = 1; i <= s.Limit(); ++i)
        {
            s.Frame();
            ASSERT_EQ(s.corla->m_nThrowCounter, i);
            ASSERT_EQ(s.corla->m_eState, CActor_Corla::CORLA_STAND);
        }
        const vector3df d = s.hero->m_vPos - s.corla->m_vPos;
        EXPECT_EQ(s.corla->m_nAngleY, CVectorHelper::DegreeFromCoordinate(d.X, d.Z)) << "she faces the hero";
        const vector3df ground = s.hero->m_vGroundPoint;
        s.Frame();
        CActor_Weapon* stone = s.stones[1].get();
        EXPECT_EQ(s.corla->m_eState, CActor_Corla::CORLA_THROW);
        EXPECT_EQ(s.corla->m_nThrowCounter, 0);
        EXPECT_EQ(s.corla->m_pHeldStone, stone);
        EXPECT_EQ(stone->GetState(), CActor_Weapon::ACTOR_WEAPON_ALLY_HAND);
        EXPECT_EQ(stone->m_nAim, 1);
        EXPECT_EQ(stone->m_vAimPoint, s.hero->m_vGroundPoint);
        EXPECT_EQ(stone->m_vAimPoint, ground);
        EXPECT_TRUE(stone->IsActivate());
        EXPECT_EQ(s.corla->m_nCurAnim, 11);
        ASSERT_NE(s.corla->m_pLeftHand, nullptr) << "her model's left hand";
        // 300 ms into the throw clip it leaves her hand: after 11 updates of 30 ms (330), 6 of 60 (360).
        const int release = mode == 1 ? 11 : 6;
        for (int i = 1; i < release; ++i)
        {
            s.Frame();
            ASSERT_EQ(stone->GetState(), CActor_Weapon::ACTOR_WEAPON_ALLY_HAND) << i;
        }
        s.Frame();
        EXPECT_EQ(stone->GetState(), CActor_Weapon::ACTOR_WEAPON_TOSSED);
        EXPECT_EQ(stone->m_nAngleY, s.corla->m_nAngleY);
        EXPECT_GT(stone->m_vPos.Y, s.corla->m_vPos.Y + 300.0f) << "from her raised hand";
        EXPECT_LT((stone->m_vPos - s.corla->m_vPos).getLength(), 1200.0f);
        // The 800 ms clip ends and she stands again.
        int frames = 0;
        while (s.corla->m_eState == CActor_Corla::CORLA_THROW && frames < 100)
        {
            s.Frame();
            ++frames;
        }
        EXPECT_EQ(s.corla->m_eState, CActor_Corla::CORLA_STAND);
        EXPECT_EQ(s.corla->m_nCurAnim, 0);
    }
}

TEST(CCorlaTest, ARunningCinematicDefersTheThrowAndNoFreeStoneKeepsTheCountAt0)
{
    for (int mode : HEROINE_MODES)
    {
        SCOPED_TRACE(mode);
        SHeroineStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        CCinematicManager* cinematics = s.m_AI.GetCinematicManager();
        ASSERT_NE(cinematics, nullptr);
        cinematics->m_bRun = 1;
        for (int i = 0; i < s.Limit() + 20; ++i)
            s.corla->UpdateForThrowStone();
        EXPECT_EQ(s.corla->m_nThrowCounter, s.Limit() + 20) << "the count goes on";
        EXPECT_EQ(s.corla->m_eState, CActor_Corla::CORLA_STAND);
        EXPECT_EQ(s.stones[0]->GetState(), CActor_Weapon::ACTOR_WEAPON_GONE);
        cinematics->m_bRun = 0;
        s.corla->UpdateForThrowStone();
        EXPECT_EQ(s.corla->m_eState, CActor_Corla::CORLA_THROW) << "thrown as soon as it ends";
        EXPECT_EQ(s.stones[0]->GetState(), CActor_Weapon::ACTOR_WEAPON_ALLY_HAND);
        // Both stones busy: the count is cleared at once, before and after the limit.
        s.stones[0]->EnterState(CActor_Weapon::ACTOR_WEAPON_TOSSED);
        s.stones[1]->EnterState(CActor_Weapon::ACTOR_WEAPON_ALLY_HAND);
        for (int start : {5, s.Limit() + 5})
        {
            s.corla->m_nThrowCounter = start;
            s.corla->UpdateForThrowStone();
            EXPECT_EQ(s.corla->m_nThrowCounter, 0) << start;
        }
        // A stone that left state 9 before the release is not launched by her.
        s.stones[1]->EnterState(CActor_Weapon::ACTOR_WEAPON_GONE);
        s.corla->SetState(CActor_Corla::CORLA_STAND, 0);
        s.corla->m_nThrowCounter = s.Limit();
        s.corla->UpdateForThrowStone();
        ASSERT_EQ(s.corla->m_pHeldStone, s.stones[1].get());
        s.stones[1]->EnterState(CActor_Weapon::ACTOR_WEAPON_GONE);
        for (int i = 0; i < 20; ++i)
            s.Frame();
        EXPECT_NE(s.stones[1]->GetState(), CActor_Weapon::ACTOR_WEAPON_TOSSED);
    }
}

TEST(CCorlaTest, OutOfViewSheNeitherCountsNorTurns)
{
    SHeroineStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    // Hidden as the camera test leaves her when it does not see her; the hero walks round her.
    s.corla->SetVisiable(false);
    const int facing = s.corla->m_nAngleY;
    for (int i = 0; i < 120; ++i)
    {
        s.HoldHero(vector3df(-1800.0f + 30.0f * static_cast<float>(i), 0, -1800), vector3df(0, 0, 1));
        s.Frame();
    }
    EXPECT_EQ(s.corla->m_nThrowCounter, 0);
    EXPECT_EQ(s.corla->m_nAngleY, facing);
    EXPECT_EQ(s.corla->m_eState, CActor_Corla::CORLA_STAND);
    EXPECT_EQ(s.stones[0]->GetState(), CActor_Weapon::ACTOR_WEAPON_GONE);
}

TEST(CCorlaTest, HerSolidBodyStandsOnTheGroundFromHerFeetToOverHerWaist)
{
    SHeroineStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    ASSERT_NE(s.corla, nullptr);
    const CM3DXPhysicsGeom* body = s.corla->m_pPhysicsGeom;
    ASSERT_NE(body, nullptr);
    const vector3df feet = s.corla->m_vPos;
    // Nothing of her underground; solid at her chest, so nobody lands inside her on a top at her waist.
    EXPECT_FALSE(body->IsPointInThis(feet - vector3df(0, 50, 0)));
    EXPECT_TRUE(body->IsPointInThis(feet + vector3df(0, 50, 0)));
    EXPECT_TRUE(body->IsPointInThis(feet + vector3df(0, 700, 0)));
    EXPECT_FALSE(body->IsPointInThis(feet + vector3df(0, 850, 0)));
}

TEST(CCorlaTest, WithoutTheDragonOrTheCarriedHeroSheStandsAndThrowsNothing)
{
    struct SCase
    {
        bool dragon;
        bool carried;
    };
    const SCase cases[] = {{false, true}, {true, false}, {false, false}};
    for (const SCase& c : cases)
    {
        SHeroineStage s(1, c.dragon, c.carried);
        ASSERT_TRUE(s.m_bLoaded);
        ASSERT_NE(s.corla, nullptr);
        for (int i = 0; i < 200; ++i)
            s.Frame();
        EXPECT_EQ(s.corla->m_eState, CActor_Corla::CORLA_STAND) << c.dragon << c.carried;
        EXPECT_EQ(s.corla->m_nThrowCounter, 0);
        EXPECT_EQ(s.corla->m_pHeldStone, nullptr);
        if (c.dragon)
        {
            EXPECT_EQ(s.stones[0]->GetState(), CActor_Weapon::ACTOR_WEAPON_GONE);
        }
    }
}

} // namespace
