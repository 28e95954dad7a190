/*
 * Builds the tables of two projectiles and hands each out by const reference, one shared copy for
 * all callers. Fields not set here keep the defaults of SProjectileTable.
 */
#include "game/bosses/projectiles/tables/EleNetTables.h"

#include "game/bosses/projectiles/CActor_Projectile.h"

namespace ele_net_tables
{

namespace
{
SProjectileTable MakeNet()
{
    SProjectileTable t;
    t.szModel = NET_BOLT_MODEL;
    t.bAdditive = true;
    t.nClip = 0;
    t.bClipLoop = true;
    t.nDamage = NET_BEAM_DAMAGE;
    return t;
}

SProjectileTable MakeLavaBall()
{
    SProjectileTable t;
    t.szModel = LAVA_BALL_MODEL;
    t.bAdditive = true;
    t.nClip = 0;
    t.bClipLoop = true;
    // Half sides of 140 make a cube 280 across.
    t.vBoxMin.set(-LAVA_BALL_REACH, -LAVA_BALL_REACH, -LAVA_BALL_REACH);
    t.vBoxMax.set(LAVA_BALL_REACH, LAVA_BALL_REACH, LAVA_BALL_REACH);
    t.nDamage = LAVA_BALL_DAMAGE;
    return t;
}
} // namespace

const SProjectileTable& EleNetTable()
{
    // Built on the first call, so it does not depend on the order of static initialisation.
    static const SProjectileTable table = MakeNet();
    return table;
}

const SProjectileTable& LavaBallTable()
{
    static const SProjectileTable table = MakeLavaBall();
    return table;
}

} // namespace ele_net_tables
