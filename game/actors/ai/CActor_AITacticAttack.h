// Turns to a target and steps through a four-part attack, one part per owner clip.
#pragma once

#include "game/actors/ai/CActor_AITactic.h"

struct SAITacticAttackParam : IAIInitParam
{
    irr::core::vector3df vPos;
    int nFacing = 0;
    //! Words 7 and 8 are not read.
    int nUnused[2] = {};
    //! Degrees per ms (not hundredths).
    float fTurnSpeed = 0.0f;
    CActor_Enemy* pOwner = nullptr;
    CActorBase* pTarget = nullptr;
};

struct SAITacticAttackState : IAIStateData
{
    int nFacing = 0;
    unsigned char bFinished = 0;
};

class CActor_AITacticAttack : public CActor_AITactic
{
public:
    enum
    {
        STATE_DONE = 0,
        STATE_TURN = 1,
        STATE_PART1 = 2,
        STATE_PART4 = 5,
    };

    CActor_AITacticAttack() : CActor_AITactic(EAAI_TACTIC_ATTACK) {}

    void Initialize(IAIInitParam* param) override;
    //! The owner plays clips by the state it reads; this component asks for none.
    void Update(int ms) override;
    void GetAIStateData(IAIStateData* state) override;

    SAITacticAttackParam m_Param;
    int m_nNextPart = STATE_PART1;
    unsigned char m_bFinished = 0;
};
