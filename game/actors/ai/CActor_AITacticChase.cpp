// The chase.
#include "game/actors/ai/CActor_AITacticChase.h"

#include "game/actors/ai/AIMath.h"

#include "game/actors/CActorBase.h"
#include "game/common/CRandom.h"

// Runs the chase as a state machine: Update acts on the current state and Enter does the entry
// work and requests the animation. The opening turn leads to the chase or straight to a stop, and
// these two alternate with the target's distance. Losing the target or straying too far leads
// home, and arriving there sets bFinished.
void CActor_AITacticChase::Initialize(IAIInitParam* param)
{
    TakeHeader(param);
    m_Param = *static_cast<SAITacticChaseParam*>(param);
    m_pOwner = m_Param.pOwner;
    m_pTarget = m_Param.pTarget;
    m_vPos = m_Param.vHome;
    m_nFacing = m_Param.nStartFacing & 0xFFFF;
    m_nState = m_nPrevState = 0;
    m_Out = SAITacticChaseState();
    m_nPending = STATE_CHASE;
    StartTurnTo(m_pTarget ? m_pTarget->m_vPos : m_vPos);
    Enter(STATE_TURN);
}

void CActor_AITacticChase::Enter(int state)
{
    if (state == STATE_STOP)
    {
        m_nTimer = 0;
        m_nStopTime = CRandom::Random(500, 1000);
    }
    else if (state == STATE_DONE)
        m_Out.bFinished = 1;
    SetState(state);
}

void CActor_AITacticChase::Update(int ms)
{
    m_Out.fStep = 0.0f;
    const float speed = FromHundredths(m_Param.fRunSpeed);
    switch (m_nState)
    {
    case STATE_CHASE:
        m_Out.fStep = static_cast<float>(ms) * speed;
        // Moves along the facing from the previous update; the heading taken next serves the
        // following one.
        MoveBy(m_Out.fStep);
        if (m_pTarget)
            m_nFacing = HeadingTo(m_pTarget->m_vPos);
        // Checked before the stop, so going home wins over a target in reach.
        if (m_vPos.getDistanceFrom(m_Param.vHome) >= m_Param.fTerritoryRadius ||
            TargetDistance() > m_Param.fGiveUpDistance)
            Enter(STATE_HOME);
        else if (TargetWithin(m_Param.fStopDistance))
            Enter(STATE_STOP);
        break;
    case STATE_STOP:
        AIMath::AddMs(m_nTimer, ms);
        // The timer is not cleared here, so once the pause is over the distance is tested on each
        // update until the target moves off.
        if (m_nTimer >= m_nStopTime)
        {
            if (TargetDistance() > m_Param.fGiveUpDistance)
                Enter(STATE_HOME);
            else if (!TargetNearerThan(m_Param.fStopDistance))
                Enter(STATE_CHASE);
        }
        break;
    case STATE_TURN:
        if (StepTurn(ms, FromHundredths(m_Param.fTurnSpeed)))
            Enter(TargetWithin(m_Param.fStopDistance) ? STATE_STOP : m_nPending);
        break;
    case STATE_HOME:
        m_Out.fStep = static_cast<float>(ms) * speed;
        MoveBy(m_Out.fStep);
        m_nFacing = HeadingTo(m_Param.vHome);
        // Arrival means within one step: 16 ms at a run speed of 30 gives 4.8 units.
        if (m_vPos.getDistanceFrom(m_Param.vHome) <= static_cast<float>(ms) * speed)
            Enter(STATE_DONE);
        break;
    default:
        break;
    }
    // Worked out after the switch, so it uses the position just reached.
    m_Out.bInRange =
        TargetWithin(m_Param.fStopDistance) && m_vPos.getDistanceFrom(m_Param.vTerritory) <= m_Param.fTerritoryRadius
            ? 1
            : 0;
}

void CActor_AITacticChase::GetAIStateData(IAIStateData* state)
{
    SAITacticChaseState* out = static_cast<SAITacticChaseState*>(state);
    *out = m_Out;
    out->bDone = 0;
    out->vPos = m_vPos;
    out->nFacing = m_nFacing;
}
