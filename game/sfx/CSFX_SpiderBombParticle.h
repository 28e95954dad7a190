// A short green burst thrown upward and pulled down hard.
#pragma once

#include "game/sfx/ISfxParticle.h"

extern const char* const g_chSFX_SpiderBombParticleTextureName_land[2];

class CSFX_SpiderBombParticle : public ISfxParticle
{
public:
    CSFX_SpiderBombParticle();

    void Load() override;
    //! A new box emitter, fade-out and gravity on both nodes (replacing a former Play's), then the base's start.
    void Play(const irr::core::vector3df& position, const irr::core::vector3df& direction, bool hold) override;
    //! The emitters go; the nodes stay visible with their affectors.
    void Stop() override { StopEmitting(); }
    //! Counts the life; at its end only the playing flag clears (the nodes keep emitting until stopped).
    void Update() override;
    void SetDirection(const irr::core::vector3df&) override {}
};
