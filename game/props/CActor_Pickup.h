// The pickups the actor manager hands to the hero: coins (type 10), the heart family (31, 44, 196) and gifts
// (32). Placeholders until the props land: they keep the state the manager reads and record being taken.
#pragma once

#include "game/actors/CActorBase.h"

//! What every pickup kind keeps: taken, attraction mode (0 normal, 1 whole stage), flying.
class CActor_Pickup : public CActorBase
{
public:
    //! Flies to the hero; counted on arrival once the props land.
    void Fly() { m_bFlying = 1; }
    //! Collected at once.
    void SetUnable() { m_bTaken = 1; }

    int m_bTaken = 0;
    int m_nAttractMode = 0;
    int m_bFlying = 0;
};

class CActor_Bonus : public CActor_Pickup
{
};

class CActor_Heart : public CActor_Pickup
{
};

class CActor_Gift : public CActor_Pickup
{
};
