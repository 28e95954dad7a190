// The random patrol.
#include "game/actors/ai/CActor_AITacticPatrol.h"

#include "game/actors/ai/AIMath.h"
#include "game/common/CRandom.h"

#include <cmath>

void CActor_AITacticPatrol::Initialize(IAIInitParam* param)
{
    TakeHeader(param);
    m_Param = *static_cast<SAITacticPatrolParam*>(param);
    Begin(m_Param.pOwner, m_Param.pTarget, m_Param.vStart, m_Param.nStartFacing);
    m_Out = SAITacticState();
    if (m_Param.nPatrolKind == 1)
    {
        const double alpha =
            static_cast<double>((m_nFacing + 0x8000) & 0xFFFF) * 2.0 * 3.14159265358979323846 / 65536.0;
        const int r = AIMath::TruncToInt(m_Param.fRadius);
        const float distance = static_cast<float>(CRandom::Random(r / 2, r));
        m_vTarget = m_Param.vHome + irr::core::vector3df(static_cast<float>(std::sin(alpha)), 0.0f,
                                                         static_cast<float>(std::cos(alpha))) *
                                        distance;
        StartWalk();
    }
    else if (m_Param.nPatrolKind == 2)
        StartTurn();
    else
        StartWait(0);
}

void CActor_AITacticPatrol::StartWalk()
{
    m_nWalked = 0;
    m_nLegLength = AIMath::TruncToInt(m_vPos.getDistanceFrom(m_vTarget));
    SetState(STATE_WALK);
}

void CActor_AITacticPatrol::StartWait(int time)
{
    m_nTimer = 0;
    m_nWaitTime = time > 0 ? time : CRandom::Random(1000, 3000);
    SetState(STATE_WAIT);
}

void CActor_AITacticPatrol::StartTurn()
{
    m_vTarget = PickTargetAround(m_Param.vHome, m_Param.fRadius);
    StartTurnTo(m_vTarget);
    SetState(STATE_TURN);
}

void CActor_AITacticPatrol::Update(int ms)
{
    m_Out.fStep = 0.0f;
    m_Out.bBored = 0;
    switch (m_nState)
    {
    case STATE_WAIT:
        AIMath::AddMs(m_nTimer, ms);
        if (m_nTimer >= m_nWaitTime)
        {
            // A walk follows only the turn that picked its target: after the opening wait too, a turn comes
            // first, so that the first walk does not head for a target never picked (the world's origin).
            if (CRandom::Random(0, 100) < 10)
                m_Out.bBored = 1;
            else if (m_nPrevState == STATE_TURN)
                StartWalk();
            else
                StartTurn();
        }
        break;
    case STATE_TURN:
        if (StepTurn(ms, FromHundredths(m_Param.fTurnSpeed)))
            StartWait(0);
        break;
    case STATE_WALK:
    {
        if (StepWalk(ms, FromHundredths(m_Param.fWalkSpeed), m_nLegLength, m_nWalked, m_Out.fStep))
            StartWait(0);
        break;
    }
    default:
        break;
    }
    m_Out.bNotice = TargetNearerThan(m_Param.fNoticeDistance) ? 1 : 0;
}

void CActor_AITacticPatrol::GetAIStateData(IAIStateData* state)
{
    FillState(state, m_Out);
}
