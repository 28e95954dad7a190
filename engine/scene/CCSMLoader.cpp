#include "engine/scene/CCSMLoader.h"

#include "engine/io/IReadFile.h"
#include "engine/scene/CMeshBuffer.h"
#include "engine/scene/CMeshFileCursor.h"
#include "engine/scene/CMeshTextureLookup.h"
#include "engine/scene/SMesh.h"
#include "engine/video/CImage.h"
#include "engine/video/IVideoDriver.h"

#include <algorithm>
#include <vector>

namespace irr
{
namespace scene
{

namespace
{

constexpr u32 CsmVersion = 4;
// Smallest records, so that a count is checked against what is left of the file before it is used.
constexpr u32 GroupBytes = 6 * 4;
constexpr u32 LightmapHeadBytes = 2 * 4;
constexpr u32 MeshBytes = 10 * 4;
constexpr u32 SurfaceBytes = 12 * 4;
constexpr u32 CsmVertexBytes = 15 * 4;
constexpr u32 TriangleBytes = 3 * 4;
constexpr u32 LineBytes = 2 * 4;
// Lightmaps larger than this are not lightmaps but damage.
constexpr u32 MaxLightmapSide = 4096;

u8 channel(s32 value)
{
    return static_cast<u8>(std::min<s32>(255, std::max<s32>(0, value)));
}

video::SColor colourOf(CMeshFileCursor& in)
{
    const s32 red = in.readS32(), green = in.readS32(), blue = in.readS32();
    return video::SColor(255, channel(red), channel(green), channel(blue));
}

} // namespace

IAnimatedMesh* CCSMLoader::createMesh(io::IReadFile* file)
{
    std::vector<u8> bytes;
    if (!readWhole(file, bytes))
        return nullptr;
    CMeshFileCursor in(bytes.data(), bytes.size());
    if (in.readU32() != CsmVersion)
        return nullptr;

    // Groups: flags, parent group, properties, colour. Only their place in the file matters here.
    const u32 groups = in.readU32();
    if (!in.fits(groups, GroupBytes))
        return nullptr;
    for (u32 g = 0; g < groups && !in.failed(); ++g)
    {
        in.skip(8);
        in.readCountedString();
        in.skip(12);
    }

    // Lightmaps become driver textures; their pixels are 32-bit ARGB words, as the image keeps them.
    const u32 lightmapCount = in.readU32();
    if (!in.fits(lightmapCount, LightmapHeadBytes))
        return nullptr;
    std::vector<video::ITexture*> lightmaps(lightmapCount, nullptr);
    for (u32 l = 0; l < lightmapCount; ++l)
    {
        const u32 width = in.readU32(), height = in.readU32();
        if (width == 0 || height == 0 || width > MaxLightmapSide || height > MaxLightmapSide ||
            !in.fits(u64(width) * height, 4))
            return nullptr;
        const size_t at = in.position();
        in.skip(u64(width) * height * 4);
        if (!m_driver)
            continue;
        const core::stringc name = core::stringc(file->getFileName()) + "#lightmap" + core::stringc(l);
        // The image copies the pixels.
        video::CImage* image =
            new (EMH_DEFAULT) video::CImage(video::ECF_A8R8G8B8, core::dimension2d<s32>(width, height),
                                            bytes.data() + at, false, false);
        lightmaps[l] = m_driver->addTexture(name.c_str(), image);
        image->drop();
    }

    const u32 meshCount = in.readU32();
    if (!in.fits(meshCount, MeshBytes))
        return nullptr;
    SMesh* mesh = new (EMH_DEFAULT) SMesh();
    bool ok = !in.failed();
    for (u32 m = 0; ok && m < meshCount; ++m)
    {
        in.skip(8); // flags, group
        in.readCountedString();
        const video::SColor meshColour = colourOf(in);
        in.skip(12); // the centre: the vertices are given in the level's space
        const u32 surfaces = in.readU32();
        ok = in.fits(surfaces, SurfaceBytes);
        for (u32 s = 0; ok && s < surfaces; ++s)
        {
            in.skip(4); // flags
            const core::stringc textureName = in.readCountedString();
            const s32 lightmap = in.readS32();
            in.skip(5 * 4); // the editor's texture mapping, already applied to the coordinates
            const u32 vertexCount = in.readU32(), triangleCount = in.readU32(), lineCount = in.readU32();
            const u64 recordBytes =
                u64(vertexCount) * CsmVertexBytes + u64(triangleCount) * TriangleBytes + u64(lineCount) * LineBytes;
            if (vertexCount > 65536 || !in.fits(recordBytes, 1))
            {
                ok = false;
                break;
            }

            SMeshBufferLightMap* buffer = new (EMH_DEFAULT) SMeshBufferLightMap();
            mesh->addMeshBuffer(buffer);
            buffer->drop(); // the mesh holds it
            video::SMaterial& material = buffer->Material;
            material.DiffuseColor = meshColour;
            material.setTexture(0, CMeshTextureLookup::find(m_driver, m_fileSystem, file->getFileName(),
                                                            textureName.c_str()));
            const bool lit = lightmap >= 0 && static_cast<u32>(lightmap) < lightmapCount;
            material.setMaterialType(lit ? video::EMT_LIGHTMAP_M2 : video::EMT_SOLID);
            material.setTexture(1, lit ? lightmaps[lightmap] : nullptr);

            buffer->Vertices.reallocate(vertexCount);
            for (u32 v = 0; v < vertexCount; ++v)
            {
                video::S3DVertex2TCoords vertex;
                const f32 x = in.readF32(), y = in.readF32(), z = in.readF32();
                vertex.Pos.set(x, y, z);
                const f32 nx = in.readF32(), ny = in.readF32(), nz = in.readF32();
                vertex.Normal.set(nx, ny, nz);
                vertex.Color = colourOf(in);
                const f32 u = in.readF32(), tv = in.readF32();
                in.skip(4);
                vertex.TCoords.set(u, tv);
                const f32 lu = in.readF32(), lv = in.readF32();
                in.skip(4);
                vertex.TCoords2.set(lu, lv);
                buffer->Vertices.push_back(vertex);
            }
            buffer->Indices.reallocate(triangleCount * 3);
            for (u32 t = 0; ok && t < triangleCount; ++t)
            {
                const u32 a = in.readU32(), b = in.readU32(), c = in.readU32();
                if (a >= vertexCount || b >= vertexCount || c >= vertexCount)
                {
                    ok = false;
                    break;
                }
                // Clockwise fronts in the file; ours turn the other way.
                buffer->Indices.push_back(static_cast<u16>(a));
                buffer->Indices.push_back(static_cast<u16>(c));
                buffer->Indices.push_back(static_cast<u16>(b));
            }
            in.skip(u64(lineCount) * LineBytes); // outlines are the editor's, not drawn
            ok = ok && !in.failed();
        }
    }
    if (!ok)
    {
        mesh->drop();
        return nullptr;
    }
    return singleFrame(mesh);
}

} // namespace scene
} // namespace irr
