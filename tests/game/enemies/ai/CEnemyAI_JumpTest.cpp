// The jump behaviour: the hop in place and the hop between way points in both frame modes (as high in both), the
// reversal at a chain's end, the mends for a missing or lone way point and a hop of no length, and the
// hurt-on-touch fall and burst.
#include "game/enemies/ai/CEnemyAI_Jump.h"

#include "game/enemies/CActor_Enemy.h"
#include "game/level/CGameObjectManager_WayPoint.h"

#include "tests/game/enemies/EnemyHitTarget.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
class CJumpAIProbe : public CActor_Enemy
{
public:
    explicit CJumpAIProbe(float ms)
    {
        AllocateProperties(9);
        m_fFrameTime = ms;
    }
    bool IsAnimationEnd() override { return true; }
    irr::core::aabbox3df* GetAttackBox() override
    {
        if (!m_bBox)
            return nullptr;
        m_AttackBox = irr::core::aabbox3df(m_vPos.X - 100, m_vPos.Y, m_vPos.Z - 100, m_vPos.X + 100, m_vPos.Y + 200,
                                           m_vPos.Z + 100);
        return &m_AttackBox;
    }
    bool m_bBox = false;
};

//! A hero whose hit box stands far off unless a test places it.
class CJumpAITarget : public enemytest::CEnemyHitTarget
{
public:
    CJumpAITarget() { m_Box = irr::core::aabbox3df(100000, 0, 100000, 100010, 10, 100010); }
};

//! Way points in a straight line along -z, linked in order; positions as the design file gives them.
struct SJumpAIChain
{
    explicit SJumpAIChain(const std::vector<irr::core::vector3df>& at) : manager(static_cast<int>(at.size()))
    {
        for (size_t i = 0; i < at.size(); ++i)
        {
            auto* wp = new CGameObject_WayPoint();
            wp->m_pManager = &manager;
            wp->m_nID = static_cast<int>(i);
            wp->m_Record.ID = static_cast<int>(i);
            wp->m_Record.Pos[0] = static_cast<int>(at[i].X);
            wp->m_Record.Pos[1] = static_cast<int>(at[i].Y);
            wp->m_Record.Pos[2] = static_cast<int>(at[i].Z);
            wp->m_Record.Link = i + 1 < at.size() ? static_cast<int>(i + 1) : -1;
            wp->m_nPrevID = static_cast<int>(i) - 1;
            manager.m_ppWayPoints[i] = wp;
        }
    }
    CGameObject_WayPoint* First() { return manager.m_ppWayPoints[0]; }
    CGameObjectManager_WayPoint manager;
};

CEnemyAI_Jump* MakeJumpAI(CJumpAIProbe& enemy, CJumpAITarget& target, CGameObject_WayPoint* first, int mode)
{
    enemy.m_pTarget = &target;
    enemy.SetEnemyAI(ENEMY_AI_JUMP);
    auto* ai = static_cast<CEnemyAI_Jump*>(enemy.m_pCurAI);
    ai->Init(first ? &first : nullptr, mode);
    return ai;
}

//! Updates (with the plain move) until the state leaves from; returns how many ran, at most limit.
int JumpAIRunWhile(CJumpAIProbe& enemy, CEnemyAI_Jump* ai, int from, int limit, float* peak = nullptr)
{
    int n = 0;
    while (enemy.m_eEnemyState == from && n < limit)
    {
        ai->UpdateEnemyState();
        enemy.MoveEnemy();
        if (peak && enemy.m_fBodyHeight > *peak)
            *peak = enemy.m_fBodyHeight;
        ++n;
    }
    return n;
}
} // namespace

TEST(CEnemyAIJumpTest, AHopInPlaceRises1000AndLastsAbout1212Ms)
{
    // s = |−1000 × 4 / 3300| = 1.2121..: 1212.12 ms, acceleration −6600 / s = −5445. The height at t is
    // 3300 t − 2722.5 t²; the hop ends once the clock reaches 1212.12: after 41 updates of 30 ms (1230) or 21 of
    // 60 ms (1260). The highest sampled point: t = 0.6 s, 1980 − 980.1 = 999.9 in both modes.
    struct SCase
    {
        float ms;
        int updates;
    };
    for (const SCase& c : {SCase{30.0f, 41}, SCase{60.0f, 21}})
    {
        SCOPED_TRACE(c.ms);
        CJumpAIProbe enemy(c.ms);
        enemy.m_vPos.set(500, 200, 500);
        CJumpAITarget target;
        CEnemyAI_Jump* ai = MakeJumpAI(enemy, target, nullptr, CEnemyAI_Jump::MODE_IN_PLACE);
        EXPECT_EQ(enemy.m_eEnemyState, ENEMY_STATE_TAKE_OFF);
        EXPECT_NEAR(ai->m_fJumpDuration, 1212.1212f, 0.001f);
        EXPECT_NEAR(ai->m_fJumpAcc, -5445.0f, 0.01f);
        ai->UpdateEnemyState(); // take-off ends
        ASSERT_EQ(enemy.m_eEnemyState, ENEMY_STATE_WALK);
        float peak = 0.0f;
        EXPECT_EQ(JumpAIRunWhile(enemy, ai, ENEMY_STATE_WALK, 100, &peak), c.updates);
        EXPECT_EQ(enemy.m_eEnemyState, ENEMY_STATE_LANDING);
        EXPECT_NEAR(peak, 200.0f + 999.9f, 0.05f);
        EXPECT_EQ(enemy.m_vPos, irr::core::vector3df(500, 200, 500)); // speed 0 in place
        EXPECT_TRUE(target.m_Hits.empty());
    }
}

TEST(CEnemyAIJumpTest, AHopBetweenWayPointsLastsHOver1Point2MsAndTurnsBackAtTheEnd)
{
    // h = 1200: s = 1, 1000 ms, acceleration −240. At 30 ms the hop ends by the clock after 34 updates (1020 ms);
    // each moves 80 × 0.45 = 36 along the facing: 1224. At 60 ms: 17 updates of 72: 1224.
    for (float ms : {30.0f, 60.0f})
    {
        SCOPED_TRACE(ms);
        SJumpAIChain chain({{0, 0, 0}, {0, 0, -1200}});
        CJumpAIProbe enemy(ms);
        enemy.m_vPos.set(77, 0, 77);
        CJumpAITarget target;
        CEnemyAI_Jump* ai = MakeJumpAI(enemy, target, chain.First(), CEnemyAI_Jump::MODE_WAY_POINTS);
        EXPECT_EQ(enemy.m_vPos, irr::core::vector3df(0, 0, 0)); // put on the first point
        EXPECT_EQ(ai->m_vDestVec, irr::core::vector3df(0, 0, -1200));
        EXPECT_EQ(enemy.m_nAngleY, 0);
        EXPECT_FLOAT_EQ(ai->m_fJumpDuration, 1000.0f);
        EXPECT_FLOAT_EQ(ai->m_fJumpAcc, -240.0f);
        ai->UpdateEnemyState();
        EXPECT_EQ(JumpAIRunWhile(enemy, ai, ENEMY_STATE_WALK, 100), ms == 30.0f ? 34 : 17);
        EXPECT_NEAR(enemy.m_vPos.Z, -1224.0f, 0.01f);
        ai->UpdateEnemyState(); // landing ends: waiting (the point's wait is 0 ms)
        EXPECT_EQ(enemy.m_eEnemyState, ENEMY_STATE_WAIT);
        ai->UpdateEnemyState(); // the chain ends: back to the first point, moving backwards with the same facing
        EXPECT_TRUE(ai->m_bReverse);
        EXPECT_EQ(ai->m_pWayPoint, chain.First());
        EXPECT_EQ(enemy.m_nAngleY, 0);
        EXPECT_EQ(enemy.m_eEnemyState, ENEMY_STATE_TAKE_OFF);
        ai->UpdateEnemyState();
        ai->UpdateEnemyState();
        EXPECT_EQ(enemy.m_nMoveSpeed, -CEnemyAI_Jump::AIR_SPEED);
    }
}

TEST(CEnemyAIJumpTest, AHopBetweenWayPointsRisesAsHighInBothFrameModes)
{
    // h = 1200: acceleration -240, t = the hop's clock in s before the update. A 30 ms update rises 120 - 240 t:
    // 120 - 7.2 k in update k, rising through k = 16 (4.8): peak 17 × 120 - 7.2 × 136 = 1060.8. A 60 ms update is
    // two of them, 2 (120 - 14.4 k), rising through k = 8 (9.6): peak 2 (9 × 120 - 14.4 × 36) = 1123.2. (One 30 ms
    // step a 60 ms update would peak at 561.6, half as high.)
    struct SCase
    {
        float ms;
        float peak;
    };
    for (const SCase& c : {SCase{30.0f, 1060.8f}, SCase{60.0f, 1123.2f}})
    {
        SCOPED_TRACE(c.ms);
        SJumpAIChain chain({{0, 0, 0}, {0, 0, -1200}});
        CJumpAIProbe enemy(c.ms);
        CJumpAITarget target;
        CEnemyAI_Jump* ai = MakeJumpAI(enemy, target, chain.First(), CEnemyAI_Jump::MODE_WAY_POINTS);
        ai->UpdateEnemyState(); // take-off ends
        float peak = 0.0f;
        JumpAIRunWhile(enemy, ai, ENEMY_STATE_WALK, 100, &peak);
        EXPECT_NEAR(peak, c.peak, 0.01f);
    }
}

TEST(CEnemyAIJumpTest, MissingLoneAndZeroLengthChainsAreMended)
{
    struct SCase
    {
        const char* name;
        std::vector<irr::core::vector3df> points; // empty: no first way point
        bool inPlace;
        float duration;
    };
    const SCase cases[] = {
        {"no first way point", {}, true, 1212.1212f},
        {"a lone point", {{300, 0, 300}}, true, 1212.1212f},
        {"two points on one spot", {{300, 0, 300}, {300, 0, 300}}, false, 0.0f},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CJumpAIProbe enemy(30.0f);
        enemy.m_vPos.set(40, 0, 40);
        CJumpAITarget target;
        std::unique_ptr<SJumpAIChain> chain;
        if (!c.points.empty())
            chain = std::make_unique<SJumpAIChain>(c.points);
        CEnemyAI_Jump* ai = MakeJumpAI(enemy, target, chain ? chain->First() : nullptr, 0);
        EXPECT_EQ(ai->HopsInPlace(), c.inPlace);
        EXPECT_NEAR(ai->m_fJumpDuration, c.duration, 0.001f);
        EXPECT_TRUE(std::isfinite(ai->m_fJumpAcc));
        ai->UpdateEnemyState();
        const int updates = JumpAIRunWhile(enemy, ai, ENEMY_STATE_WALK, 100);
        // In place: the 41 updates of the 1212 ms hop where it stands; no length: it lands at once, unmoved.
        EXPECT_EQ(updates, c.inPlace ? 41 : 1);
        EXPECT_EQ(enemy.m_eEnemyState, ENEMY_STATE_LANDING);
        EXPECT_TRUE(std::isfinite(enemy.m_fBodyHeight));
        const irr::core::vector3df stand = c.points.empty() ? irr::core::vector3df(40, 0, 40) : c.points[0];
        EXPECT_EQ(enemy.m_vPos, stand);
    }
}

TEST(CEnemyAIJumpTest, HurtOnTouchFallsAndBurstsAfter250Ms)
{
    CJumpAIProbe enemy(30.0f);
    enemy.m_bBox = true;
    CJumpAITarget target;
    CEnemyAI_Jump* ai = MakeJumpAI(enemy, target, nullptr, 3);
    int on = 1;
    ai->InitPlus(&on, 0);
    ai->UpdateEnemyState(); // in the air
    for (int i = 0; i < 10; ++i)
        ai->UpdateEnemyState(); // rising: t = 0.3 s
    target.m_Box = irr::core::aabbox3df(-50, 0, -50, 50, 5000, 50);
    ai->UpdateEnemyState(); // the touch: a type-5 hit, and the jumper is hurt
    ASSERT_EQ(target.m_Hits.size(), 1u);
    EXPECT_EQ(target.m_Hits[0].Type, ATTACK_TYPE_HEAVY);
    EXPECT_EQ(enemy.m_eEnemyState, ENEMY_STATE_HURT);
    // In place the rising test is 20 + acceleration × t: at 330 ms 20 − 5445 × 0.33 < 0, so the hop is not
    // mirrored and falls on from where it is.
    ai->UpdateEnemyState();
    EXPECT_EQ(enemy.m_eEnemyState, ENEMY_STATE_DIE_FALL);
    EXPECT_FLOAT_EQ(ai->m_fJumpTime, 360.0f);
    target.m_Box = irr::core::aabbox3df(100000, 0, 100000, 100010, 10, 100010);
    JumpAIRunWhile(enemy, ai, ENEMY_STATE_DIE_FALL, 100);
    ASSERT_EQ(enemy.m_eEnemyState, ENEMY_STATE_PRE_DIE);
    // On the ground: 30 ms an update, above 250 ms at the ninth.
    EXPECT_EQ(JumpAIRunWhile(enemy, ai, ENEMY_STATE_PRE_DIE, 100), 9);
    EXPECT_EQ(enemy.m_eEnemyState, ENEMY_STATE_DIE);
}

TEST(CEnemyAIJumpTest, AModeOneHopOnlyHitsOnTheGround)
{
    struct SCase
    {
        int mode;
        int state;
        size_t hits;
    };
    const SCase cases[] = {{1, ENEMY_STATE_WALK, 0}, {1, ENEMY_STATE_PRE_DIE, 1}, {2, ENEMY_STATE_WALK, 1},
                           {0, ENEMY_STATE_LANDING, 1}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.mode);
        CJumpAIProbe enemy(30.0f);
        enemy.m_bBox = true;
        CJumpAITarget target;
        target.m_Box = irr::core::aabbox3df(-50, 0, -50, 50, 100, 50);
        CEnemyAI_Jump* ai = MakeJumpAI(enemy, target, nullptr, c.mode);
        target.m_Hits.clear();
        enemy.m_eEnemyState = c.state;
        ai->CheckAttackTohero(1.0f);
        EXPECT_EQ(target.m_Hits.size(), c.hits);
    }
}
