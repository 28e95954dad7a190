// Interface of the affector that gives every particle its own size (the node scales the particle's quad by it).
#pragma once

#include "engine/scene/IParticleAffector.h"

namespace irr
{
namespace scene
{

class IParticleSizeAffector : public IParticleAffector
{
public:
    virtual void setTargetSize(f32 size) = 0;
    virtual void setVariation(f32 variation) = 0;
    virtual void setGrowForTime(f32 time) = 0;
    virtual void setFadeForTime(f32 time) = 0;
    virtual f32 getTargetSize() const = 0;
    virtual f32 getVariation() const = 0;
    virtual f32 getGrowForTime() const = 0;
    virtual f32 getFadeForTime() const = 0;
};

} // namespace scene
} // namespace irr
