// Four sparkle emitters around one point, in four looks chosen by the type.
#pragma once

#include "game/sfx/ISfxParticle.h"

extern const char* const g_chSFX_ButterflyParticleTextureName_land[4];

class CSFX_ButterflyParticle : public ISfxParticle
{
public:
    CSFX_ButterflyParticle() : ISfxParticle(4) {}

    void Load() override;
    //! The type's emitter, fade-out and gravity on every node (replacing what a former Play put there).
    void Play(const irr::core::vector3df& position, const irr::core::vector3df& direction, bool hold) override;
    //! Nothing: the sparkles run until the owner stops or hides them.
    void Update() override {}
    //! Nothing: the emitters keep the type's direction.
    void SetDirection(const irr::core::vector3df&) override {}

    //! 0 to 3, written by the owner before Load.
    int m_nType = 0;
};
