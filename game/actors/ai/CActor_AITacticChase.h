// Turns to the target, runs after it inside a territory, stops near it and goes home when it loses it.
#pragma once

#include "game/actors/ai/CActor_AITactic.h"

// Holds the chase's settings, its output record and its state values. Initialize copies the
// settings into m_Param, Update fills m_Out, and GetAIStateData adds the position and facing as it
// copies m_Out to the caller.
struct SAITacticChaseParam : IAIInitParam
{
    irr::core::vector3df vHome;
    // Centre for bInRange alone; the distance that sends the chaser home is taken from vHome.
    irr::core::vector3df vTerritory;
    int nStartFacing = 0;
    float fTerritoryRadius = 0.0f;
    //! Hundredths.
    float fRunSpeed = 0.0f;
    float fTurnSpeed = 0.0f;
    CActor_Enemy* pOwner = nullptr;
    CActorBase* pTarget = nullptr;
    float fStopDistance = 0.0f;
    float fGiveUpDistance = 0.0f;
};

struct SAITacticChaseState : IAIStateData
{
    int nFacing = 0;
    float fStep = 0.0f;
    unsigned char bInRange = 0;
    unsigned char bFinished = 0;
};

class CActor_AITacticChase : public CActor_AITactic
{
public:
    enum
    {
        STATE_DONE = 0,
        STATE_CHASE = 1,
        STATE_STOP = 2,
        STATE_TURN = 3,
        STATE_HOME = 4,
    };

    CActor_AITacticChase() : CActor_AITactic(EAAI_TACTIC_CHASE) {}

    void Initialize(IAIInitParam* param) override;
    void Update(int ms) override;
    void GetAIStateData(IAIStateData* state) override;

    SAITacticChaseParam m_Param;
    SAITacticChaseState m_Out;
    int m_nTimer = 0;
    int m_nStopTime = 0;
    // The state entered after the turn, unless the target is already within the stop distance.
    int m_nPending = STATE_CHASE;

private:
    void Enter(int state);
};
