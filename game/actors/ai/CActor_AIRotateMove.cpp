// The orbit of a point about an axis through a centre.
#include "game/actors/ai/CActor_AIRotateMove.h"

#include "game/actors/ai/AIMath.h"

// Works out the orbit from the total elapsed time, so rounding errors do not build up from one
// update to the next. Initialize sets the unit axis and clears the clock; Update derives the whole
// state from one angle.
void CActor_AIRotateMove::Initialize(IAIInitParam* param)
{
    TakeHeader(param);
    m_Param = *static_cast<SAIRotateMoveParam*>(param);
    m_Param.vAxis = AIMath::NormalizedUnlessZero(m_Param.vAxis);
    m_State = SAIRotateMoveState();
    m_State.vPos = m_Param.vPoint;
    m_State.vOffset = m_Param.vPoint - m_Param.vCentre;
    m_nElapsed = 0;
}

void CActor_AIRotateMove::Update(int ms)
{
    AIMath::AddMs(m_nElapsed, ms);
    const float phi = static_cast<float>(m_nElapsed) * m_Param.fSpeed;
    m_State.qRotation = AIMath::AxisAngle(m_Param.vAxis, phi);
    // Turns the starting offset, not the last one, because phi already covers all the time since
    // Initialize.
    m_State.vOffset = AIMath::Turn(m_State.qRotation, m_Param.vPoint - m_Param.vCentre);
    m_State.vPos = m_Param.vCentre + m_State.vOffset;
    m_State.vVelocity = AIMath::Per(m_State.vOffset, static_cast<float>(m_nElapsed));
    m_State.nAngle = AIMath::ToAngle16(phi);
    m_State.fAngle = phi;
}

void CActor_AIRotateMove::GetAIStateData(IAIStateData* state)
{
    *static_cast<SAIRotateMoveState*>(state) = m_State;
}
