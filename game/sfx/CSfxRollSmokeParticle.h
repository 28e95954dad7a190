// The wide dust ring around a rolling object: eight nodes 500 out on a ring, emitting until stopped while held.
#pragma once

#include "game/sfx/ISfxParticle.h"

extern const char* const g_chSfxRollSmokeParticleTextureName[3];

class CSfxRollSmokeParticle : public ISfxParticle
{
public:
    CSfxRollSmokeParticle();

    void Load() override;
    //! Larger particles and a new, narrower box emitter on every node (affectors are not put back), then starts.
    void Play(const irr::core::vector3df& position, const irr::core::vector3df& direction, bool hold) override;
    //! Held (the play flag), nothing at all: the smoke runs until stopped. Otherwise the pooled frame step.
    void Update() override;
    //! Node k at position + 500 along the jump-smoke ring's direction k.
    void SetPosition(const irr::core::vector3df& position) override;
    //! Ignores the argument: each node blows outward along its own fixed vector.
    void SetDirection(const irr::core::vector3df& direction) override;
};
