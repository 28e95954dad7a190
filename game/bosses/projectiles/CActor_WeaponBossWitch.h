// The flying witch's lava ball (spawn id 9979): it flies straight, then veers sideways, burns the hero it touches and
// burns out at the end of its lifetime.
#pragma once

#include "game/bosses/projectiles/CActor_Projectile.h"

class CActor_WeaponBossWitch : public CActor_Projectile
{
public:
    enum
    {
        STATE_IDLE = 0,
        STATE_STRAIGHT = 1,
        STATE_VEER = 2,
        STATE_DONE = 3,
    };

    CActor_WeaponBossWitch();

    // CActorBase.
    //! A ball placed in a level: its model set up, idle.
    void Initialize() override;
    //! Its model set up (drawn adding, clip 0 looping), active and shown.
    void InitForTemp() override;
    //! The node at the position.
    void UpdateRotateAndPosition() override;

    // ICasterSetup: {position, velocity, side velocity, straight time, lifetime}.
    void InitForCaster(const SCasterSetup& setup) override;

    //! Starts the ball at position: velocity (units per ms) until the straight time, then the side velocity too,
    //! until the lifetime (both ms).
    void InitForCreate(irr::core::vector3df& position, irr::core::vector3df& velocity, irr::core::vector3df side,
                       int straightTime, int lifetime);
    //! The hero, when he takes ordinary hits and his box meets the ball's, is hurt; true when hit.
    bool CheckForAttack();

    irr::core::vector3df m_vStart;
    irr::core::vector3df m_vVelocity;
    irr::core::vector3df m_vSideVelocity;
    int m_nElapsed = 0;
    int m_nLifetime = 0;
    int m_nStraightTime = 0;
    int m_nVeerTime = 0;

    // The state rows' entries and steps.
    void StepStraight();
    void StepVeer();
    void EnterDone();
};
