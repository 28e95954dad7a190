// The raft: it bobs and drifts along its float axis until the hero boards it, then stays put under him unless he
// paddles from its side, each stroke pushing it away from that side. Blocked by a wall it sinks and is gone until a
// script restores it.
#pragma once

#include "game/props/CActor_Prop.h"

class IActor_AI;

//! The raft's box (half sizes, as the collision world takes them) and what GetSize answers.
extern const irr::core::vector3df PLATFORM_RAFT_SIZE;

class CActor_PlatformRaft : public CActor_Prop
{
public:
    enum ACTOR_STATE
    {
        STATE_REST = 0,
        STATE_CARRY = 1,
        STATE_STOPPED = 2,
        STATE_SINK = 3,
        STATE_GONE = 4,
    };

    //! Makes the buoyancy component.
    CActor_PlatformRaft();
    ~CActor_PlatformRaft() override;

    static irr::core::vector3df GetSize() { return PLATFORM_RAFT_SIZE; }
    //! One paddle stroke, from the hero's paddle state: the whole step away from the side he paddles on, or the
    //! raft sinks when the stroke cannot move it at all. The arguments are not read.
    void PlatformBeThrash(bool, float);
    //! Whether the passenger must paddle: further than a third of the raft's width from its float axis and on its
    //! front half. Sets the push side and sign when he must.
    bool IsPassengerNeededThrash();
    //! The move from the previous position to the new one tried against the world; a shortened one stops the raft
    //! where it was blocked and sinks it. Whether it was blocked.
    bool IsPhysicsCollision();
    void EnterState(int state);
    void UpdateState();

    // CActorBase.
    void Initialize() override;
    //! 0 stops the raft; 1 brings it back to its origin, bobbing at rest.
    void METHOD_ACTIVATE(int on) override;
    void Update() override;
    //! The node, then the box at the position turned a quarter turn further than the facing.
    void UpdateRotateAndPosition() override;

    int m_eState = STATE_REST;
    IActor_AI* m_pBuoyancy = nullptr;
    CActor_Hero* m_pPassenger = nullptr;
    irr::core::vector3df m_vOrigin;
    irr::core::vector3df m_vForward;
    irr::core::vector3df m_vFloatAxis;
    irr::core::vector3df m_vSide;
    float m_fDriftSpeed = 0.0f;
    unsigned char m_bPushSign = 0;
    unsigned char m_bThrashing = 0;
    irr::core::vector3df m_vPushOffset;
    float m_fPushStep = 0.0f;
    int m_nSinkCount = 0;
    irr::core::vector3df m_vStopPosition;

private:
    //! The buoyancy advanced by the frame time; its floating position.
    irr::core::vector3df AdvanceBuoyancy();
};
