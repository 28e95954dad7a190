#include "engine/scene/COCTLoader.h"

#include "engine/io/IFileSystem.h"
#include "engine/io/IReadFile.h"
#include "engine/scene/CMeshBuffer.h"
#include "engine/scene/CMeshTextureLookup.h"
#include "engine/scene/MeshBufferWithRoom.h"
#include "engine/scene/SAnimatedMesh.h"
#include "engine/scene/SLittleEndianReader.h"
#include "engine/scene/SMesh.h"
#include "engine/video/CImage.h"
#include "engine/video/IVideoDriver.h"

#include <cstring>
#include <map>
#include <utility>
#include <vector>

namespace irr
{
namespace scene
{

namespace
{

constexpr u32 HeaderBytes = 20;
constexpr u32 VertexBytes = 28;
constexpr u32 FaceBytes = 32;
constexpr u32 TextureBytes = 68;
constexpr u32 LightmapSide = 128;
constexpr u32 LightmapBytes = 4 + LightmapSide * LightmapSide * 3;
constexpr u32 LightBytes = 28;

} // namespace

IAnimatedMesh* COCTLoader::createMesh(io::IReadFile* file)
{
    std::vector<u8> bytes;
    if (!readWhole(file, bytes) || bytes.size() < HeaderBytes)
        return nullptr;
    const SLittleEndianReader in{bytes.data(), bytes.size()};

    const u64 vertexCount = in.u32At(0), faceCount = in.u32At(4), textureCount = in.u32At(8);
    const u64 lightmapCount = in.u32At(12), lightCount = in.u32At(16);
    // The sections lie one after the other: counts that need more bytes than the file has are damage.
    const u64 vertexStart = HeaderBytes;
    const u64 faceStart = vertexStart + vertexCount * VertexBytes;
    const u64 textureStart = faceStart + faceCount * FaceBytes;
    const u64 lightmapStart = textureStart + textureCount * TextureBytes;
    const u64 end = lightmapStart + lightmapCount * LightmapBytes + lightCount * LightBytes;
    if (end > in.Size || faceCount == 0)
        return nullptr;

    // Textures and lightmaps by their ids.
    std::map<u32, video::ITexture*> textures, lightmaps;
    for (u64 t = 0; t < textureCount; ++t)
    {
        const u64 at = textureStart + t * TextureBytes;
        c8 name[65] = {};
        std::memcpy(name, in.Data + at + 4, 64);
        textures[in.u32At(at)] = CMeshTextureLookup::find(m_driver, m_fileSystem, file->getFileName(), name);
    }
    for (u64 l = 0; m_driver && l < lightmapCount; ++l)
    {
        const u64 at = lightmapStart + l * LightmapBytes;
        const core::stringc name =
            core::stringc(file->getFileName()) + "#lightmap" + core::stringc(static_cast<u32>(l));
        // The image copies the pixels.
        video::CImage* image =
            new (EMH_DEFAULT) video::CImage(video::ECF_R8G8B8, core::dimension2d<s32>(LightmapSide, LightmapSide),
                                            const_cast<u8*>(in.Data + at + 4), false, false);
        lightmaps[in.u32At(at)] = m_driver->addTexture(name.c_str(), image);
        image->drop();
    }

    // One buffer per texture and lightmap pair, a new one when a buffer is full.
    std::map<std::pair<u32, u32>, SMeshBufferLightMap*> open;
    SMesh* mesh = new (EMH_DEFAULT) SMesh();
    bool ok = true;
    for (u64 f = 0; ok && f < faceCount; ++f)
    {
        const u64 at = faceStart + f * FaceBytes;
        const u64 first = in.u32At(at), count = in.u32At(at + 4);
        const u32 texture = in.u32At(at + 8), lightmap = in.u32At(at + 12);
        if (count < 3 || count > 65535 || first + count > vertexCount)
        {
            ok = false;
            break;
        }
        video::SMaterial material;
        material.setMaterialType(video::EMT_LIGHTMAP_M2);
        material.setTexture(0, textures.count(texture) ? textures[texture] : nullptr);
        material.setTexture(1, lightmaps.count(lightmap) ? lightmaps[lightmap] : nullptr);
        SMeshBufferLightMap* buffer = bufferWithRoom(open[{texture, lightmap}], mesh, material, count);
        const u16 base = static_cast<u16>(buffer->Vertices.size());
        for (u64 v = 0; v < count; ++v)
        {
            const u64 va = vertexStart + (first + v) * VertexBytes;
            video::S3DVertex2TCoords vertex;
            vertex.TCoords.set(in.f32At(va), in.f32At(va + 4));
            vertex.TCoords2.set(in.f32At(va + 8), in.f32At(va + 12));
            // Z up and right-handed into our axes: Z becomes Y, Y becomes -Z, X mirrored; a mirror, so the fan
            // keeps its order.
            vertex.Pos.set(-in.f32At(va + 16), in.f32At(va + 24), -in.f32At(va + 20));
            vertex.Color = video::SColor(255, 255, 255, 255);
            buffer->Vertices.push_back(vertex);
        }
        // The face's plane normal, in our axes.
        const core::vector3df normal(-in.f32At(at + 16), in.f32At(at + 24), -in.f32At(at + 20));
        for (u64 v = 0; v < count; ++v)
            buffer->Vertices[base + v].Normal = normal;
        for (u64 v = 1; v + 1 < count; ++v)
        {
            buffer->Indices.push_back(base);
            buffer->Indices.push_back(static_cast<u16>(base + v));
            buffer->Indices.push_back(static_cast<u16>(base + v + 1));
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
