// What the round stock emitters (cylinder, ring, sphere) share: a centre and a radius, read and written as "Center"
// and "Radius".
#pragma once

#include "engine/scene/CParticleEmitter.h"

namespace irr
{
namespace scene
{

class CParticleRoundEmitter : public CParticleEmitter
{
public:
    CParticleRoundEmitter(const core::vector3df& center, f32 radius, const core::vector3df& direction,
                          u32 minParticlesPerSecond, u32 maxParticlesPerSecond, video::SColor minStartColor,
                          video::SColor maxStartColor, u32 lifeTimeMin, u32 lifeTimeMax, s32 maxAngleDegrees)
        : CParticleEmitter(direction, minParticlesPerSecond, maxParticlesPerSecond, minStartColor, maxStartColor,
                           lifeTimeMin, lifeTimeMax, maxAngleDegrees),
          m_center(center), m_radius(radius)
    {
    }

    const core::vector3df& getCenter() const { return m_center; }
    f32 getRadius() const { return m_radius; }
    void setCenter(const core::vector3df& center) { m_center = center; }
    void setRadius(f32 radius) { m_radius = radius; }

protected:
    //! "Center", "Radius"; the kinds add theirs behind.
    void serializeShape(io::IAttributes* out) const override
    {
        out->addVector3d("Center", m_center);
        out->addFloat("Radius", m_radius);
    }
    void deserializeShape(io::IAttributes* in) override
    {
        if (in->existsAttribute("Center"))
            m_center = in->getAttributeAsVector3d("Center");
        if (in->existsAttribute("Radius"))
            m_radius = in->getAttributeAsFloat("Radius");
    }

    core::vector3df m_center;
    f32 m_radius;
};

} // namespace scene
} // namespace irr
