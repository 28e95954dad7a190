// The wandering move. Each target direction draws its components from -100 to 100, so the targets lie all around
// the centre.
#include "game/actors/ai/CActor_AIRandMove.h"

#include "game/actors/ai/AIMath.h"
#include "game/common/CRandom.h"

// Moves in straight legs between random points at fRadius from the centre. PickTarget stores a
// leg's start, unit direction and length and clears the clock; Update places the position from the
// time spent on that leg and calls PickTarget again at its end.
void CActor_AIRandMove::Initialize(IAIInitParam* param)
{
    TakeHeader(param);
    m_Param = *static_cast<SAIRandMoveParam*>(param);
    m_State = IAIStateData();
    // Must be set before PickTarget, which starts the first leg from this position.
    m_State.vPos = m_Param.vCentre;
    PickTarget();
}

void CActor_AIRandMove::PickTarget()
{
    m_vLegStart = m_State.vPos;
    irr::core::vector3df direction(static_cast<float>(CRandom::Random(-100, 100)),
                                   static_cast<float>(CRandom::Random(-100, 100)),
                                   static_cast<float>(CRandom::Random(-100, 100)));
    direction = AIMath::NormalizedUnlessZero(direction);
    m_vTarget = m_Param.vCentre + direction * m_Param.fRadius;
    m_fLegLength = m_vTarget.getDistanceFrom(m_vLegStart);
    m_vLegDirection = AIMath::NormalizedUnlessZero(m_vTarget - m_vLegStart);
    m_nElapsed = 0;
}

void CActor_AIRandMove::Update(int ms)
{
    AIMath::AddMs(m_nElapsed, ms);
    const float travelled = static_cast<float>(m_nElapsed) * m_Param.fSpeed;
    // Overshoot is dropped: at speed 0.1 on a leg of 50, 520 ms gives 52, so the position lands on
    // the target itself.
    if (travelled >= m_fLegLength)
    {
        m_State.vPos = m_vTarget;
        m_State.vOffset = m_vTarget - m_Param.vCentre;
        PickTarget();
    }
    else
    {
        m_State.vPos = m_vLegStart + m_vLegDirection * travelled;
        m_State.vOffset = m_State.vPos - m_Param.vCentre;
    }
}

void CActor_AIRandMove::GetAIStateData(IAIStateData* state)
{
    state->bDone = m_State.bDone;
    state->vPos = m_State.vPos;
    state->vOffset = m_State.vOffset;
}
