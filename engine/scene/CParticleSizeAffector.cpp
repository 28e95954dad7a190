#include "engine/scene/CParticleSizeAffector.h"

#include "engine/os/Randomizer.h"
#include "engine/scene/ParticleAttributeReader.h"

namespace irr
{
namespace scene
{

CParticleSizeAffector::CParticleSizeAffector(f32 targetSize, f32 variation, u32 growForTime, u32 fadeForTime)
    : m_targetSize(targetSize), m_variation(variation), m_growForTime(static_cast<f32>(growForTime)),
      m_fadeForTime(static_cast<f32>(fadeForTime))
{
}

f32 CParticleSizeAffector::drawVariation(f32 variation)
{
    if (!(variation > 0.0f))
        return 0.0f;
    const f32 scaled = variation * 100.0f;
    const s32 divisor = scaled >= 2147483647.0f ? 2147483647 : static_cast<s32>(scaled);
    // A variation under one hundredth has no step to draw from.
    if (divisor <= 0)
        return 0.0f;
    return static_cast<f32>(os::Randomizer::rand() % divisor) / 100.0f;
}

void CParticleSizeAffector::affect(u32 now, SParticle* particles, u32 count)
{
    if (!Enabled)
        return;
    for (u32 i = 0; i < count; ++i)
    {
        SParticle& p = particles[i];
        if (now == p.startTime)
            p.sizeVariation = drawVariation(m_variation);
        const f32 full = m_targetSize + m_targetSize * p.sizeVariation / -100.0f;
        f32 size = full;
        const f32 age = static_cast<f32>(now - p.startTime);
        if (m_growForTime > 0.0f && age < m_growForTime)
            size = size * age / m_growForTime;
        const f32 remaining = static_cast<f32>(p.endTime - now);
        if (m_fadeForTime > 0.0f && remaining < m_fadeForTime)
            size = full * remaining / m_fadeForTime;
        p.size = size;
    }
}

void CParticleSizeAffector::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    (void)options;
    out->addFloat("TargetSize", m_targetSize);
    out->addFloat("Variation", m_variation);
    out->addFloat("GrowForTime", m_growForTime);
    out->addFloat("FadeForTime", m_fadeForTime);
}

s32 CParticleSizeAffector::deserializeAttributes(s32 startIndex, io::IAttributes* in,
                                                 io::SAttributeReadWriteOptions* options)
{
    (void)options;
    CParticleAttributeReader reader(in, startIndex);
    reader.readFloat("TargetSize", m_targetSize) && reader.readFloat("Variation", m_variation) &&
        reader.readFloat("GrowForTime", m_growForTime) && reader.readFloat("FadeForTime", m_fadeForTime);
    return reader.index();
}

} // namespace scene
} // namespace irr
