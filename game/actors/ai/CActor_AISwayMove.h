// A pendulum: a point hanging from a pivot swings about an axis, each half swing run on an accelerated move in
// angle units, until its speed has died away.
#pragma once

#include "engine/core/quaternion.h"
#include "game/actors/ai/CActor_AIAcceleratedMove.h"

struct SAISwayMoveParam : IAIInitParam
{
    irr::core::vector3df vPivot;
    //! Words 6 to 8 are not read.
    irr::core::vector3df vUnused;
    //! Normalised by Initialize unless zero.
    irr::core::vector3df vAxis;
    //! Largest angle (π/2 or more becomes π/3) and start angle, radians.
    float fMaxAngle = 0.0f;
    float fStartAngle = 0.0f;
    float fLength = 0.0f;
};

struct SAISwayMoveState : IAIStateData
{
    irr::core::quaternion qRotation{0.0f, 0.0f, 0.0f, 1.0f};
    //! Set while the swing's speed is below 0.0001.
    unsigned char bRest = 0;
    //! Set in the update in which the swing reverses (its speed passes from above 0 to 0 or below).
    unsigned char bTurn = 0;
};

class CActor_AISwayMove : public IActor_AI
{
public:
    void Initialize(IAIInitParam* param) override;
    void Update(int ms) override;
    void GetAIStateData(IAIStateData* state) override;

    SAISwayMoveParam m_Param;
    SAISwayMoveState m_State;
    irr::core::vector3df m_vRest;
    float m_fAcceleration = 0.0f;
    //! The angular speed at the bottom.
    float m_fBottomSpeed = 0.0f;
    int m_nHalfSwings = 0;
    bool m_bFirstHalf = true;
    int m_nElapsed = 0;
    //! The swing's speed after the previous update, to see it reverse.
    float m_fPrevSpeed = 0.0f;
    CActor_AIAcceleratedMove m_Swing;

private:
    void StartSwing(float speed, float acceleration);
};
