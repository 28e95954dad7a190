// Wanders from random point to random point on a sphere around a centre.
#pragma once

#include "game/actors/ai/IActor_AI.h"

struct SAIRandMoveParam : IAIInitParam
{
    irr::core::vector3df vCentre;
    float fRadius = 0.0f;
    float fSpeed = 0.0f;
};

class CActor_AIRandMove : public IActor_AI
{
public:
    void Initialize(IAIInitParam* param) override;
    void Update(int ms) override;
    //! Fills done, position and offset.
    void GetAIStateData(IAIStateData* state) override;

    SAIRandMoveParam m_Param;
    IAIStateData m_State;
    int m_nElapsed = 0;
    irr::core::vector3df m_vLegStart;
    irr::core::vector3df m_vTarget;
    irr::core::vector3df m_vLegDirection;
    float m_fLegLength = 0.0f;

private:
    void PickTarget();
};
