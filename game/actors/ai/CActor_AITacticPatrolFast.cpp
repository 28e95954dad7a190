// The fast patrol.
#include "game/actors/ai/CActor_AITacticPatrolFast.h"

#include "game/actors/ai/AIMath.h"
#include "game/common/CRandom.h"

void CActor_AITacticPatrolFast::Initialize(IAIInitParam* param)
{
    TakeHeader(param);
    m_Param = *static_cast<SAITacticPatrolFastParam*>(param);
    m_pOwner = m_Param.pOwner;
    m_pTarget = m_Param.pTarget;
    m_vPos = m_Param.vStart;
    m_nFacing = m_Param.nStartFacing & 0xFFFF;
    m_nState = m_nPrevState = 0;
    m_Out = SAITacticState();
    const bool walk = m_Param.nPatrolKind == 1 || (m_Param.nPatrolKind == 2 && CRandom::Random(0, 100) < 50);
    if (walk)
        StartWalk();
    else
        StartIdle();
}

void CActor_AITacticPatrolFast::StartIdle()
{
    m_nTimer = 0;
    SetState(STATE_IDLE);
}

void CActor_AITacticPatrolFast::StartWalk()
{
    m_vTarget = PickTargetAround(m_Param.vHome, m_Param.fRadius);
    m_nFacing = HeadingTo(m_vTarget);
    m_nWalked = 0;
    m_nLegLength = AIMath::TruncToInt(m_vPos.getDistanceFrom(m_vTarget));
    SetState(STATE_WALK);
}

void CActor_AITacticPatrolFast::Update(int ms)
{
    m_Out.fStep = 0.0f;
    if (m_nState == STATE_IDLE)
    {
        AIMath::AddMs(m_nTimer, ms);
        if (m_nTimer > CRandom::Random(3000, 5000))
            StartWalk();
    }
    else if (m_nState == STATE_WALK)
    {
        if (StepWalk(ms, FromHundredths(m_Param.fWalkSpeed), m_nLegLength, m_nWalked, m_Out.fStep))
        {
            if (!m_Param.bMayIdle || CRandom::Random(0, 100) > 29)
                StartWalk();
            else
                StartIdle();
        }
    }
    m_Out.bNotice = TargetNearerThan(m_Param.fNoticeDistance) ? 1 : 0;
}

void CActor_AITacticPatrolFast::GetAIStateData(IAIStateData* state)
{
    FillState(state, m_Out);
}
