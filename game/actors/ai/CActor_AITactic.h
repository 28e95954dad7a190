// What the tactic components share: the owner and target, state changes that ask the owner for a clip, the
// on-the-spot turn by whole degrees, and the step handed to the owner's move.
#pragma once

#include "game/actors/ai/IActor_AI.h"

class CActorBase;
class CActor_Enemy;

//! The patrols' state: bDone stays 0; vOffset and vVelocity are not used.
struct SAITacticState : IAIStateData
{
    float fStep = 0.0f;
    int nFacing = 0;
    unsigned char bNotice = 0;
    unsigned char bBored = 0;
};

class CActor_AITactic : public IActor_AI
{
public:
    explicit CActor_AITactic(int type) : m_nType(type) {}

    //! Tactic speeds come in hundredths.
    static float FromHundredths(float v) { return v / 100.0f; }
    //! 16-bit angle units per degree.
    static constexpr float UNITS_PER_DEGREE = 182.04445f;

    int m_nType;
    int m_nState = 0;
    int m_nPrevState = 0;
    irr::core::vector3df m_vPos;
    int m_nFacing = 0;
    CActor_Enemy* m_pOwner = nullptr;
    CActorBase* m_pTarget = nullptr;

    // The running turn.
    int m_nTurnStart = 0;
    float m_fTurnAngle = 0.0f;
    int m_nTurnSign = 1;
    int m_nTurned = 0;

    //! Heading of the horizontal direction from the position to point.
    int HeadingTo(const irr::core::vector3df& point) const;

protected:
    //! Changes the state and asks the owner to play type × 1000 + state.
    void SetState(int state, bool loop = true);
    //! Sets up a turn from the facing towards point by the shorter way.
    void StartTurnTo(const irr::core::vector3df& point);
    //! Advances the turn by whole degrees at speed (degrees per ms); true when the turn angle is reached.
    bool StepTurn(int ms, float speed);
    //! Hands the integer part of step to the owner's move along the facing and takes its position back; without an
    //! owner the component moves its own position. Returns the distance actually moved.
    float MoveBy(float step);
    //! Without a target it is out of every reach.
    bool TargetNearerThan(float distance) const;
    bool TargetWithin(float distance) const;
    float TargetDistance() const;
    //! Whether the owner's clip has ended; without an owner every clip counts as ended.
    bool OwnerAnimationEnded() const;
    //! One walking update: step = ms × speed is handed to the move and added to walked (whole units); true when
    //! walked reached legLength or the mover moved less than 2 (blocked).
    bool StepWalk(int ms, float speed, int legLength, int& walked, float& step);
    //! Copies the patrols' state record out with the position and facing.
    void FillState(IAIStateData* state, const SAITacticState& out) const;
    //! A point around centre at a random angle: the patrols' next target.
    irr::core::vector3df PickTargetAround(const irr::core::vector3df& centre, float radius) const;
};
