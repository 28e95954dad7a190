// A straight move with constant acceleration along a direction that is not normalised, and its two solvers.
#pragma once

#include "game/actors/ai/IActor_AI.h"

struct SAIAcceleratedMoveParam : IAIInitParam
{
    irr::core::vector3df vStart;
    irr::core::vector3df vDirection;
    float fSpeed = 0.0f;
    float fAcceleration = 0.0f;
};

class CActor_AIAcceleratedMove : public IActor_AI
{
public:
    void Initialize(IAIInitParam* param) override;
    void Update(int ms) override;
    void GetAIStateData(IAIStateData* state) override;

    //! The velocity reached after |distance| from speed u at acceleration a, along distance; a negative radicand
    //! counts as 0.
    static void CalcSpeed1(const irr::core::vector3df& distance, float u, float a, irr::core::vector3df& out);
    //! The roots of a t² / 2 + u t - s = 0, smaller first; a zero acceleration solves u t = s (both roots alike,
    //! 0 when u is 0 too) and a negative radicand counts as 0.
    static void CalcTimeByDistance(float u, float a, float s, float& t1, float& t2);

    SAIAcceleratedMoveParam m_Param;
    IAIStateData m_State;
    int m_nElapsed = 0;
    //! The scalar speed along the direction after the last update.
    float m_fCurrentSpeed = 0.0f;
};
