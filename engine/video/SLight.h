// The light record that light scene nodes hand to the video driver.
#pragma once

#include "engine/core/CMatrix4.h"
#include "engine/core/vector3d.h"
#include "engine/video/SColor.h"

namespace irr
{
namespace video
{

enum E_LIGHT_TYPE
{
    ELT_POINT = 0,
    ELT_SPOT,
    ELT_DIRECTIONAL,
    ELT_AMBIENT,
    ELT_FORCE_32BIT = 0x7FFFFFFF
};

//! Names of the light types by value, followed by a null entry.
extern const c8* const LightTypeNames[];

//! Plain data: copying copies every field, the matrix with its identity flag.
struct SLight
{
    SColorf AmbientColor = SColorf(0.0f, 0.0f, 0.0f, 1.0f);
    SColorf DiffuseColor = SColorf(1.0f, 1.0f, 1.0f, 1.0f);
    SColorf SpecularColor = SColorf(1.0f, 1.0f, 1.0f, 1.0f);
    //! Constant, linear and quadratic attenuation.
    core::vector3df Attenuation = core::vector3df(1.0f, 0.0f, 0.0f);
    f32 Radius = 100.0f;
    //! Spot cone angles in degrees.
    f32 OuterCone = 45.0f;
    f32 InnerCone = 0.0f;
    f32 Falloff = 2.0f;
    //! The light node's absolute transformation.
    core::CMatrix4 Transform;
    core::vector3df Position = core::vector3df(0.0f, 0.0f, 0.0f);
    core::vector3df Direction = core::vector3df(0.0f, 0.0f, 1.0f);
    E_LIGHT_TYPE Type = ELT_POINT;
    bool CastShadows = true;
};

} // namespace video
} // namespace irr
