// A growing rotation about an axis.
#include "game/actors/ai/CActor_AISpinMove.h"

#include "game/actors/ai/AIMath.h"

// Derives the rotation from the total time since Initialize, and keeps the latest update's share
// of it as a separate step.
void CActor_AISpinMove::Initialize(IAIInitParam* param)
{
    TakeHeader(param);
    m_Param = *static_cast<SAISpinMoveParam*>(param);
    m_Param.vAxis = AIMath::NormalizedUnlessZero(m_Param.vAxis);
    m_State = SAISpinMoveState();
    m_nElapsed = 0;
}

void CActor_AISpinMove::Update(int ms)
{
    AIMath::AddMs(m_nElapsed, ms);
    const float phi = m_Param.fSpeed * static_cast<float>(m_nElapsed);
    m_State.qRotation = AIMath::AxisAngle(m_Param.vAxis, phi);
    m_State.nAngle = AIMath::ToAngle16(static_cast<double>(phi));
    // Uses this call's ms alone: at 0.001 radians per ms, 16 ms gives a step of 0.016 radians.
    m_State.nStepAngle = AIMath::ToAngle16(static_cast<double>(m_Param.fSpeed * static_cast<float>(ms)));
}

void CActor_AISpinMove::GetAIStateData(IAIStateData* state)
{
    *static_cast<SAISpinMoveState*>(state) = m_State;
}
