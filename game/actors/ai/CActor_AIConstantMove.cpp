// The constant-speed move.
#include "game/actors/ai/CActor_AIConstantMove.h"

#include "game/actors/ai/AIMath.h"

// Recomputes the offset from the total elapsed time at each update, so slicing the time
// differently adds no drift. Initialize must run first, as it stores the parameters and restarts
// the clock.
void CActor_AIConstantMove::Initialize(IAIInitParam* param)
{
    TakeHeader(param);
    m_Param = *static_cast<SAIConstantMoveParam*>(param);
    m_nElapsed = 0;
    m_State = IAIStateData();
    m_State.vPos = m_Param.vStart;
}

void CActor_AIConstantMove::Update(int ms)
{
    AIMath::AddMs(m_nElapsed, ms);
    // The direction's length multiplies the speed: length 2 at speed 0.5 covers 100 units in 100
    // ms.
    const float s = m_Param.fSpeed * static_cast<float>(m_nElapsed);
    m_State.vOffset = m_Param.vDirection * s;
    m_State.vPos = m_Param.vStart + m_State.vOffset;
    m_State.vVelocity = m_Param.vDirection * m_Param.fSpeed;
}

void CActor_AIConstantMove::GetAIStateData(IAIStateData* state)
{
    *state = m_State;
}

void CActor_AIConstantMove::CalcSpeed(const irr::core::vector3df& distance, float time, irr::core::vector3df& out)
{
    out = AIMath::Per(distance, time);
}
