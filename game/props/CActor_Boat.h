// The boat: it rocks when the hero lands on it and, as a ferry, sails its way-point route with him aboard once a
// script has reset it; a fixed boat only bears him. It keeps its own passenger bookkeeping: the boarding sounds and
// the water loop, one rock a landing.
#pragma once

#include "game/props/CActor_Prop.h"

class IActor_AI;

class CActor_Boat : public CActor_Prop
{
public:
    enum EBoatKind
    {
        KIND_ROCKING = 0,
        KIND_FIXED = 1,
        KIND_FERRY = 2,
    };
    enum EBoatState
    {
        STATE_IDLE = 0,
        STATE_ROCKING = 1,
        STATE_SAILING = 3,
        STATE_ARRIVED = 4,
    };

    //! Makes the trace component the ferry sails by.
    CActor_Boat();
    ~CActor_Boat() override;

    //! The hero boarding, aboard and landing, first in every update.
    void UpdatePassenger();
    void UpdateState();
    //! The sailing ferry takes the passenger along: its move, his offset turned by its turn, his turn.
    void MovePassenger();
    //! A state change: the previous state kept, the timeline at speed 1; rocking plays the rocking clip slowed
    //! down, sailing starts the trace.
    void EnterState(int state);
    //! Heading of a direction on the ground: the angle of (x, -z) in radians, 0 to 2 pi.
    static float Heading(const irr::core::vector3df& v);
    //! The model's node "Dummy01" where it is now (the position without it).
    irr::core::vector3df AnchorPosition();

    // CActorBase.
    //! n >= 1 resets the boat: no passenger, not sailed, back at its start, idle.
    void METHOD_ACTIVATE(int n) override;
    void Render() override {}
    void Update() override;
    void UpdateRotateAndPosition() override;
    void Initialize() override;

    int m_nKind = KIND_ROCKING;
    int m_eState = STATE_IDLE;
    int m_ePrevState = STATE_IDLE;
    CActor_Hero* m_pPassenger = nullptr;
    unsigned char m_bLandHandled = 0;
    //! The water loop this boat started plays (a flag of the props' loop helpers).
    bool m_bWaterSound = false;
    int m_nSpeed = 0;
    unsigned char m_bSailed = 0;
    int m_nTimer = 0;
    irr::core::vector3df m_vStartDir, m_vStartPos;
    irr::core::vector3df m_vDir, m_vPrevDir;
    irr::core::vector3df m_vAnchor, m_vPrevAnchor;
    IActor_AI* m_pTraceAI = nullptr;

private:
    //! Starts the trace from the first way point in the ferry's mode.
    void StartTrace();
    //! Advances the trace by ms and reads its state: position, heading, whether the trip is over.
    bool AdvanceTrace(int ms, irr::core::vector3df& pos, irr::core::vector3df& dir);
    //! Whether the ferry has a route: two way points or more and a speed above 0 (one log line when not).
    bool CheckRoute();

    bool m_bCanSail = true;
    bool m_bAnchorLogged = false;
};
