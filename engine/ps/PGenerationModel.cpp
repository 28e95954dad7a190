#include "engine/ps/PGenerationModel.h"

#include <cmath>

namespace irr
{
namespace ps
{

PGenerationModel::PGenerationModel()
{
    registerPParameter(BirthRate, "BirthRate");
    registerPParameter(MaxParticles, "MaxParticles");
}

void PGenerationModel::initGenerationModel()
{
    Carry = 0.0f;
    Particles.clear();
    if (MaxParticles > 0)
        Particles.reallocate(static_cast<u32>(MaxParticles) < UncappedLimit ? static_cast<u32>(MaxParticles)
                                                                            : UncappedLimit);
}

u32 PGenerationModel::generateParticles()
{
    const u32 count = Particles.size();
    const f32 f = (Time - LastTime) * BirthRate + Carry;
    // Also refuses a rate that is not a number.
    if (!(f >= 1.0f))
    {
        Carry = f >= 0.0f ? f : 0.0f;
        return count;
    }
    const f32 limit = static_cast<f32>(UncappedLimit);
    const f32 whole = f < limit ? std::trunc(f) : limit;
    Carry = f < limit ? f - whole : 0.0f;

    u32 target = count + static_cast<u32>(whole);
    const u32 cap = MaxParticles > 0 ? static_cast<u32>(MaxParticles) : UncappedLimit;
    if (target > cap)
        target = cap;
    if (target < count)
    {
        Particles.set_used(target);
        return target;
    }
    Particles.set_used(target);
    for (u32 i = count; i < target; ++i)
        Particles[i] = SParticle();
    return count;
}

} // namespace ps
} // namespace irr
