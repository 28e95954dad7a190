// The stock emitter that starts particles in a ring lying flat (in the x-z plane) about a centre.
#pragma once

#include "engine/scene/CParticleRoundEmitter.h"

namespace irr
{
namespace scene
{

class CParticleRingEmitter : public CParticleRoundEmitter
{
public:
    //! Particles start between radius - thickness / 2 and radius + thickness / 2 from the centre's vertical, and at
    //! most thickness / 2 above or below it.
    CParticleRingEmitter(const core::vector3df& center, f32 radius, f32 ringThickness,
                         const core::vector3df& direction, u32 minParticlesPerSecond, u32 maxParticlesPerSecond,
                         video::SColor minStartColor, video::SColor maxStartColor, u32 lifeTimeMin, u32 lifeTimeMax,
                         s32 maxAngleDegrees);

    E_PARTICLE_EMITTER_TYPE getType() const override { return EPET_RING; }

    f32 getRingThickness() const { return m_ringThickness; }
    void setRingThickness(f32 ringThickness) { m_ringThickness = ringThickness; }

protected:
    core::vector3df pickPosition() override;
    //! "Center", "Radius", "RingThickness".
    void serializeShape(io::IAttributes* out) const override;
    void deserializeShape(io::IAttributes* in) override;

private:
    f32 m_ringThickness;
};

} // namespace scene
} // namespace irr
