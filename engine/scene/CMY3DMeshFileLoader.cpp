#include "engine/scene/CMY3DMeshFileLoader.h"

#include "engine/io/IAttributes.h"
#include "engine/io/IReadFile.h"
#include "engine/scene/CMeshBuffer.h"
#include "engine/scene/CMeshFileCursor.h"
#include "engine/scene/CMeshTextureLookup.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/MeshBufferWithRoom.h"
#include "engine/scene/SMesh.h"
#include "engine/video/CImage.h"
#include "engine/video/IVideoDriver.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

namespace irr
{
namespace scene
{

namespace
{

constexpr u32 FileId = 0x4D593344; // "MY3D" read as a little-endian word
constexpr u16 My3dVersion = 3;

// Chunk ids: each record of the stream is announced by one.
constexpr u16 ChunkScene = 0x1000;
constexpr u16 ChunkMaterials = 0x2000;
constexpr u16 ChunkMaterial = 0x2100;
constexpr u16 ChunkTextureName = 0x2101;
constexpr u16 ChunkTextureData = 0x2500;
constexpr u16 ChunkTextureHeader = 0x2501;
constexpr u16 ChunkTexturePacked = 0x2502;
constexpr u16 ChunkMeshes = 0x3000;
constexpr u16 ChunkMesh = 0x3100;
constexpr u16 ChunkVertices = 0x3101;
constexpr u16 ChunkFaces = 0x3102;
constexpr u16 ChunkCoords = 0x3103;
constexpr u16 ChunkCoordFaces = 0x3104;
constexpr u16 ChunkEnd = 0xFFFF;

// Pixels held in the file: how they are stored and their layout, four letters as little-endian words.
constexpr u32 StoredRaw = 0x4E4F4E45;    // "NONE"
constexpr u32 StoredPacked = 0x20524C45; // " RLE"
constexpr u32 Pixels24 = 0x5F32345F;     // "_24_": red, green, blue bytes
constexpr u32 Pixels16 = 0x5F31365F;     // "_16_": 5 bits each of red, green, blue in a 16-bit word

constexpr u32 NameBytes = 256;
constexpr u32 ColourBytes = 4 * 4;
// Smallest records after their chunk id, so that a count is checked against what is left before it is used.
constexpr u32 MaterialBytes = 2 + NameBytes + 4 + 4 * ColourBytes + 3 * 4;
constexpr u32 My3dTextureBytes = 2 + NameBytes;
constexpr u32 MeshBytes = 2 + NameBytes + 2 * 4;
constexpr u32 My3dVertexBytes = 3 * 4 + ColourBytes + 3 * 4;
constexpr u32 FaceBytes = 3 * 4;
constexpr u32 CoordBytes = 2 * 4;
constexpr u32 ChannelBytes = 2 * (2 + 4);
// Pictures larger than this are not textures but damage.
constexpr u32 MaxTextureSide = 4096;

u8 channel(s32 value)
{
    return static_cast<u8>(std::min<s32>(255, std::max<s32>(0, value)));
}

// Red, green, blue, alpha as four 32-bit integers.
video::SColor colourOf(CMeshFileCursor& in)
{
    const s32 red = in.readS32(), green = in.readS32(), blue = in.readS32(), alpha = in.readS32();
    return video::SColor(channel(alpha), channel(red), channel(green), channel(blue));
}

struct SVertexRecord
{
    core::vector3df Pos;
    video::SColor Color;
    core::vector3df Normal;
};

struct SMaterialEntry
{
    u32 Index = 0;
    video::SMaterial Material;
    //! 255 for an opaque material; the vertices' alpha is scaled by it.
    u32 Opacity = 255;
};

// A channel of texture coordinates: the coordinates, and three of them a face.
struct SChannel
{
    std::vector<core::vector2df> Coords;
    std::vector<u32> Corners;
};

//! Undoes the exporter's run-length packing: a control byte above 127 repeats the next byte (control - 127)
//! times, any other is followed by (control + 1) bytes as they stand. False unless the runs fill out exactly.
bool unpack(const u8* in, size_t inSize, std::vector<u8>& out)
{
    size_t at = 0, filled = 0;
    while (at < inSize)
    {
        const u8 control = in[at++];
        if (control > 127)
        {
            const size_t run = control - 127u;
            if (at >= inSize || run > out.size() - filled)
                return false;
            std::fill_n(out.begin() + filled, run, in[at++]);
            filled += run;
        }
        else
        {
            const size_t run = control + 1u;
            if (run > inSize - at || run > out.size() - filled)
                return false;
            std::copy_n(in + at, run, out.begin() + filled);
            at += run;
            filled += run;
        }
    }
    return filled == out.size();
}

class CReader
{
public:
    CReader(const std::vector<u8>& bytes, io::IReadFile* file, video::IVideoDriver* driver, io::IFileSystem* fileSystem,
            const core::stringc& textureFolder)
        : m_bytes(bytes), m_in(bytes.data(), bytes.size()), m_file(file), m_driver(driver), m_fileSystem(fileSystem),
          m_textureFolder(textureFolder)
    {
    }

    //! The whole stream into mesh; false for a damaged file.
    bool read(SMesh* mesh);

private:
    bool readMaterial(SMaterialEntry& entry);
    //! One texture entry: a file name or pixels held here. texture stays null when nothing makes it.
    bool readTexture(video::ITexture*& texture);
    bool readPixels(video::ITexture*& texture);
    bool readChannel(u32 faceCount, SChannel* into);
    bool readMesh(SMesh* mesh);

    const std::vector<u8>& m_bytes;
    CMeshFileCursor m_in;
    io::IReadFile* m_file;
    video::IVideoDriver* m_driver;
    io::IFileSystem* m_fileSystem;
    core::stringc m_textureFolder;
    std::vector<SMaterialEntry> m_materials;
    //! The buffer each material's faces go to now.
    std::vector<SMeshBufferLightMap*> m_buffers;
};

bool CReader::read(SMesh* mesh)
{
    if (m_in.readU32() != FileId || m_in.readU16() != My3dVersion || m_in.readU16() != ChunkScene)
        return false;
    m_in.skip(2 * ColourBytes); // background and ambient: the scene's, not the mesh's
    const s32 materialCount = m_in.readS32(), meshCount = m_in.readS32();
    if (materialCount < 0 || meshCount < 0 || m_in.readU16() != ChunkMaterials ||
        !m_in.fits(u64(materialCount), MaterialBytes))
        return false;
    m_materials.resize(static_cast<size_t>(materialCount));
    m_buffers.assign(m_materials.size(), nullptr);
    for (SMaterialEntry& entry : m_materials)
        if (!readMaterial(entry))
            return false;

    if (m_in.readU16() != ChunkMeshes || !m_in.fits(u64(meshCount), MeshBytes))
        return false;
    for (s32 m = 0; m < meshCount; ++m)
        if (!readMesh(mesh))
            return false;
    return m_in.readU16() == ChunkEnd && !m_in.failed();
}

bool CReader::readMaterial(SMaterialEntry& entry)
{
    if (m_in.readU16() != ChunkMaterial)
        return false;
    m_in.skip(NameBytes);
    entry.Index = m_in.readU32();
    video::SMaterial& material = entry.Material;
    material.setAmbientColor(colourOf(m_in));
    video::SColor diffuse = colourOf(m_in);
    material.setEmissiveColor(colourOf(m_in));
    material.setSpecularColor(colourOf(m_in));
    material.setShininess(m_in.readF32());
    const f32 transparency = m_in.readF32();
    const s32 textureCount = m_in.readS32();
    if (textureCount < 0 || !m_in.fits(u64(textureCount), My3dTextureBytes))
        return false;
    // The first texture is the picture, the second the lightmap; the exporter writes no others.
    video::ITexture* textures[2] = {nullptr, nullptr};
    for (s32 t = 0; t < textureCount; ++t)
    {
        video::ITexture* texture = nullptr;
        if (!readTexture(texture))
            return false;
        if (t < 2)
            textures[t] = texture;
    }
    material.setTexture(0, textures[0]);
    material.setTexture(1, textures[1]);
    const bool transparent = transparency > 0.0f && transparency <= 1.0f;
    if (transparent)
        entry.Opacity = static_cast<u32>((1.0f - transparency) * 255.0f + 0.5f);
    // A lightmap says more about how the surface looks than a see-through colour.
    const bool lightmapped = textureCount >= 2;
    material.setMaterialType(lightmapped   ? video::EMT_LIGHTMAP_M2
                             : transparent ? video::EMT_TRANSPARENT_VERTEX_ALPHA
                                           : video::EMT_SOLID);
    if (lightmapped)
        entry.Opacity = 255;
    diffuse.setAlpha(diffuse.getAlpha() * entry.Opacity / 255);
    material.setDiffuseColor(diffuse);
    return !m_in.failed();
}

bool CReader::readTexture(video::ITexture*& texture)
{
    const u16 id = m_in.readU16();
    if (id == ChunkTextureName)
    {
        const core::stringc name = m_in.readFixedString(NameBytes);
        texture = CMeshTextureLookup::findInFolderFirst(m_textureFolder, m_driver, m_fileSystem, m_file->getFileName(),
                                                        name.c_str());
        return !m_in.failed();
    }
    return id == ChunkTextureData && readPixels(texture);
}

bool CReader::readPixels(video::ITexture*& texture)
{
    if (m_in.readU16() != ChunkTextureHeader)
        return false;
    const core::stringc name = m_in.readFixedString(NameBytes);
    const u32 stored = m_in.readU32(), layout = m_in.readU32();
    const u32 width = m_in.readU32(), height = m_in.readU32();
    const u32 pixelBytes = layout == Pixels24 ? 3 : layout == Pixels16 ? 2 : 0;
    if (m_in.failed() || pixelBytes == 0 || width == 0 || height == 0 || width > MaxTextureSide ||
        height > MaxTextureSide)
        return false;
    // Checked against what the file holds before the picture is allocated: a run packs 128 bytes at most into two.
    const u64 pictureBytes = u64(width) * height * pixelBytes;
    std::vector<u8> pixels;
    if (stored == StoredRaw)
    {
        if (!m_in.fits(pictureBytes, 1))
            return false;
        const u8* at = m_bytes.data() + m_in.position();
        pixels.assign(at, at + pictureBytes);
        m_in.skip(pictureBytes);
    }
    else if (stored == StoredPacked)
    {
        const u16 id = m_in.readU16();
        const u32 packedBytes = m_in.readU32(), unpackedBytes = m_in.readU32();
        if (id != ChunkTexturePacked || unpackedBytes != pictureBytes || !m_in.fits(packedBytes, 1) ||
            pictureBytes > u64(packedBytes) * 64)
            return false;
        pixels.resize(static_cast<size_t>(pictureBytes));
        if (!unpack(m_bytes.data() + m_in.position(), packedBytes, pixels))
            return false;
        m_in.skip(packedBytes);
    }
    else
        return false;
    if (!m_driver)
        return true;

    // Into 32-bit ARGB words, opaque: neither layout carries alpha.
    std::vector<u32> argb(size_t(width) * height);
    for (size_t p = 0; p < argb.size(); ++p)
    {
        u32 red, green, blue;
        if (pixelBytes == 3)
        {
            red = pixels[p * 3], green = pixels[p * 3 + 1], blue = pixels[p * 3 + 2];
        }
        else
        {
            const u32 word = pixels[p * 2] | (u32(pixels[p * 2 + 1]) << 8);
            red = ((word >> 10) & 0x1F) * 255 / 31;
            green = ((word >> 5) & 0x1F) * 255 / 31;
            blue = (word & 0x1F) * 255 / 31;
        }
        argb[p] = 0xFF000000u | (red << 16) | (green << 8) | blue;
    }
    // The image copies the pixels; the texture is named after the mesh file so that two files' pictures of one
    // name stay apart.
    video::CImage* image = new (EMH_DEFAULT)
        video::CImage(video::ECF_A8R8G8B8, core::dimension2d<s32>(static_cast<s32>(width), static_cast<s32>(height)),
                      argb.data(), false, false);
    const core::stringc textureName = core::stringc(m_file->getFileName()) + "#" + name;
    texture = m_driver->addTexture(textureName.c_str(), image);
    image->drop();
    return true;
}

bool CReader::readChannel(u32 faceCount, SChannel* into)
{
    SChannel skipped;
    SChannel& channel = into ? *into : skipped;
    if (m_in.readU16() != ChunkCoords)
        return false;
    const u32 coordCount = m_in.readU32();
    if (!m_in.fits(coordCount, CoordBytes))
        return false;
    channel.Coords.resize(coordCount);
    for (core::vector2df& coord : channel.Coords)
    {
        const f32 u = m_in.readF32(), v = m_in.readF32();
        coord.set(u, v);
    }
    if (m_in.readU16() != ChunkCoordFaces || m_in.readU32() != faceCount || !m_in.fits(faceCount, FaceBytes))
        return false;
    channel.Corners.resize(size_t(faceCount) * 3);
    for (u32& corner : channel.Corners)
        if ((corner = m_in.readU32()) >= coordCount)
            return false;
    return !m_in.failed();
}

bool CReader::readMesh(SMesh* mesh)
{
    if (m_in.readU16() != ChunkMesh)
        return false;
    m_in.skip(NameBytes);
    const u32 materialIndex = m_in.readU32(), channelCount = m_in.readU32();
    const auto found = std::find_if(m_materials.begin(), m_materials.end(),
                                    [&](const SMaterialEntry& entry) { return entry.Index == materialIndex; });
    if (found == m_materials.end())
        return false;

    if (m_in.readU16() != ChunkVertices)
        return false;
    const u32 vertexCount = m_in.readU32();
    if (!m_in.fits(vertexCount, My3dVertexBytes))
        return false;
    std::vector<SVertexRecord> vertices(vertexCount);
    for (SVertexRecord& vertex : vertices)
    {
        const f32 x = m_in.readF32(), y = m_in.readF32(), z = m_in.readF32();
        vertex.Pos.set(x, y, z);
        vertex.Color = colourOf(m_in);
        const f32 nx = m_in.readF32(), ny = m_in.readF32(), nz = m_in.readF32();
        vertex.Normal.set(nx, ny, nz);
    }
    if (m_in.readU16() != ChunkFaces)
        return false;
    const u32 faceCount = m_in.readU32();
    if (!m_in.fits(faceCount, FaceBytes))
        return false;
    std::vector<u32> corners(size_t(faceCount) * 3);
    for (u32& corner : corners)
        if ((corner = m_in.readU32()) >= vertexCount)
            return false;
    if (!m_in.fits(channelCount, ChannelBytes))
        return false;
    SChannel channels[2];
    for (u32 c = 0; c < channelCount; ++c)
        if (!readChannel(faceCount, c < 2 ? &channels[c] : nullptr))
            return false;
    // One channel serves the lightmap too.
    const SChannel& lightmapChannel = channelCount >= 2 ? channels[1] : channels[0];

    const SMaterialEntry& entry = *found;
    SMeshBufferLightMap*& buffer = m_buffers[static_cast<size_t>(found - m_materials.begin())];
    // A corner is one buffer vertex per vertex and pair of coordinates, within this mesh.
    std::map<std::tuple<u32, u32, u32>, u16> made;
    for (size_t f = 0; f < faceCount; ++f)
    {
        const SMeshBufferLightMap* filled = buffer;
        if (bufferWithRoom(buffer, mesh, entry.Material, 3) != filled)
            made.clear();
        // Clockwise fronts in the file: the corners are taken in the other order.
        for (size_t c : {0u, 2u, 1u})
        {
            const size_t at = f * 3 + c;
            const u32 first = channelCount ? channels[0].Corners[at] : 0;
            const u32 second = channelCount ? lightmapChannel.Corners[at] : 0;
            const auto key = std::make_tuple(corners[at], first, second);
            auto known = made.find(key);
            if (known == made.end())
            {
                const SVertexRecord& record = vertices[corners[at]];
                video::S3DVertex2TCoords vertex;
                vertex.Pos = record.Pos;
                vertex.Normal = record.Normal;
                vertex.Color = record.Color;
                vertex.Color.setAlpha(record.Color.getAlpha() * entry.Opacity / 255);
                if (channelCount)
                {
                    vertex.TCoords = channels[0].Coords[first];
                    vertex.TCoords2 = lightmapChannel.Coords[second];
                }
                known = made.emplace(key, static_cast<u16>(buffer->Vertices.size())).first;
                buffer->Vertices.push_back(vertex);
            }
            buffer->Indices.push_back(known->second);
        }
    }
    return !m_in.failed();
}

} // namespace

CMY3DMeshFileLoader::CMY3DMeshFileLoader(ISceneManager* manager, io::IFileSystem* fileSystem)
    : CMeshFileLoader(manager ? manager->getVideoDriver() : nullptr, fileSystem, ".my3d"), m_manager(manager)
{
}

IAnimatedMesh* CMY3DMeshFileLoader::createMesh(io::IReadFile* file)
{
    std::vector<u8> bytes;
    if (!readWhole(file, bytes))
        return nullptr;
    core::stringc textureFolder;
    if (m_manager && m_manager->getParameters())
        textureFolder = m_manager->getParameters()->getAttributeAsString("MY3D_TexturePath");
    CReader reader(bytes, file, m_driver, m_fileSystem, textureFolder);
    SMesh* mesh = new (EMH_DEFAULT) SMesh();
    if (!reader.read(mesh))
    {
        mesh->drop();
        return nullptr;
    }
    return singleFrame(mesh);
}

} // namespace scene
} // namespace irr
