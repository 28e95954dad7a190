// The accelerated move and its solvers.
#include "game/actors/ai/CActor_AIAcceleratedMove.h"

#include "game/actors/ai/AIMath.h"

#include <cmath>

// Evaluates position and velocity in closed form from the total elapsed time instead of adding up
// steps, so the result hardly depends on how the time is sliced. Initialize copies the parameters
// and restarts the clock, Update recomputes the state and GetAIStateData copies it out. The two
// static solvers use no instance state.
void CActor_AIAcceleratedMove::Initialize(IAIInitParam* param)
{
    TakeHeader(param);
    m_Param = *static_cast<SAIAcceleratedMoveParam*>(param);
    m_nElapsed = 0;
    m_fCurrentSpeed = m_Param.fSpeed;
    m_State = IAIStateData();
    m_State.vPos = m_Param.vStart;
}

void CActor_AIAcceleratedMove::Update(int ms)
{
    AIMath::AddMs(m_nElapsed, ms);
    const float t = static_cast<float>(m_nElapsed);
    // This is u t + a t² / 2: speed 2 and acceleration -0.01 give 200 - 50 = 150 after 100 ms.
    const float s = static_cast<float>(static_cast<double>(m_Param.fSpeed * t) +
                                       static_cast<double>(t) * (0.5 * m_Param.fAcceleration * t));
    m_State.vOffset = m_Param.vDirection * s;
    m_State.vPos = m_Param.vStart + m_State.vOffset;
    m_fCurrentSpeed = m_Param.fSpeed + m_Param.fAcceleration * t;
    m_State.vVelocity = m_Param.vDirection * m_fCurrentSpeed;
}

void CActor_AIAcceleratedMove::GetAIStateData(IAIStateData* state)
{
    *state = m_State;
}

void CActor_AIAcceleratedMove::CalcSpeed1(const irr::core::vector3df& distance, float u, float a,
                                          irr::core::vector3df& out)
{
    // From v² = u² + 2 a s: a distance of (0, -5, 0) with u = 0 and a = 10 gives speed 10, so out
    // is (0, -10, 0).
    const float radicand = distance.getLength() * 2.0f * a + u * u;
    const float speed = radicand > 0.0f ? std::sqrt(radicand) : 0.0f;
    out = AIMath::NormalizedUnlessZero(distance) * speed;
    if (!std::isfinite(out.X) || !std::isfinite(out.Y) || !std::isfinite(out.Z))
        out.set(0.0f, 0.0f, 0.0f);
}

void CActor_AIAcceleratedMove::CalcTimeByDistance(float u, float a, float s, float& t1, float& t2)
{
    if (a == 0.0f)
    {
        t1 = t2 = u != 0.0f ? s / u : 0.0f;
    }
    else
    {
        const float radicand = u * u + 2.0f * a * s;
        const float root = radicand > 0.0f ? std::sqrt(radicand) : 0.0f;
        const float r1 = (-u - root) / a;
        const float r2 = (-u + root) / a;
        // A negative acceleration swaps the order of the two roots, so they are sorted here.
        t1 = std::fmin(r1, r2);
        t2 = std::fmax(r1, r2);
    }
    if (!std::isfinite(t1))
        t1 = 0.0f;
    if (!std::isfinite(t2))
        t2 = 0.0f;
}
