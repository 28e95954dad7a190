// A sine oscillation along a direction that is not normalised.
#pragma once

#include "game/actors/ai/IActor_AI.h"

struct SAIWaveMoveParam : IAIInitParam
{
    irr::core::vector3df vCentre;
    irr::core::vector3df vDirection;
    int nPeriod = 0;
    float fAmplitude = 0.0f;
    int nPhase = 0;
};

class CActor_AIWaveMove : public IActor_AI
{
public:
    void Initialize(IAIInitParam* param) override;
    //! An update of 0 ms reports zero velocity.
    void Update(int ms) override;
    void GetAIStateData(IAIStateData* state) override;

    SAIWaveMoveParam m_Param;
    IAIStateData m_State;
    int m_nElapsed = 0;
    //! The offset of the previous update; kept across Initialize.
    irr::core::vector3df m_vPrevOffset;
};
