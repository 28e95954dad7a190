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
        EK_FORCE = 10
    };

    struct SMaterialBinding
    {
        std::string File;
        std::string Url;
        int32_t Index = 0;
    };

    //! An instance: Url is "#" and the id of the record; File an external file (geometry instances) or empty.
    struct SInstance
    {
        int32_t Kind = EK_GEOMETRY;
        std::string Url;
        std::string File;
        std::vector<SMaterialBinding> Bindings;
        int32_t RenderingLayer = 0;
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

    //! A single-texture image (Kind 0).
    struct SImage
    {
        std::string Id;
        std::string File;
    };

    std::string Version = "0,0,0,324";
    int32_t UpAxis = 1;
    std::vector<SVisualScene> VisualScenes;
    std::vector<SImage> Images;
    //! The scene's instances; by default (left empty) one visual-scene instance per visual scene, in order.
    std::vector<SInstance> Scene;

    //! The block being written, for writers of other record kinds: they allocate their records in it and hook a
    //! library into the root record with setLibrary.
    CBresWriter& block() { return m_block; }
    //! The library at field lib holds count records of recordSize bytes starting at first.
    void setLibrary(ELibrary lib, uint32_t count, CBresWriter::Pos first);

    //! The whole file. Call once.
    std::vector<uint8_t> build();

    bool writeFile(const std::string& path, std::string* error);

private:
    void writeNodes(CBresWriter::Pos at, const std::vector<SNode>& nodes);
    void writeNode(CBresWriter::Pos at, const SNode& node);
    void writeInstances(CBresWriter::Pos at, const std::vector<SInstance>& instances);

    CBresWriter m_block;
    std::vector<std::pair<uint32_t, std::pair<uint32_t, CBresWriter::Pos>>> m_libraries;
};

} // namespace content
