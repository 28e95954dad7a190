/*
 * Defines the constant table that maps a material type number to its renderer name.
 */
#include "engine/video/EMaterialTypes.h"

namespace irr
{
namespace video
{

// Entries must keep the enum's order, as the position is the type: index 13 is
// EMT_TRANSPARENT_ADD_COLOR, "trans_add". The closing null lets a reader stop without the count.
const c8* const sBuiltInMaterialTypeNames[EMT_BUILT_IN_COUNT + 1] = {
    "solid",
    "solid_2layer",
    "solid_2layer_decal",
    "lightmap",
    "lightmap_add",
    "lightmap_m2",
    "lightmap_m4",
    "lightmap_light",
    "lightmap_light_m2",
    "lightmap_light_m4",
    "detail_map",
    "sphere_map",
    "reflection_2layer",
    "trans_add",
    "trans_alphach",
    "trans_alphach_ref",
    "trans_vertex_alpha",
    "trans_reflection_2layer",
    "normalmap_solid",
    "normalmap_trans_add",
    "normalmap_trans_vertexalpha",
    "parallaxmap_solid",
    "parallaxmap_trans_add",
    "parallaxmap_trans_vertexalpha",
    "onetexture_blend",
    "trans_texture_vertex_alpha",
    "2d_alpha",
    nullptr,
};

static_assert(EMT_BUILT_IN_COUNT == 27, "27 built-in material types");

} // namespace video
} // namespace irr
