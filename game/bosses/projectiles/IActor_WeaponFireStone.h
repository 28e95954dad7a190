// The lava stone a placed emitter throws: launched with its own velocity and gravity, drawn glowing with a fire tail
// behind it; in flight it hits the hero or burns other actors, and where it lands it bursts and, after a short grace,
// hurts a hero near it once.
#pragma once

#include "game/bosses/projectiles/IActor_WeaponParabola.h"

class CSFX_FireTailParticle;

class IActor_WeaponFireStone : public IActor_WeaponParabola
{
public:
    IActor_WeaponFireStone();

    //! Its own set-up: the model at the stone's size, glowing, with its clip, the fire tail, the box scaled by size.
    void InitForAll() override;
    //! Another meaning than the base's: the start (where it also lands, falling back to that height), the launch
    //! velocity and the gravity vector (its length is the gravity).
    void InitForCreate(irr::core::vector3df& start, irr::core::vector3df& velocity,
                       irr::core::vector3df gravity) override;
    //! The hero by the common test, else the other actors the box reaches (the stone's own blow).
    bool CheckForAttack() override;
    //! A hit in flight bursts where the stone is, when the stage's burst is free.
    void ProcessAttacking() override;
    //! The common step, then the hero's distance; flying, the tail follows; landed, the grace and the one blow.
    void UpdateState() override;
    // ICasterSetup: no caster throws it (the base's log line).
    void InitForCaster(const SCasterSetup& setup) override { CActor_Projectile::InitForCaster(setup); }

    //! No aim: the motion takes the stone's gravity and its velocity; the tail streams behind, and the stone roars
    //! when the hero is near.
    void EnterFlyingStone();
    //! The model hides, the tail stops, the burst turns to the camera and plays when free.
    void EnterLandedStone();

    //! The stone's size (the emitter's, set before InitForCreate); its first component scales the box.
    irr::core::vector3df m_vSize{1.0f, 1.0f, 1.0f};
    irr::core::vector3df m_vVelocity;
    irr::core::vector3df m_vGravity;
    float m_fLandedTime = 0.0f;
    CSFX_FireTailParticle* m_pFireTail = nullptr;

private:
    //! The stage's burst at the stone (turned to the camera when asked), played once when it is free.
    void Burst(bool faceCamera);
};
