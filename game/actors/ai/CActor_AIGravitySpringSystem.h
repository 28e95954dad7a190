// A body under gravity that flies, bounces off the ground losing speed, slides down slopes and stops.
#pragma once

#include "game/actors/ai/CActor_AIAcceleratedMove.h"
#include "game/actors/ai/CActor_AIConstantMove.h"
#include "game/actors/ai/CActor_AIParabolaMove.h"

class CGameObjectManager;

struct SAIGravitySpringParam : IAIInitParam
{
    //! Through it the stage's background is found.
    CGameObjectManager* pObjects = nullptr;
    irr::core::vector3df vStart;
    irr::core::vector3df vDirection;
    float fSpeed = 0.0f;
    //! 1: start sliding; 0: start flying.
    unsigned char bOnGround = 0;
    irr::core::vector3df vNormal;
    //! Below 0 becomes 0.4 (loss) and 0.2 (friction), above 1 becomes 1.
    float fLoss = 0.0f;
    float fFriction = 0.0f;
};

struct SAIGravitySpringState : IAIStateData
{
    unsigned char bStopped = 0;
    irr::core::vector3df vNormal;
    irr::core::vector3df vLegStart;
};

class CActor_AIGravitySpringSystem : public IActor_AI
{
public:
    enum
    {
        STATE_SLIDE = 1,
        STATE_FLY = 2,
        STATE_STOP = 3,
    };
    static constexpr float GRAVITY = 0.0098f;

    void Initialize(IAIInitParam* param) override;
    void Update(int ms) override;
    void GetAIStateData(IAIStateData* state) override;

    SAIGravitySpringParam m_Param;
    int m_nState = 0;
    SAIGravitySpringState m_State;
    CActor_AIParabolaMove m_Flight{GRAVITY};
    CActor_AIAcceleratedMove m_SlideNormal;
    CActor_AIAcceleratedMove m_SlideDown;
    CActor_AIConstantMove m_SlideAlong;

private:
    void Enter(int state);
    //! True when the body touches the ground; sets height and normal then. Without ground found the body is in the
    //! air.
    bool GroundTest();
};
