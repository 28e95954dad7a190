// Writes ".bdae" scene files: a scene described as visual scenes of named, placed nodes (plain or billboard) with
// their instances, images, and libraries that other writers fill with their own records through the block.
#pragma once

#include "tools/content/CBresWriter.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace content
{

class CBdaeWriter
{
public:
    //! Bytes of one source record (type, element count, data slot), laid out alike for meshes and animations.
    static constexpr uint32_t SOURCE_SIZE = 12;

    //! Libraries of the root record, by the offset of their array field.
    enum ELibrary : uint32_t
    {
        EL_ANIMATIONS = 16,
        EL_CAMERAS = 36,
        EL_LIGHTS = 44,
        EL_EFFECTS = 60,
        EL_MATERIALS = 68,
        EL_GEOMETRIES = 76,
        EL_CONTROLLERS = 84,
        EL_EMITTERS = 92,
        EL_FORCES = 100
    };

    //! Instance kinds (what a node or the scene instantiates).
    enum EInstanceKind : int32_t
    {
        EK_CAMERA = 1,
        EK_CONTROLLER = 2,
        EK_GEOMETRY = 3,
        EK_LIGHT = 4,
        EK_VISUAL_SCENE = 6,
        EK_EMITTER = 9,
        EK_FORCE = 10,
        EK_MODULAR_SKIN = 11
    };

    struct SMaterialBinding
    {
        std::string File;
        std::string Url;
        int32_t Index = 0;
    };

    struct SModularCategory;

    //! An instance: Url is "#" and the id of the record; File an external file (geometry instances) or empty.
    //! A modular skin (EK_MODULAR_SKIN) writes Categories and ExtraSlots instead of Url, File and Bindings.
    struct SInstance
    {
        int32_t Kind = EK_GEOMETRY;
        std::string Url;
        std::string File;
        std::vector<SMaterialBinding> Bindings;
        int32_t RenderingLayer = 0;
        std::vector<SModularCategory> Categories;
        int32_t ExtraSlots = 0;
        //! Emitter instances: "#" and the id of each node whose force children act on the particles.
        std::vector<std::string> Forces = {};
    };

    //! A category of a modular skin: its modules are skin controller instances (Url "#" and the skin's id).
    struct SModularCategory
    {
        std::string Name;
        std::string DefaultModule;
        std::vector<SInstance> Modules;
    };

    struct SBillboard
    {
        int32_t Constraint = 0;
        int32_t Alignment = 0;
        std::array<float, 3> Front{{0.0f, 0.0f, 1.0f}};
        std::array<float, 3> Up{{0.0f, 1.0f, 0.0f}};
    };

    struct SNode
    {
        std::string Id;
        std::string Name;
        std::string Sid;
        std::array<float, 3> Position{{0.0f, 0.0f, 0.0f}};
        //! Quaternion x, y, z, w.
        std::array<float, 4> Rotation{{0.0f, 0.0f, 0.0f, 1.0f}};
        std::array<float, 3> Scale{{1.0f, 1.0f, 1.0f}};
        bool HasUserProperty = false;
        std::string UserProperty;
        bool IsBillboard = false;
        SBillboard Billboard;
        std::vector<SInstance> Instances;
        std::vector<SNode> Children;
    };

    struct SVisualScene
    {
        std::string Id;
        std::string Name;
        std::vector<SNode> Nodes;
    };

    //! An image: Kind 0 one texture file; any other kind an animated image (its file list is not written).
    struct SImage
    {
        std::string Id;
        std::string File;
        int32_t Kind = 0;
    };

    //! The file list of an animated image (Images[Image], of a kind other than 0): one file per key time.
    struct SImageFileList
    {
        int32_t Image = 0;
        std::vector<int32_t> Times;
        std::vector<std::string> Files;
    };

    //! A texture of an effect parameter: the sampler it reads and the texture transform (offset u, offset v,
    //! rotation, scale u, scale v).
    struct STextureRef
    {
        int32_t Sampler = 0;
        std::array<float, 5> Transform{{0.0f, 0.0f, 0.0f, 1.0f, 1.0f}};
    };

    //! An effect parameter: a colour (red, green, blue, alpha; none: a null colour) or texture layers.
    struct SParameter
    {
        bool IsTexture = false;
        bool HasColor = true;
        std::array<uint8_t, 4> Color{{255, 255, 255, 255}};
        std::vector<STextureRef> Textures;
    };

    struct SEffect
    {
        std::string Id;
        SParameter Ambient;
        SParameter Diffuse;
        SParameter Specular;
        //! Black unless set: an emissive surface ignores the lights.
        SParameter Emission{false, true, {{0, 0, 0, 255}}, {}};
        SParameter Reflective;
        SParameter TransparentParam;
        float Shininess = 0.0f;
        float Transparency = 1.0f;
        int32_t DoubleSided = 0;
        //! Each entry an index into Surfaces.
        std::vector<int32_t> Samplers;
        //! Each entry an image index.
        std::vector<int32_t> Surfaces;

        //! Adds a sampler over a surface of image and returns the sampler's index.
        int32_t addSampler(int32_t image);
    };

    struct SMaterial
    {
        std::string Id;
        std::string AnimationTarget;
        int32_t Effect = 0;
        int32_t Additive = 0;
        std::array<uint8_t, 4> Color{{255, 255, 255, 255}};
        //! Image indices, -1 for none.
        int32_t Image = -1;
        int32_t SecondImage = -1;
        float TypeParam = 0.0f;
        int32_t Transparent = 0;
        int32_t BackfaceCulling = 1;
        int32_t FrontfaceCulling = 0;
    };

    //! Component type codes of vertex sources.
    enum EComponentType : int32_t
    {
        ET_BYTE = 0,
        ET_UNSIGNED_BYTE = 1,
        ET_SHORT = 2,
        ET_FLOAT = 6
    };

    //! One buffer of a geometry: primitives over the geometry's vertices. Its vertex range and box are computed.
    struct SGeometryBuffer
    {
        //! 0 triangle list, 1 strip, 2 line list, 3 line strip, 4 line loop.
        int32_t PrimitiveKind = 0;
        std::vector<uint16_t> Indices;
    };

    //! A geometry: vertex attributes (empty: absent) shared by its buffers. Positions and texture layer 0 may be
    //! quantised (ET_SHORT or ET_BYTE) in the interleaved layout; scale and offset are computed.
    struct SGeometry
    {
        std::string Id;
        bool Skip = false;
        bool Interleaved = false;
        int32_t PositionType = ET_FLOAT;
        int32_t TexCoordType = ET_FLOAT;
        std::vector<std::array<float, 3>> Positions;
        std::vector<std::array<float, 3>> Normals;
        std::vector<std::array<float, 2>> TexCoords;
        std::vector<std::array<float, 2>> TexCoords1;
        std::vector<std::array<uint8_t, 4>> Colors;
        std::vector<SGeometryBuffer> Buffers;
    };

    struct SCamera
    {
        std::string Id;
        //! 0 perspective, other values orthographic.
        int32_t Projection = 0;
        //! Perspective: horizontal field of view in degrees; orthographic: horizontal magnification.
        float Fov = 60.0f;
        float Aspect = 1.0f;
        //! "#" and the UID of the node to look at, or empty.
        std::string Target;
    };

    struct SLight
    {
        std::string Id;
        //! 0 ambient, 1 point, 2 spot, 3 directional.
        int32_t Kind = 1;
        std::array<uint8_t, 4> Color{{255, 255, 255, 255}};
        float Intensity = 1.0f;
        bool HasParameters = true;
        //! Constant, linear and quadratic attenuation, cone angle, cone exponent.
        std::array<float, 5> Parameters{{1.0f, 0.0f, 0.0f, 45.0f, 2.0f}};
    };

    //! A skin controller: Source ("#" and a geometry id) moved by joints named by scope id.
    struct SSkin
    {
        std::string Id;
        std::string Source;
        std::array<float, 16> BindShape = identity();
        std::vector<std::string> Joints;
        //! One per joint; see inverseBindOf.
        std::vector<std::array<float, 16>> InverseBind;
        std::vector<float> Weights;
        //! Per source vertex.
        std::vector<uint8_t> InfluenceCounts;
        //! Pairs {joint, weight index} per vertex in order.
        std::vector<uint16_t> Influences;
        //! Optional, one per joint.
        std::vector<std::array<float, 6>> JointBoxes;
    };

    //! A morph controller: Source ("#" and a geometry id) blended with target geometries (library indices).
    struct SMorph
    {
        std::string Id;
        std::string Source;
        //! 0: the base weighs 1 minus the targets; other values: the base weighs 1.
        int32_t Method = 0;
        std::vector<int32_t> Targets;
        std::vector<float> Weights;
    };

    static std::array<float, 16> identity();
    static std::array<float, 16> translation(float x, float y, float z);
    //! The inverse of a joint's bind-pose world matrix when that is a translation and uniform scale: what the
    //! joint nodes' places give.
    static std::array<float, 16> inverseBindOf(float x, float y, float z, float scale = 1.0f);

    //! Where build() placed records, for writers and tests that patch them.
    struct SPlaced
    {
        std::vector<CBresWriter::Pos> Geometries;
        std::vector<CBresWriter::Pos> Meshes;
        std::vector<CBresWriter::Pos> Materials;
        std::vector<CBresWriter::Pos> Effects;
    };

    std::string Version = "0,0,0,324";
    int32_t UpAxis = 1;
    std::vector<SVisualScene> VisualScenes;
    std::vector<SImage> Images;
    std::vector<SImageFileList> ImageFileLists;
    std::vector<SCamera> Cameras;
    std::vector<SLight> Lights;
    std::vector<SEffect> Effects;
    //! Controllers: the skins first, then the morphs.
    std::vector<SSkin> Skins;
    std::vector<SMorph> Morphs;
    std::vector<SMaterial> Materials;
    std::vector<SGeometry> Geometries;
    //! The scene's instances; by default (left empty) one visual-scene instance per visual scene, in order.
    std::vector<SInstance> Scene;

    //! The block being written, for writers of other record kinds: they allocate their records in it and hook a
    //! library into the root record with setLibrary.
    CBresWriter& block() { return m_block; }
    //! The library at field lib holds count records of recordSize bytes starting at first.
    void setLibrary(ELibrary lib, uint32_t count, CBresWriter::Pos first);

    //! A 4-byte field of the root record at offset field: a slot to target, or a plain value.
    void setRootSlot(uint32_t field, CBresWriter::Pos target) { m_rootSlots.push_back({field, target}); }
    void setRootWord(uint32_t field, uint32_t value) { m_rootWords.push_back({field, value}); }

    //! The whole file. Call once.
    std::vector<uint8_t> build();

    bool writeFile(const std::string& path, std::string* error);

    //! Filled by build().
    const SPlaced& placed() const { return m_placed; }

private:
    void writeNodes(CBresWriter::Pos at, const std::vector<SNode>& nodes);
    void writeNode(CBresWriter::Pos at, const SNode& node);
    void writeInstances(CBresWriter::Pos at, const std::vector<SInstance>& instances);
    //! A geometry or controller instance record; its position.
    CBresWriter::Pos writeInstanceRecord(const SInstance& instance);
    CBresWriter::Pos writeModularSkin(const SInstance& instance);
    void writeCamerasAndLights();
    void writeControllers();
    void writeEffects(CBresWriter::Pos root);
    void writeParameter(CBresWriter::Pos at, const SParameter& parameter);
    void writeMaterials(CBresWriter::Pos root);
    void writeGeometries(CBresWriter::Pos root);
    //! The mesh record of a geometry; its position.
    CBresWriter::Pos writeMesh(const SGeometry& geometry);

    CBresWriter m_block;
    std::vector<std::pair<uint32_t, std::pair<uint32_t, CBresWriter::Pos>>> m_libraries;
    SPlaced m_placed;
    std::vector<std::pair<uint32_t, CBresWriter::Pos>> m_rootSlots;
    std::vector<std::pair<uint32_t, uint32_t>> m_rootWords;
};

} // namespace content
