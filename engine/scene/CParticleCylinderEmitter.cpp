#include "engine/scene/CParticleCylinderEmitter.h"

#include <cmath>

namespace irr
{
namespace scene
{

CParticleCylinderEmitter::CParticleCylinderEmitter(const core::vector3df& center, f32 radius,
                                                   const core::vector3df& normal, f32 length, bool outlineOnly,
                                                   const core::vector3df& direction, u32 minParticlesPerSecond,
                                                   u32 maxParticlesPerSecond, video::SColor minStartColor,
                                                   video::SColor maxStartColor, u32 lifeTimeMin, u32 lifeTimeMax,
                                                   s32 maxAngleDegrees)
    : CParticleRoundEmitter(center, radius, direction, minParticlesPerSecond, maxParticlesPerSecond, minStartColor,
                            maxStartColor, lifeTimeMin, lifeTimeMax, maxAngleDegrees),
      m_normal(normal), m_length(length), m_outlineOnly(outlineOnly)
{
}

core::vector3df CParticleCylinderEmitter::pickPosition()
{
    // A zero normal has no axis to stand on; the cylinder then stands upright.
    core::vector3df axis = m_normal;
    if (axis.getLength() <= 1e-6f)
        axis = core::vector3df(0.0f, 1.0f, 0.0f);
    axis.normalize();

    // Two unit vectors across the axis span the cylinder's discs.
    const core::vector3df helper =
        std::fabs(axis.Y) < 0.9f ? core::vector3df(0.0f, 1.0f, 0.0f) : core::vector3df(1.0f, 0.0f, 0.0f);
    core::vector3df across = helper.crossProduct(axis);
    across.normalize();
    const core::vector3df across2 = axis.crossProduct(across);

    const f32 angle = randomUnit() * 2.0f * core::PI;
    const f32 distance = m_outlineOnly ? m_radius : randomUnit() * m_radius;
    const f32 height = randomUnit() * m_length;
    return m_center + axis * height + (across * std::cos(angle) + across2 * std::sin(angle)) * distance;
}

void CParticleCylinderEmitter::serializeShape(io::IAttributes* out) const
{
    CParticleRoundEmitter::serializeShape(out);
    out->addVector3d("Normal", m_normal);
    out->addFloat("Length", m_length);
    out->addBool("OutlineOnly", m_outlineOnly);
}

void CParticleCylinderEmitter::deserializeShape(io::IAttributes* in)
{
    CParticleRoundEmitter::deserializeShape(in);
    if (in->existsAttribute("Normal"))
        m_normal = in->getAttributeAsVector3d("Normal");
    if (in->existsAttribute("Length"))
        m_length = in->getAttributeAsFloat("Length");
    if (in->existsAttribute("OutlineOnly"))
        m_outlineOnly = in->getAttributeAsBool("OutlineOnly");
}

} // namespace scene
} // namespace irr
