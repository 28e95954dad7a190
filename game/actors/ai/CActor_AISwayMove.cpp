// The pendulum sway.
#include "game/actors/ai/CActor_AISwayMove.h"

#include "game/actors/ai/AIMath.h"

#include <cmath>

// Treats the swing angle as the height of a point on an accelerated move, so that move's Y offset
// is an angle in radians and its speed is angular. StartSwing restarts the move: Initialize does
// so for the first swing, Update at each pass through the bottom. The parity of m_nHalfSwings
// picks the side.
void CActor_AISwayMove::StartSwing(float speed, float acceleration)
{
    SAIAcceleratedMoveParam p;
    p.vDirection.set(0.0f, 1.0f, 0.0f);
    p.fSpeed = speed;
    p.fAcceleration = acceleration;
    m_Swing.Initialize(&p);
}

void CActor_AISwayMove::Initialize(IAIInitParam* param)
{
    TakeHeader(param);
    m_Param = *static_cast<SAISwayMoveParam*>(param);
    m_Param.vAxis = AIMath::NormalizedUnlessZero(m_Param.vAxis);
    if (m_Param.fMaxAngle >= 1.5707963f)
        m_Param.fMaxAngle = 1.0471976f;
    const float m = m_Param.fMaxAngle;
    // Clamped after the maximum is settled: a maximum of 1.6 becomes 1.047, and a start of 1.3
    // then becomes 1.047 too.
    m_Param.fStartAngle = std::fmax(-m, std::fmin(m, m_Param.fStartAngle));
    m_vRest = m_Param.vPivot - irr::core::vector3df(0.0f, m_Param.fLength, 0.0f);
    m_fAcceleration = std::sin(m / 2.0f) * 0.0098f / 2000.0f;
    irr::core::vector3df bottom;
    CActor_AIAcceleratedMove::CalcSpeed1(irr::core::vector3df(0.0f, m, 0.0f), 0.0f, m_fAcceleration, bottom);
    m_fBottomSpeed = bottom.getLength();
    m_nHalfSwings = 0;
    m_bFirstHalf = true;
    m_nElapsed = 0;
    m_State = SAISwayMoveState();
    m_State.vPos = m_vRest;
    m_State.vOffset = m_vRest - m_Param.vPivot;
    const float sigma = m_Param.fStartAngle;
    const float a = m_fAcceleration;
    // The second case moves away from the bottom and brakes: with a maximum of 1 and a start of
    // -0.5, the speed lasts for the 0.5 left to the top.
    if (sigma > 0.0f)
        StartSwing(std::sqrt(std::fmax(0.0f, 2.0f * a * sigma)), a);
    else
        StartSwing(std::sqrt(std::fmax(0.0f, 2.0f * a * (sigma + m))), -a);
    m_fPrevSpeed = m_Swing.m_fCurrentSpeed;
}

void CActor_AISwayMove::Update(int ms)
{
    AIMath::AddMs(m_nElapsed, ms);
    m_Swing.Update(ms);
    IAIStateData swing;
    m_Swing.GetAIStateData(&swing);
    const float tau = swing.vOffset.Y;
    const float speed = m_Swing.m_fCurrentSpeed;
    // The bottom is reached speeding up (+a) at s, or coming back (-a) at -s.
    const bool bottom = m_Swing.m_Param.fAcceleration > 0.0f ? speed >= m_fBottomSpeed : speed <= -m_fBottomSpeed;
    if (bottom)
    {
        StartSwing(m_fBottomSpeed, -m_fAcceleration);
        ++m_nHalfSwings;
        m_bFirstHalf = false;
    }
    else
    {
        float theta = tau;
        // tau counts from the swing's own start, so the first one needs the start angle: from
        // -0.5, theta is tau + 0.5.
        if (m_bFirstHalf)
            theta = m_Param.fStartAngle > 0.0f ? m_Param.fStartAngle - tau : tau - m_Param.fStartAngle;
        const irr::core::vector3df axis = (m_nHalfSwings & 1) ? m_Param.vAxis : -m_Param.vAxis;
        m_State.qRotation = AIMath::AxisAngle(axis, theta);
        m_State.vOffset = AIMath::Turn(m_State.qRotation, m_vRest - m_Param.vPivot);
        m_State.vPos = m_Param.vPivot + m_State.vOffset;
        m_State.vVelocity = AIMath::Per(m_State.vOffset, static_cast<float>(m_nElapsed));
    }
    m_State.bRest = speed < 0.0001f ? 1 : 0;
    // Only a half swing slowing down (-a) passes through 0: that update is the turning point at the top.
    m_State.bTurn = m_fPrevSpeed > 0.0f && speed <= 0.0f ? 1 : 0;
    // Read again because StartSwing may have replaced the speed since it was copied above.
    m_fPrevSpeed = m_Swing.m_fCurrentSpeed;
}

void CActor_AISwayMove::GetAIStateData(IAIStateData* state)
{
    *static_cast<SAISwayMoveState*>(state) = m_State;
}
