// Blue embers that rise from a dying skull chain: 15 frames of emission, gone after the 101st update.
#pragma once

#include "game/sfx/ISfxParticle.h"

extern const char* const g_chSFX_SkullDieParticleTextureName[2];

class CSFX_SkullDieParticle : public ISfxParticle
{
public:
    static constexpr int EMIT_UPDATES = 15;
    static constexpr int LAST_UPDATE = 100;

    CSFX_SkullDieParticle() : ISfxParticle(2) {}

    void Load() override;
    //! A new box emitter, fade-out and spin on both nodes (replacing a former Play's), the base's start, counter 0.
    void Play(const irr::core::vector3df& position, const irr::core::vector3df& direction, bool hold) override;
    //! Past 15 counted updates the emitters and affectors go but the nodes stay; past 100 the effect hides.
    void Update() override;
};
