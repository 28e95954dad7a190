// Darts to random points around a centre without turning, idling in between.
#pragma once

#include "game/actors/ai/CActor_AITacticPatrol.h"

//! The random patrol's record without a turn speed (fTurnSpeed is not read), and whether the patrol may idle.
struct SAITacticPatrolFastParam : SAITacticPatrolParam
{
    unsigned char bMayIdle = 0;
};

class CActor_AITacticPatrolFast : public CActor_AITactic
{
public:
    enum
    {
        STATE_IDLE = 0,
        STATE_WALK = 1,
    };

    CActor_AITacticPatrolFast() : CActor_AITactic(EAAI_TACTIC_PATROL_FAST) {}

    void Initialize(IAIInitParam* param) override;
    void Update(int ms) override;
    void GetAIStateData(IAIStateData* state) override;

    SAITacticPatrolFastParam m_Param;
    SAITacticState m_Out;
    irr::core::vector3df m_vTarget;
    int m_nTimer = 0;
    int m_nWalked = 0;
    int m_nLegLength = 0;

private:
    void StartIdle();
    void StartWalk();
};
