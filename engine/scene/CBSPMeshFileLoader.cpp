#include "engine/scene/CBSPMeshFileLoader.h"

#include "engine/io/IFileSystem.h"
#include "engine/io/IReadFile.h"
#include "engine/os/Printer.h"
#include "engine/scene/CMeshBuffer.h"
#include "engine/scene/CMeshTextureLookup.h"
#include "engine/scene/CQ3LevelMesh.h"
#include "engine/scene/CQ3ShaderParser.h"
#include "engine/scene/MeshBufferWithRoom.h"
#include "engine/scene/SLittleEndianReader.h"
#include "engine/scene/SMesh.h"
#include "engine/video/CImage.h"
#include "engine/video/IVideoDriver.h"

#include <cstring>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

namespace irr
{
namespace scene
{

namespace
{

constexpr u32 LumpCount = 17;
constexpr u32 HeaderBytes = 8 + LumpCount * 8;
constexpr u32 Version = 46;
enum ELump
{
    LUMP_TEXTURES = 1,
    LUMP_VERTICES = 10,
    LUMP_MESH_VERTICES = 11,
    LUMP_FACES = 13,
    LUMP_LIGHTMAPS = 14
};
constexpr u32 TextureBytes = 72;
constexpr u32 VertexBytes = 44;
constexpr u32 MeshVertexBytes = 4;
constexpr u32 FaceBytes = 104;
constexpr u32 LightmapSide = 128;
constexpr u32 LightmapBytes = LightmapSide * LightmapSide * 3;

enum EFaceType
{
    FACE_POLYGON = 1,
    FACE_PATCH = 2,
    FACE_MESH = 3,
    FACE_BILLBOARD = 4
};

struct SLump
{
    u64 Start;
    u64 Count;
};

// Z up and right-handed into our axes: Z becomes Y, Y becomes -Z, X mirrored.
core::vector3df toOurAxes(f32 x, f32 y, f32 z)
{
    return core::vector3df(-x, z, -y);
}

// The name without its folder and extension.
core::stringc stemOf(const core::stringc& name)
{
    const s32 slash = name.findLast('/');
    core::stringc bare =
        slash < 0 ? name : name.subString(static_cast<u32>(slash + 1), static_cast<s32>(name.size()) - slash - 1);
    const s32 dot = bare.findLast('.');
    return dot < 0 ? bare : bare.subString(0, dot);
}

// The scripts that may define a level's shaders: the level's own ("scripts/<level>.shader") and one for each
// texture group ("textures/<group>/..." gives "scripts/<group>.shader").
std::vector<core::stringc> scriptNames(const core::stringc& levelName, const std::vector<core::stringc>& textures)
{
    std::vector<core::stringc> names{core::stringc("scripts/") + stemOf(levelName) + ".shader"};
    for (const core::stringc& texture : textures)
    {
        const s32 first = texture.findFirst('/');
        if (first < 0)
            continue;
        const core::stringc rest =
            texture.subString(static_cast<u32>(first + 1), static_cast<s32>(texture.size()) - first - 1);
        const s32 second = rest.findFirst('/');
        if (second <= 0)
            continue;
        core::stringc name = core::stringc("scripts/") + rest.subString(0, second) + ".shader";
        name.make_lower();
        bool known = false;
        for (const core::stringc& other : names)
            known = known || other == name;
        if (!known)
            names.push_back(name);
    }
    return names;
}

std::vector<quake3::SShader> readShaders(io::IFileSystem* fileSystem, const core::stringc& levelFolder,
                                         const std::vector<core::stringc>& scripts)
{
    std::vector<quake3::SShader> shaders;
    if (!fileSystem)
        return shaders;
    for (const core::stringc& script : scripts)
    {
        const core::stringc candidates[] = {levelFolder + script, script};
        for (const core::stringc& candidate : candidates)
        {
            if (!fileSystem->existFile(candidate))
                continue;
            io::IReadFile* file = fileSystem->createAndOpenFile(candidate.c_str());
            if (!file)
                continue;
            std::vector<c8> text(file->getSize() > 0 ? static_cast<size_t>(file->getSize()) : 0);
            const bool read = !text.empty() && file->read(text.data(), static_cast<u32>(text.size())) == file->getSize();
            file->drop();
            if (!read || !CQ3ShaderParser::parse(text.data(), static_cast<u32>(text.size()), shaders))
                os::Printer::log("Shader script could not be read", candidate.c_str(), ELL_WARNING);
            break;
        }
    }
    // Stage textures are found where the level's own textures are.
    for (quake3::SShader& shader : shaders)
        for (quake3::SShaderStage& stage : shader.Stages)
            if (stage.Map.size() > 0 && stage.Map[0] != '$')
                stage.File = CBSPMeshFileLoader::findTextureFile(fileSystem, levelFolder, stage.Map);
    return shaders;
}

// Quadratic Bernstein weights at t.
void bezierWeights(f32 t, f32 w[3])
{
    w[0] = (1.0f - t) * (1.0f - t);
    w[1] = 2.0f * t * (1.0f - t);
    w[2] = t * t;
}

video::S3DVertex2TCoords blend(const video::S3DVertex2TCoords* control[9], const f32 wu[3], const f32 wv[3])
{
    video::S3DVertex2TCoords out;
    out.Pos.set(0.0f, 0.0f, 0.0f);
    out.Normal.set(0.0f, 0.0f, 0.0f);
    out.TCoords.set(0.0f, 0.0f);
    out.TCoords2.set(0.0f, 0.0f);
    f32 colour[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    for (u32 row = 0; row < 3; ++row)
        for (u32 col = 0; col < 3; ++col)
        {
            const f32 w = wv[row] * wu[col];
            const video::S3DVertex2TCoords& c = *control[row * 3 + col];
            out.Pos += c.Pos * w;
            out.Normal += c.Normal * w;
            out.TCoords += c.TCoords * w;
            out.TCoords2 += c.TCoords2 * w;
            colour[0] += c.Color.getAlpha() * w;
            colour[1] += c.Color.getRed() * w;
            colour[2] += c.Color.getGreen() * w;
            colour[3] += c.Color.getBlue() * w;
        }
    out.Normal.normalize();
    out.Color = video::SColor(static_cast<u32>(colour[0] + 0.5f), static_cast<u32>(colour[1] + 0.5f),
                              static_cast<u32>(colour[2] + 0.5f), static_cast<u32>(colour[3] + 0.5f));
    return out;
}

class CLevelBuilder
{
public:
    CLevelBuilder(const SLittleEndianReader& in, const SLump& vertices, const SLump& meshVertices)
        : m_in(in), m_vertices(vertices), m_meshVertices(meshVertices),
          // A map uses each vertex in one face, and a patch of 81 vertices takes at least 4 control points of its
          // own: more than that means faces that share vertices over and over, which only a damaged file does.
          m_vertexBudget(vertices.Count * 32 + 1024)
    {
    }

    video::S3DVertex2TCoords vertexAt(u64 index) const
    {
        const u64 at = m_vertices.Start + index * VertexBytes;
        video::S3DVertex2TCoords v;
        v.Pos = toOurAxes(m_in.f32At(at), m_in.f32At(at + 4), m_in.f32At(at + 8));
        v.TCoords.set(m_in.f32At(at + 12), m_in.f32At(at + 16));
        v.TCoords2.set(m_in.f32At(at + 20), m_in.f32At(at + 24));
        v.Normal = toOurAxes(m_in.f32At(at + 28), m_in.f32At(at + 32), m_in.f32At(at + 36));
        const u8* c = m_in.Data + at + 40;
        v.Color = video::SColor(c[3], c[0], c[1], c[2]);
        return v;
    }

    //! Polygon and mesh faces: the face's vertices and its triangles of mesh vertices (offsets into the face's
    //! vertices), fronts turned to ours. False when an offset or range lies outside.
    bool addTriangles(SMeshBufferLightMap*& buffer, SMesh* mesh, const video::SMaterial& material, u64 first,
                      u64 count, u64 firstIndex, u64 indexCount)
    {
        if (count > 65536 || indexCount % 3 != 0 || first + count > m_vertices.Count ||
            firstIndex + indexCount > m_meshVertices.Count)
            return false;
        for (u64 i = 0; i < indexCount; ++i)
        {
            const s32 offset = m_in.s32At(m_meshVertices.Start + (firstIndex + i) * MeshVertexBytes);
            if (offset < 0 || static_cast<u64>(offset) >= count)
                return false;
        }
        if (indexCount == 0)
            return true;
        if (!spend(count))
            return false;
        const u16 base = reserve(buffer, mesh, material, count);
        for (u64 v = 0; v < count; ++v)
            buffer->Vertices.push_back(vertexAt(first + v));
        for (u64 i = 0; i < indexCount; i += 3)
        {
            const u64 at = m_meshVertices.Start + (firstIndex + i) * MeshVertexBytes;
            // Clockwise fronts become ours by swapping two corners.
            buffer->Indices.push_back(static_cast<u16>(base + m_in.s32At(at)));
            buffer->Indices.push_back(static_cast<u16>(base + m_in.s32At(at + 8)));
            buffer->Indices.push_back(static_cast<u16>(base + m_in.s32At(at + 4)));
        }
        return true;
    }

    //! A patch face: a width x height grid of control points (both odd, at least 3), each 3x3 block of which is one
    //! biquadratic patch, tessellated PATCH_TESSELATION times along each side.
    bool addPatch(SMeshBufferLightMap*& buffer, SMesh* mesh, const video::SMaterial& material, u64 first, u64 count,
                  s32 width, s32 height)
    {
        if (width < 3 || height < 3 || width % 2 == 0 || height % 2 == 0 ||
            static_cast<u64>(width) * static_cast<u64>(height) != count || first + count > m_vertices.Count)
            return false;
        constexpr u32 L = CBSPMeshFileLoader::PATCH_TESSELATION;
        constexpr u32 Side = L + 1;
        if (!spend(static_cast<u64>(width / 2) * static_cast<u64>(height / 2) * Side * Side))
            return false;
        f32 weights[Side][3];
        for (u32 s = 0; s < Side; ++s)
            bezierWeights(static_cast<f32>(s) / L, weights[s]);

        std::vector<video::S3DVertex2TCoords> grid(count);
        for (u64 v = 0; v < count; ++v)
            grid[v] = vertexAt(first + v);
        for (s32 py = 0; py + 2 < height; py += 2)
            for (s32 px = 0; px + 2 < width; px += 2)
            {
                const video::S3DVertex2TCoords* control[9];
                for (u32 row = 0; row < 3; ++row)
                    for (u32 col = 0; col < 3; ++col)
                        control[row * 3 + col] = &grid[static_cast<size_t>(py + row) * width + px + col];
                const u16 base = reserve(buffer, mesh, material, Side * Side);
                for (u32 j = 0; j < Side; ++j)
                    for (u32 i = 0; i < Side; ++i)
                        buffer->Vertices.push_back(blend(control, weights[i], weights[j]));
                for (u32 j = 0; j < L; ++j)
                    for (u32 i = 0; i < L; ++i)
                    {
                        const u16 a = static_cast<u16>(base + j * Side + i);
                        addFacingTriangle(buffer, a, static_cast<u16>(a + 1), static_cast<u16>(a + Side + 1));
                        addFacingTriangle(buffer, a, static_cast<u16>(a + Side + 1), static_cast<u16>(a + Side));
                    }
            }
        return true;
    }

private:
    bool spend(u64 vertices)
    {
        if (vertices > m_vertexBudget)
            return false;
        m_vertexBudget -= vertices;
        return true;
    }

    //! The buffer to append count vertices to (a new one when the open one would pass 16-bit indices); the index
    //! of the first.
    static u16 reserve(SMeshBufferLightMap*& buffer, SMesh* mesh, const video::SMaterial& material, u64 count)
    {
        return static_cast<u16>(bufferWithRoom(buffer, mesh, material, static_cast<size_t>(count))->Vertices.size());
    }

    //! A patch's control grid may run either way round: each triangle is turned so its front faces the way its
    //! corners' normals say.
    static void addFacingTriangle(SMeshBufferLightMap* buffer, u16 a, u16 b, u16 c)
    {
        const video::S3DVertex2TCoords* v = buffer->Vertices.const_pointer();
        const core::vector3df normal = v[a].Normal + v[b].Normal + v[c].Normal;
        const core::vector3df cross = (v[b].Pos - v[a].Pos).crossProduct(v[c].Pos - v[a].Pos);
        // Our fronts have (b - a) x (c - a) pointing away from the side they are seen from.
        if (cross.dotProduct(normal) > 0.0f)
            std::swap(b, c);
        buffer->Indices.push_back(a);
        buffer->Indices.push_back(b);
        buffer->Indices.push_back(c);
    }

    const SLittleEndianReader& m_in;
    SLump m_vertices;
    SLump m_meshVertices;
    u64 m_vertexBudget;
};

} // namespace

core::stringc CBSPMeshFileLoader::findTextureFile(io::IFileSystem* fileSystem, const core::stringc& levelFolder,
                                                  const core::stringc& textureName)
{
    if (!fileSystem || textureName.size() == 0)
        return core::stringc();
    const core::stringc name = CMeshTextureLookup::withSlashes(textureName.c_str());
    // Levels name their textures without extension, or with one the image may no longer have.
    core::stringc base = name;
    const s32 dot = name.findLast('.');
    if (dot > name.findLast('/'))
        base = name.subString(0, dot);
    const c8* const extensions[] = {".png", ".tga", ".jpg"};
    const core::stringc prefixes[] = {levelFolder, core::stringc()};
    for (const core::stringc& prefix : prefixes)
    {
        if (fileSystem->existFile(prefix + name))
            return prefix + name;
        for (const c8* extension : extensions)
            if (fileSystem->existFile(prefix + base + extension))
                return prefix + base + extension;
    }
    return core::stringc();
}

IAnimatedMesh* CBSPMeshFileLoader::createMesh(io::IReadFile* file)
{
    std::vector<u8> bytes;
    if (!readWhole(file, bytes) || bytes.size() < HeaderBytes)
        return nullptr;
    const SLittleEndianReader in{bytes.data(), bytes.size()};
    if (std::memcmp(in.Data, "IBSP", 4) != 0 || in.s32At(4) != static_cast<s32>(Version))
        return nullptr;

    // Every lump inside the file and a whole number of records, before anything is read from it.
    static const u32 recordBytes[LumpCount] = {1, TextureBytes, 16, 36, 48, 4, 4, 40, 12, 8,
                                               VertexBytes, MeshVertexBytes, 72, FaceBytes, LightmapBytes, 8, 1};
    SLump lumps[LumpCount];
    for (u32 l = 0; l < LumpCount; ++l)
    {
        const s32 offset = in.s32At(8 + l * 8), length = in.s32At(12 + l * 8);
        if (offset < 0 || length < 0 || static_cast<u64>(offset) + static_cast<u64>(length) > in.Size ||
            static_cast<u32>(length) % recordBytes[l] != 0)
            return nullptr;
        lumps[l] = {static_cast<u64>(offset), static_cast<u64>(length) / recordBytes[l]};
    }
    const SLump& textureLump = lumps[LUMP_TEXTURES];
    const SLump& faceLump = lumps[LUMP_FACES];
    const SLump& lightmapLump = lumps[LUMP_LIGHTMAPS];
    if (faceLump.Count == 0)
        return nullptr;

    const core::stringc levelName = CMeshTextureLookup::withSlashes(file->getFileName());
    const core::stringc levelFolder = CMeshTextureLookup::folderOf(levelName);
    std::vector<core::stringc> textureNames;
    for (u64 t = 0; t < textureLump.Count; ++t)
    {
        c8 name[65] = {};
        std::memcpy(name, in.Data + textureLump.Start + t * TextureBytes, 64);
        textureNames.push_back(CMeshTextureLookup::withSlashes(name));
    }
    std::vector<quake3::SShader> shaders = readShaders(m_fileSystem, levelFolder, scriptNames(levelName, textureNames));

    // What each texture entry draws with: a shader with stages, else its image.
    std::vector<s32> textureShader(textureNames.size(), -1);
    std::vector<video::ITexture*> textures(textureNames.size(), nullptr);
    for (size_t t = 0; t < textureNames.size(); ++t)
    {
        const quake3::SShader* shader = CQ3ShaderParser::find(shaders, textureNames[t].c_str());
        if (shader && !shader->Stages.empty())
            textureShader[t] = shader->ID;
        else if (m_driver)
        {
            const core::stringc found = findTextureFile(m_fileSystem, levelFolder, textureNames[t]);
            textures[t] = found.size() ? m_driver->getTexture(found) : nullptr;
        }
    }
    std::vector<video::ITexture*> lightmaps(lightmapLump.Count, nullptr);
    for (u64 l = 0; m_driver && l < lightmapLump.Count; ++l)
    {
        const core::stringc name = levelName + "#lightmap" + core::stringc(static_cast<u32>(l));
        // The image copies the pixels.
        video::CImage* image = new (EMH_DEFAULT)
            video::CImage(video::ECF_R8G8B8, core::dimension2d<s32>(LightmapSide, LightmapSide),
                          const_cast<u8*>(in.Data + lightmapLump.Start + l * LightmapBytes), false, false);
        lightmaps[l] = m_driver->addTexture(name.c_str(), image);
        image->drop();
    }

    // One buffer per texture and lightmap pair, geometry and shader faces apart.
    SMesh* geometry = new (EMH_DEFAULT) SMesh();
    SMesh* shaderMesh = new (EMH_DEFAULT) SMesh();
    std::map<std::tuple<bool, s32, s32>, SMeshBufferLightMap*> open;
    std::vector<std::pair<IMeshBuffer*, s32>> shaderBuffers;
    CLevelBuilder builder(in, lumps[LUMP_VERTICES], lumps[LUMP_MESH_VERTICES]);
    bool ok = true;
    for (u64 f = 0; ok && f < faceLump.Count; ++f)
    {
        const u64 at = faceLump.Start + f * FaceBytes;
        const s32 texture = in.s32At(at), type = in.s32At(at + 8);
        const s32 first = in.s32At(at + 12), count = in.s32At(at + 16);
        const s32 firstIndex = in.s32At(at + 20), indexCount = in.s32At(at + 24);
        s32 lightmap = in.s32At(at + 28);
        if (type == FACE_BILLBOARD)
            continue; // flares are not drawn
        if ((type != FACE_POLYGON && type != FACE_MESH && type != FACE_PATCH) || texture < 0 ||
            static_cast<u64>(texture) >= textureNames.size() || first < 0 || count < 0 || firstIndex < 0 ||
            indexCount < 0 || (lightmap >= 0 && static_cast<u64>(lightmap) >= lightmapLump.Count))
        {
            ok = false;
            break;
        }
        if (lightmap < 0)
            lightmap = -1; // vertex lit
        const s32 shader = textureShader[static_cast<size_t>(texture)];
        SMeshBufferLightMap*& buffer = open[std::make_tuple(shader >= 0, texture, lightmap)];
        SMesh* target = shader >= 0 ? shaderMesh : geometry;
        const u32 buffersBefore = target->getMeshBufferCount();

        video::SMaterial material;
        material.setMaterialType(lightmap >= 0 ? video::EMT_LIGHTMAP_M2 : video::EMT_SOLID);
        // The lightmaps and vertex colours hold the level's light.
        material.setFlag(video::EMF_LIGHTING, false);
        material.setTexture(0, textures[static_cast<size_t>(texture)]);
        if (lightmap >= 0)
            material.setTexture(1, lightmaps[static_cast<size_t>(lightmap)]);
        if (type == FACE_PATCH)
            ok = builder.addPatch(buffer, target, material, static_cast<u64>(first), static_cast<u64>(count),
                                  in.s32At(at + 96), in.s32At(at + 100));
        else
            ok = builder.addTriangles(buffer, target, material, static_cast<u64>(first), static_cast<u64>(count),
                                      static_cast<u64>(firstIndex), static_cast<u64>(indexCount));
        if (shader >= 0)
            for (u32 b = buffersBefore; b < target->getMeshBufferCount(); ++b)
                shaderBuffers.emplace_back(target->getMeshBuffer(b), shader);
    }
    if (!ok || geometry->getMeshBufferCount() + shaderMesh->getMeshBufferCount() == 0)
    {
        geometry->drop();
        shaderMesh->drop();
        return nullptr;
    }
    for (SMesh* mesh : {geometry, shaderMesh})
    {
        for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
            mesh->getMeshBuffer(b)->recalculateBoundingBox();
        mesh->recalculateBoundingBox();
    }
    CQ3LevelMesh* level = new (EMH_DEFAULT) CQ3LevelMesh(geometry, shaderMesh, std::move(shaders));
    for (u32 b = 0; b < shaderMesh->getMeshBufferCount(); ++b)
        for (const auto& entry : shaderBuffers)
            if (entry.first == shaderMesh->getMeshBuffer(b))
                level->setShaderOfBuffer(b, entry.second);
    return level;
}

} // namespace scene
} // namespace irr
