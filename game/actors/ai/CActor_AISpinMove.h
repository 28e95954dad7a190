// A rotation growing at a constant angular speed about an axis, as a quaternion.
#pragma once

#include "engine/core/quaternion.h"
#include "game/actors/ai/IActor_AI.h"

struct SAISpinMoveParam : IAIInitParam
{
    //! Normalised by Initialize unless zero.
    irr::core::vector3df vAxis;
    //! Radians per ms.
    float fSpeed = 0.0f;
};

struct SAISpinMoveState : IAIStateData
{
    irr::core::quaternion qRotation{0.0f, 0.0f, 0.0f, 1.0f};
    //! The turned angle and this update's step as 16-bit angles.
    int nAngle = 0;
    int nStepAngle = 0;
};

class CActor_AISpinMove : public IActor_AI
{
public:
    void Initialize(IAIInitParam* param) override;
    void Update(int ms) override;
    void GetAIStateData(IAIStateData* state) override;

    SAISpinMoveParam m_Param;
    SAISpinMoveState m_State;
    int m_nElapsed = 0;
};
