// The records of a scene file that the database reads: the root record, its libraries and the node tree. They lie
// in the relocated block and are read there (engine/res/File.h).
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

//! A list of values of an animation: key times (s32 milliseconds, ascending) or key values in the channel's layout.
struct SSource
{
    u32 Unused;
    s32 Count;
    u32 Data;
};
static_assert(sizeof(SSource) == 12, "animation source");

//! How a channel's keys are read: Input and Output are indices into the animation's Sources (-1 for the
//! tangents: none). Interpolation 0 is step, any other value linear.
struct SSampler
{
    s32 Interpolation;
    s32 Input;
    s32 Output;
    s32 InTangent;
    s32 OutTangent;
};
static_assert(sizeof(SSampler) == 20, "animation sampler");

//! What a channel drives: the object named TargetId, the kind Type (E_CHANNEL_TYPE) and the entry SubIndex.
struct SChannel
{
    u32 Unused0;
    res::String TargetId;
    s32 Type;
    u8 SubIndex;
    u8 Unused1[3];
};
static_assert(sizeof(SChannel) == 16, "animation channel");

//! One animated channel (the library holds one per channel; texture transforms carry up to five). Sampler i serves
//! channel i. TrackEx is not trusted: the track singleton is derived from channel 0's type. DefaultValue names
//! five floats (texture transforms) or four colour bytes (material colours), or is 0.
struct SAnimation
{
    u32 Unused;
    res::vector<SSource> Sources;
    res::vector<SSampler> Samplers;
    res::vector<SChannel> Channels;
    u32 TrackEx;
    u32 DefaultValue;
};
static_assert(sizeof(SAnimation) == 36, "animation record");

//! A named time range of the animation.
struct SAnimationClip
{
    res::String Name;
    s32 Start;
    s32 End;
};
static_assert(sizeof(SAnimationClip) == 12, "animation clip");

//! The events at one time: Count texts.
struct SEventGroup
{
    s32 Count;
    u32 Names;
};
static_assert(sizeof(SEventGroup) == 8, "event group");

//! Texts placed on the clip timeline: Count ascending times (s32 ms) and one group of events per time.
struct SLibraryEvents
{
    u32 Unused0;
    s32 Count;
    u32 Times;
    u32 Unused1;
    u32 Groups;
};
static_assert(sizeof(SLibraryEvents) == 20, "event library");
//! A camera: perspective (Projection 0; Fov the horizontal field of view in degrees) or orthographic (Fov the
//! horizontal magnification).
struct SCamera
{
    res::String Id;
    s32 Projection;
    f32 Fov;
    f32 Aspect;
    u32 Unused[2];
    //! "#" and the UID of the node to look at; empty: none.
    res::String Target;
};
static_assert(sizeof(SCamera) == 28, "camera record");

//! A light: Kind 0 ambient, 1 point, 2 spot, 3 directional.
struct SLight
{
    res::String Id;
    u32 Unused;
    s32 Kind;
    u8 Color[4];
    f32 Intensity;
    //! Floats: constant, linear and quadratic attenuation (point and spot), cone angle and exponent (spot).
    u32 Parameters;
};
static_assert(sizeof(SLight) == 24, "light record");

//! A particle emitter. Shape holds the domain's sizes (type 0: length, width, height; 1: radius; 2: radius,
//! height); DirectionData the direction (mode 1: x, y, z, variation; mode 2: [1] variation).
struct SEmitter
{
    res::String Id;
    u32 Unused0;
    s32 EmitterType;
    u32 Shape;
    u32 Unused1[2];
    s32 MaxParticles;
    u32 Unused2;
    f32 BirthRate;
    u32 Unused3;
    f32 Life;
    f32 LifeVariation;
    f32 TargetSize;
    f32 SizeVariation;
    f32 SizeGrowthTime;
    f32 SizeFadeTime;
    f32 Speed;
    f32 SpeedVariation;
    s32 DirectionMode;
    u32 DirectionData;
    u32 Unused4[3];
    f32 AnimOffset;
    f32 AnimOffsetVariation;
    s32 AnimKeyMappingType;
    f32 AnimLength;
    f32 AnimLengthVariation;
    f32 AnimScaleMultiplier;
    f32 AnimScaleMultiplierVariation;
    u32 Unused5[6];
};
static_assert(sizeof(SEmitter) == 144, "emitter record");

//! A particle force: ForceType 0 gravity, 1 wind, 2 deflector; Params the kind's consecutive values.
struct SForce
{
    res::String Id;
    u32 Unused;
    s32 ForceType;
    u32 Params;
};
static_assert(sizeof(SForce) == 16, "force record");

//! A texture binding of an effect parameter: the sampler (index into the effect's Samplers) and the texture
//! transform: offset u, offset v, rotation (radians), scale u, scale v.
struct STextureBinding
{
    u32 Sampler;
    u32 Unused;
    f32 Transform[5];
};
static_assert(sizeof(STextureBinding) == 28, "texture binding");

//! An effect parameter: Kind 1 a texture (Value names a res::vector of STextureBinding), any other kind a colour
//! (Value names four bytes red, green, blue, alpha).
struct SEffectParameter
{
    u8 Kind;
    u8 Unused[3];
    u32 Value;
};
static_assert(sizeof(SEffectParameter) == 8, "effect parameter");

//! How a surface looks: colours or textures per lighting term.
struct SEffect
{
    res::String Id;
    u32 Unused0;
    SEffectParameter Ambient;
    SEffectParameter Diffuse;
    SEffectParameter Specular;
    SEffectParameter Emission;
    f32 Shininess;
    SEffectParameter Reflective;
    u32 Unused1;
    SEffectParameter TransparentParam;
    f32 Transparency;
    u32 Unused2;
    s32 DoubleSided;
    //! Each entry an index into Surfaces.
    res::vector<u32> Samplers;
    //! Each entry an index into the root's Images.
    res::vector<u32> Surfaces;
};
static_assert(sizeof(SEffect) == 92, "effect record");

//! A material: an effect with the scene's own overrides.
struct SMaterial
{
    res::String Id;
    u32 Unused0[2];
    res::String AnimationTarget;
    u32 Unused1[2];
    //! Index into the root's Effects.
    u32 Effect;
    s32 Additive;
    u8 Color[4];
    //! Indices into the root's Images, -1 for none.
    s32 Image;
    s32 SecondImage;
    f32 TypeParam;
    s32 Transparent;
    u32 Unused2;
    s32 BackfaceCulling;
    s32 FrontfaceCulling;
};
static_assert(sizeof(SMaterial) == 64, "material record");

//! A separate vertex array.
struct SVertexSource
{
    s32 Type;
    s32 ValueCount;
    u32 Data;
};
static_assert(sizeof(SVertexSource) == 12, "vertex source");

//! Scale then offset of a quantised source.
struct SQuantization
{
    f32 Scale[3];
    f32 Offset[3];
};
static_assert(sizeof(SQuantization) == 24, "quantisation");

//! One interleaved stream; Offsets, Types and Quantizations hold one entry per source.
struct SVertexStream
{
    u32 Stride;
    u32 Unused0;
    u32 Offsets;
    u32 Unused1;
    u32 Types;
    u32 Unused2;
    u32 Quantizations;
    u32 Data;
};
static_assert(sizeof(SVertexStream) == 32, "vertex stream");

//! One drawable part of a geometry: its primitives, the sources it reads and its range of vertices.
struct SMeshBuffer
{
    s32 PrimitiveKind;
    u32 Unused0[2];
    s8 PositionSource;
    s8 NormalSource;
    u8 Unused1[2];
    s8 TexCoord0Source;
    u8 Unused2[2];
    s8 TexCoord1Source;
    u8 Unused3[2];
    s8 ColorSource;
    u8 Unused4;
    u32 IndexCount;
    u32 Indices;
    s16 MinVertex;
    s16 MaxVertex;
    f32 BoundingBox[6];
};
static_assert(sizeof(SMeshBuffer) == 60, "mesh buffer record");

//! The vertex data of a geometry and its buffers.
struct SMesh
{
    u32 Interleaved;
    u32 VertexCount;
    //! Separate: SVertexSource array; interleaved: one SVertexStream.
    u32 Sources;
    u32 BufferCount;
    u32 Buffers;
    f32 BoundingBox[6];
};
static_assert(sizeof(SMesh) == 44, "mesh record");

//! A geometry of the library.
struct SGeometry
{
    res::String Id;
    u32 Unused;
    //! Non-zero: not built.
    u32 Skip;
    u32 Mesh;
};
static_assert(sizeof(SGeometry) == 16, "geometry record");

//! A matrix of 16 floats, the translation in 12 to 14.
struct SMatrixRecord
{
    f32 M[16];
};

//! A box: minimum x, y, z, maximum x, y, z.
struct SBoxRecord
{
    f32 V[6];
};

//! A skin controller's data: a source mesh moved by the joints of a skeleton.
struct SSkin
{
    //! "#" and the id of the source geometry or controller.
    res::String SourceId;
    f32 BindShapeMatrix[16];
    //! The joints' scope ids.
    res::vector<res::String> Joints;
    res::vector<SMatrixRecord> InverseBindMatrices;
    res::vector<f32> Weights;
    //! Per source vertex, the number of joints that move it.
    res::vector<u8> InfluenceCounts;
    //! Per vertex in order, InfluenceCounts pairs {joint, weight index}.
    res::vector<u16> Influences;
    //! Optional: one box per joint in its own space.
    res::vector<SBoxRecord> JointBoxes;
};
static_assert(sizeof(SSkin) == 116, "skin record");

//! A morph controller's data: a base mesh blended with targets of the same layout.
struct SMorph
{
    //! "#" and the id of the base geometry or controller.
    res::String SourceId;
    //! 0: the base weighs 1 minus the targets' weights; other values: the base weighs 1.
    s32 Method;
    u32 Unused[2];
    //! Indices into the root's Geometries.
    res::vector<u32> Targets;
    res::vector<f32> Weights;
};
static_assert(sizeof(SMorph) == 32, "morph record");

//! The clip library, embedded in the root record; Count 0: the file has no clips.
struct SLibraryAnimationClips
{
    s32 Count;
    u32 Clips;
};
static_assert(sizeof(SLibraryAnimationClips) == 8, "clip library");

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

//! An emitter instance: a geometry instance's fields, then the force list: "#" and the UID of each node whose force
//! children act on the emitter's particles.
struct SInstanceEmitter
{
    res::String File;
    res::String Url;
    u32 Unused;
    res::vector<SMaterialBinding> Bindings;
    s32 RenderingLayer;
    res::vector<res::String> Forces;
};
static_assert(sizeof(SInstanceEmitter) == 32, "emitter instance");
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

//! One interchangeable part of a modular skin: a skin controller instance.
struct SModule
{
    u32 Unused;
    res::Ptr<SInstanceController> Instance;
};
static_assert(sizeof(SModule) == 8, "module record");

//! A set of modules of which a modular skin shows one in the category's slot.
struct SModularCategory
{
    res::String Name;
    res::String DefaultModule;
    res::vector<SModule> Modules;
};
static_assert(sizeof(SModularCategory) == 16, "modular category record");

//! A skinned model assembled from one module per slot.
struct SInstanceModularSkin
{
    res::vector<SModularCategory> Categories;
    //! Slots beyond the categories; they start empty.
    s32 ExtraSlots;
    u32 Unused[2];
    s32 RenderingLayer;
};
static_assert(sizeof(SInstanceModularSkin) == 24, "modular skin instance");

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
