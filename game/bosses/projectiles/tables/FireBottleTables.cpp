#include "game/bosses/projectiles/tables/FireBottleTables.h"

#include "game/bosses/projectiles/CActor_Projectile.h"

namespace fire_bottle_tables
{

const SProjectileTable& FireBottleTable()
{
    static const SProjectileTable table = []()
    {
        SProjectileTable t;
        t.szModel = "Actors/oil_lamp.bdae";
        // As the stone: the red fly-stone ribbon, a box 40 to every side and a plain blow of 10 (the table's own).
        t.nTrail = SProjectileTable::TRAIL_FLY_STONE;
        return t;
    }();
    return table;
}

const SProjectileTable& EmitterTable()
{
    static const SProjectileTable table;
    return table;
}

} // namespace fire_bottle_tables
