#include "game/bosses/projectiles/tables/ParabolaTables.h"

#include "game/bosses/projectiles/CActor_Projectile.h"

namespace parabola_tables
{

namespace
{
//! The box about the position every arc-flying kind hits with (the lava stone scales it by its size).
constexpr float BOX_HALF = 40.0f;

SProjectileTable ArcTable(const char* model, float scale, int clip, int trail)
{
    SProjectileTable t;
    t.szModel = model;
    t.fScale = scale;
    t.nClip = clip;
    t.bClipLoop = true;
    t.vBoxMin.set(-BOX_HALF, -BOX_HALF, -BOX_HALF);
    t.vBoxMax.set(BOX_HALF, BOX_HALF, BOX_HALF);
    t.nTrail = trail;
    // The blow of a hit in flight.
    t.nHitType = ATTACK_TYPE_NORMAL;
    t.nDamage = 10;
    return t;
}

SProjectileTable AdditiveTable(SProjectileTable t)
{
    t.bAdditive = true;
    return t;
}
} // namespace

const SProjectileTable FIRE_BRAND = ArcTable("Actors/firebrands.bdae", 1.0f, 0, SProjectileTable::TRAIL_FLY_STONE);
// The apple keeps still: no clip.
const SProjectileTable APPLE = ArcTable("Actors/ball_s.bdae", 10.0f, -1, SProjectileTable::TRAIL_FLY_STONE);
const SProjectileTable FIRE_STONE =
    AdditiveTable(ArcTable("Actors/laveball.bdae", 1.0f, 0, SProjectileTable::TRAIL_NONE));
// Its arc and trail never show: it does not fly.
const SProjectileTable FIRE_BALL =
    ArcTable("Actors/skeleton_witch_fireball.bdae", 1.0f, 0, SProjectileTable::TRAIL_FLY_STONE);
const SProjectileTable FIRE_STONE_EMITTER = SProjectileTable();

} // namespace parabola_tables
