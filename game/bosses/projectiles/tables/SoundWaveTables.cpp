/*
 * Hands out two constant projectile tables, each built once on the first call and returned by
 * reference from then on.
 */
#include "game/bosses/projectiles/tables/SoundWaveTables.h"

#include "game/bosses/projectiles/CActor_Projectile.h"

namespace sound_wave_tables
{

namespace
{
SProjectileTable MakeWave()
{
    SProjectileTable t;
    t.vBoxMin.set(-WAVE_REACH, -WAVE_REACH, -WAVE_REACH);
    t.vBoxMax.set(WAVE_REACH, WAVE_REACH, WAVE_REACH);
    t.nDamage = WAVE_DAMAGE;
    return t;
}
} // namespace

const SProjectileTable& SoundWaveTable()
{
    static const SProjectileTable table = MakeWave();
    return table;
}

const SProjectileTable& WaveEmitterTable()
{
    // Nothing is filled in, so the defaults of SProjectileTable apply.
    static const SProjectileTable table;
    return table;
}

} // namespace sound_wave_tables
