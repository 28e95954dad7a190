#include "engine/scene/CParticleSphereEmitter.h"

#include <cmath>

namespace irr
{
namespace scene
{

CParticleSphereEmitter::CParticleSphereEmitter(const core::vector3df& center, f32 radius,
                                               const core::vector3df& direction, u32 minParticlesPerSecond,
                                               u32 maxParticlesPerSecond, video::SColor minStartColor,
                                               video::SColor maxStartColor, u32 lifeTimeMin, u32 lifeTimeMax,
                                               s32 maxAngleDegrees)
    : CParticleRoundEmitter(center, radius, direction, minParticlesPerSecond, maxParticlesPerSecond, minStartColor,
                            maxStartColor, lifeTimeMin, lifeTimeMax, maxAngleDegrees)
{
}

core::vector3df CParticleSphereEmitter::pickPosition()
{
    // A random direction (uniform height on the unit sphere, uniform turn about the vertical), then a random
    // distance along it.
    const f32 y = randomUnit() * 2.0f - 1.0f;
    const f32 across = std::sqrt(1.0f - y * y);
    const f32 angle = randomUnit() * 2.0f * core::PI;
    const f32 distance = randomUnit() * m_radius;
    return m_center + core::vector3df(std::cos(angle) * across, y, std::sin(angle) * across) * distance;
}

} // namespace scene
} // namespace irr
