// The stock emitter that starts particles in a cylinder (or on its mantle only) in the node's space.
#pragma once

#include "engine/scene/CParticleRoundEmitter.h"

namespace irr
{
namespace scene
{

class CParticleCylinderEmitter : public CParticleRoundEmitter
{
public:
    //! The cylinder stands on the disc of `radius` about `center` and reaches `length` along `normal`.
    CParticleCylinderEmitter(const core::vector3df& center, f32 radius, const core::vector3df& normal, f32 length,
                             bool outlineOnly, const core::vector3df& direction, u32 minParticlesPerSecond,
                             u32 maxParticlesPerSecond, video::SColor minStartColor, video::SColor maxStartColor,
                             u32 lifeTimeMin, u32 lifeTimeMax, s32 maxAngleDegrees);

    E_PARTICLE_EMITTER_TYPE getType() const override { return EPET_CYLINDER; }

    const core::vector3df& getNormal() const { return m_normal; }
    f32 getLength() const { return m_length; }
    bool getOutlineOnly() const { return m_outlineOnly; }
    void setNormal(const core::vector3df& normal) { m_normal = normal; }
    void setLength(f32 length) { m_length = length; }
    void setOutlineOnly(bool outlineOnly) { m_outlineOnly = outlineOnly; }

protected:
    core::vector3df pickPosition() override;
    //! "Center", "Radius", "Normal", "Length", "OutlineOnly".
    void serializeShape(io::IAttributes* out) const override;
    void deserializeShape(io::IAttributes* in) override;

private:
    core::vector3df m_normal;
    f32 m_length;
    bool m_outlineOnly;
};

} // namespace scene
} // namespace irr
