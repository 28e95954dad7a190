// Darts to random points around a centre without turning, idling in between.
#pragma once

#include "game/actors/ai/CActor_AITactic.h"

struct SAITacticPatrolFastParam : IAIInitParam
{
    irr::core::vector3df vStart;
    irr::core::vector3df vHome;
    //! 1 walk first, 2 walk or idle at even odds, anything else idle first.
    int nPatrolKind = 0;
    int nStartFacing = 0;
    float fRadius = 0.0f;
    //! Hundredths of units per ms.
    float fWalkSpeed = 0.0f;
    CActor_Enemy* pOwner = nullptr;
    CActorBase* pTarget = nullptr;
    float fNoticeDistance = 0.0f;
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
