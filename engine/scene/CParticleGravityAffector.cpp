#include "engine/scene/CParticleGravityAffector.h"

#include "engine/scene/ParticleAttributeReader.h"

namespace irr
{
namespace scene
{

CParticleGravityAffector::CParticleGravityAffector(const core::vector3df& gravity, u32 timeForceLost)
    : m_gravity(gravity), m_timeForceLost(timeForceLost ? timeForceLost : 1)
{
}

void CParticleGravityAffector::affect(u32 now, SParticle* particles, u32 count)
{
    if (!Enabled)
        return;
    for (u32 i = 0; i < count; ++i)
    {
        SParticle& p = particles[i];
        const u32 age = now - p.startTime;
        if (age >= m_timeForceLost)
        {
            p.vector = m_gravity;
            continue;
        }
        // Written from the start velocity each step, so a second identical affector changes nothing.
        const f32 d = static_cast<f32>(age) / static_cast<f32>(m_timeForceLost);
        p.vector = p.startVector + (m_gravity - p.startVector) * d;
    }
}

void CParticleGravityAffector::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    (void)options;
    out->addVector3d("Gravity", m_gravity);
    out->addInt("TimeForceLost", static_cast<s32>(m_timeForceLost));
}

s32 CParticleGravityAffector::deserializeAttributes(s32 startIndex, io::IAttributes* in,
                                                    io::SAttributeReadWriteOptions* options)
{
    (void)options;
    CParticleAttributeReader reader(in, startIndex);
    reader.readVector("Gravity", m_gravity) && reader.readCount("TimeForceLost", m_timeForceLost);
    if (m_timeForceLost == 0)
        m_timeForceLost = 1;
    return reader.index();
}

} // namespace scene
} // namespace irr
