// An enemy's death: a death clip on the spot, or a flight on a parabola with a landing, then blinking until gone; a
// flight over no ground ends (finished) once it has fallen out of play.
#pragma once

#include "game/actors/ai/CActor_AIParabolaMove.h"
#include "game/actors/ai/CActor_AITactic.h"

struct SAITacticDieParam : IAIInitParam
{
    irr::core::vector3df vPos;
    irr::core::vector3df vFlyDirection;
    //! Hundreds of units.
    float fFlyDistance = 0.0f;
    //! 0 to 3; other values are taken as 0.
    int nDeathKind = 0;
    unsigned char bBlink = 1;
    CActor_Enemy* pOwner = nullptr;
    unsigned char bPrepare = 1;
};

struct SAITacticDieState : IAIStateData
{
    unsigned char bFinished = 0;
};

class CActor_AITacticDie : public CActor_AITactic
{
public:
    enum
    {
        STATE_DIE1 = 1,
        STATE_DIE2 = 2,
        STATE_DIE3 = 3,
        STATE_PREPARE = 4,
        STATE_FLY = 5,
        STATE_LANDED = 6,
        STATE_BLINK = 7,
        STATE_FINISHED = 8,
    };
    static constexpr float DEFAULT_GRAVITY = 0.0049f;
    static constexpr int BLINK_TIME = 500;
    static constexpr int BLINK_SWITCHES = 10;

    explicit CActor_AITacticDie(float gravity = DEFAULT_GRAVITY)
        : CActor_AITactic(EAAI_TACTIC_DIE), m_fGravity(gravity), m_Flight(gravity)
    {
    }

    void Initialize(IAIInitParam* param) override;
    void Update(int ms) override;
    void GetAIStateData(IAIStateData* state) override;

    float m_fGravity;
    SAITacticDieParam m_Param;
    CActor_AIParabolaMove m_Flight;
    int m_nBlinks = 0;
    bool m_bNextVisible = true;
    int m_nTimer = 0;
    unsigned char m_bFinished = 0;
    //! The height the flight started from.
    float m_fFlyFromY = 0.0f;

private:
    void Enter(int state);
};
