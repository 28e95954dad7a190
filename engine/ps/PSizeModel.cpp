#include "engine/ps/PSizeModel.h"

#include "engine/ps/PSRandom.h"

namespace irr
{
namespace ps
{

PSizeModel::PSizeModel()
{
    registerPParameter(TargetSize, "TargetSize");
    registerPParameter(SizeVariation, "SizeVariation");
    registerPParameter(SizeGrowthTime, "SizeGrowthTime");
    registerPParameter(SizeFadeTime, "SizeFadeTime");
}

void PSizeModel::initPSize(u32 first, u32 last)
{
    PSRandom& random = getPRand();
    const f32 v = TargetSize * SizeVariation;
    for (u32 i = first; i < last; ++i)
    {
        SParticle& p = Particles[i];
        const f32 s = TargetSize - v / 2.0f + v * random.draw();
        p.BaseSize = s;
        p.Size = SizeGrowthTime > 0.0f ? 0.0f : s;
    }
}

void PSizeModel::applyPSize(u32 first, u32 last)
{
    for (u32 i = first; i < last; ++i)
    {
        SParticle& p = Particles[i];
        p.Size = p.BaseSize;
        if (SizeGrowthTime > 0.0f && p.Age < SizeGrowthTime)
            p.Size = p.BaseSize * p.Age / SizeGrowthTime;
        if (SizeFadeTime > 0.0f && p.LifeTime - p.Age < SizeFadeTime)
            p.Size = p.BaseSize * (p.LifeTime - p.Age) / SizeFadeTime;
    }
}

} // namespace ps
} // namespace irr
