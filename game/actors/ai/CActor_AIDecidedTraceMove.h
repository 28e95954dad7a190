// Travel along a chain of the stage's way points: smoothly through a spline or in straight legs, once, back and
// forth (with or without a rest), or around a loop.
#pragma once

#include "game/actors/ai/IActor_AI.h"
#include "game/common/RNS.h"

class CGameObjectManager;

struct SAIDecidedTraceMoveParam : IAIInitParam
{
    //! Through it the way points are found.
    CGameObjectManager* pObjects = nullptr;
    int nFirstWayPoint = -1;
    //! Units per ms for trip type 2, per 500 ms otherwise.
    float fSpeed = 0.0f;
    //! 0 spline once, 1 spline back and forth, 2 straight legs once, 3 back and forth with a rest, 4 loop.
    int nTripType = 0;
};

struct SAIDecidedTraceMoveState : IAIStateData
{
    //! vOffset holds the leg step vector, vVelocity the unit direction of motion.
    unsigned char bFinished = 0;
    unsigned char bForward = 1;
};

class CActor_AIDecidedTraceMove : public IActor_AI
{
public:
    static constexpr int MAX_NODES = 32;
    static constexpr int REST_TIME = 3000;

    void Initialize(IAIInitParam* param) override;
    //! A chain under two nodes has no leg: the move stays where it starts and is done.
    void Update(int ms) override;
    void GetAIStateData(IAIStateData* state) override;
    //! Back to the first node; trip types 1 and 3 reverse the chain first.
    void Reset() override;

    SAIDecidedTraceMoveParam m_Param;
    unsigned char m_bDone = 0;
    unsigned char m_bForward = 1;
    int m_nPauseTimer = 0;
    int m_nLegTime = 0;
    irr::core::vector3df m_aNodes[MAX_NODES];
    int m_aLegLength[MAX_NODES] = {};
    int m_nClosingLeg = 0;
    int m_nNodeCount = 0;
    int m_nFirst = 0;
    int m_nCurrent = 0;
    int m_nLast = 0;
    RNS m_Spline;
    irr::core::vector3df m_vPos;
    irr::core::vector3df m_vStep;
    irr::core::vector3df m_vMotion;

private:
    void BuildSpline();
    //! Moves to pos, keeping the direction of motion when nothing moved.
    void MoveTo(const irr::core::vector3df& pos);
};
