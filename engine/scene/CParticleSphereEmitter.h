// The stock emitter that starts particles anywhere inside a ball about a centre.
#pragma once

#include "engine/scene/CParticleEmitter.h"

namespace irr
{
namespace scene
{

class CParticleSphereEmitter : public CParticleEmitter
{
public:
    CParticleSphereEmitter(const core::vector3df& center, f32 radius, const core::vector3df& direction,
                           u32 minParticlesPerSecond, u32 maxParticlesPerSecond, video::SColor minStartColor,
                           video::SColor maxStartColor, u32 lifeTimeMin, u32 lifeTimeMax, s32 maxAngleDegrees);

    E_PARTICLE_EMITTER_TYPE getType() const override { return EPET_SPHERE; }

    const core::vector3df& getCenter() const { return m_center; }
    f32 getRadius() const { return m_radius; }
    void setCenter(const core::vector3df& center) { m_center = center; }
    void setRadius(f32 radius) { m_radius = radius; }

protected:
    core::vector3df pickPosition() override;
    //! "Center", "Radius".
    void serializeShape(io::IAttributes* out) const override;
    void deserializeShape(io::IAttributes* in) override;

private:
    core::vector3df m_center;
    f32 m_radius;
};

} // namespace scene
} // namespace irr
