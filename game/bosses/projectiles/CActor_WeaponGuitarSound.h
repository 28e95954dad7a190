// A sound wave (spawn id 9989): a glowing shape flying from a point along a straight velocity whose whole travel
// slowly turns about a spin axis; it hurts the hero it touches and ends on a hit or at its lifetime. Its look comes
// from its variant; variant 3 is the witch enemy's ground bolt, which hits nothing, lights its owner's ground effect
// at a distance and ends half as far again.
#pragma once

#include "game/bosses/projectiles/CActor_Projectile.h"

class CEnemy_WitchAttack;

class CActor_WeaponGuitarSound : public CActor_Projectile
{
public:
    enum
    {
        WAVE_IDLE = 0,
        WAVE_FLYING = 1,
        WAVE_DONE = 2,
    };

    CActor_WeaponGuitarSound();

    // CActorBase.
    //! Variants 0 to 2: the position +- 140; variant 3: +- 70 about the point 300 velocity-lengths behind it.
    irr::core::aabbox3df* GetAttackBox() override;
    //! A wave placed in a level: variant 0's look, idle.
    void Initialize() override;
    //! The node at the position, turned from +z to the velocity (variant 3: against it); the spin turns it not.
    void UpdateRotateAndPosition() override;

    // ICasterSetup: {position, velocity, spin, variant}; a variant outside 0 to 3 is 0.
    void InitForCaster(const SCasterSetup& setup) override;

    //! Starts the wave at position with its variant's look (a variant outside 0 to 3 is 0, one log line).
    void InitForCreate(irr::core::vector3df& position, irr::core::vector3df& velocity, irr::core::vector3df spin,
                       int variant);
    //! Variant 3's owner (a witch enemy; another actor is none) and its ground-effect distance, read as an int32
    //! from distance (0 when there is none).
    void SetOwnerParam(CActorBase* owner, void* distance);
    //! The variant's model under the root, exempt from the camera clip, clip 0 looping (any former look dropped).
    void InitForAll(int variant);
    //! The hero, when he takes ordinary hits and his box meets the wave's, is hurt; true when hit.
    bool CheckForAttack();

    int m_nVariant = 0;
    irr::core::vector3df m_vStart;
    irr::core::vector3df m_vVelocity;
    int m_nElapsed = 0;
    //! Set by the creator after creation; 0 until then.
    int m_nLifetime = 0;
    irr::core::vector3df m_vSpinAxis;
    float m_fSpinRate = 0.0f;
    CEnemy_WitchAttack* m_pOwner = nullptr;
    int m_nEffectDistance = 0;
    unsigned char m_bEffectStarted = 0;

    // The state rows' entries and steps.
    void StepFlying();
    void EnterDone();
};
