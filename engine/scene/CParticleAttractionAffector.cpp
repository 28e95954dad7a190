#include "engine/scene/CParticleAttractionAffector.h"

#include "engine/scene/ParticleAttributeReader.h"

namespace irr
{
namespace scene
{

CParticleAttractionAffector::CParticleAttractionAffector(const core::vector3df& point, f32 speed, bool attract,
                                                         bool affectX, bool affectY, bool affectZ)
    : m_point(point), m_speed(speed), m_attract(attract), m_affect{affectX, affectY, affectZ}
{
}

void CParticleAttractionAffector::affect(u32 now, SParticle* particles, u32 count)
{
    if (!m_started)
    {
        m_started = true;
        m_lastTime = now;
        return;
    }
    const f32 seconds = static_cast<f32>(now - m_lastTime) / 1000.0f;
    m_lastTime = now;
    if (!Enabled || seconds == 0.0f)
        return;
    for (u32 i = 0; i < count; ++i)
    {
        SParticle& p = particles[i];
        core::vector3df step = m_point - p.pos;
        if (step.getLengthSQ() == 0.0f)
            continue;
        step.normalize();
        step *= m_speed * seconds * (m_attract ? 1.0f : -1.0f);
        if (m_affect[0])
            p.pos.X += step.X;
        if (m_affect[1])
            p.pos.Y += step.Y;
        if (m_affect[2])
            p.pos.Z += step.Z;
    }
}

void CParticleAttractionAffector::serializeAttributes(io::IAttributes* out,
                                                      io::SAttributeReadWriteOptions* options) const
{
    (void)options;
    out->addVector3d("Point", m_point);
    out->addFloat("Speed", m_speed);
    out->addBool("Attract", m_attract);
    out->addBool("AffectX", m_affect[0]);
    out->addBool("AffectY", m_affect[1]);
    out->addBool("AffectZ", m_affect[2]);
}

s32 CParticleAttractionAffector::deserializeAttributes(s32 startIndex, io::IAttributes* in,
                                                       io::SAttributeReadWriteOptions* options)
{
    (void)options;
    CParticleAttributeReader reader(in, startIndex);
    reader.readVector("Point", m_point) && reader.readFloat("Speed", m_speed) &&
        reader.readBool("Attract", m_attract) && reader.readBool("AffectX", m_affect[0]) &&
        reader.readBool("AffectY", m_affect[1]) && reader.readBool("AffectZ", m_affect[2]);
    return reader.index();
}

} // namespace scene
} // namespace irr
