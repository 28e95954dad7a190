// Stock affector: a particle's velocity moves from its start velocity to the gravity vector over a time after birth.
#pragma once

#include "engine/scene/IParticleAffector.h"

namespace irr
{
namespace scene
{

class CParticleGravityAffector : public IParticleAffector
{
public:
    //! A time of 0 counts as 1 ms.
    CParticleGravityAffector(const core::vector3df& gravity, u32 timeForceLost);

    void affect(u32 now, SParticle* particles, u32 count) override;

    const core::vector3df& getGravity() const { return m_gravity; }
    u32 getTimeToLoseForce() const { return m_timeForceLost; }

    //! "Gravity", "TimeForceLost".
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    s32 deserializeAttributes(s32 startIndex, io::IAttributes* in,
                              io::SAttributeReadWriteOptions* options = nullptr) override;
    E_PARTICLE_AFFECTOR_TYPE getType() const override { return EPAT_GRAVITY; }

private:
    core::vector3df m_gravity;
    u32 m_timeForceLost;
};

} // namespace scene
} // namespace irr
