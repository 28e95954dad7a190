// The wave move.
#include "game/actors/ai/CActor_AIWaveMove.h"

#include "game/actors/ai/AIMath.h"

#include <cmath>

void CActor_AIWaveMove::Initialize(IAIInitParam* param)
{
    TakeHeader(param);
    m_Param = *static_cast<SAIWaveMoveParam*>(param);
    m_nElapsed = 0;
    m_State = IAIStateData();
    m_State.vPos = m_Param.vCentre;
}

void CActor_AIWaveMove::Update(int ms)
{
    AIMath::AddMs(m_nElapsed, ms);
    // A period of 0 or less has no phase: the point rests at the centre.
    const long long period = m_Param.nPeriod;
    float w = 0.0f;
    if (period > 0)
    {
        long long p = (static_cast<long long>(m_nElapsed) + m_Param.nPhase) % period;
        w = static_cast<float>(std::sin(static_cast<double>(p) * 2.0 * AIMath::PI / static_cast<double>(period))) *
            m_Param.fAmplitude;
    }
    m_State.vOffset = m_Param.vDirection * w;
    m_State.vPos = m_Param.vCentre + m_State.vOffset;
    m_State.vVelocity =
        ms != 0 ? (m_State.vOffset - m_vPrevOffset) * (1.0f / static_cast<float>(ms)) : irr::core::vector3df();
    m_vPrevOffset = m_State.vOffset;
}

void CActor_AIWaveMove::GetAIStateData(IAIStateData* state)
{
    *state = m_State;
}
