#include "engine/scene/CLMTSMeshFileLoader.h"

#include "engine/io/IAttributes.h"
#include "engine/io/IReadFile.h"
#include "engine/scene/CMeshBuffer.h"
#include "engine/scene/CMeshFileCursor.h"
#include "engine/scene/CMeshTextureLookup.h"
#include "engine/scene/MeshBufferWithRoom.h"
#include "engine/scene/SMesh.h"

#include <vector>

namespace irr
{
namespace scene
{

namespace
{

// Section tags, four letters read as a little-endian word.
constexpr u32 TagFile = 0x53544D4C;     // "LMTS"
constexpr u32 TagTextures = 0x54584554; // "TEXT"
constexpr u32 TagSubsets = 0x53425553;  // "SUBS"
constexpr u32 TagTriangles = 0x53495254; // "TRIS"
constexpr u32 Version = 4;
constexpr u32 HeaderBytes = 24;
constexpr u32 TextureNameBytes = 256;
constexpr u32 TextureBytes = TextureNameBytes + 2;
constexpr u32 SubsetBytes = 12;
constexpr u32 VertexBytes = 28;
constexpr u16 LightmapFlag = 1;

struct SSubset
{
    u32 First;
    u32 Count;
    u16 Texture;
    u16 Lightmap;
};

} // namespace

IAnimatedMesh* CLMTSMeshFileLoader::createMesh(io::IReadFile* file)
{
    std::vector<u8> bytes;
    if (!readWhole(file, bytes))
        return nullptr;
    CMeshFileCursor in(bytes.data(), bytes.size());
    const u32 tag = in.readU32(), version = in.readU32(), headerSize = in.readU32();
    const u16 textureCount = in.readU16(), subsetCount = in.readU16();
    const u32 triangleCount = in.readU32();
    const u16 subsetSize = in.readU16(), vertexSize = in.readU16();
    // A longer header carries the tool's user data; the sections follow it.
    if (in.failed() || tag != TagFile || version != Version || headerSize < HeaderBytes || subsetSize < SubsetBytes ||
        vertexSize < VertexBytes || !in.seek(headerSize))
        return nullptr;

    // Textures and lightmaps share one list; a flag tells which is which.
    if (in.readU32() != TagTextures || !in.fits(textureCount, TextureBytes))
        return nullptr;
    core::stringc textureFolder;
    if (m_parameters)
        textureFolder = m_parameters->getAttributeAsString("LMTS_TexturePath");
    std::vector<video::ITexture*> textures(textureCount, nullptr);
    std::vector<bool> isLightmap(textureCount, false);
    for (u32 t = 0; t < textureCount; ++t)
    {
        const core::stringc name = in.readFixedString(TextureNameBytes);
        isLightmap[t] = (in.readU16() & LightmapFlag) != 0;
        textures[t] = CMeshTextureLookup::findInFolderFirst(textureFolder, m_driver, m_fileSystem, file->getFileName(),
                                                            name.c_str());
    }

    if (in.readU32() != TagSubsets || !in.fits(subsetCount, subsetSize))
        return nullptr;
    std::vector<SSubset> subsets(subsetCount);
    for (SSubset& subset : subsets)
    {
        const size_t start = in.position();
        subset.First = in.readU32();
        subset.Count = in.readU32();
        subset.Texture = in.readU16();
        subset.Lightmap = in.readU16();
        in.seek(start + subsetSize);
        if (u64(subset.First) + subset.Count > triangleCount)
            return nullptr;
    }

    if (in.readU32() != TagTriangles || !in.fits(u64(triangleCount) * 3, vertexSize))
        return nullptr;
    const size_t vertexStart = in.position();

    SMesh* mesh = new (EMH_DEFAULT) SMesh();
    for (const SSubset& subset : subsets)
    {
        video::SMaterial material;
        const bool textured = subset.Texture < textureCount && !isLightmap[subset.Texture];
        const bool lit = subset.Lightmap < textureCount && isLightmap[subset.Lightmap];
        material.setTexture(0, textured ? textures[subset.Texture] : nullptr);
        material.setTexture(1, lit ? textures[subset.Lightmap] : nullptr);
        material.setMaterialType(lit ? video::EMT_LIGHTMAP_M2 : video::EMT_SOLID);
        SMeshBufferLightMap* buffer = nullptr;
        for (u32 t = subset.First; t < subset.First + subset.Count; ++t)
        {
            bufferWithRoom(buffer, mesh, material, 3);
            video::S3DVertex2TCoords corners[3];
            for (u32 c = 0; c < 3; ++c)
            {
                in.seek(vertexStart + (u64(t) * 3 + c) * vertexSize);
                video::S3DVertex2TCoords& vertex = corners[c];
                const f32 x = in.readF32(), y = in.readF32(), z = in.readF32();
                vertex.Pos.set(x, y, z);
                const f32 u = in.readF32(), v = in.readF32();
                vertex.TCoords.set(u, v);
                const f32 lu = in.readF32(), lv = in.readF32();
                vertex.TCoords2.set(lu, lv);
                vertex.Color = video::SColor(255, 255, 255, 255);
            }
            // Clockwise fronts in the file: the corners are taken in the other order, and the face's normal
            // points out of our front.
            const core::vector3df normal =
                (corners[1].Pos - corners[0].Pos).crossProduct(corners[2].Pos - corners[0].Pos).normalize();
            const u16 base = static_cast<u16>(buffer->Vertices.size());
            for (u32 c : {0u, 2u, 1u})
            {
                corners[c].Normal = normal;
                buffer->Vertices.push_back(corners[c]);
            }
            for (u16 i = 0; i < 3; ++i)
                buffer->Indices.push_back(static_cast<u16>(base + i));
        }
    }
    if (in.failed())
    {
        mesh->drop();
        return nullptr;
    }
    return singleFrame(mesh);
}

} // namespace scene
} // namespace irr
