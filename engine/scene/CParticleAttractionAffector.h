// Stock affector: moves every particle towards a point (or away from it) at a speed in units per second, on the axes
// chosen.
#pragma once

#include "engine/scene/IParticleAffector.h"

namespace irr
{
namespace scene
{

class CParticleAttractionAffector : public IParticleAffector
{
public:
    CParticleAttractionAffector(const core::vector3df& point, f32 speed, bool attract, bool affectX, bool affectY,
                                bool affectZ);

    //! The first call only records the time.
    void affect(u32 now, SParticle* particles, u32 count) override;

    const core::vector3df& getPoint() const { return m_point; }
    f32 getSpeed() const { return m_speed; }
    bool getAttract() const { return m_attract; }

    //! "Point", "Speed", "Attract", "AffectX", "AffectY", "AffectZ".
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    s32 deserializeAttributes(s32 startIndex, io::IAttributes* in,
                              io::SAttributeReadWriteOptions* options = nullptr) override;
    E_PARTICLE_AFFECTOR_TYPE getType() const override { return EPAT_ATTRACT; }

private:
    core::vector3df m_point;
    f32 m_speed;
    bool m_attract;
    bool m_affect[3];
    u32 m_lastTime = 0;
    bool m_started = false;
};

} // namespace scene
} // namespace irr
