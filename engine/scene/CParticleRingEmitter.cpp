#include "engine/scene/CParticleRingEmitter.h"

#include <cmath>

namespace irr
{
namespace scene
{

CParticleRingEmitter::CParticleRingEmitter(const core::vector3df& center, f32 radius, f32 ringThickness,
                                           const core::vector3df& direction, u32 minParticlesPerSecond,
                                           u32 maxParticlesPerSecond, video::SColor minStartColor,
                                           video::SColor maxStartColor, u32 lifeTimeMin, u32 lifeTimeMax,
                                           s32 maxAngleDegrees)
    : CParticleRoundEmitter(center, radius, direction, minParticlesPerSecond, maxParticlesPerSecond, minStartColor,
                            maxStartColor, lifeTimeMin, lifeTimeMax, maxAngleDegrees),
      m_ringThickness(ringThickness)
{
}

core::vector3df CParticleRingEmitter::pickPosition()
{
    const f32 angle = randomUnit() * 2.0f * core::PI;
    const f32 distance = m_radius + (randomUnit() - 0.5f) * m_ringThickness;
    const f32 height = (randomUnit() - 0.5f) * m_ringThickness;
    return m_center + core::vector3df(std::cos(angle) * distance, height, std::sin(angle) * distance);
}

void CParticleRingEmitter::serializeShape(io::IAttributes* out) const
{
    CParticleRoundEmitter::serializeShape(out);
    out->addFloat("RingThickness", m_ringThickness);
}

void CParticleRingEmitter::deserializeShape(io::IAttributes* in)
{
    CParticleRoundEmitter::deserializeShape(in);
    if (in->existsAttribute("RingThickness"))
        m_ringThickness = in->getAttributeAsFloat("RingThickness");
}

} // namespace scene
} // namespace irr
