#include "engine/ps/PWind.h"

#include "engine/ps/PSRandom.h"

namespace irr
{
namespace ps
{

void PWind::apply(u32 first, u32 last, IParticleContext& context)
{
    const core::CMatrix4& m = *m_params->Transform;
    const f32 dt = context.DeltaTime;
    for (u32 i = first; i < last; ++i)
    {
        SParticle& p = context.Particles[i];
        core::vector3df g;
        f32 a = 0.0f;
        pull(m, m_params->Strength, m_params->Decay, m_params->Type, p.Position, g, a);
        core::vector3df w = g * (a * dt);
        if (m_params->Turbulence > 0.0f)
        {
            // The system's own turbulence source, so that a replay gives the same gusts.
            PSRandom& random = context.getTurbulenceRand();
            const f32 k1 = random.draw();
            const f32 k2 = random.draw();
            const f32 k3 = random.draw();
            w += core::vector3df(k1, k2, k3) * (m_params->Turbulence * m_params->Frequency * dt);
        }
        p.Position += w * dt;
    }
}

} // namespace ps
} // namespace irr
