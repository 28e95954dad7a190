// The actions of the first-person camera and the key that triggers each.
#pragma once

#include "engine/Keycodes.h"

namespace irr
{

enum EKEY_ACTION
{
    EKA_MOVE_FORWARD = 0,
    EKA_MOVE_BACKWARD,
    EKA_STRAFE_LEFT,
    EKA_STRAFE_RIGHT,
    EKA_JUMP_UP,
    EKA_CROUCH,
    EKA_COUNT
};

//! One entry of a key map: several entries may name the same action.
struct SKeyMap
{
    EKEY_ACTION Action;
    EKEY_CODE KeyCode;
};

} // namespace irr
