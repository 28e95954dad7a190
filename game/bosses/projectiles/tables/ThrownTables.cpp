/*
 * Builds three constant projectile tables, each by a lambda that runs once, on the first call, and
 * returns the same object from then on. Fields a lambda leaves alone keep the defaults of
 * SProjectileTable.
 */
#include "game/bosses/projectiles/tables/ThrownTables.h"

#include "game/bosses/projectiles/CActor_Projectile.h"

namespace thrown_tables
{

const SProjectileTable& StoneTable()
{
    static const SProjectileTable table = []()
    {
        SProjectileTable t;
        t.szModel = "Actors/Villager_2_stone.bdae";
        // The red fly-stone ribbon; the table's own box (40 to every side) and plain blow of 10.
        t.nTrail = SProjectileTable::TRAIL_FLY_STONE;
        return t;
    }();
    return table;
}

const SProjectileTable& RakeTable()
{
    static const SProjectileTable table = []()
    {
        SProjectileTable t;
        t.szModel = "Actors/rake.bdae";
        // The model alone is set; box, blow and trail stay at their defaults.
        return t;
    }();
    return table;
}

const SProjectileTable& ChipsTable()
{
    static const SProjectileTable table = []()
    {
        SProjectileTable t;
        t.szModel = "Actors/pumpkin_chip_anim.bdae";
        t.bAdditive = true;
        return t;
    }();
    return table;
}

} // namespace thrown_tables
