// One particle of the engine's particle node, as emitters create it and affectors change it.
#pragma once

#include "engine/core/vector3d.h"
#include "engine/video/SColor.h"

namespace irr
{
namespace scene
{

struct SParticle
{
    core::vector3df pos;
    //! Velocity in units per millisecond.
    core::vector3df vector;
    u32 startTime = 0;
    u32 endTime = 0;
    video::SColor color;
    video::SColor startColor;
    core::vector3df startVector;
    //! Written by the size affector.
    f32 size = 0.0f;
    //! Percentage drawn once by the size affector at the particle's birth.
    f32 sizeVariation = 0.0f;
    //! Radians, written by the spin affector.
    f32 spinAngle = 0.0f;
    //! Percentage drawn once by the spin affector at the particle's birth.
    f32 spinVariation = 0.0f;
};

} // namespace scene
} // namespace irr
