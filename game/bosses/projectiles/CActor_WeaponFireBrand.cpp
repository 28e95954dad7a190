/*
 * Sets up a fire brand that flies by its base class's entry and step but, on landing, goes
 * straight on to STATE_GONE.
 */
#include "game/bosses/projectiles/CActor_WeaponFireBrand.h"

#include "game/bosses/projectiles/tables/ParabolaTables.h"

namespace
{
using Parabola = IActor_WeaponParabola;

const SProjectileStateRow FIRE_BRAND_ROWS[] = {
    {Parabola::STATE_FLYING, PROJECTILE_HANDLER(Parabola, EnterFlying), PROJECTILE_HANDLER(Parabola, StepFlying)},
    {Parabola::STATE_LANDED, PROJECTILE_HANDLER(CActor_WeaponFireBrand, EnterLandedAndGone), nullptr},
    {Parabola::STATE_GONE, PROJECTILE_HANDLER(Parabola, EnterGone), nullptr},
};
} // namespace

CActor_WeaponFireBrand::CActor_WeaponFireBrand()
    : IActor_WeaponParabola(parabola_tables::FIRE_BRAND, parabola_tables::AIM_GRAVITY, LANDING_LANDED)
{
    SetStateTable(FIRE_BRAND_ROWS, static_cast<int>(sizeof FIRE_BRAND_ROWS / sizeof FIRE_BRAND_ROWS[0]));
}

void CActor_WeaponFireBrand::EnterLandedAndGone()
{
    // The landing entry runs first, while the brand is still in STATE_LANDED. That row needs no
    // step, since the state is left within its own entry.
    EnterLanded();
    EnterState(STATE_GONE);
}
