#include "engine/ps/PLifeModel.h"

#include "engine/ps/PSRandom.h"

namespace irr
{
namespace ps
{

PLifeModel::PLifeModel()
{
    registerPParameter(Life, "Life");
    registerPParameter(LifeVariation, "LifeVariation");
}

void PLifeModel::initPLife(u32 first, u32 last)
{
    PSRandom& random = getPRand();
    for (u32 i = first; i < last; ++i)
    {
        Particles[i].Age = 0.0f;
        Particles[i].LifeTime = Life - LifeVariation / 2.0f + LifeVariation * random.draw();
    }
}

void PLifeModel::applyPLife(u32 first, u32 last)
{
    u32 kept = first;
    for (u32 i = first; i < last; ++i)
    {
        SParticle& p = Particles[i];
        p.Age += DeltaTime;
        const bool dead = p.LifeTime <= p.Age || p.Age < 0.0f;
        if (dead)
            continue;
        if (kept != i)
            Particles[kept] = p;
        ++kept;
    }
    const u32 removed = last - kept;
    if (removed == 0)
        return;
    for (u32 i = last; i < Particles.size(); ++i)
        Particles[i - removed] = Particles[i];
    Particles.set_used(Particles.size() - removed);
}

} // namespace ps
} // namespace irr
