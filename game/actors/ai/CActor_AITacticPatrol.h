// Wanders between random points around a centre: walk a leg, wait, turn on the spot towards a new point.
#pragma once

#include "game/actors/ai/CActor_AITactic.h"

struct SAITacticPatrolParam : IAIInitParam
{
    irr::core::vector3df vStart;
    irr::core::vector3df vHome;
    //! 1 walk first, 2 turn first, anything else wait first (the fast patrol: 1 walk, 2 walk or idle at even
    //! odds, anything else idle).
    int nPatrolKind = 0;
    int nStartFacing = 0;
    float fRadius = 0.0f;
    //! Hundredths of units per ms and of degrees per ms.
    float fWalkSpeed = 0.0f;
    float fTurnSpeed = 0.0f;
    CActor_Enemy* pOwner = nullptr;
    CActorBase* pTarget = nullptr;
    float fNoticeDistance = 0.0f;
};

using SAITacticPatrolState = SAITacticState;

class CActor_AITacticPatrol : public CActor_AITactic
{
public:
    enum
    {
        STATE_WALK = 1,
        STATE_WAIT = 2,
        STATE_TURN = 3,
    };

    CActor_AITacticPatrol() : CActor_AITactic(EAAI_TACTIC_PATROL) {}

    void Initialize(IAIInitParam* param) override;
    void Update(int ms) override;
    void GetAIStateData(IAIStateData* state) override;

    //! Enters the wait; a wait time of 0 or less draws 1000 to 3000 ms.
    void StartWait(int time);

    SAITacticPatrolParam m_Param;
    SAITacticState m_Out;
    irr::core::vector3df m_vTarget;
    int m_nWalked = 0;
    int m_nLegLength = 0;
    int m_nTimer = 0;
    int m_nWaitTime = 0;

private:
    void StartWalk();
    void StartTurn();
};
