// The dragon's fight on the demo bundle's arenas with the real (carried) hero, in both frame modes: on stage 20 the
// air phase, the landing (key 8), back into the air (key 14), the second landing (key 9, play moves on to stage 21);
// on stage 21 the start script's METHOD_ACTIVATE(10), the ground phase down to phase 3 (key 10), the blows on the
// designated hands (keys 12 and 13, whose scripts mark them), the one defeat and the end (key 11); and the hero's
// respawn in the middle of an attack putting out every fire and the laser.
#include "tests/game/enemies/EnemyPlayStage.h"

#include "game/bosses/CActor_WeaponDragonFireBall.h"
#include "game/bosses/CBoss_Dragon.h"
#include "game/bosses/CDragonLaser.h"
#include "game/camera/CGameCamera.h"
#include "game/flow/CGame.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CActorsManager.h"
#include "game/level/CGameObject_Application.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObjectManager_WayPoint.h"
#include "game/physics/CM3DXPhysicsGeom.h"
#include "tools/content/CDemoDragonArena.h"

#include <gtest/gtest.h>

namespace
{

using content::CDemoDragonArena;
using irr::core::aabbox3df;
using irr::core::vector3df;

//! The arenas' hero is the carried hero (193): the test's hero stands in for it.
CActorBase* MakeArenaFightHero(int type)
{
    return type == 193 ? enemy_stage::MakePlaced(1) : nullptr;
}

struct SArenaFight : enemy_play::CEnemyPlayStage
{
    SArenaFight(int stage, int mode)
        : CEnemyPlayStage(stage, mode, nullptr, nullptr, true, &MakeArenaFightHero)
    {
        if (!m_bLoaded)
            return;
        // The game's per-stage counters, where a defeat is booked.
        if (!m_Game.GetStageResult(stage))
            m_Game.CreateStageRecords();
        dragon = dynamic_cast<CBoss_Dragon*>(Actor(CDemoDragonArena::DRAGON_ID));
        if (dragon)
            dragon->m_bNoCameraClip = 1;
    }

    int Var(int i) const
    {
        CGameObject_Application* app = m_AI.GetGameObjectManager()->GetApplication();
        return app ? app->m_aVariables[i] : -1;
    }
    CGameObjectManager* Objects() const { return m_AI.GetGameObjectManager(); }

    //! The hero stays where the test holds it, out of harm's way: the fight's own blows are not under test here.
    void HoldFightHero(const vector3df& at)
    {
        hero->m_vPos = hero->m_vPrevPos = hero->m_vFootPos = at;
        hero->m_nInvincible = 1000;
    }

    //! Frames while the dragon cannot be hurt (hurt, fleeing, diving through the air), the hero held; whether it
    //! can be hurt within limitMs.
    bool WaitHurtable(const vector3df& heroAt, int limitMs = 20000)
    {
        return RunUntil(
            [&]() {
                HoldFightHero(heroAt);
                const int s = dragon->GetState();
                return s != CBoss_Dragon::GroundHurt && s != CBoss_Dragon::FlyHurt &&
                       s != CBoss_Dragon::GroundFlyAway && !(s == CBoss_Dragon::GroundAirDive && dragon->m_nSubState == 1);
            },
            limitMs);
    }

    //! A blow of damage from the hero through the actor manager's box test, on a small box at a point.
    int Blow(const vector3df& at, int damage)
    {
        aabbox3df box(at - vector3df(5, 5, 5), at + vector3df(5, 5, 5));
        ATTACK_PARAM hit = hero->MakeHit(0, damage);
        return m_AI.GetActorsManager()->CheckAttckByAttackBox(&box, hero, &hit, nullptr, -1, -1);
    }
    vector3df BodyAt() const { return dragon->m_pPhysicsGeom->m_vPosition; }
    vector3df PartAt(int i) const { return dragon->m_Skeleton.PartGeom(i)->m_vPosition; }

    CBoss_Dragon* dragon = nullptr;
};

const int ARENA_MODES[] = {1, 0};

vector3df ArenaAt(const int (&p)[3])
{
    return vector3df(static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2]));
}

} // namespace

TEST(CBoss_DragonFightTest, OnTheAirStageItLandsRisesOnceAndLandsAgainForTheSecondStage)
{
    for (int mode : ARENA_MODES)
    {
        SCOPED_TRACE(mode);
        SArenaFight f(CDemoDragonArena::AIR_STAGE, mode);
        ASSERT_TRUE(f.m_bLoaded);
        CBoss_Dragon* d = f.dragon;
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->m_pHero, f.hero) << "the carried hero (193)";
        EXPECT_EQ(d->m_nRingCount, CDemoDragonArena::RING_COUNT);
        EXPECT_EQ(static_cast<int>(d->m_Pillars.size()), CDemoDragonArena::PILLAR_COUNT);
        EXPECT_EQ(d->m_nPhase, 0);
        EXPECT_EQ(d->m_nHP, CDemoDragonArena::DRAGON_HP[1]);
        ASSERT_NE(d->m_pTimeline, nullptr) << "the clip files of the bundle";
        const vector3df heroAt = ArenaAt(CDemoDragonArena::AIR_HERO_AT);
        const vector3df start = ArenaAt(CDemoDragonArena::AIR_DRAGON_AT);
        EXPECT_EQ(d->m_vStartPos, start);

        // A blow that takes the air phase's 100: hurt at once, landed the frame after. Its segment of the ring: the
        // nearest point is ring point 0 (0, 0, 3000), its next is point 1 (2121, 0, 2121), and
        // (p0 - dragon) . (p0 - p1) = (0, -900, 600) . (-2121, 0, 879) > 0, so the segment starts at point 0.
        ASSERT_TRUE(f.WaitHurtable(heroAt));
        EXPECT_EQ(d->m_vPos, start) << "hovering, fire and laser never move it";
        EXPECT_EQ(f.Blow(f.BodyAt(), 100), 1);
        EXPECT_EQ(d->m_nHP, 0);
        EXPECT_EQ(d->GetState(), CBoss_Dragon::FlyHurt);
        EXPECT_EQ(f.Var(8), 0);
        f.Frame();
        EXPECT_EQ(f.Var(8), 1);
        EXPECT_EQ(d->m_nPhase, 1);
        EXPECT_EQ(d->m_nHP, CDemoDragonArena::DRAGON_HP[2]);
        ASSERT_NE(d->m_pCurNode, nullptr);
        EXPECT_EQ(d->m_pCurNode->pWayPoint->m_Record.ID, CDemoDragonArena::RING_FIRST);
        EXPECT_EQ(d->m_vPos, vector3df(0, 0, 3000));
        f.HoldFightHero(heroAt);
        f.Frame();
        EXPECT_EQ(d->GetState(), CBoss_Dragon::GroundWait) << "the ground phase's set-up";
        EXPECT_EQ(d->m_bCameraSet, 1);
        if (CGameCamera* camera = f.m_AI.GetGameCamera())
        {
            EXPECT_EQ(camera->m_nMode, CAMERAMODE_CIRCLE);
        }

        // The first landing ends: key 14 (its script also clears variable 8) and back into the air.
        ASSERT_TRUE(f.WaitHurtable(heroAt));
        EXPECT_EQ(f.Blow(f.BodyAt(), 30), 1);
        f.Frame();
        EXPECT_EQ(f.Var(14), 1);
        EXPECT_EQ(f.Var(8), 0);
        EXPECT_EQ(f.Var(9), 0);
        EXPECT_EQ(d->m_nPhase, 0);
        EXPECT_EQ(d->m_nRepeat, 1);
        EXPECT_EQ(d->m_nHP, CDemoDragonArena::DRAGON_HP[1]);
        EXPECT_EQ(d->GetState(), CBoss_Dragon::FlyHover);
        f.HoldFightHero(heroAt);
        f.Frame();
        EXPECT_EQ(d->m_vPos, start) << "the air phase's set-up puts it back at its start";
        EXPECT_EQ(d->m_bRoute, 1);

        // Down again (key 8 once more), then the second landing ends: key 9 and the stage change it asks for.
        ASSERT_TRUE(f.WaitHurtable(heroAt));
        EXPECT_EQ(f.Blow(f.BodyAt(), 100), 1);
        f.Frame();
        EXPECT_EQ(f.Var(8), 1);
        EXPECT_EQ(d->m_nPhase, 1);
        f.HoldFightHero(heroAt);
        f.Frame();
        ASSERT_TRUE(f.WaitHurtable(heroAt));
        EXPECT_EQ(f.Blow(f.BodyAt(), 30), 1);
        f.Frame();
        EXPECT_EQ(f.Var(9), 1);
        EXPECT_EQ(d->m_nPhase, 2);
        EXPECT_EQ(d->m_nHP, CDemoDragonArena::DRAGON_HP[3]);
        EXPECT_EQ(f.Objects()->m_bSceneChange, 1);
        EXPECT_EQ(f.Objects()->m_nNextStage, CDemoDragonArena::GROUND_STAGE);
    }
}

TEST(CBoss_DragonFightTest, OnTheGroundStageTheMarkedHandsBookOneDefeatAndEndTheLevel)
{
    for (int mode : ARENA_MODES)
    {
        SCOPED_TRACE(mode);
        SArenaFight f(CDemoDragonArena::GROUND_STAGE, mode);
        ASSERT_TRUE(f.m_bLoaded);
        CBoss_Dragon* d = f.dragon;
        ASSERT_NE(d, nullptr);
        // The start script's METHOD_ACTIVATE(10): the second stage's phase and hit points, waiting on the ground.
        EXPECT_EQ(d->m_nPhase, 2);
        EXPECT_EQ(d->m_nHP, CDemoDragonArena::DRAGON_HP[3]);
        EXPECT_EQ(d->GetState(), CBoss_Dragon::GroundWait);
        const vector3df heroAt = ArenaAt(CDemoDragonArena::GROUND_HERO_AT);

        ASSERT_TRUE(f.WaitHurtable(heroAt));
        EXPECT_EQ(f.Blow(f.BodyAt(), 30), 1);
        f.Frame();
        EXPECT_EQ(f.Var(10), 1);
        EXPECT_EQ(d->m_nPhase, 3);
        EXPECT_EQ(d->m_nHP, 0);
        EXPECT_EQ(d->m_nDesignatedPart, 0);

        // In phase 3 a blow on the body hurts as before and the hit points go below 0 without effect.
        ASSERT_TRUE(f.WaitHurtable(heroAt));
        EXPECT_EQ(f.Blow(f.BodyAt(), 10), 1);
        EXPECT_EQ(d->m_nHP, -10);
        EXPECT_EQ(d->GetState(), CBoss_Dragon::GroundHurt);
        f.Frame();
        EXPECT_EQ(d->m_nPhase, 3);

        int* results = f.m_Game.GetStageResult(CDemoDragonArena::GROUND_STAGE);
        ASSERT_NE(results, nullptr);
        const int booked = results[2];
        // The left hand, designated: key 12, whose script marks it (METHOD_ACTIVATE(1)); no hurt.
        ASSERT_TRUE(f.WaitHurtable(heroAt));
        const int state = d->GetState();
        EXPECT_EQ(f.Blow(f.PartAt(0), 10), 1);
        EXPECT_EQ(f.Var(12), 1);
        EXPECT_EQ(d->m_bRope[0], 1);
        EXPECT_EQ(d->m_nDesignatedPart, 1);
        EXPECT_EQ(d->GetState(), state);
        EXPECT_EQ(results[2], booked);
        // The right hand: key 13, the second mark books the defeat.
        ASSERT_TRUE(f.WaitHurtable(heroAt));
        EXPECT_EQ(f.Blow(f.PartAt(1), 10), 1);
        EXPECT_EQ(f.Var(13), 1);
        EXPECT_EQ(d->m_bRope[1], 1);
        EXPECT_EQ(d->m_nDesignatedPart, -1);
        EXPECT_EQ(results[2], booked + 1);
        // The frame after: key 11 ends the level; nothing more is booked.
        f.Frame();
        EXPECT_EQ(f.Var(11), 1);
        EXPECT_EQ(d->m_nPhase, 4);
        CGameObject_Application* app = f.Objects()->GetApplication();
        ASSERT_NE(app, nullptr);
        EXPECT_EQ(app->m_bLevelEndScene, 1) << "the level's end, with the stage it names next";
        EXPECT_EQ(app->m_nLevelEndStage, CDemoDragonArena::NEXT_STAGE);
        EXPECT_EQ(results[2], booked + 1);
    }
}

TEST(CBoss_DragonFightTest, TheHerosRespawnDuringAnAttackPutsOutFireAndLaser)
{
    for (int mode : ARENA_MODES)
    {
        SCOPED_TRACE(mode);
        SArenaFight f(CDemoDragonArena::AIR_STAGE, mode);
        ASSERT_TRUE(f.m_bLoaded);
        CBoss_Dragon* d = f.dragon;
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(f.hero->m_pDragon, d);
        const vector3df heroAt = ArenaAt(CDemoDragonArena::AIR_HERO_AT);
        // Both attacks from the air, one after the other: the countdown picks them.
        bool sawFire = false, sawLaser = false;
        for (int round = 0; round < 12 && !(sawFire && sawLaser); ++round)
        {
            auto burning = [&]() {
                f.HoldFightHero(heroAt);
                for (CActor_WeaponDragonFireBall* ball : d->m_pFireBall)
                    if (ball && ball->IsActivate())
                        return true;
                for (const CDragonLaser::SFireSpot& spot : d->m_pLaser->m_Spots)
                    if (spot.bActive)
                        return true;
                return false;
            };
            ASSERT_TRUE(f.RunUntil(burning, 20000)) << round;
            sawFire = sawFire || d->GetState() == CBoss_Dragon::FlyFire || d->m_nFireCount > 0;
            sawLaser = sawLaser || d->GetState() == CBoss_Dragon::FlyLaser;
            f.hero->Die(0, 0);
            EXPECT_FALSE(burning());
            for (int k = 0; k < CBoss_Dragon::FIREBALL_COUNT; ++k)
                EXPECT_EQ(d->m_aGroundFire[k].bActive, 0);
            // The checkpoint's restore on stage 20 and the clean-up agree: hovering in phase 0.
            EXPECT_EQ(d->GetState(), CBoss_Dragon::FlyHover);
            EXPECT_EQ(d->m_nPhase, 0);
            EXPECT_GT(d->m_nAttackCountdown, 0);
        }
        EXPECT_TRUE(sawFire);
    }
}
