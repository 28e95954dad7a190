/*
 * Moves an unseen emitter along a line and releases rings of sound waves from it. Both ways of
 * starting meet in InitForCreate, which resets the clocks and enters the flying state. Each flying
 * step then advances the position, ends the emitter once its lifetime is reached, and otherwise
 * lets the release timer decide whether a ring leaves. The waves get their motion and lifetime at
 * release and are not tracked afterwards.
 */
#include "game/bosses/projectiles/CActor_WeaponMother.h"

#include "game/bosses/projectiles/CActor_WeaponGuitarSound.h"
#include "game/bosses/projectiles/tables/SoundWaveTables.h"

#include <cmath>

using irr::core::vector3df;
using namespace sound_wave_tables;

namespace
{
const SProjectileStateRow kMotherRows[] = {
    {CActor_WeaponMother::MOTHER_FLYING, nullptr, PROJECTILE_HANDLER(CActor_WeaponMother, StepFlying)},
    {CActor_WeaponMother::MOTHER_DONE, PROJECTILE_HANDLER(CActor_WeaponMother, EnterDone), nullptr},
};

//! Whether f cut to a whole number fits an int.
bool FitsInt(float f)
{
    // Both bounds are strict because 2147483648 is one past the largest int, and a float cannot
    // hold 2147483647 exactly. NaN fails both comparisons and so does not fit.
    return f > -2147483648.0f && f < 2147483648.0f;
}

//! f cut to a whole number, held to the int range (NaN: 0).
int CutToInt(float f)
{
    if (FitsInt(f))
        return static_cast<int>(f);
    return f > 0.0f ? 2147483647 : (f < 0.0f ? -2147483647 - 1 : 0);
}
} // namespace

CActor_WeaponMother::CActor_WeaponMother() : CActor_Projectile(WaveEmitterTable())
{
    SetStateTable(kMotherRows, static_cast<int>(sizeof kMotherRows / sizeof kMotherRows[0]));
}

void CActor_WeaponMother::Initialize()
{
    CActorBase::Initialize();
    EnterState(MOTHER_IDLE);
}

void CActor_WeaponMother::InitForTemp()
{
    SetActive(true);
}

void CActor_WeaponMother::InitForCaster(const SCasterSetup& setup)
{
    if (!AcceptCasterSetup(setup))
        return;
    // A caster's block out of range is refused as a whole, while a direct call to InitForCreate
    // has its times held to the int range.
    if (!FitsInt(setup.vThird.X) || !FitsInt(setup.vThird.Y))
    {
        LogProjectile("a lifetime or interval out of range in the caster's block, throw refused");
        EndProjectile();
        return;
    }
    vector3df position = setup.vFrom;
    vector3df velocity = setup.vTo;
    InitForCreate(position, velocity, setup.vThird);
}

void CActor_WeaponMother::InitForCreate(vector3df& position, vector3df& velocity, vector3df timing)
{
    m_vStart = m_vPos = m_vPrevPos = position;
    m_vVelocity = velocity;
    m_nLifetime = CutToInt(timing.X);
    m_nInterval = CutToInt(timing.Y);
    // Starting the timer full makes the first step release a ring, unless that step already ends
    // the lifetime.
    m_nReleaseTimer = m_nInterval;
    m_nElapsed = 0;
    EnterState(MOTHER_FLYING);
}

void CActor_WeaponMother::StepFlying()
{
    m_nElapsed += FrameMs();
    // Worked out from the start and the total time, so rounding does not build up over the frames:
    // 0.5 units per ms after 200 ms is 100 units along.
    m_vPos = m_vStart + m_vVelocity * static_cast<float>(m_nElapsed);
    if (m_nElapsed >= m_nLifetime)
    {
        EnterState(MOTHER_DONE);
        return;
    }
    // Added as a wider number: a release timer that starts near the int limit must not wrap.
    const long long timer = static_cast<long long>(m_nReleaseTimer) + FrameMs();
    m_nReleaseTimer = timer > 2147483647LL ? 2147483647 : static_cast<int>(timer);
    // At most one ring leaves per step, and time beyond the interval is dropped: with an interval
    // of 500, a timer reaching 523 releases and restarts from 0, not 23.
    if (m_nReleaseTimer >= m_nInterval)
    {
        EmitterChildWeapon();
        m_nReleaseTimer = 0;
    }
}

void CActor_WeaponMother::EmitterChildWeapon()
{
    vector3df n = m_vVelocity;
    if (n.getLengthSQ() != 0.0f)
        n.normalize();
    // A level vector at right angles to the flight: n = (0, 0, 1) gives p = (1, 0, 0). For
    // vertical or zero velocity p stays zero, and the waves of the ring all share the emitter's
    // velocity.
    vector3df p(n.Z, 0.0f, -n.X);
    if (p.getLengthSQ() != 0.0f)
        p.normalize();
    for (int i = 0; i < EMITTER_RING; ++i)
    {
        auto* wave = dynamic_cast<CActor_WeaponGuitarSound*>(SpawnProjectile(9989, "sound-wave emitter"));
        if (!wave)
            continue;
        irr::core::quaternion turn;
        turn.fromAngleAxis(static_cast<float>(i) * EMITTER_RING_DEGREES * 3.14159265f / 180.0f, n);
        vector3df at = m_vPos;
        vector3df velocity = m_vVelocity + (turn * p) * EMITTER_RING_SPEED;
        wave->InitForCreate(at, velocity, n * EMITTER_SPIN_RATE, 0);
        // The lifetime is no parameter of the wave's InitForCreate, so it has to be set separately
        // here.
        wave->m_nLifetime = EMITTER_WAVE_LIFETIME;
    }
}

void CActor_WeaponMother::EnterDone()
{
    EndProjectile();
}
