// The pre-attack behaviour: waits for the hero within 3000, aims by 0x800 an update, strikes; the skull chain's
// segment hit before its first box hit.
#include "game/enemies/ai/CEnemyAI_PreAttack.h"

#include "game/enemies/CEnemy_SkullChain.h"

#include "tests/game/enemies/EnemyHitTarget.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class CPreAttackChainProbe : public CEnemy_SkullChain
{
public:
    CPreAttackChainProbe()
    {
        AllocateProperties(9);
        m_fFrameTime = 30.0f;
        m_nType = TYPE_SKULL_CHAIN;
    }
    bool IsAnimationEnd() override { return m_bEnded; }
    irr::core::aabbox3df* GetAttackBox() override { return &m_AttackBox; }
    bool m_bEnded = true;
};

using CPreAttackTarget = enemytest::CEnemyHitTarget;
} // namespace

TEST(CEnemyAIPreAttackTest, WaitsAimsAndStrikes)
{
    CPreAttackChainProbe chain;
    CPreAttackTarget hero;
    hero.m_vPos.set(2000, 0, 0); // a quarter turn from facing 0
    chain.m_pTarget = &hero;
    chain.SetEnemyAI(ENEMY_AI_PRE_ATTACK);
    auto* ai = static_cast<CEnemyAI_PreAttack*>(chain.m_pCurAI);
    ai->Init(nullptr, 0);
    chain.m_fHeroDistance = 3001.0f;
    ai->UpdateEnemyState();
    EXPECT_EQ(chain.m_eEnemyState, ENEMY_STATE_WAIT);
    chain.m_fHeroDistance = 2000.0f;
    ai->UpdateEnemyState();
    EXPECT_EQ(chain.m_eEnemyState, ENEMY_STATE_ATTACK);
    EXPECT_EQ(chain.m_nTargetAngle, 0x4000);
    // 0x4000 in steps of 0x800: eight updates of aiming, the eighth reaches it and strikes.
    int updates = 0;
    while (chain.m_eEnemyState == ENEMY_STATE_ATTACK && updates < 20)
    {
        ai->UpdateEnemyState();
        ++updates;
    }
    EXPECT_EQ(updates, 8);
    EXPECT_EQ(chain.m_eEnemyState, ENEMY_STATE_CHARGE);
    EXPECT_FLOAT_EQ(ai->m_fTurnClock, 240.0f);
}

TEST(CEnemyAIPreAttackTest, TheChainStrikesAlongItsLengthUntilItHasHit)
{
    struct SCase
    {
        const char* name;
        bool struck;
        irr::core::aabbox3df body;
        size_t hits;
        bool struckAfter;
    };
    // The chain's root at the origin, the skull's box around (0, 0, -1000): the segment runs along -z.
    const SCase cases[] = {
        {"on the chain, first strike", false, {-20, -20, -520, 20, 20, -480}, 1, true},
        {"on the chain, already struck", true, {-20, -20, -520, 20, 20, -480}, 0, true},
        {"in the skull's box", true, {-20, -20, -1020, 20, 20, -980}, 1, true},
        {"beside both", false, {500, 0, -500, 520, 20, -480}, 0, false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CPreAttackChainProbe chain;
        CPreAttackTarget hero;
        hero.m_Box = c.body;
        chain.m_pTarget = &hero;
        chain.SetEnemyAI(ENEMY_AI_PRE_ATTACK);
        chain.m_AttackBox = irr::core::aabbox3df(-200, -200, -1400, 200, 200, -600);
        chain.m_bStruck = c.struck;
        static_cast<CEnemyAI_PreAttack*>(chain.m_pCurAI)->CheckAttackTohero(1.0f);
        EXPECT_EQ(hero.m_Hits.size(), c.hits);
        if (!hero.m_Hits.empty())
        {
            EXPECT_EQ(hero.m_Hits[0].Type, ATTACK_TYPE_HEAVY);
        }
        EXPECT_EQ(chain.m_bStruck, c.struckAfter);
    }
}
