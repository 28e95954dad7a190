// A slow column of smoke rising from one point, played once and left running for the whole stage; its owner shows and
// hides the node.
#pragma once

#include "game/sfx/ISfxParticle.h"

class CSFX_Smoke2Particle : public ISfxParticle
{
public:
    CSFX_Smoke2Particle();

    void Load() override;
    //! A new box emitter of the stored box and rates, then the base start (the direction given replaces the emitter's).
    void Play(const irr::core::vector3df& position, const irr::core::vector3df& direction, bool hold) override;
    //! Nothing: the smoke never ends by itself.
    void Update() override {}

    irr::core::aabbox3df m_EmitterBox;
};
