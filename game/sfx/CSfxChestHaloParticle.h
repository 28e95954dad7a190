// A halo of sixteen small sparkle emitters in a ring of radius 250 round a chest.
#pragma once

#include "game/sfx/ISfxParticle.h"

//! The halo's three glint colours, one drawn at random for each node.
extern const char* const g_chSfxChestHaloParticleTextureName[3];

class CSfxChestHaloParticle : public ISfxParticle
{
public:
    static constexpr int NODE_COUNT = 16;
    static constexpr float RADIUS = 250.0f;

    CSfxChestHaloParticle();

    //! Builds the sixteen nodes with their emitter, growth and spin; they stay hidden until a Play.
    void Load() override;
    //! Node k sits on the ring round position at the angle k pi / 8, level with it.
    void SetPosition(const irr::core::vector3df& position) override;
    //! The argument is not used: every emitter rises at the halo's speed, (0, speed, 0).
    void SetDirection(const irr::core::vector3df& direction) override;
};
