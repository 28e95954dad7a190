// How the scene manager decides that a node lies outside the view.
#pragma once

#include "engine/core/irrTypes.h"

namespace irr
{
namespace scene
{

//! Any value not listed here is never culled.
enum E_CULLING_TYPE : s32
{
    EAC_OFF = 0,
    //! The node's world box against the view frustum's bounding box.
    EAC_BOX = 1,
    //! The box test, then the world box against all six frustum planes.
    EAC_FRUSTUM_BOX = 2,
    //! The box test, then only the left, right and far planes.
    EAC_FRUSTUM_BOX_3 = 8
};

//! Attribute names of the culling modes, null-terminated: "false", "box", "frustum_box", "frustum_sphere",
//! "frustum_box_3". The first four stand for the values 0 to 3, "frustum_box_3" for EAC_FRUSTUM_BOX_3.
extern const c8* const AutomaticCullingNames[];

} // namespace scene
} // namespace irr
