// The stock emitter that starts particles at random points of a box in the node's space.
#pragma once

#include "engine/core/aabbox3d.h"
#include "engine/scene/CParticleEmitter.h"

namespace irr
{
namespace scene
{

class CParticleBoxEmitter : public CParticleEmitter
{
public:
    CParticleBoxEmitter(const core::aabbox3df& box, const core::vector3df& direction, u32 minParticlesPerSecond,
                        u32 maxParticlesPerSecond, video::SColor minStartColor, video::SColor maxStartColor,
                        u32 lifeTimeMin, u32 lifeTimeMax, s32 maxAngleDegrees);

    E_PARTICLE_EMITTER_TYPE getType() const override { return EPET_BOX; }
    const core::aabbox3df& getBox() const { return m_box; }
    void setBox(const core::aabbox3df& box) { m_box = box; }

protected:
    core::vector3df pickPosition() override;
    //! "BoxMin" and "BoxMax".
    void serializeShape(io::IAttributes* out) const override;
    void deserializeShape(io::IAttributes* in) override;

private:
    core::aabbox3df m_box;
};

} // namespace scene
} // namespace irr
