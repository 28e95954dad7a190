#include "engine/scene/CAssimpMeshFileLoader.h"

#include "engine/io/IFileSystem.h"
#include "engine/io/IReadFile.h"
#include "engine/scene/CAssimpIOSystem.h"
#include "engine/scene/CMeshBuffer.h"
#include "engine/scene/CMeshTextureLookup.h"
#include "engine/scene/SAnimatedMesh.h"
#include "engine/scene/SMesh.h"
#include "engine/video/IVideoDriver.h"

#include <assimp/Importer.hpp>
#include <assimp/config.h>
#include <assimp/material.h>
#include <assimp/mesh.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <cstring>
#include <type_traits>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) && !defined(__SANITIZE_ADDRESS__)
#define __SANITIZE_ADDRESS__ 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
// Assimp 5.2 leaks a few objects on the error paths of some of its importers (damaged ".x" and text ".stl" files):
// its own bug, bounded per file, which the leak checker of our sanitizer builds is told to leave to it.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libassimp.so\n";
}
#endif

namespace irr
{
namespace scene
{

namespace
{

// Beyond the limits the formats themselves set (512 frames for ".md2", 1024 for ".md3").
constexpr u32 MaxFrames = 1024;

// Triangles only, indexed, at most 65535 vertices a buffer (our indices are 16-bit), smooth normals where the file
// has none, texture rows from the top as our textures are stored, the whole node tree baked into the vertices.
constexpr unsigned ImportFlags = aiProcess_Triangulate | aiProcess_JoinIdenticalVertices | aiProcess_SortByPType |
                                 aiProcess_SplitLargeMeshes | aiProcess_PreTransformVertices |
                                 aiProcess_GenSmoothNormals | aiProcess_FlipUVs | aiProcess_ValidateDataStructure;

video::SColor toColor(const aiColor4D& c)
{
    auto channel = [](float v) { return static_cast<u32>((v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v)) * 255.0f + 0.5f); };
    return video::SColor(channel(c.a), channel(c.r), channel(c.g), channel(c.b));
}

// The material of an Assimp material; diffuse receives the colour the vertices take when the file gives none.
void convertMaterial(const aiMaterial* source, video::SMaterial& material, video::SColor& diffuse,
                     video::IVideoDriver* driver, io::IFileSystem* fileSystem, const c8* fileName)
{
    diffuse = video::SColor(255, 255, 255, 255);
    if (!source)
        return;

    aiColor4D color;
    if (source->Get(AI_MATKEY_COLOR_DIFFUSE, color) == aiReturn_SUCCESS)
        diffuse = toColor(color);
    float opacity = 1.0f;
    if (source->Get(AI_MATKEY_OPACITY, opacity) == aiReturn_SUCCESS && opacity >= 0.0f && opacity < 1.0f)
    {
        diffuse.setAlpha(static_cast<u32>(opacity * 255.0f + 0.5f));
        material.setMaterialType(video::EMT_TRANSPARENT_VERTEX_ALPHA);
    }
    material.setDiffuseColor(diffuse);
    if (source->Get(AI_MATKEY_COLOR_AMBIENT, color) == aiReturn_SUCCESS)
        material.setAmbientColor(toColor(color));
    if (source->Get(AI_MATKEY_COLOR_SPECULAR, color) == aiReturn_SUCCESS)
        material.setSpecularColor(toColor(color));
    if (source->Get(AI_MATKEY_COLOR_EMISSIVE, color) == aiReturn_SUCCESS)
        material.setEmissiveColor(toColor(color));
    float shininess = 0.0f;
    if (source->Get(AI_MATKEY_SHININESS, shininess) == aiReturn_SUCCESS && shininess >= 0.0f)
        material.setShininess(shininess);
    int twoSided = 0;
    if (source->Get(AI_MATKEY_TWOSIDED, twoSided) == aiReturn_SUCCESS && twoSided)
        material.setFlag(video::EMF_BACK_FACE_CULLING, false);

    aiString path;
    if (source->GetTexture(aiTextureType_DIFFUSE, 0, &path) == aiReturn_SUCCESS && path.length && path.data[0] != '*')
        material.setTexture(0, CMeshTextureLookup::find(driver, fileSystem, fileName, path.C_Str()));
    if (source->GetTexture(aiTextureType_LIGHTMAP, 0, &path) == aiReturn_SUCCESS && path.length && path.data[0] != '*')
    {
        if (video::ITexture* lightmap = CMeshTextureLookup::find(driver, fileSystem, fileName, path.C_Str()))
        {
            material.setTexture(1, lightmap);
            material.setMaterialType(video::EMT_LIGHTMAP);
        }
    }
}

core::vector3df ourAxes(const aiVector3D& v, CAssimpMeshFileLoader::E_AXES axes)
{
    switch (axes)
    {
    case CAssimpMeshFileLoader::EA_MIRROR_Z:
        return core::vector3df(v.x, v.y, -v.z);
    case CAssimpMeshFileLoader::EA_Z_UP:
        return core::vector3df(-v.x, v.z, -v.y);
    default:
        return core::vector3df(-v.x, v.y, v.z);
    }
}

template <class Buffer, class Vertex>
Buffer* buildBuffer(const aiMesh* mesh, const video::SMaterial& material, video::SColor diffuse,
                    CAssimpMeshFileLoader::E_AXES axes)
{
    Buffer* buffer = new (EMH_DEFAULT) Buffer();
    buffer->Material = material;
    buffer->Vertices.reserve(mesh->mNumVertices);
    for (u32 i = 0; i < mesh->mNumVertices; ++i)
    {
        Vertex vertex;
        vertex.Pos = ourAxes(mesh->mVertices[i], axes);
        if (mesh->mNormals)
            vertex.Normal = ourAxes(mesh->mNormals[i], axes);
        vertex.Color = mesh->mColors[0] ? toColor(mesh->mColors[0][i]) : diffuse;
        if (mesh->mTextureCoords[0])
            vertex.TCoords.set(mesh->mTextureCoords[0][i].x, mesh->mTextureCoords[0][i].y);
        if constexpr (std::is_same<Vertex, video::S3DVertex2TCoords>::value)
        {
            if (mesh->mTextureCoords[1])
                vertex.TCoords2.set(mesh->mTextureCoords[1][i].x, mesh->mTextureCoords[1][i].y);
        }
        buffer->Vertices.push_back(vertex);
    }
    buffer->Indices.reserve(mesh->mNumFaces * 3);
    for (u32 f = 0; f < mesh->mNumFaces; ++f)
    {
        const aiFace& face = mesh->mFaces[f];
        if (face.mNumIndices != 3)
            continue;
        for (u32 k = 0; k < 3; ++k)
            buffer->Indices.push_back(static_cast<u16>(face.mIndices[k]));
    }
    buffer->recalculateBoundingBox();
    return buffer;
}

u32 readHeaderWord(io::IReadFile* file, s32 offset)
{
    u8 bytes[4];
    if (!file->seek(offset) || file->read(bytes, 4) != 4)
        return 0;
    return static_cast<u32>(bytes[0]) | (static_cast<u32>(bytes[1]) << 8) | (static_cast<u32>(bytes[2]) << 16) |
           (static_cast<u32>(bytes[3]) << 24);
}

} // namespace

CAssimpMeshFileLoader::CAssimpMeshFileLoader(video::IVideoDriver* driver, io::IFileSystem* fileSystem,
                                             const c8* extension, E_AXES axes, E_FRAMES frames)
    : CMeshFileLoader(driver, fileSystem, extension), m_axes(axes), m_frames(frames)
{
}

u32 CAssimpMeshFileLoader::readFrameCount(io::IReadFile* file) const
{
    const s32 size = file->getSize();
    u32 count = 0;
    u64 bytesPerFrame = 0;
    if (m_frames == EF_MD2_HEADER)
    {
        count = readHeaderWord(file, 40);
        bytesPerFrame = readHeaderWord(file, 16);
    }
    else if (m_frames == EF_MD3_HEADER)
    {
        count = readHeaderWord(file, 76);
        bytesPerFrame = 56; // each frame's entry in the frame table
    }
    // Every frame takes room in the file: a count the file cannot hold is damage.
    if (count == 0 || count > MaxFrames || bytesPerFrame == 0 || count * bytesPerFrame > static_cast<u64>(size))
        count = 0;
    // Assimp copies the 64-byte skin names as strings: one without its terminating zero makes it run past the name
    // (and abort), so such a file is refused here.
    if (count && m_frames == EF_MD2_HEADER)
    {
        const u64 skins = readHeaderWord(file, 20), skinsAt = readHeaderWord(file, 44);
        if (skins > 32 || skinsAt + skins * 64 > static_cast<u64>(size))
            count = 0;
        // Assimp trusts the sections' sizes: every frame must be exactly the header and the packed vertices, and
        // every section must lie inside the file.
        const u64 vertices = readHeaderWord(file, 24), uvs = readHeaderWord(file, 28);
        const u64 triangles = readHeaderWord(file, 32);
        const u64 uvsAt = readHeaderWord(file, 48), trianglesAt = readHeaderWord(file, 52);
        const u64 framesAt = readHeaderWord(file, 56);
        if (bytesPerFrame != 40 + 4 * vertices || uvsAt + 4 * uvs > static_cast<u64>(size) ||
            trianglesAt + 12 * triangles > static_cast<u64>(size) ||
            framesAt + count * bytesPerFrame > static_cast<u64>(size))
            count = 0;
        for (u64 i = 0; count && i < skins; ++i)
        {
            c8 name[64];
            if (!file->seek(static_cast<s32>(skinsAt + i * 64)) || file->read(name, 64) != 64 ||
                !std::memchr(name, 0, 64))
                count = 0;
        }
    }
    file->seek(0);
    return count;
}

IAnimatedMesh* CAssimpMeshFileLoader::createMesh(io::IReadFile* file)
{
    if (!file || file->getSize() <= 0)
        return nullptr;

    u32 frameCount = 1;
    if (m_frames != EF_SINGLE)
    {
        frameCount = readFrameCount(file);
        if (frameCount == 0)
            return nullptr;
    }

    Assimp::Importer importer;
    // The importer owns the IO system and deletes it with itself.
    importer.SetIOHandler(new CAssimpIOSystem(m_fileSystem, file));
    importer.SetPropertyInteger(AI_CONFIG_PP_SLM_VERTEX_LIMIT, 65535);
    importer.SetPropertyInteger(AI_CONFIG_PP_SBP_REMOVE, aiPrimitiveType_POINT | aiPrimitiveType_LINE);

    SAnimatedMesh* animated = new (EMH_DEFAULT) SAnimatedMesh();
    for (u32 frame = 0; frame < frameCount; ++frame)
    {
        importer.SetPropertyInteger(AI_CONFIG_IMPORT_GLOBAL_KEYFRAME, static_cast<int>(frame));
        const aiScene* scene = importer.ReadFile(file->getFileName(), ImportFlags);
        SMesh* mesh = scene ? convert(scene, file->getFileName()) : nullptr;
        if (!mesh)
        {
            animated->drop();
            return nullptr;
        }
        animated->addMesh(mesh);
        mesh->drop();
    }
    animated->recalculateBoundingBox();
    return animated;
}

SMesh* CAssimpMeshFileLoader::convert(const aiScene* scene, const c8* fileName) const
{
    SMesh* mesh = new (EMH_DEFAULT) SMesh();
    for (u32 m = 0; m < scene->mNumMeshes; ++m)
    {
        const aiMesh* source = scene->mMeshes[m];
        // Points and lines were sorted out; a mesh of them is left without triangles.
        if (!source || !(source->mPrimitiveTypes & aiPrimitiveType_TRIANGLE) || source->mNumVertices == 0 ||
            source->mNumVertices > 65536u || source->mNumFaces == 0)
            continue;

        video::SMaterial material;
        video::SColor diffuse;
        const aiMaterial* sourceMaterial =
            source->mMaterialIndex < scene->mNumMaterials ? scene->mMaterials[source->mMaterialIndex] : nullptr;
        convertMaterial(sourceMaterial, material, diffuse, m_driver, m_fileSystem, fileName);

        IMeshBuffer* buffer;
        if (source->mTextureCoords[1])
            buffer = buildBuffer<SMeshBufferLightMap, video::S3DVertex2TCoords>(source, material, diffuse, m_axes);
        else
            buffer = buildBuffer<SMeshBuffer, video::S3DVertex>(source, material, diffuse, m_axes);
        if (buffer->getIndexCount() > 0)
            mesh->addMeshBuffer(buffer);
        buffer->drop();
    }
    if (mesh->getMeshBufferCount() == 0)
    {
        mesh->drop();
        return nullptr;
    }
    mesh->recalculateBoundingBox();
    return mesh;
}

} // namespace scene
} // namespace irr
