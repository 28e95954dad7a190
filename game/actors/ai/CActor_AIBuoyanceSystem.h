// A floating body: it drifts, bobs on a wave, and dips and rises again, losing speed, when something pushes it.
#pragma once

#include "game/actors/ai/CActor_AIAcceleratedMove.h"
#include "game/actors/ai/CActor_AIConstantMove.h"
#include "game/actors/ai/CActor_AIWaveMove.h"

struct SAIBuoyanceParam : IAIInitParam
{
    irr::core::vector3df vRest;
    irr::core::vector3df vDriftDirection;
    float fDriftSpeed = 0.0f;
    float fWaveAmplitude = 0.0f;
    int nWavePhase = 0;
    int nWavePeriod = 0;
    irr::core::vector3df vWaveDirection;
};

//! A push fed through SetExternalData.
struct SAIBuoyancePush : IAIExternalData
{
    irr::core::vector3df vDirection;
    int nPower = 0;
};

class CActor_AIBuoyanceSystem : public IActor_AI
{
public:
    enum
    {
        STATE_RISE = 1,
        STATE_SINK = 2,
        STATE_BOB = 3,
    };
    static constexpr float RISE_ACCELERATION = -0.00065333f;
    static constexpr float SINK_ACCELERATION = -0.00054444f;
    //! The share of the speed handed on at each change between rising and sinking.
    static constexpr float HAND_OVER = 0.8f;

    void Initialize(IAIInitParam* param) override;
    void Update(int ms) override;
    void GetAIStateData(IAIStateData* state) override;
    //! Acts at the next update while bobbing.
    void SetExternalData(IAIExternalData* data) override;
    //! Only bobbing: no dip under way and no push waiting to start one.
    bool IsSettled() const { return m_nState == STATE_BOB && !m_bPushArrived; }

    SAIBuoyanceParam m_Param;
    int m_nState = 0;
    IAIStateData m_State;
    irr::core::vector3df m_vStoredVelocity;
    SAIBuoyancePush m_Push;
    bool m_bPushArrived = false;
    CActor_AIConstantMove m_Drift;
    CActor_AIAcceleratedMove m_Dip;
    CActor_AIWaveMove m_Wave;
    irr::core::vector3df m_vVerticalOffset;

private:
    void Enter(int state, int phase);
};
