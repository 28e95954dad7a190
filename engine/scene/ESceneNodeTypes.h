// Four-character type codes of scene nodes, packed with the first character in the lowest byte.
#pragma once

#include "engine/core/irrTypes.h"

namespace irr
{
namespace scene
{

//! Packs four characters into a type code, the first one in the low byte.
constexpr u32 makeSceneNodeTypeId(c8 c0, c8 c1, c8 c2, c8 c3)
{
    return static_cast<u32>(static_cast<u8>(c0)) | (static_cast<u32>(static_cast<u8>(c1)) << 8) |
           (static_cast<u32>(static_cast<u8>(c2)) << 16) | (static_cast<u32>(static_cast<u8>(c3)) << 24);
}

enum ESCENE_NODE_TYPE : u32
{
    //! A node class that does not tell its type.
    ESNT_UNKNOWN = makeSceneNodeTypeId('u', 'n', 'k', 'n'),
    //! Matches every node in type searches.
    ESNT_ANY = makeSceneNodeTypeId('a', 'n', 'y', '_'),
    ESNT_CAMERA = makeSceneNodeTypeId('c', 'a', 'm', '_'),
    ESNT_CAMERA_TARGET_TRACKER = makeSceneNodeTypeId('c', 'a', 'm', 'T'),
    ESNT_LIGHT = makeSceneNodeTypeId('l', 'g', 'h', 't'),
    ESNT_EMPTY = makeSceneNodeTypeId('e', 'm', 't', 'y'),
    ESNT_SCENE_MANAGER = makeSceneNodeTypeId('s', 'm', 'g', 'r'),
    ESNT_BILLBOARD = makeSceneNodeTypeId('b', 'i', 'l', 'l'),
    ESNT_PARTICLE_SYSTEM = makeSceneNodeTypeId('p', 't', 'c', 'l'),
    //! Plain and billboard nodes built from scene files.
    ESNT_COLLADA_NODE = makeSceneNodeTypeId('d', 'a', 'e', 'n'),
    //! The root of a scene built from a scene file.
    ESNT_COLLADA_ROOT = makeSceneNodeTypeId('d', 'a', 'e', 'r'),
    //! A node drawing a mesh of a scene file.
    ESNT_COLLADA_MESH = makeSceneNodeTypeId('d', 'a', 'e', 'm'),
    //! A camera built from a scene file.
    ESNT_COLLADA_CAMERA = makeSceneNodeTypeId('d', 'a', 'e', 'c'),
    //! A node drawing a skinned mesh of a scene file.
    ESNT_COLLADA_SKIN = makeSceneNodeTypeId('d', 'a', 'e', 's'),
    //! A node drawing a modular skinned mesh of a scene file.
    ESNT_COLLADA_MODULAR_SKIN = makeSceneNodeTypeId('d', 'a', 'e', 'M'),
    //! A particle system of a scene file.
    ESNT_COLLADA_PARTICLE_SYSTEM = makeSceneNodeTypeId('d', 'a', 'e', 'p'),
    //! A particle force of a scene file.
    ESNT_COLLADA_FORCE = makeSceneNodeTypeId('d', 'a', 'e', 'f'),
    //! A node drawing an animated mesh frame by frame.
    ESNT_ANIMATED_MESH = makeSceneNodeTypeId('a', 'm', 's', 'h')
};

} // namespace scene
} // namespace irr
