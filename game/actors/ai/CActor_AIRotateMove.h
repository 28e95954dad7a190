// Carries a point around an axis through a centre at a constant angular speed.
#pragma once

#include "engine/core/quaternion.h"
#include "game/actors/ai/IActor_AI.h"

struct SAIRotateMoveParam : IAIInitParam
{
    irr::core::vector3df vPoint;
    irr::core::vector3df vCentre;
    //! Normalised by Initialize unless zero.
    irr::core::vector3df vAxis;
    //! Radians per ms.
    float fSpeed = 0.0f;
};

struct SAIRotateMoveState : IAIStateData
{
    irr::core::quaternion qRotation{0.0f, 0.0f, 0.0f, 1.0f};
    //! The turned angle as a 16-bit angle (it grows without wrapping) and in radians.
    int nAngle = 0;
    float fAngle = 0.0f;
};

class CActor_AIRotateMove : public IActor_AI
{
public:
    void Initialize(IAIInitParam* param) override;
    void Update(int ms) override;
    void GetAIStateData(IAIStateData* state) override;

    SAIRotateMoveParam m_Param;
    SAIRotateMoveState m_State;
    int m_nElapsed = 0;
};
