#include "engine/scene/CParticleRotationAffector.h"

#include "engine/core/CMatrix4.h"
#include "engine/scene/ParticleAttributeReader.h"

namespace irr
{
namespace scene
{

CParticleRotationAffector::CParticleRotationAffector(const core::vector3df& speed, const core::vector3df& pivotPoint)
    : m_speed(speed), m_pivot(pivotPoint)
{
}

void CParticleRotationAffector::affect(u32 now, SParticle* particles, u32 count)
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
    core::CMatrix4 turn;
    turn.setRotationDegrees(m_speed * seconds);
    for (u32 i = 0; i < count; ++i)
    {
        core::vector3df offset = particles[i].pos - m_pivot;
        turn.rotateVect(offset);
        particles[i].pos = m_pivot + offset;
    }
}

void CParticleRotationAffector::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    (void)options;
    out->addVector3d("PivotPoint", m_pivot);
    out->addVector3d("Speed", m_speed);
}

s32 CParticleRotationAffector::deserializeAttributes(s32 startIndex, io::IAttributes* in,
                                                     io::SAttributeReadWriteOptions* options)
{
    (void)options;
    CParticleAttributeReader reader(in, startIndex);
    reader.readVector("PivotPoint", m_pivot) && reader.readVector("Speed", m_speed);
    return reader.index();
}

} // namespace scene
} // namespace irr
