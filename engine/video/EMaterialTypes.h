// The built-in material types: each names the material renderer that draws a material.
#pragma once

#include "engine/core/irrTypes.h"

namespace irr
{
namespace video
{

//! The index of a material renderer in the driver's table; renderers added after the built-in ones get 27 on.
enum E_MATERIAL_TYPE
{
    EMT_SOLID = 0,
    EMT_SOLID_2_LAYER,
    EMT_SOLID_2_LAYER_DECAL,
    EMT_LIGHTMAP,
    EMT_LIGHTMAP_ADD,
    EMT_LIGHTMAP_M2,
    EMT_LIGHTMAP_M4,
    EMT_LIGHTMAP_LIGHTING,
    EMT_LIGHTMAP_LIGHTING_M2,
    EMT_LIGHTMAP_LIGHTING_M4,
    EMT_DETAIL_MAP,
    EMT_SPHERE_MAP,
    EMT_REFLECTION_2_LAYER,
    EMT_TRANSPARENT_ADD_COLOR,
    EMT_TRANSPARENT_ALPHA_CHANNEL,
    //! Cuts by alpha test and keeps writing depth: not transparent despite its name.
    EMT_TRANSPARENT_ALPHA_CHANNEL_REF,
    EMT_TRANSPARENT_VERTEX_ALPHA,
    EMT_TRANSPARENT_REFLECTION_2_LAYER,
    EMT_NORMAL_MAP_SOLID,
    EMT_NORMAL_MAP_TRANSPARENT_ADD_COLOR,
    EMT_NORMAL_MAP_TRANSPARENT_VERTEX_ALPHA,
    EMT_PARALLAX_MAP_SOLID,
    EMT_PARALLAX_MAP_TRANSPARENT_ADD_COLOR,
    EMT_PARALLAX_MAP_TRANSPARENT_VERTEX_ALPHA,
    EMT_ONETEXTURE_BLEND,
    EMT_TRANSPARENT_TEXTURE_VERTEX_ALPHA,
    EMT_2D_ALPHA,

    //! Number of built-in types.
    EMT_BUILT_IN_COUNT,
    EMT_FORCE_32BIT = 0x7FFFFFFF
};

//! The renderer names of the built-in types, indexed by type, followed by a null entry.
extern const c8* const sBuiltInMaterialTypeNames[EMT_BUILT_IN_COUNT + 1];

} // namespace video
} // namespace irr
