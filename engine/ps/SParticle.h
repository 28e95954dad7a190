// One particle of a scene-file particle system.
#pragma once

#include "engine/core/vector3d.h"
#include "engine/video/SColor.h"

namespace irr
{
namespace ps
{

struct SParticle
{
    //! World space.
    core::vector3df Position;
    //! Units per second.
    core::vector3df Velocity;
    video::SColor Color = video::SColor(0xFFFFFFFFu);
    //! u' = m0 u + m1 v + m2, v' = m3 u + m4 v + m5.
    f32 TexMatrix[6] = {1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f};
    //! Seconds; both 0 when no colour or texture animation plays on the particle.
    f32 AnimOffset = 0.0f;
    f32 AnimLength = 0.0f;
    f32 Age = 0.0f;
    f32 LifeTime = 0.0f;
    f32 Size = 0.0f;
    f32 BaseSize = 0.0f;
};

} // namespace ps
} // namespace irr
