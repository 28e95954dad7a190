// A single flame jet that burns until stopped, with a hit box while it burns.
#pragma once

#include "game/sfx/ISfxParticle.h"

//! The direction fire is played with: its flames rise.
inline const irr::core::vector3df FIRE_UP_SPEED(0.0f, 0.5f, 0.0f);

class CSFX_FireTailParticle : public ISfxParticle
{
public:
    CSFX_FireTailParticle() : ISfxParticle(1) {}

    //! Null while not playing; else the box 200 around the node's position.
    const irr::core::aabbox3df* GetBoundingBox() override;
    void Load() override;
    //! A new point emitter and fade-out, then the base's start: the direction is the jet's.
    void Play(const irr::core::vector3df& position, const irr::core::vector3df& direction, bool hold) override;
    //! The emitter goes; the node stays visible so the flames in flight burn out.
    void Stop() override;
    //! Nothing: the flame burns until stopped.
    void Update() override {}

    irr::core::aabbox3df m_HitBox;
};
