// The attack sequence.
#include "game/actors/ai/CActor_AITacticAttack.h"

#include "game/actors/CActorBase.h"

// Runs one attack as a fixed sequence: the turn, then states 2 to 5, each left once the owner's
// animation has ended, then STATE_DONE. After that Update changes nothing until Initialize runs
// again.
void CActor_AITacticAttack::Initialize(IAIInitParam* param)
{
    TakeHeader(param);
    m_Param = *static_cast<SAITacticAttackParam*>(param);
    m_pOwner = m_Param.pOwner;
    m_pTarget = m_Param.pTarget;
    m_vPos = m_Param.vPos;
    m_nFacing = m_Param.nFacing & 0xFFFF;
    // Needs the position and facing set above, since the turn is measured from them.
    StartTurnTo(m_pTarget ? m_pTarget->m_vPos : m_vPos);
    m_nNextPart = STATE_PART1;
    m_bFinished = 0;
    m_nPrevState = 0;
    m_nState = STATE_TURN;
}

void CActor_AITacticAttack::Update(int ms)
{
    if (m_nState == STATE_TURN)
    {
        if (StepTurn(ms, m_Param.fTurnSpeed))
        {
            m_nPrevState = m_nState;
            m_nState = m_nNextPart;
        }
    }
    else if (m_nState >= STATE_PART1 && m_nState <= STATE_PART4 && OwnerAnimationEnded())
    {
        m_nPrevState = m_nState;
        // Raised before it is used: on leaving state 3 it goes from 3 to 4, which becomes the new
        // state.
        ++m_nNextPart;
        if (m_nState == STATE_PART4)
        {
            m_nState = STATE_DONE;
            m_bFinished = 1;
        }
        else
            m_nState = m_nNextPart;
    }
}

void CActor_AITacticAttack::GetAIStateData(IAIStateData* state)
{
    SAITacticAttackState* out = static_cast<SAITacticAttackState*>(state);
    out->bDone = 0;
    out->vPos = m_vPos;
    out->nFacing = m_nFacing;
    out->bFinished = m_bFinished;
}
