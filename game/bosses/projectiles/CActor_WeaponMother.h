// The sound-wave emitter (spawn id 9988): an unseen point flying along a straight line that releases a ring of
// twelve waves round its direction every interval, for its lifetime.
#pragma once

#include "game/bosses/projectiles/CActor_Projectile.h"

class CActor_WeaponMother : public CActor_Projectile
{
public:
    enum
    {
        MOTHER_IDLE = 0,
        MOTHER_FLYING = 1,
        MOTHER_DONE = 2,
    };

    CActor_WeaponMother();

    // CActorBase.
    //! An emitter placed in a level: idle.
    void Initialize() override;
    //! Active.
    void InitForTemp() override;

    // ICasterSetup: {position, velocity, timing}; timing's x and y must be whole numbers in range.
    void InitForCaster(const SCasterSetup& setup) override;

    //! Starts at position along velocity (units per ms); timing.x is the lifetime and timing.y the release interval
    //! (ms, cut to whole numbers); the first ring leaves on the first update.
    void InitForCreate(irr::core::vector3df& position, irr::core::vector3df& velocity, irr::core::vector3df timing);
    //! A ring of waves at the position (a wave that cannot be made is skipped, one log line).
    void EmitterChildWeapon();

    irr::core::vector3df m_vStart;
    irr::core::vector3df m_vVelocity;
    int m_nElapsed = 0;
    int m_nLifetime = 0;
    int m_nInterval = 0;
    int m_nReleaseTimer = 0;

    // The state rows' entries and steps.
    void StepFlying();
    void EnterDone();
};
