// Interface of the particle node's emitters and the table of their type names.
#pragma once

#include "engine/core/IReferenceCounted.h"
#include "engine/io/IAttributes.h"
#include "engine/io/IAttributeExchangingObject.h"
#include "engine/scene/SParticle.h"

namespace irr
{
namespace scene
{

enum E_PARTICLE_EMITTER_TYPE : s32
{
    EPET_POINT = 0,
    EPET_ANIMATED_MESH,
    EPET_BOX,
    EPET_CYLINDER,
    EPET_MESH,
    EPET_RING,
    EPET_SPHERE,
    EPET_COUNT
};

//! "Point", "AnimatedMesh", "Box", "Cylinder", "Mesh", "Ring", "Sphere", then a null entry.
extern const c8* const ParticleEmitterTypeNames[];

class IParticleEmitter : public virtual IReferenceCounted
{
public:
    //! New particles for the time since the last call; points outArray at them (valid until the next call).
    virtual s32 emitt(u32 now, u32 timeSinceLastCall, SParticle*& outArray) = 0;

    virtual void setDirection(const core::vector3df& direction) = 0;
    virtual void setMinParticlesPerSecond(u32 minPPS) = 0;
    virtual void setMaxParticlesPerSecond(u32 maxPPS) = 0;
    virtual void setMinStartColor(const video::SColor& color) = 0;
    virtual void setMaxStartColor(const video::SColor& color) = 0;
    virtual void setMinLifeTime(u32 lifeTimeMin) = 0;
    virtual void setMaxLifeTime(u32 lifeTimeMax) = 0;
    virtual void setMaxAngleDegrees(s32 maxAngleDegrees) = 0;

    virtual const core::vector3df& getDirection() const = 0;
    virtual u32 getMinParticlesPerSecond() const = 0;
    virtual u32 getMaxParticlesPerSecond() const = 0;
    virtual const video::SColor& getMinStartColor() const = 0;
    virtual const video::SColor& getMaxStartColor() const = 0;
    virtual u32 getMinLifeTime() const = 0;
    virtual u32 getMaxLifeTime() const = 0;
    virtual s32 getMaxAngleDegrees() const = 0;

    virtual void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const = 0;
    //! Reads the emitter's own attributes; answers the index of its last attribute.
    virtual s32 deserializeAttributes(s32 startIndex, io::IAttributes* in,
                                      io::SAttributeReadWriteOptions* options = nullptr) = 0;

    virtual E_PARTICLE_EMITTER_TYPE getType() const = 0;
};

} // namespace scene
} // namespace irr
