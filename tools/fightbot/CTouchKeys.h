// Where a player's fingers go on the landscape screen (pixels of the 1024-wide picture) to press play's touch keys:
// the floating stick's home, the attack, jump and roar buttons, and the stick position that heads the hero for a
// world direction. The bots that play through touches share it, so that they press what a player would.
#pragma once

#include "engine/core/vector3d.h"

class CGameCamera;

class CTouchKeys
{
public:
    //! Inside the stick's area: the first move there puts the stick's centre.
    static constexpr int STICK_X = 150;
    static constexpr int STICK_Y = 620;
    //! How far from the centre the finger goes: past the run threshold and the knob's ring.
    static constexpr int STICK_REACH = 60;
    static constexpr int ATTACK_X = 797;
    static constexpr int ATTACK_Y = 595;
    static constexpr int JUMP_X = 951;
    static constexpr int JUMP_Y = 495;
    //! The roar button, shown only while an enemy it is for is near.
    static constexpr int ROAR_X = 941;
    static constexpr int ROAR_Y = 320;

    //! The finger's offset from the stick's centre (the centre itself one to the right of STICK_X, where the first
    //! move put it) that heads the hero for facing (a 16-bit world angle): the pad turns the stick's angle about the
    //! camera route segment's yaw.
    static void StickOffset(const CGameCamera* camera, int facing, int& dx, int& dy);
    //! The 16-bit world angle from one place to another over the ground.
    static int FacingTo(const irr::core::vector3df& from, const irr::core::vector3df& to);
    //! How far apart two places lie over the ground.
    static float GroundDistance(const irr::core::vector3df& a, const irr::core::vector3df& b);
    //! The smaller of the two angles between 16-bit angles a and b.
    static int AngleApart(int a, int b);
    //! The facing that runs from `from` round `centre` at `radius`: a quarter turn off the way to it, turned in or out
    //! by up to an eighth as `from` strays off the circle by up to `ramp`.
    static int RoundFacing(const irr::core::vector3df& from, const irr::core::vector3df& centre, float radius,
                           float ramp);
};
