// Interface of the affector that turns every particle's quad at a steady rate.
#pragma once

#include "engine/scene/IParticleAffector.h"

namespace irr
{
namespace scene
{

class IParticleSpinAffector : public IParticleAffector
{
public:
    virtual void setSpinTime(f32 time) = 0;
    virtual void setVariation(f32 variation) = 0;
    virtual f32 getSpinTime() const = 0;
    virtual f32 getVariation() const = 0;
};

} // namespace scene
} // namespace irr
