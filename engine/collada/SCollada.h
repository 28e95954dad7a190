// The records of a scene file that the database reads: the root record, its libraries and the node tree. They lie
// in the relocated block and are read there (engine/res/File.h); records of kinds that this engine does not build
// yet are opaque, kept only at their sizes so that their libraries can be stepped through.
#pragma once

#include "engine/core/irrTypes.h"
#include "engine/res/ResTypes.h"

namespace irr
{
namespace collada
{

//! A record of a library whose kind is read by other code; only its size matters here.
template <u32 Bytes> struct SOpaqueRecord
{
    u32 Words[Bytes / 4];
};

using SAnimation = SOpaqueRecord<36>;
using SCamera = SOpaqueRecord<28>;
using SLight = SOpaqueRecord<24>;
using SEffect = SOpaqueRecord<92>;
using SMaterial = SOpaqueRecord<64>;
using SGeometry = SOpaqueRecord<16>;
using SEmitter = SOpaqueRecord<144>;
using SForce = SOpaqueRecord<16>;

//! The clip library, embedded in the root record.
struct SLibraryAnimationClips
{
    u32 Words[2];
};

//! An image: one texture file, or (Kind not 0) an animated list of them.
struct SImage
{
    res::String Id;
    u32 Unused;
    res::String File;
    s32 Kind;
    //! Kind 0: index + 1 of the texture in the file's side table (0: none). Other kinds: slot of the list record.
    u32 Texture;
};
static_assert(sizeof(SImage) == 20, "image record");

//! A skin (kind 0) or morph (kind 1) controller.
struct SController
{
    s32 Kind;
    res::String Id;
    u32 Data;
};
static_assert(sizeof(SController) == 12, "controller record");

//! What a scene or node instantiates: Kind selects the record type of Instance.
struct SInstanceRef
{
    s32 Kind;
    u32 Instance;
};
static_assert(sizeof(SInstanceRef) == 8, "instance reference");

struct SNode;

//! A node of a visual scene.
struct SNode
{
    res::String Id;
    res::String Name;
    res::String Sid;
    f32 Position[3];
    //! Quaternion x, y, z, w.
    f32 Rotation[4];
    f32 Scale[3];
    u32 Unused;
    res::vector<SNode> Children;
    res::vector<SInstanceRef> Instances;
    //! The user-property record, whose first field is a String; 0 when none.
    u32 UserProperty;
    //! The billboard record (SBillboard); 0 when the node is no billboard.
    u32 IsBillboard;
};
static_assert(sizeof(SNode) == 80, "node record");

//! A visual scene: a named tree of nodes.
struct SVisualScene
{
    res::String Id;
    res::String Name;
    res::vector<SNode> Nodes;
};
static_assert(sizeof(SVisualScene) == 16, "visual scene record");

//! The start shared by every instance record that names its target by url.
struct SInstance
{
    //! Geometry instances: the external file that holds the geometry, or null.
    res::String File;
    //! "#" followed by the id of the instantiated record.
    res::String Url;
};

//! How a geometry, controller or emitter instance binds materials to its mesh buffers.
struct SMaterialBinding
{
    res::String File;
    res::String Url;
    s32 Index;
    u32 Unused[2];
};
static_assert(sizeof(SMaterialBinding) == 20, "material binding");

//! A geometry, controller or emitter instance.
struct SInstanceGeometry
{
    res::String File;
    res::String Url;
    u32 Unused;
    res::vector<SMaterialBinding> Bindings;
    s32 RenderingLayer;
};
static_assert(sizeof(SInstanceGeometry) == 24, "geometry instance");
using SInstanceController = SInstanceGeometry;

//! How a billboard node turns towards the viewer.
struct SBillboard
{
    //! 2: about Up only; otherwise freely.
    s32 Constraint;
    //! 2: faces the camera's view plane; otherwise the camera's position.
    s32 Alignment;
    f32 Front[3];
    f32 Up[3];
};
static_assert(sizeof(SBillboard) == 32, "billboard record");

//! The root record.
struct SCollada
{
    res::String Version;
    s32 UpAxis;
    //! 0 in a file as written; 1 once the cache prepared the block.
    s32 Prepared;
    s32 SharedKeyIndex;
    res::vector<SAnimation> Animations;
    u32 Events;
    SLibraryAnimationClips AnimationClips;
    res::vector<SCamera> Cameras;
    res::vector<SLight> Lights;
    res::vector<SImage> Images;
    res::vector<SEffect> Effects;
    res::vector<SMaterial> Materials;
    res::vector<SGeometry> Geometries;
    res::vector<SController> Controllers;
    res::vector<SEmitter> Emitters;
    res::vector<SForce> Forces;
    res::vector<SVisualScene> VisualScenes;
    res::vector<SInstanceRef> Scene;
};
static_assert(sizeof(SCollada) == 124, "root record");

//! Instance kinds of SInstanceRef.
enum E_INSTANCE_KIND : s32
{
    EIK_CAMERA = 1,
    EIK_CONTROLLER = 2,
    EIK_GEOMETRY = 3,
    EIK_LIGHT = 4,
    EIK_VISUAL_SCENE = 6,
    EIK_EMITTER = 9,
    EIK_FORCE = 10,
    EIK_MODULAR_SKIN = 11
};

} // namespace collada
} // namespace irr
