// The behaviour factory and the normal behaviour: set-up by properties, the chase's back-off and turn rule, the
// patrol's acceleration in both frame modes, the attack hit and the 51-update blink.
#include "game/enemies/ai/CEnemyAI_Jump.h"
#include "game/enemies/ai/CEnemyAI_Normal.h"
#include "game/enemies/ai/CEnemyAI_PreAttack.h"
#include "game/enemies/ai/CEnemyAI_Range.h"
#include "game/enemies/ai/CEnemyAI_RunTo.h"
#include "game/enemies/ai/CEnemyAI_Strong.h"
#include "game/enemies/ai/CEnemyAI_StrongBoss.h"

#include "game/enemies/CActor_Enemy.h"

#include "engine/scene/CEmptySceneNode.h"

#include "tests/game/enemies/EnemyHitTarget.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Enemy whose answers the tests set by hand: the attack choice, the clip's end and the attack box
// come from plain fields, so a test decides what the behaviour sees on each update.
class CNormalAIProbe : public CActor_Enemy
{
public:
    CNormalAIProbe()
    {
        // Must come before MakeNormalAI, which writes slots 6 and 7 of these nine.
        AllocateProperties(9);
        // At 30 ms the frame factor in the sums below is 0.45; at 60 ms it is 0.9.
        m_fFrameTime = 30.0f;
    }
    int CheckAttackTo(CActorBase*) override { return m_nAttack; }
    bool IsAnimationEnd() override { return m_bEnded; }
    irr::core::aabbox3df* GetAttackBox() override { return m_bBox ? &m_AttackBox : nullptr; }
    // While this is -1 a runner keeps running; the chase test sets 1 to make it attack.
    int m_nAttack = -1;
    bool m_bEnded = false;
    bool m_bBox = false;
};

using CNormalAITarget = enemytest::CEnemyHitTarget;

// Slots 6 and 7 are filled first because Init reads the set-up from the property array. The
// behaviour belongs to the enemy, so the returned pointer holds only until the next SetEnemyAI.
// Init also picks the starting state, so a test that needs another state sets it after this call.
CEnemyAI_Normal* MakeNormalAI(CNormalAIProbe& enemy, int guard, int range, int spawned)
{
    enemy.m_pProperty[6] = guard;
    enemy.m_pProperty[7] = range;
    enemy.SetEnemyAI(ENEMY_AI_NORMAL);
    auto* ai = static_cast<CEnemyAI_Normal*>(enemy.m_pCurAI);
    ai->Init(enemy.m_pProperty, spawned);
    return ai;
}
} // namespace

TEST(CEnemyAITest, FactoryMakesTheBuiltBehavioursOnly)
{
    CNormalAIProbe enemy;
    for (int type : {0, 8, -1})
    {
        EXPECT_EQ(CEnemyAI::CreateEnemyAI(type, &enemy), nullptr) << type;
        EXPECT_EQ(enemy.m_pCurAI, nullptr);
    }
    struct SCase
    {
        int type;
        // A dynamic_cast also accepts classes derived from the named one, so this shows the kind
        // of behaviour, not its exact class.
        bool (*made)(CEnemyAI*);
    };
    const SCase cases[] = {
        {ENEMY_AI_NORMAL, [](CEnemyAI* ai) { return dynamic_cast<CEnemyAI_Normal*>(ai) != nullptr; }},
        {ENEMY_AI_STRONG, [](CEnemyAI* ai) { return dynamic_cast<CEnemyAI_Strong*>(ai) != nullptr; }},
        {ENEMY_AI_RANGE, [](CEnemyAI* ai) { return dynamic_cast<CEnemyAI_Range*>(ai) != nullptr; }},
        {ENEMY_AI_STRONG_BOSS, [](CEnemyAI* ai) { return dynamic_cast<CEnemyAI_StrongBoss*>(ai) != nullptr; }},
        {ENEMY_AI_RUN_TO, [](CEnemyAI* ai) { return dynamic_cast<CEnemyAI_RunTo*>(ai) != nullptr; }},
        {ENEMY_AI_JUMP, [](CEnemyAI* ai) { return dynamic_cast<CEnemyAI_Jump*>(ai) != nullptr; }},
        {ENEMY_AI_PRE_ATTACK, [](CEnemyAI* ai) { return dynamic_cast<CEnemyAI_PreAttack*>(ai) != nullptr; }},
    };
    // One enemy goes through all the kinds, so from the second case on each call also replaces a
    // live behaviour.
    for (const SCase& c : cases)
    {
        enemy.SetEnemyAI(c.type);
        ASSERT_NE(enemy.m_pCurAI, nullptr) << c.type;
        EXPECT_TRUE(c.made(enemy.m_pCurAI)) << c.type;
        EXPECT_EQ(enemy.m_pCurAI->m_pEnemy, &enemy) << c.type;
    }
    enemy.SetEnemyAI(9); // replaces: the old one is deleted, none is made
    EXPECT_EQ(enemy.m_pCurAI, nullptr);
}

TEST(CEnemyAINormalTest, SetUpByProperties)
{
    struct SCase
    {
        // The guard property works inverted: 0 makes a guard, 1 a patroller.
        int guard, range, spawned;
        bool isGuard;
        float chase, homeSq;
        int state;
    };
    // The home range is kept squared: 500 gives 250000, 2000 gives 4.0e6. A spawned enemy ignores
    // its own 2000 and gets 10000 for both ranges, hence 1.0e8.
    const SCase cases[] = {
        {0, 500, 0, true, 500.0f, 250000.0f, 1},     // a guard noticing within its range
        {1, 2000, 0, false, 1000.0f, 4.0e6f, 3},     // a patroller: noticed at 1000, chased within 2000
        {1, 2000, 1, false, 10000.0f, 1.0e8f, 1},    // spawned: the wide range, waiting first
    };
    for (const SCase& c : cases)
    {
        CNormalAIProbe enemy;
        CEnemyAI_Normal* ai = MakeNormalAI(enemy, c.guard, c.range, c.spawned);
        EXPECT_EQ(ai->m_bGuard, c.isGuard);
        EXPECT_EQ(ai->m_bWideRange, c.spawned != 0);
        EXPECT_FLOAT_EQ(enemy.m_fChaseRange, c.chase);
        EXPECT_FLOAT_EQ(enemy.m_fHomeRangeSq, c.homeSq);
        EXPECT_EQ(enemy.m_eEnemyState, c.state);
    }
}

TEST(CEnemyAINormalTest, ARunnerInside350BacksOffAndTurnsOnTheUnwrappedDifference)
{
    CNormalAIProbe enemy;
    CEnemyAI_Normal* ai = MakeNormalAI(enemy, 0, 5000, 0);
    CActorBase target;
    target.m_vPos.set(0, 0, -300); // straight ahead of facing 0
    enemy.m_pTarget = &target;
    enemy.m_eEnemyState = ENEMY_STATE_RUN;
    // Set by hand, as the back-off rule reads this field: later it becomes 351 while the target
    // stays at 300, and the runner speeds up.
    enemy.m_fHeroDistance = 300.0f;
    // Facing 0xFC00, target 0: the wrapped difference is 0x400, the unwrapped one -0xFC00, outside 0x800: the fast
    // turn reaches the target in one update (a slow turn would stop at 0xFD00).
    enemy.m_nAngleY = 0xFC00;
    ai->UpdateEnemyState();
    EXPECT_EQ(enemy.m_nMoveSpeed, -20);
    EXPECT_EQ(enemy.m_nAngleY, 0);
    // Farther than 350: speed += 10 × 0.45, truncated each update: 4, 8, 12.
    enemy.m_fHeroDistance = 351.0f;
    // Clears the -20 of the back-off so that the count starts from rest.
    enemy.m_nMoveSpeed = 0;
    // The speed is an integer, so the fraction is lost at each step: 8 + 4.5 is stored as 12,
    // where an unrounded sum would reach 13.5 by the third update.
    for (int expected : {4, 8, 12})
    {
        ai->UpdateEnemyState();
        EXPECT_EQ(enemy.m_nMoveSpeed, expected);
    }
    // In reach: the attack starts with the kind the enemy chose.
    enemy.m_nAttack = 1;
    ai->UpdateEnemyState();
    EXPECT_EQ(enemy.m_eEnemyState, ENEMY_STATE_ATTACK);
}

TEST(CEnemyAINormalTest, PatrolAcceleratesByTheFrameFactorInBothModes)
{
    // 5 × 0.45 = 2.25 truncates to 2 an update at 30 ms; 5 × 0.9 = 4.5 to 4 at 60 ms: 20 and 10 updates to 40.
    for (float ms : {30.0f, 60.0f})
    {
        CNormalAIProbe enemy;
        enemy.m_fFrameTime = ms;
        CEnemyAI_Normal* ai = MakeNormalAI(enemy, 1, 5000, 0);
        CActorBase target;
        target.m_vPos.set(0, 0, 100000);
        enemy.m_pTarget = &target;
        // Far beyond the 1000 at which a patroller notices the hero, so the walk is never broken
        // off for a chase.
        enemy.m_fHeroDistance = 100000.0f;
        int updates = 0;
        // The limit of 100 turns a speed that never gets there into a failed count instead of an
        // endless loop.
        while (enemy.m_nMoveSpeed < CEnemyAI_Normal::WALK_SPEED && updates < 100)
        {
            ai->UpdateEnemyState();
            ++updates;
        }
        // Both counts come to 600 ms of game time: 20 × 30 and 10 × 60.
        EXPECT_EQ(updates, ms == 30.0f ? 20 : 10);
        EXPECT_EQ(enemy.m_eEnemyState, ENEMY_STATE_WALK);
    }
}

TEST(CEnemyAINormalTest, AttackHitsAnOverlappingTargetEveryUpdate)
{
    CNormalAIProbe enemy;
    CEnemyAI_Normal* ai = MakeNormalAI(enemy, 0, 5000, 0);
    CNormalAITarget target;
    enemy.m_pTarget = &target;
    enemy.m_eEnemyState = ENEMY_STATE_ATTACK;
    enemy.m_bBox = true;
    enemy.m_AttackBox = irr::core::aabbox3df(10, 0, 10, 20, 10, 20); // touches the target's corner: closed overlap
    ai->UpdateEnemyState();
    ASSERT_EQ(target.m_Hits.size(), 1u);
    EXPECT_EQ(target.m_Hits[0].Type, 0);
    EXPECT_EQ(target.m_Hits[0].Damage, 10);
    EXPECT_EQ(target.m_Hits[0].Attacker, &enemy);
    // Moving the near side from 10 to 10.5 opens a gap along X alone, which is enough to end the
    // overlap; the count below stays at the first hit.
    enemy.m_AttackBox = irr::core::aabbox3df(10.5f, 0, 10, 20, 10, 20);
    ai->UpdateEnemyState();
    EXPECT_EQ(target.m_Hits.size(), 1u);
}

TEST(CEnemyAINormalTest, DisappearBlinksFor51Updates)
{
    CNormalAIProbe enemy;
    // An empty node is enough here, since the blink is read from its visible flag.
    enemy.m_pSceneNode = new irr::scene::CEmptySceneNode(-1);
    enemy.m_bActive = 1;
    CEnemyAI_Normal* ai = MakeNormalAI(enemy, 0, 500, 0);
    enemy.m_eEnemyState = ENEMY_STATE_DISAPPEAR;
    for (int count = 1; count <= 50; ++count)
    {
        ai->UpdateEnemyState();
        // Shown for counts 1 to 5, hidden for 6 to 9, shown again from 10 to 15, and so on. The
        // 50th update leaves the node shown, so the hiding checked after the loop comes from the
        // 51st.
        EXPECT_EQ(enemy.m_pSceneNode->isVisible(), count % 10 <= 5) << count;
        EXPECT_EQ(enemy.m_bActive, 1) << count;
    }
    ai->UpdateEnemyState(); // the 51st
    EXPECT_EQ(enemy.m_bActive, 0);
    EXPECT_FALSE(enemy.m_pSceneNode->isVisible());
}

TEST(CEnemyAINormalTest, NoHeroStandsStill)
{
    CNormalAIProbe enemy;
    CEnemyAI_Normal* ai = MakeNormalAI(enemy, 1, 500, 0);
    enemy.m_nMoveSpeed = 30;
    // Goes through Update, not UpdateEnemyState as the tests above do, with no target ever set.
    // The starting speed of 30 makes the stop visible.
    ai->Update();
    ai->Update();
    EXPECT_EQ(enemy.m_nMoveSpeed, 0);
    EXPECT_EQ(enemy.m_pTarget, nullptr);
    EXPECT_TRUE(ai->m_bNoHeroLogged);
}
