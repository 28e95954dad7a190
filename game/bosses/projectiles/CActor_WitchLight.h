// The witch light (spawn id 9995): a small light gliding level over the ground toward a scattered point, shrinking as
// it ages, burning the hero it touches; a ribbon trail and a glow follow it.
#pragma once

#include "game/bosses/projectiles/CActor_Projectile.h"

class CSFX_SpiderSpitParticle;

class CActor_WitchLight : public CActor_Projectile
{
public:
    //! The glow is made here, the trail node by the base.
    CActor_WitchLight();

    void InitForTemp() override;
    void Initialize() override;
    //! The trail (its texture and preset, registered) and the glow (its kind and textures, loaded).
    void InitEffect();
    //! Launches it from from toward to, scattered: a step of the glide a update, level, life 2500 ms.
    void InitForCreate(const irr::core::vector3df& from, const irr::core::vector3df& to);
    //! The caster's block: {from, to}; refused when not finite.
    void InitForCaster(const SCasterSetup& setup) override;
    //! Everything the light does in an update (the base's state step has nothing to do).
    void UpdateRotateAndPosition() override;
    void StopEffects() override;

    irr::core::vector3df m_vTarget;
    //! Units an update, level.
    irr::core::vector3df m_vVelocity;
    float m_fLife = 0.0f;
    CSFX_SpiderSpitParticle* m_pLight = nullptr;
};
