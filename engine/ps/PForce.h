// Base of the forces that scene-file force nodes add to particle systems: a key naming the force node's parameter
// block, a priority (lower acts first) and the step that acts on a range of particles.
#pragma once

#include "engine/ps/IParticleContext.h"

namespace irr
{
namespace ps
{

class PForce
{
public:
    PForce(const void* key, s32 priority) : Key(key), Priority(priority) {}
    virtual ~PForce() = default;

    virtual void apply(u32 first, u32 last, IParticleContext& context) = 0;

    //! The unit z axis of m (z itself when it has no length).
    static core::vector3df normalOf(const core::CMatrix4& m);
    //! Direction and strength with which a gravity or wind force pulls a particle at x: along the node's z axis for
    //! type 0, towards the node's position otherwise; decay attenuates exponentially with the distance.
    static void pull(const core::CMatrix4& m, f32 strength, f32 decay, s32 type, const core::vector3df& x,
                     core::vector3df& direction, f32& attenuation);

    const void* Key;
    s32 Priority;
};

} // namespace ps
} // namespace irr
