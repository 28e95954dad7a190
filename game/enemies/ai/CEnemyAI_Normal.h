// The normal behaviour: guard or patrol through home, notice and chase the target inside the home range, attack
// when the kind says it is in reach, turn and walk home when it escapes.
#pragma once

#include "game/enemies/ai/CEnemyAI.h"

class CEnemyAI_Normal : public CEnemyAI
{
public:
    static constexpr int WALK_SPEED = 40;
    static constexpr int RUN_SPEED = 80;
    static constexpr float BACK_OFF_DISTANCE = 350.0f;
    static constexpr int BACK_OFF_SPEED = -20;

    void UpdateEnemyState() override;
    //! data: the enemy's property array (6 guard/patrol, 7 range); flag: non-zero for a spawned enemy.
    void Init(void* data, int flag) override;
    void UpdateEnemyWalk(CActorBase* target);
    void UpdateEnemyRun(CActorBase* target);

    bool m_bGuard = false;
    bool m_bWideRange = false;

private:
    //! Whether the hero is within the chase range and the target inside the home range.
    bool TargetInReach(CActorBase* target) const;
    void ChaseCheck(CActorBase* target);
    //! True when an attack started.
    bool AttackCheck(CActorBase* target);
    void UpdateAttack(CActorBase* target);
    void ArriveHome();
    int AngleToHome() const;
};
