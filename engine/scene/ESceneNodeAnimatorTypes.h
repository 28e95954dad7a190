// Type codes of scene-node animators and their names.
#pragma once

#include "engine/core/irrTypes.h"

namespace irr
{
namespace scene
{

enum ESCENE_NODE_ANIMATOR_TYPE : s32
{
    ESNAT_FLY_CIRCLE = 0,
    ESNAT_FLY_STRAIGHT,
    ESNAT_FOLLOW_SPLINE,
    ESNAT_ROTATION,
    ESNAT_TEXTURE,
    ESNAT_DELETION,
    ESNAT_COLLISION_RESPONSE,
    ESNAT_CAMERA_FPS,
    ESNAT_CAMERA_MAYA,
    //! The number of named types.
    ESNAT_COUNT,
    //! An animator of no named type.
    ESNAT_UNKNOWN
};

//! Names of the types 0 to 8, null-terminated: "flyCircle", "flyStraight", "followSpline", "rotation", "texture",
//! "deletion", "collisionResponse", "cameraFPS", "cameraMaya".
extern const c8* const SceneNodeAnimatorTypeNames[];

} // namespace scene
} // namespace irr
