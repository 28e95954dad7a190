// The long spear: it slides out of a wall or floor along a world axis and back, on its own cycle (mode 0) or resting
// thrust out until the level script opens the way for a while (mode 1). Its box geom moves with it and its hit box
// hurts the hero wherever it is, in view or not.
#pragma once

#include "game/props/CActor_Prop.h"

namespace trap_tables
{
struct SSpearKind;
}

class CActor_Spear : public CActor_Prop
{
public:
    enum
    {
        STATE_WAIT_FIRST = 0,
        STATE_THRUST = 1,
        STATE_OUT = 2,
        STATE_RETURN = 3,
        STATE_IN = 4,
    };

    CActor_Spear();
    ~CActor_Spear() override = default;

    //! The states both modes share: the thrust, the return and the wait back in (states 1, 3, 4).
    void UpdateCycle();
    //! Mode 0: the timed cycle.
    void UpdateAutoTypeState();
    //! Mode 1: resting out until the script's command.
    void UpdateTrigTypeState();
    //! The hero overlapping the hit box takes a blow every update.
    void UpdateAttack();
    //! Enters a state, clearing the timer; with sound, 434 plays when the hero is near.
    void EnterState(int state, bool sound);
    //! One update of the thrust or the return: the offset along the kind's axis grows (or falls) by the frame's
    //! step and stops at the end once it reaches or passes it, whichever side it started from; true then.
    bool Move(bool thrust);
    //! The kind's row (178 to 181; any other type takes 178's).
    const trap_tables::SSpearKind& Kind() const;

    // CActorBase.
    //! In mode 1 a command above 100 opens the way for that many timer units.
    void METHOD_ACTIVATE(int n) override;
    irr::core::aabbox3df* GetAttackBox() override;
    void Render() override {}
    void Update() override;
    //! The geom follows at its offset.
    void UpdateRotateAndPosition() override;
    void Initialize() override;

    int m_eState = STATE_WAIT_FIRST;
    irr::core::aabbox3df m_AttackBox;
    int m_nMode = 0;
    int m_nFirstWait = 0;
    int m_nWait = 0;
    float m_fSpeed = 0.0f;
    irr::core::vector3df m_vHome;
    int m_nTimer = 0;
    irr::core::vector3df m_vOffset;
    bool m_bTrigger = false;
};
