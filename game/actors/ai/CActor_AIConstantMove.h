// A straight move at constant speed along a direction that is not normalised.
#pragma once

#include "game/actors/ai/IActor_AI.h"

struct SAIConstantMoveParam : IAIInitParam
{
    irr::core::vector3df vStart;
    irr::core::vector3df vDirection;
    float fSpeed = 0.0f;
};

class CActor_AIConstantMove : public IActor_AI
{
public:
    void Initialize(IAIInitParam* param) override;
    void Update(int ms) override;
    void GetAIStateData(IAIStateData* state) override;

    //! The velocity covering distance in time; zero for a time that is not positive.
    static void CalcSpeed(const irr::core::vector3df& distance, float time, irr::core::vector3df& out);

    SAIConstantMoveParam m_Param;
    IAIStateData m_State;
    int m_nElapsed = 0;
};
