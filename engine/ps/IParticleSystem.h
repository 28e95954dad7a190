// A scene-file particle system: the random sources, the world matrix the emitter follows, and the step that runs
// the models in their fixed order, which fixes the order of the random draws.
#pragma once

#include "engine/ps/IParticleContext.h"
#include "engine/ps/PSRandom.h"

namespace irr
{
namespace ps
{

class IParticleSystem : public virtual IParticleContext
{
public:
    PSRandom& getPRand() override { return Rand; }
    PSRandom& getTurbulenceRand() override { return TurbulenceRand; }
    const core::CMatrix4* getWorldMatrixPtr() const override { return WorldMatrix; }

    //! Advances to time (seconds); a time before the current one restarts the system first.
    void update(f32 time);
    //! Seeds back to the start, the clock to 0, then every model's own initialisation in order.
    void reset();

    PSRandom Rand;
    PSRandom TurbulenceRand;
    s32 StartSeed = 123456789;
    const core::CMatrix4* WorldMatrix = nullptr;
};

//! Makes the composed systems; it has no state.
class PSManager
{
public:
    //! A system of the nine models (generation, size, colour, emitter, motion, forces, spin, life, billboard render
    //! data); the caller owns it.
    static IParticleSystem* createParticleSystem();
};

} // namespace ps
} // namespace irr
