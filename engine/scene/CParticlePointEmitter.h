// The stock emitter that starts every particle at the node's origin.
#pragma once

#include "engine/scene/CParticleEmitter.h"

namespace irr
{
namespace scene
{

class CParticlePointEmitter : public CParticleEmitter
{
public:
    using CParticleEmitter::CParticleEmitter;
    E_PARTICLE_EMITTER_TYPE getType() const override { return EPET_POINT; }

protected:
    core::vector3df pickPosition() override { return core::vector3df(0.0f, 0.0f, 0.0f); }
};

} // namespace scene
} // namespace irr
