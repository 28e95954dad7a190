// The enemies' thrown fire brand: an arc-flying projectile that vanishes where it lands.
#pragma once

#include "game/bosses/projectiles/IActor_WeaponParabola.h"

class CActor_WeaponFireBrand : public IActor_WeaponParabola
{
public:
    CActor_WeaponFireBrand();

    //! Landed, then gone in the same update: its trail fades where it came down.
    void EnterLandedAndGone();
};
