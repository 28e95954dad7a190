// The villager boss's behaviour: the rush speeds in both frame modes, the wind-up to rush to crash cycle with the
// ring's three points and four rests, the ring made of the points found, ring points handed on as they are reached,
// and the hit on the hero.
#include "game/enemies/ai/CEnemyAI_StrongBoss.h"

#include "game/enemies/CEnemy_StrongBoss.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObjectManager_Actor.h"
#include "game/level/CGameObjectManager_WayPoint.h"

#include "tests/game/enemies/EnemyHitTarget.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
class CBossRushProbe : public CEnemy_StrongBoss
{
public:
    CBossRushProbe()
    {
        AllocateProperties(9);
        m_pProperty[0] = 100;
        m_fFrameTime = 30.0f;
    }
    bool IsAnimationEnd() override { return m_bEnded; }
    bool m_bEnded = false;
};

using CBossRushTarget = enemytest::CEnemyHitTarget;

//! A stage with a ring of way points: "Boss_Trace_1" (id 0) linking on through ids 1, 2, ...; the last links to a
//! missing id.
struct SBossRushStage
{
    CGameObjectManager Objects;
    CGameObject_Actor Record;
    SBossRushStage(const std::vector<irr::core::vector3df>& points)
    {
        auto* manager = new CGameObjectManager_WayPoint(static_cast<int>(points.size()));
        for (size_t i = 0; i < points.size(); ++i)
        {
            auto* p = new CGameObject_WayPoint();
            p->m_pManager = manager;
            p->m_Record.ID = static_cast<int>(i);
            p->m_Record.Link = static_cast<int>(i) + 1;
            p->m_Record.Pos[0] = static_cast<int>(points[i].X);
            p->m_Record.Pos[1] = static_cast<int>(points[i].Y);
            p->m_Record.Pos[2] = static_cast<int>(points[i].Z);
            std::snprintf(p->m_Record.Name, sizeof p->m_Record.Name, "%s", i == 0 ? "Boss_Trace_1" : "ring");
            manager->m_ppWayPoints[i] = p;
        }
        Objects.m_pWayPoints = manager;
        Record.m_pManager = &Objects;
    }
};

CEnemyAI_StrongBoss* MakeBossRushAI(CBossRushProbe& boss, CActorBase* target)
{
    boss.m_pTarget = target;
    boss.SetEnemyAI(ENEMY_AI_STRONG_BOSS);
    auto* ai = static_cast<CEnemyAI_StrongBoss*>(boss.m_pCurAI);
    ai->Init(boss.m_pProperty, 0);
    return ai;
}
} // namespace

TEST(CEnemyAIStrongBossTest, RushSpeedsInBothFrameModes)
{
    // Factor = ms / 66.666664: 0.45 at 30 ms, 0.9 at 60 ms. Straight: top trunc(f × 166), step trunc(f × 10.375);
    // ring: top trunc(f × 200), step trunc(f × 12.5).
    struct SCase
    {
        float ms;
        bool ring;
        int first, top;
    };
    const SCase cases[] = {{30, false, 4, 74}, {60, false, 9, 149}, {30, true, 5, 90}, {60, true, 11, 180}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.ms << (c.ring ? " ring" : " line"));
        CBossRushProbe boss;
        boss.m_fFrameTime = c.ms;
        CBossRushTarget target;
        CEnemyAI_StrongBoss* ai = MakeBossRushAI(boss, &target);
        ai->m_vDestVec.set(0, 0, 100000);
        boss.m_nMoveSpeed = 0;
        c.ring ? ai->UpdateBossAttackTrack() : ai->UpdateBossAttackLine();
        EXPECT_EQ(boss.m_nMoveSpeed, c.first);
        for (int i = 0; i < 100; ++i)
            c.ring ? ai->UpdateBossAttackTrack() : ai->UpdateBossAttackLine();
        EXPECT_EQ(boss.m_nMoveSpeed, c.top);
    }
}

TEST(CEnemyAIStrongBossTest, StraightRushThenRingRushWithThreePointsAndFourRests)
{
    SBossRushStage stage({{1000, 0, 0}, {1000, 0, 1000}, {0, 0, 1000}, {-1000, 0, 1000}, {-1000, 0, 0}});
    CBossRushProbe boss;
    boss.m_pLevelObject = &stage.Record;
    CBossRushTarget target;
    target.m_vPos.set(0, 0, 5000);
    CEnemyAI_StrongBoss* ai = MakeBossRushAI(boss, &target);
    EXPECT_EQ(ai->m_nTrackCount, 5);
    EXPECT_EQ(ai->m_vTrackPoint[3], irr::core::vector3df(-1000, 0, 1000));
    EXPECT_EQ(ai->m_nRestTimes, 3);
    EXPECT_EQ(boss.m_eEnemyState, 5);
    EXPECT_EQ(boss.m_nCurAnim, 15);

    boss.m_bEnded = true;
    ai->Update();
    EXPECT_EQ(boss.m_eEnemyState, 20);
    ai->Update(); // one charge clip
    EXPECT_EQ(boss.m_eEnemyState, 21);
    ai->Update(); // aims at the hero: straight at +z
    EXPECT_EQ(boss.m_eEnemyState, 6);
    EXPECT_EQ(ai->m_vDestVec, irr::core::vector3df(0, 0, 5000));

    // Not there yet when the clip ends: the rush goes on.
    ai->Update();
    EXPECT_EQ(boss.m_eEnemyState, 6);
    boss.m_vPos.set(0, 0, 4839.5f); // 160.5 away: 25760.25 is beyond 160², the rush goes on
    ai->Update();
    EXPECT_EQ(boss.m_eEnemyState, 6);
    EXPECT_NE(boss.m_nMoveSpeed, 0);
    boss.m_vPos.set(0, 0, 4840.5f); // 159.5 away: inside 160
    ai->Update();
    EXPECT_EQ(boss.m_nMoveSpeed, 0);
    EXPECT_EQ(boss.m_eEnemyState, 17);
    EXPECT_EQ(boss.m_nCurAnim, 9);
    ai->Update(); // after a straight rush the ring rush follows at once
    EXPECT_EQ(boss.m_eEnemyState, 5);
    EXPECT_EQ(ai->m_nTrackMode, 1);
    ai->Update();
    ai->Update();
    boss.m_vPos.set(900, 0, 100); // nearest: the first point
    ai->Update();
    EXPECT_EQ(boss.m_eEnemyState, 6);
    EXPECT_EQ(ai->m_nTrackIndex, 0);
    EXPECT_EQ(ai->m_vDestVec, irr::core::vector3df(1000, 0, 0));

    // Each clip that ends near the target point moves the target on; the third point stops the rush.
    const irr::core::vector3df reached[3] = {{990, 0, 10}, {1000, 0, 950}, {40, 0, 1000}};
    for (int step = 1; step <= 3; ++step)
    {
        boss.m_vPos = reached[step - 1];
        ai->Update();
        EXPECT_EQ(ai->m_nTrackStep, step);
        EXPECT_EQ(boss.m_vPos.X, ai->m_vTrackPoint[step - 1].X);
        EXPECT_EQ(boss.m_vPos.Z, ai->m_vTrackPoint[step - 1].Z);
    }
    boss.m_bEnded = false;
    ai->Update();
    EXPECT_EQ(boss.m_nMoveSpeed, 0);
    EXPECT_EQ(boss.m_eEnemyState, 6);
    boss.m_bEnded = true;
    ai->Update();
    EXPECT_EQ(boss.m_eEnemyState, 17);
    EXPECT_EQ(boss.m_nCurAnim, 10);
    ai->Update();
    EXPECT_EQ(boss.m_eEnemyState, 9);
    int rests = 1;
    while (boss.m_eEnemyState == 9 && rests < 10)
    {
        ai->Update();
        if (boss.m_eEnemyState == 9)
            ++rests;
    }
    EXPECT_EQ(rests, 4);
    EXPECT_EQ(boss.m_eEnemyState, 5);
    EXPECT_EQ(ai->m_nTrackMode, 0);
    EXPECT_EQ(ai->m_nRestCount, 0);
}

TEST(CEnemyAIStrongBossTest, TheRingIsThePointsFound)
{
    struct SCase
    {
        int points;
        bool ring;
        int nextIndex;
    };
    // Two points: the ring wraps after the second; none: a ring rush runs straight at the hero.
    const SCase cases[] = {{2, true, 0}, {1, true, 0}, {0, false, -1}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.points);
        std::vector<irr::core::vector3df> points;
        for (int i = 0; i < c.points; ++i)
            points.emplace_back(1000.0f * (i + 1), 0.0f, 0.0f);
        SBossRushStage stage(points);
        CBossRushProbe boss;
        boss.m_pLevelObject = &stage.Record;
        CBossRushTarget target;
        target.m_vPos.set(0, 0, -3000);
        CEnemyAI_StrongBoss* ai = MakeBossRushAI(boss, &target);
        EXPECT_EQ(ai->m_nTrackCount, c.points);
        ai->m_nTrackMode = 1;
        boss.m_vPos.set(static_cast<float>(c.points) * 1000.0f, 0, 0); // on the last point
        boss.SetEnemyState(21, 0);
        boss.m_bEnded = true;
        ai->Update();
        EXPECT_EQ(ai->m_bRingRush, c.ring);
        if (!c.ring)
        {
            EXPECT_EQ(ai->m_vDestVec, target.m_vPos);
            continue;
        }
        EXPECT_EQ(ai->m_nTrackIndex, c.points - 1);
        ai->Update(); // reached at the clip's end: on to the next point, modulo the points found
        EXPECT_EQ(ai->m_nTrackIndex, c.nextIndex);
        EXPECT_NE(ai->m_vDestVec, irr::core::vector3df(0, 0, 0));
    }
}

TEST(CEnemyAIStrongBossTest, RingPointsHandOnWhenReachedAndCloseOnesStillEndTheRush)
{
    // A point within 160 hands the rush on in the update it is reached, before the clip ends.
    {
        SBossRushStage stage({{1000, 0, 0}, {1000, 0, 1000}, {0, 0, 1000}, {-1000, 0, 1000}, {-1000, 0, 0}});
        CBossRushProbe boss;
        boss.m_pLevelObject = &stage.Record;
        CBossRushTarget target;
        CEnemyAI_StrongBoss* ai = MakeBossRushAI(boss, &target);
        ai->m_nTrackMode = 1;
        boss.m_vPos.set(900, 0, -300);
        boss.SetEnemyState(21, 0);
        boss.m_bEnded = true;
        ai->Update(); // aims at the nearest point, the first
        ASSERT_EQ(ai->m_nTrackIndex, 0);
        boss.m_bEnded = false;
        boss.m_vPos.set(1000, 0, -159.5f);
        ai->Update();
        EXPECT_EQ(ai->m_nTrackStep, 1);
        EXPECT_EQ(boss.m_vPos, irr::core::vector3df(1000, 0, 0)); // put on the point
        EXPECT_EQ(ai->m_vDestVec, irr::core::vector3df(1000, 0, 1000));
        EXPECT_EQ(boss.m_nAngleY, 0x8000); // turned at the next point, toward +z
        boss.m_vPos.set(1000, 0, 839.5f); // 160.5 short of the second: not yet
        ai->Update();
        EXPECT_EQ(ai->m_nTrackStep, 1);
        EXPECT_EQ(boss.m_eEnemyState, 6);
    }
    // Points 100 apart: the boss is handed from one to the next in every update. From the third on it stands (speed
    // 0) though the step goes on to 4 and 5 (at 400 the next, the first again, is out of reach); the clip's end
    // still ends the rush.
    SBossRushStage stage({{0, 0, 0}, {100, 0, 0}, {200, 0, 0}, {300, 0, 0}, {400, 0, 0}});
    CBossRushProbe boss;
    boss.m_pLevelObject = &stage.Record;
    CBossRushTarget target;
    CEnemyAI_StrongBoss* ai = MakeBossRushAI(boss, &target);
    ai->m_nTrackMode = 1;
    boss.SetEnemyState(21, 0);
    boss.m_bEnded = true;
    ai->Update();
    ASSERT_EQ(ai->m_nTrackIndex, 0);
    boss.m_bEnded = false;
    const int steps[] = {1, 2, 3, 4, 5, 5};
    for (size_t i = 0; i < 6; ++i)
    {
        ai->Update();
        EXPECT_EQ(ai->m_nTrackStep, steps[i]) << i;
        if (i >= 3)
        {
            EXPECT_EQ(boss.m_nMoveSpeed, 0) << i;
        }
    }
    EXPECT_EQ(boss.m_vPos, irr::core::vector3df(400, 0, 0));
    boss.m_bEnded = true;
    ai->Update();
    EXPECT_EQ(boss.m_eEnemyState, 17);
}

TEST(CEnemyAIStrongBossTest, RushHitsTheHeroWithTheClubBox)
{
    CBossRushProbe boss;
    CBossRushTarget target;
    CEnemyAI_StrongBoss* ai = MakeBossRushAI(boss, &target);
    ai->CheckAttackToHero(&target); // no timeline: no box, no hit
    EXPECT_TRUE(target.m_Hits.empty());
    struct CBoxedBoss : CBossRushProbe
    {
        irr::core::aabbox3df* GetAttackBox() override { return &m_AttackBox; }
    } boxed;
    boxed.m_AttackBox = irr::core::aabbox3df(10, 0, 10, 20, 50, 20); // touches the target's corner
    MakeBossRushAI(boxed, &target)->CheckAttackToHero(&target);
    ASSERT_EQ(target.m_Hits.size(), 1u);
    EXPECT_EQ(target.m_Hits[0].Type, 5);
    EXPECT_EQ(target.m_Hits[0].Damage, 10);
    EXPECT_EQ(target.m_Hits[0].Attacker, &boxed);
}
