// The strong behaviour: the way-point charge with its speed steps in both frame modes and the open-chain guard, the
// swing-rest-recover cycle, and the cart's immunity.
#include "game/enemies/CEnemy_VillagerStrong.h"
#include "game/enemies/ai/CEnemyAI_Strong.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObjectManager_Actor.h"
#include "game/level/CGameObjectManager_WayPoint.h"

#include <gtest/gtest.h>

namespace
{
struct SStrongAIProbe : CEnemy_VillagerStrong
{
    SStrongAIProbe()
    {
        AllocateProperties(9);
        m_fFrameTime = 30.0f;
    }
    bool IsAnimationEnd() override { return m_bEnd; }
    irr::core::aabbox3df* GetAttackBox() override { return m_bBox ? &m_AttackBox : nullptr; }
    bool m_bEnd = false;
    bool m_bBox = false;
};

class CStrongAITarget : public CActorBase
{
public:
    bool IsAttackAble(ATTACKTER_TYPE) override { return true; }
    irr::core::aabbox3df* GetBeAttackBox() override { return &m_Box; }
    int BeAttacked(ATTACK_PARAM* hit) override
    {
        ++m_nHits;
        m_nLastType = hit->Type;
        m_nLastDamage = hit->Damage;
        return 1;
    }
    irr::core::aabbox3df m_Box{-50, 0, -50, 50, 300, 50};
    int m_nHits = 0;
    int m_nLastType = -1;
    int m_nLastDamage = -1;
};

//! A stage with a hero and an open chain 0 -> 1 -> 2 and a lone point 3.
struct SStrongAIStage
{
    CGameObjectManager Objects;
    CStrongAITarget Hero;
    CGameObject_Actor Record;
    SStrongAIStage()
    {
        Objects.m_pHero = &Hero;
        Record.m_pManager = &Objects;
        Objects.m_pWayPoints = new CGameObjectManager_WayPoint(4);
        const int pos[4][3] = {{0, 0, 0}, {1000, 0, 0}, {1000, 0, 1000}, {5000, 0, 5000}};
        const int link[4] = {1, 2, -1, -1};
        for (int i = 0; i < 4; ++i)
        {
            CGameObject_WayPoint* w = new CGameObject_WayPoint();
            w->m_pManager = Objects.m_pWayPoints;
            w->m_nID = w->m_Record.ID = i;
            for (int a = 0; a < 3; ++a)
                w->m_Record.Pos[a] = pos[i][a];
            w->m_Record.Link = link[i];
            Objects.m_pWayPoints->m_ppWayPoints[i] = w;
        }
    }
    ~SStrongAIStage()
    {
        Objects.m_pHero = nullptr;
        delete Objects.m_pWayPoints;
        Objects.m_pWayPoints = nullptr;
    }
    void Bind(SStrongAIProbe& e, int startId, int rests, int swings, int speed)
    {
        e.m_pLevelObject = &Record;
        e.m_nWayPoint1 = startId;
        e.m_pProperty[6] = rests;
        e.m_pProperty[7] = swings;
        e.m_pProperty[8] = speed;
        e.InitEx();
    }
};

CEnemyAI_Strong* StrongAIOf(SStrongAIProbe& e)
{
    return dynamic_cast<CEnemyAI_Strong*>(e.m_pCurAI);
}
} // namespace

TEST(CEnemyAIStrongTest, ChargeSpeedStepsAreTruncatedInBothFrameModes)
{
    // Charge speed 64: top 64 × factor; each 1/15 s adds a sixteenth of it, truncated after every change.
    struct SCase
    {
        float ms;
        int speeds[3];
    };
    const SCase cases[] = {
        {30.0f, {1, 2, 3}}, // factor 0.45: top 28.8, +1.8
        {60.0f, {3, 6, 9}}, // factor 0.9: top 57.6, +3.6
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.ms);
        SStrongAIStage stage;
        SStrongAIProbe e;
        e.m_fFrameTime = c.ms;
        stage.Bind(e, 0, 1, 3, 64);
        CEnemyAI_Strong* ai = StrongAIOf(e);
        ASSERT_NE(ai, nullptr);
        EXPECT_EQ(e.m_vPos, irr::core::vector3df(0, 0, 0)); // put on its start point
        EXPECT_EQ(ai->m_vDestVec, irr::core::vector3df(1000, 0, 0));
        for (int i = 0; i < 3; ++i)
        {
            ai->UpdateEnemyMove();
            EXPECT_EQ(e.m_nMoveSpeed, c.speeds[i]) << i;
        }
        EXPECT_EQ(e.m_nAngleY, 0x4000); // aimed at +x
        e.m_nMoveSpeed = 1000;
        ai->UpdateEnemyMove();
        EXPECT_EQ(e.m_nMoveSpeed, static_cast<int>(64.0f * (c.ms / 66.666664f))); // capped at the top
    }
}

TEST(CEnemyAIStrongTest, WayPointChainHandsOnWithin160AndAnOpenEndSwingsInPlace)
{
    SStrongAIStage stage;
    SStrongAIProbe e;
    stage.Bind(e, 0, 1, 3, 64);
    CEnemyAI_Strong* ai = StrongAIOf(e);
    // The squared distance itself is compared: 160.5 short (25760.25) is still out of reach, exactly 160 (25600)
    // is within it.
    for (float x : {839.0f, 839.5f})
    {
        e.m_vPos.set(x, 0.0f, 0.0f);
        ai->UpdateEnemyMove();
        EXPECT_EQ(ai->m_vDestVec, irr::core::vector3df(1000, 0, 0)) << x;
    }
    e.m_vPos.set(840.0f, 0.0f, 0.0f); // handed on to point 2
    ai->UpdateEnemyMove();
    EXPECT_EQ(ai->m_vDestVec, irr::core::vector3df(1000, 0, 1000));
    e.m_vPos.set(1000.0f, 0.0f, 900.0f);
    ai->UpdateEnemyMove(); // the chain's end links nowhere: no way point, no move
    EXPECT_EQ(ai->m_pWayPoint, nullptr);
    EXPECT_EQ(ai->m_vDestVec, irr::core::vector3df(1000, 0, 1000));
    e.m_nMoveSpeed = 20;
    ai->UpdateEnemyMove();
    EXPECT_EQ(e.m_nMoveSpeed, 0);
    // A lone start point and a missing one both leave it swinging where it stands.
    for (int start : {3, 99})
    {
        SStrongAIProbe lone;
        lone.m_vPos.set(7, 0, 7);
        stage.Bind(lone, start, 1, 3, 64);
        EXPECT_EQ(StrongAIOf(lone)->m_pWayPoint, nullptr) << start;
        StrongAIOf(lone)->UpdateEnemyMove();
        EXPECT_EQ(lone.m_nMoveSpeed, 0);
        lone.m_pLevelObject = nullptr;
    }
    e.m_pLevelObject = nullptr;
}

TEST(CEnemyAIStrongTest, SwingsRestsAndRecoversAndSparesTheCart)
{
    SStrongAIStage stage;
    SStrongAIProbe e;
    stage.Bind(e, 0, 2, 2, 64);
    e.m_bEnd = true;
    // wait -> wind-up -> charge (2 swings) -> rest twice -> recover -> wait
    const int expected[] = {5, 6, 6, 9, 9, 17, 1, 5};
    for (int s : expected)
    {
        e.Update();
        EXPECT_EQ(e.m_eEnemyState, s);
    }
    // Charging: a swing box over the hero hits with type 5, damage 10 -- but not the hero in the cart.
    e.m_bEnd = false;
    e.SetEnemyState(ENEMY_STATE_CHARGE, 1);
    e.m_bBox = true;
    e.m_AttackBox = irr::core::aabbox3df(-10, 0, -10, 10, 100, 10);
    stage.Hero.m_vPos.set(0, 0, 0);
    e.m_vPos.set(0, 0, 2000);
    e.Update();
    EXPECT_EQ(stage.Hero.m_nHits, 1);
    EXPECT_EQ(stage.Hero.m_nLastType, ATTACK_TYPE_HEAVY);
    EXPECT_EQ(stage.Hero.m_nLastDamage, 10);
    stage.Hero.m_nType = CEnemyAI_Strong::CART_TYPE;
    e.Update();
    EXPECT_EQ(stage.Hero.m_nHits, 1);
    e.m_pLevelObject = nullptr;
}
