/*
 * Fills the constant tables of two actors from the header's numbers and returns each by reference
 * from a static built on first use.
 */
#include "game/bosses/tables/BlackMagicTables.h"

#include "game/bosses/projectiles/CActor_Projectile.h"

namespace black_magic_tables
{

namespace
{
SProjectileTable MakeCaster()
{
    SProjectileTable t;
    t.szModel = CASTER_MODEL;
    t.fScale = CASTER_SCALE;
    t.nClip = CASTER_CLIP_HOVER;
    t.bClipLoop = true;
    return t;
}

SProjectileTable MakeBall()
{
    SProjectileTable t;
    t.szModel = BALL_MODEL;
    // The normal ball's start, 0.9; the bomb's 1.5 is not in this table.
    t.fScale = BALL_START_SCALE;
    t.nClip = 0;
    t.bClipLoop = true;
    t.nHitType = BALL_HIT_TYPE;
    t.nDamage = BALL_DAMAGE;
    return t;
}
} // namespace

const SProjectileTable& CasterTable()
{
    static const SProjectileTable table = MakeCaster();
    return table;
}

const SProjectileTable& BallTable()
{
    static const SProjectileTable table = MakeBall();
    return table;
}

} // namespace black_magic_tables
