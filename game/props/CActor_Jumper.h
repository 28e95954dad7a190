// The bounce pads (bumpers, a chair, a couch, a pole and springy leaves): the hero who lands on one, or comes near
// the leaves, or touches a chair or couch set to react to touch, is launched upwards by the kind's jump factor.
#pragma once

#include "game/props/CActor_Prop.h"

namespace prop_tables
{
struct SPadKind;
}

enum ACTOR_JUMPER_STATE
{
    ACTOR_JUMPER_IDLE = 0,
    ACTOR_JUMPER_BOUNCING = 1,
};

class CActor_Jumper : public CActor_Prop
{
public:
    CActor_Jumper() = default;
    ~CActor_Jumper() override = default;

    // CActorBase.
    void Render() override {}
    //! While seen: the trigger in idle, the bounce clip's end; then the camera test and, while seen, the base's.
    void Update() override;
    //! The node as the base places it; the collision box at the position (the couch's shifted), turned to the facing.
    void UpdateRotateAndPosition() override;
    //! The kind's model, scale and collision box, hidden until the camera shows it; idle.
    void Initialize() override;

    //! 0: the idle clip. 1: the hero launched (unless he is dying: then the pad stays idle), the bounce clip and
    //! sound.
    void EnterState(ACTOR_JUMPER_STATE state);
    //! Whether the hero sets the pad off in this update (idle pads only).
    bool HeroSetsOff();

    //! This type id's row, or null.
    const prop_tables::SPadKind* PadKind() const;

    int m_nBounceCount = 0;
    ACTOR_JUMPER_STATE m_eState = ACTOR_JUMPER_IDLE;
    //! The collision box as the touch test reads it.
    irr::core::aabbox3df m_TouchBox;
};
