// The run-to behaviour: a rat that never meets the hero runs at 30 to its point and leaves; one that does lunges once.
#include "game/enemies/ai/CEnemyAI_RunTo.h"

#include "game/enemies/CActor_Enemy.h"

#include <gtest/gtest.h>

namespace
{
class CRunToAIProbe : public CActor_Enemy
{
public:
    CRunToAIProbe() { m_fFrameTime = 30.0f; }
    bool IsAnimationEnd() override { return true; }
};

CEnemyAI_RunTo* MakeRunToAI(CRunToAIProbe& rat, CActorBase& hero, const int (&point)[3])
{
    rat.m_pTarget = &hero;
    rat.SetEnemyAI(ENEMY_AI_RUN_TO);
    auto* ai = static_cast<CEnemyAI_RunTo*>(rat.m_pCurAI);
    int data[3] = {point[0], point[1], point[2]};
    ai->Init(data, 0);
    return ai;
}
} // namespace

TEST(CEnemyAIRunToTest, ARatFarFromTheHeroRunsAt30AndLeavesAtItsPoint)
{
    CRunToAIProbe rat;
    CActorBase hero;
    hero.m_vPos.set(50000, 0, 0);
    rat.m_fHeroDistance = 50000.0f; // no stage hero: the distance stays as it is
    CEnemyAI_RunTo* ai = MakeRunToAI(rat, hero, {0, 0, -1000});
    EXPECT_EQ(rat.m_eEnemyState, ENEMY_STATE_WAIT);
    EXPECT_FLOAT_EQ(rat.m_fChaseRange, 1000.0f);
    // 30 × 0.45 = 13.5 an update: within 100 of z −1000 once z ≤ −900.001: after 67 updates (904.5).
    int updates = 0;
    while (rat.m_eEnemyState == ENEMY_STATE_WAIT && updates < 200)
    {
        rat.m_vPrevPos = rat.m_vPos;
        ai->UpdateEnemyState();
        EXPECT_EQ(rat.m_nMoveSpeed, 30);
        rat.MoveEnemy();
        ++updates;
    }
    EXPECT_EQ(updates, 68); // the arrival test sees the 67th step's position in the 68th update
    EXPECT_EQ(rat.m_eEnemyState, ENEMY_STATE_PRE_DIE);
}

TEST(CEnemyAIRunToTest, ARatLungesOnceThenRunsOnAt60)
{
    CRunToAIProbe rat;
    CActorBase hero;
    hero.m_vPos.set(0, 0, -800); // within 1000 from the start
    CEnemyAI_RunTo* ai = MakeRunToAI(rat, hero, {0, 0, -3000});
    ai->UpdateEnemyState();
    EXPECT_EQ(rat.m_eEnemyState, ENEMY_STATE_ATTACK);
    EXPECT_TRUE(ai->m_bNoticed);
    EXPECT_EQ(ai->m_vDestVec, irr::core::vector3df(0, 0, -800));
    int updates = 0;
    while (rat.m_eEnemyState == ENEMY_STATE_ATTACK && updates < 200)
    {
        rat.m_vPrevPos = rat.m_vPos;
        ai->UpdateEnemyState();
        EXPECT_EQ(rat.m_nMoveSpeed, 60);
        rat.MoveEnemy();
        ++updates;
    }
    EXPECT_EQ(rat.m_eEnemyState, ENEMY_STATE_WAIT); // the lunge passed its target: back to the point
    hero.m_vPos = rat.m_vPos;                       // even on top of the hero: no second lunge
    ai->UpdateEnemyState();
    EXPECT_EQ(rat.m_eEnemyState, ENEMY_STATE_WAIT);
    EXPECT_EQ(rat.m_nMoveSpeed, 60);
}
