/*
 * Each call replays the throw from its start: the aim yields a launch velocity, the one parabola
 * object is initialised again with it, and the position after each step becomes a chain point.
 * Nothing of an earlier flight is reused.
 */
#include "game/actors/CObjectDynamicChain.h"

#include "game/actors/ai/CActor_AIParabolaMove.h"

using irr::core::vector3df;

CObjectDynamicChain::CObjectDynamicChain() : m_pParabola(new CActor_AIParabolaMove()) {}

CObjectDynamicChain::~CObjectDynamicChain()
{
    delete m_pParabola;
}

vector3df CObjectDynamicChain::SetDynamicParam(const vector3df& from, const vector3df& to, int time, float /*unused*/)
{
    m_vStart = from;
    m_vEnd = to;
    vector3df velocity;
    CActor_AIParabolaMove::CalcAimAt(from, to, vector3df(50.0f, 5.0f, 50.0f), 500.0f, velocity,
                                     CActor_AIParabolaMove::DEFAULT_GRAVITY, true);
    SAIParabolaMoveParam param;
    param.vStart = from;
    param.fFactor = velocity.getLength();
    param.vDirection = velocity;
    param.vDirection.normalize();
    m_pParabola->Initialize(&param);
    Clear();
    vector3df tip;
    IAIStateData state;
    // A time of 60 runs i = 0 to 3, advancing by 0, 20, 40 and 60 ms.
    for (int i = 0; i <= time / STEP_MS; ++i)
    {
        m_pParabola->Update(i * STEP_MS);
        m_pParabola->GetAIStateData(&state);
        AddPoint(state.vPos);
        tip = state.vPos;
    }
    return tip;
}
