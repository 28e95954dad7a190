// A ring of smoke blown outward around a point: sixteen nodes 600 out, living a fixed 55 frames.
#pragma once

#include "game/sfx/ISfxParticle.h"

extern const char* const g_chSfxShcokSmokeParticleTextureName[2];

class CSfxShockSmokeParticle : public ISfxParticle
{
public:
    static constexpr int FIXED_LIFE = 55;

    CSfxShockSmokeParticle();

    void Load() override;
    //! Every node gets a new emitter and affectors; the speed becomes 0.9.
    void Play(const irr::core::vector3df& position, const irr::core::vector3df& direction, bool hold) override;
    //! The pooled frame step, ending after 55 frames in either frame mode.
    void Update() override { StepFrames(FIXED_LIFE); }
    //! Node k on the ring at angle k x pi / 8, 100 up.
    void SetPosition(const irr::core::vector3df& position) override;
    //! Node k blows along +z turned about the direction by -k x pi / 8.
    void SetDirection(const irr::core::vector3df& direction) override;
};
