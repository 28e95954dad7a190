/*
 * Hands out two shared tables, each built on first use: the bolt's sets only its damage, the
 * circle's stays wholly at SProjectileTable's defaults.
 */
#include "game/bosses/projectiles/tables/FlashEleTables.h"

#include "game/bosses/projectiles/CActor_Projectile.h"

namespace flash_ele_tables
{

namespace
{
SProjectileTable MakeBolt()
{
    SProjectileTable t;
    t.nDamage = FLASH_HERO_DAMAGE;
    return t;
}
} // namespace

const SProjectileTable& FlashEleTable()
{
    static const SProjectileTable table = MakeBolt();
    return table;
}

const SProjectileTable& EleCircleTable()
{
    static const SProjectileTable table;
    return table;
}

} // namespace flash_ele_tables
