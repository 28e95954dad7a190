#include "engine/ps/PGravity.h"

namespace irr
{
namespace ps
{

void PGravity::apply(u32 first, u32 last, IParticleContext& context)
{
    const core::CMatrix4& m = *m_params->Transform;
    for (u32 i = first; i < last; ++i)
    {
        SParticle& p = context.Particles[i];
        core::vector3df g;
        f32 a = 0.0f;
        pull(m, m_params->Strength, m_params->Decay, m_params->Type, p.Position, g, a);
        p.Velocity += g * (a * context.DeltaTime);
    }
}

} // namespace ps
} // namespace irr
