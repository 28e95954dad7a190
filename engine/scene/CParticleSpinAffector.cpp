#include "engine/scene/CParticleSpinAffector.h"

#include "engine/scene/CParticleSizeAffector.h"
#include "engine/scene/ParticleAttributeReader.h"

namespace irr
{
namespace scene
{

CParticleSpinAffector::CParticleSpinAffector(u32 spinTime, f32 variation)
    : m_spinTime(spinTime ? spinTime : 1000), m_variation(variation)
{
}

void CParticleSpinAffector::setSpinTime(f32 time)
{
    m_spinTime = time > 0.0f ? (time >= 4294967295.0f ? 4294967295u : static_cast<u32>(time)) : 0u;
}

void CParticleSpinAffector::affect(u32 now, SParticle* particles, u32 count)
{
    if (!Enabled)
        return;
    const f32 spin = static_cast<f32>(m_spinTime);
    for (u32 i = 0; i < count; ++i)
    {
        SParticle& p = particles[i];
        if (now == p.startTime)
            p.spinVariation = CParticleSizeAffector::drawVariation(m_variation);
        f32 angle = 0.0f;
        const f32 periodF = spin + spin * p.spinVariation / -100.0f;
        const s32 period = periodF >= 2147483647.0f ? 2147483647 : static_cast<s32>(periodF);
        if (period > 0)
        {
            const s32 age = static_cast<s32>(now - p.startTime);
            angle = static_cast<f32>(age % period) / static_cast<f32>(period) * 3.1415927f * 2.0f;
        }
        p.spinAngle = angle;
    }
}

void CParticleSpinAffector::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    (void)options;
    out->addFloat("SpinTime", static_cast<f32>(m_spinTime));
    out->addFloat("Variation", m_variation);
}

s32 CParticleSpinAffector::deserializeAttributes(s32 startIndex, io::IAttributes* in,
                                                 io::SAttributeReadWriteOptions* options)
{
    (void)options;
    CParticleAttributeReader reader(in, startIndex);
    f32 spin = 0.0f;
    if (reader.readFloat("SpinTime", spin))
    {
        setSpinTime(spin);
        reader.readFloat("Variation", m_variation);
    }
    return reader.index();
}

} // namespace scene
} // namespace irr
