// The stock emitter that starts particles anywhere inside a ball about a centre.
#pragma once

#include "engine/scene/CParticleRoundEmitter.h"

namespace irr
{
namespace scene
{

class CParticleSphereEmitter : public CParticleRoundEmitter
{
public:
    CParticleSphereEmitter(const core::vector3df& center, f32 radius, const core::vector3df& direction,
                           u32 minParticlesPerSecond, u32 maxParticlesPerSecond, video::SColor minStartColor,
                           video::SColor maxStartColor, u32 lifeTimeMin, u32 lifeTimeMax, s32 maxAngleDegrees);

    E_PARTICLE_EMITTER_TYPE getType() const override { return EPET_SPHERE; }

protected:
    core::vector3df pickPosition() override;
};

} // namespace scene
} // namespace irr
