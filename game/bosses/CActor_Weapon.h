// The dragon boss's stones as the ally heroine uses them: what a thrower reads and sets of a stone. The stone's own
// flight, hits and end belong to the boss fight; until it lands a stone keeps its state and its throw target here.
#pragma once

#include "game/actors/CActorBase.h"

#include "engine/core/vector3d.h"

class CActor_Weapon : public CActorBase
{
public:
    //! The states a thrower reads and sets.
    enum ACTOR_WEAPON_STATE
    {
        ACTOR_WEAPON_NONE = 0,
        ACTOR_WEAPON_FREE = 7,     //!< hidden and unused: a thrower may take it
        ACTOR_WEAPON_THROWN = 8,   //!< launched from where it is towards its throw target
        ACTOR_WEAPON_HELD = 9,     //!< in a thrower's hand: the holder places it
    };

    CActor_Weapon() = default;
    ~CActor_Weapon() override = default;

    //! Enters a state. Free hides the stone and forgets the hand it hung from.
    void EnterState(ACTOR_WEAPON_STATE state);
    //! With on = 1 keeps the point a throw (state 8) flies to.
    void SetThrowToTarget(int on, irr::core::vector3df target);

    ACTOR_WEAPON_STATE m_eState = ACTOR_WEAPON_NONE;
    irr::core::vector3df m_vThrowTarget;
    bool m_bThrowToTarget = false;
};
