// Walks from way point to way point of a ring or chain, turning on the spot at each.
#pragma once

#include "game/actors/ai/CActor_AITactic.h"

struct SAITacticPatrolDecidedParam : IAIInitParam
{
    irr::core::vector3df vStart;
    int nStartFacing = 0;
    int nFirstWayPoint = -1;
    //! Hundredths; a negative walk speed walks toward the previous way point.
    float fWalkSpeed = 0.0f;
    float fTurnSpeed = 0.0f;
    CActor_Enemy* pOwner = nullptr;
    CActorBase* pTarget = nullptr;
    float fNoticeDistance = 0.0f;
};

class CActor_AITacticPatrolDecided : public CActor_AITactic
{
public:
    enum
    {
        STATE_WALK = 1,
        STATE_TURN = 3,
    };
    static constexpr int MAX_POINTS = 16;

    CActor_AITacticPatrolDecided() : CActor_AITactic(EAAI_TACTIC_PATROL_DECIDED) {}

    //! The chain runs until it closes, 16 way points are taken or a way point has no link (it then stops at its
    //! last way point and the walk wraps as in a ring). The first turn heads for the first way point.
    void Initialize(IAIInitParam* param) override;
    //! With fewer than two way points the patrol stands where it is.
    void Update(int ms) override;
    void GetAIStateData(IAIStateData* state) override;

    SAITacticPatrolDecidedParam m_Param;
    SAITacticState m_Out;
    irr::core::vector3df m_aPoints[MAX_POINTS];
    int m_nPointCount = 0;
    int m_nCurrent = 0;
    int m_nWalked = 0;
    int m_nLegLength = 0;

private:
    void StartTurn();
};
