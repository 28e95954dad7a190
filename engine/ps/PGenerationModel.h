// The generation model: how many particles are born each step, with the fraction of a birth carried over, and the
// cap on live particles.
#pragma once

#include "engine/ps/IParticleContext.h"

namespace irr
{
namespace ps
{

class PGenerationModel : public virtual IParticleContext
{
public:
    //! Live particles when MaxParticles is 0 (no cap) stop growing here, so a runaway rate cannot exhaust memory.
    static constexpr u32 UncappedLimit = 65536;

    PGenerationModel();

    void initGenerationModel() override;
    u32 generateParticles() override;

    f32 BirthRate = 1.0f;
    s32 MaxParticles = 1;
    f32 Carry = 0.0f;
};

} // namespace ps
} // namespace irr
