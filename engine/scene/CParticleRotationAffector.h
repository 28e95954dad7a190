// Stock affector: turns every particle's position about a pivot, by a speed in degrees per second about each axis.
#pragma once

#include "engine/scene/IParticleAffector.h"

namespace irr
{
namespace scene
{

class CParticleRotationAffector : public IParticleAffector
{
public:
    CParticleRotationAffector(const core::vector3df& speed, const core::vector3df& pivotPoint);

    //! The first call only records the time.
    void affect(u32 now, SParticle* particles, u32 count) override;

    const core::vector3df& getSpeed() const { return m_speed; }
    const core::vector3df& getPivotPoint() const { return m_pivot; }

    //! "PivotPoint", "Speed".
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    s32 deserializeAttributes(s32 startIndex, io::IAttributes* in,
                              io::SAttributeReadWriteOptions* options = nullptr) override;
    E_PARTICLE_AFFECTOR_TYPE getType() const override { return EPAT_ROTATE; }

private:
    core::vector3df m_speed;
    core::vector3df m_pivot;
    u32 m_lastTime = 0;
    bool m_started = false;
};

} // namespace scene
} // namespace irr
