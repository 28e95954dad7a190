#include "engine/scene/CDMFLoader.h"

#include "engine/io/IAttributes.h"
#include "engine/io/IReadFile.h"
#include "engine/scene/CMeshBuffer.h"
#include "engine/scene/CMeshTextureLookup.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/MeshBufferWithRoom.h"
#include "engine/scene/SMesh.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace irr
{
namespace scene
{

namespace
{

const char* const Signature = "DeleD Map File";
constexpr f32 OldestVersion = 0.91f;
// A face's corners all go into one buffer, which 16-bit indices bound.
constexpr s64 MaxCorners = 65536;
constexpr s64 ColourLayer = 1;
constexpr s64 AlphaMapBlend = 4;
constexpr s64 LightmapLayer = 0;
// Material records of this many fields or more end with their lightmap layer.
constexpr size_t FieldsWithLightmap = 9;
constexpr size_t TextureLayerField = 5;

using SFields = std::vector<std::string>;

std::string trimmed(const char* begin, const char* end)
{
    while (begin < end && (*begin == ' ' || *begin == '\t' || *begin == '\r'))
        ++begin;
    while (end > begin && (end[-1] == ' ' || end[-1] == '\t' || end[-1] == '\r'))
        --end;
    return std::string(begin, end);
}

// The pieces of text between dividers, each trimmed; a divider closing the text opens no empty last piece.
SFields split(const std::string& text, char divider)
{
    SFields fields;
    const char* at = text.c_str();
    const char* const end = at + text.size();
    while (at < end)
    {
        const char* stop = at;
        while (stop < end && *stop != divider)
            ++stop;
        fields.push_back(trimmed(at, stop));
        at = stop + 1;
    }
    return fields;
}

bool readInt(const std::string& text, s64 low, s64 high, s64& out)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (*end || value < low || value > high)
        return false;
    out = value;
    return true;
}

bool readFloat(const std::string& text, f32& out)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    return !*end && std::isfinite(out);
}

// Colours are hexadecimal blue, green, red bytes, optionally behind a byte the format does not use.
bool readColour(const std::string& text, video::SColor& out)
{
    if (text.size() != 6 && text.size() != 8)
        return false;
    u32 value = 0;
    for (char c : text)
    {
        const s32 digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (digit < 0)
            return false;
        value = (value << 4) | static_cast<u32>(digit);
    }
    out = video::SColor(255, value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
    return true;
}

// The file's lines in order, without their line ends and the blanks around them.
class CLineReader
{
public:
    explicit CLineReader(const std::vector<u8>& bytes)
    {
        const char* at = reinterpret_cast<const char*>(bytes.data());
        const char* const end = at + bytes.size();
        while (at < end)
        {
            const char* stop = at;
            while (stop < end && *stop != '\n')
                ++stop;
            m_lines.push_back(trimmed(at, stop));
            at = stop + 1;
        }
    }

    //! The next line; false past the last.
    bool next(std::string& line)
    {
        if (m_next >= m_lines.size())
            return false;
        line = m_lines[m_next++];
        return true;
    }
    bool nextFields(SFields& fields)
    {
        std::string line;
        if (!next(line))
            return false;
        fields = split(line, ';');
        return true;
    }
    //! A count on a line of its own, at most the lines left (each record takes one).
    bool nextCount(s64& count)
    {
        SFields fields;
        return nextFields(fields) && !fields.empty() &&
               readInt(fields[0], 0, static_cast<s64>(m_lines.size() - m_next), count);
    }

private:
    std::vector<std::string> m_lines;
    size_t m_next = 0;
};

struct SMaterialRecord
{
    video::SMaterial Material;
    bool Lightmapped = false;
    bool AlphaMapped = false;
    video::SColor Colour = video::SColor(255, 255, 255, 255);
};

struct SCorner
{
    s64 Vertex;
    f32 U, V, LightU, LightV;
};

// Appends a face's corners to a buffer of standard or lightmap vertices and fans them into triangles, in the
// file's order, which already turns the fronts our way once Z is mirrored.
template <class TVertex>
void addFace(CMeshBuffer<TVertex>* buffer, const std::vector<video::S3DVertex2TCoords>& corners)
{
    const u32 base = buffer->Vertices.size();
    for (const video::S3DVertex2TCoords& corner : corners)
        buffer->Vertices.push_back(static_cast<const TVertex&>(corner));
    for (u32 k = 1; k + 1 < corners.size(); ++k)
    {
        buffer->Indices.push_back(static_cast<u16>(base));
        buffer->Indices.push_back(static_cast<u16>(base + k));
        buffer->Indices.push_back(static_cast<u16>(base + k + 1));
    }
}

} // namespace

CDMFLoader::CDMFLoader(ISceneManager* manager, io::IFileSystem* fileSystem)
    : CMeshFileLoader(manager ? manager->getVideoDriver() : nullptr, fileSystem, ".dmf"), m_manager(manager)
{
}

IAnimatedMesh* CDMFLoader::createMesh(io::IReadFile* file)
{
    std::vector<u8> bytes;
    if (!readWhole(file, bytes))
        return nullptr;
    CLineReader in(bytes);

    // Signature, version ("Version 0.91"), then name, ambient colour and shadow strength, which the level's mesh
    // does not carry but a level has.
    SFields fields;
    std::string line;
    if (!in.nextFields(fields) || fields.empty() || fields[0] != Signature || !in.next(line))
        return nullptr;
    const size_t space = line.find(' ');
    const SFields versionFields =
        space == std::string::npos ? SFields() : split(trimmed(line.c_str() + space, line.c_str() + line.size()), ';');
    f32 version = 0.0f;
    if (versionFields.empty() || !readFloat(versionFields[0], version) || version < OldestVersion)
        return nullptr;
    video::SColor ambient;
    f32 shadow = 0.0f;
    if (!in.nextFields(fields) || fields.size() < 3 || !readColour(fields[1], ambient) || !readFloat(fields[2], shadow))
        return nullptr;

    io::IAttributes* parameters = m_manager ? m_manager->getParameters() : nullptr;
    core::stringc textureFolder;
    bool ignoreFolders = false, flipAlpha = false;
    f32 alphaRef = 0.5f;
    if (parameters)
    {
        textureFolder = CMeshTextureLookup::withSlashes(parameters->getAttributeAsString("DMF_TexturePath").c_str());
        ignoreFolders = parameters->getAttributeAsBool("DMF_IgnoreMaterialsDir");
        flipAlpha = parameters->getAttributeAsBool("DMF_FlipAlpha");
        if (parameters->existsAttribute("DMF_AlphaRef"))
            alphaRef = parameters->getAttributeAsFloat("DMF_AlphaRef");
    }
    if (!textureFolder.empty() && textureFolder[textureFolder.size() - 1] != '/')
        textureFolder += "/";
    auto findTexture = [&](const std::string& named) -> video::ITexture*
    {
        core::stringc name = CMeshTextureLookup::withSlashes(named.c_str());
        if (ignoreFolders)
            name = name.subString(CMeshTextureLookup::folderOf(name).size(), static_cast<s32>(name.size()));
        video::ITexture* texture = nullptr;
        if (!textureFolder.empty())
            texture = CMeshTextureLookup::find(m_driver, m_fileSystem, "", (textureFolder + name).c_str());
        return texture ? texture : CMeshTextureLookup::find(m_driver, m_fileSystem, file->getFileName(), name.c_str());
    };

    // Materials: the first texture layer is "kind,name,blend" (a colour layer names its colour instead of a
    // file; blend 4 is an alpha map); long records end with the lightmap layer "kind,name".
    s64 materialCount = 0;
    if (!in.nextCount(materialCount))
        return nullptr;
    std::vector<SMaterialRecord> materials(static_cast<size_t>(materialCount));
    for (SMaterialRecord& record : materials)
    {
        if (!in.nextFields(fields) || fields.size() <= TextureLayerField)
            return nullptr;
        const SFields layer = split(fields[TextureLayerField], ',');
        s64 kind = 0, blend = 0;
        if (layer.size() < 2 || !readInt(layer[0], 0, 0xFFFF, kind) ||
            (layer.size() > 2 && !readInt(layer[2], 0, 0xFFFF, blend)))
            return nullptr;
        video::SMaterial& material = record.Material;
        if (kind == ColourLayer)
        {
            if (!readColour(layer[1], record.Colour))
                return nullptr;
        }
        else
            material.setTexture(0, findTexture(layer[1]));
        material.DiffuseColor = record.Colour;
        if (fields.size() >= FieldsWithLightmap)
        {
            const SFields lightmap = split(fields.back(), ',');
            s64 lightmapKind = 0;
            if (lightmap.size() < 2 || !readInt(lightmap[0], 0, 0xFFFF, lightmapKind))
                return nullptr;
            record.Lightmapped = lightmapKind == LightmapLayer && !lightmap[1].empty();
            if (record.Lightmapped)
            {
                material.setTexture(1, findTexture(lightmap[1]));
                material.setMaterialType(video::EMT_LIGHTMAP_M2);
            }
        }
        record.AlphaMapped = blend == AlphaMapBlend;
        if (record.AlphaMapped)
        {
            // Cut out, not blended: alpha maps in levels are fences and leaves that need no sorting.
            material.setMaterialType(video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF);
            material.setMaterialTypeParam(alphaRef);
        }
    }

    // Objects: a name record, the vertices ("x;y;z") and the faces ("corners;material;the corners' vertices;
    // their texture coordinates;...;their lightmap coordinates").
    s64 objectCount = 0;
    if (!in.nextCount(objectCount))
        return nullptr;
    SMesh* mesh = new (EMH_DEFAULT) SMesh();
    std::vector<SMeshBuffer*> plain(materials.size(), nullptr);
    std::vector<SMeshBufferLightMap*> lit(materials.size(), nullptr);
    std::vector<core::vector3df> positions;
    std::vector<video::S3DVertex2TCoords> corners;
    bool ok = true;
    for (s64 o = 0; ok && o < objectCount; ++o)
    {
        s64 vertexCount = 0, faceCount = 0;
        ok = in.nextFields(fields) && !fields.empty() && in.nextCount(vertexCount);
        if (!ok)
            break;
        // Water planes are rectangles of their own, drawn by water surfaces rather than as the level's faces.
        const std::string& name = fields[0];
        const bool water = name.compare(0, 5, "water") == 0 && (name.size() == 5 || name[5] == '_') &&
                           fields.size() > 2 && fields[2] == "0";
        positions.resize(static_cast<size_t>(vertexCount));
        for (core::vector3df& position : positions)
        {
            SFields xyz;
            ok = in.nextFields(xyz) && xyz.size() >= 3 && readFloat(xyz[0], position.X) &&
                 readFloat(xyz[1], position.Y) && readFloat(xyz[2], position.Z);
            if (!ok)
                break;
            position.Z = -position.Z; // right-handed into our left-handed axes
        }
        ok = ok && in.nextCount(faceCount);
        for (s64 f = 0; ok && f < faceCount; ++f)
        {
            s64 count = 0, materialId = 0;
            ok = in.nextFields(fields) && fields.size() >= 2 && readInt(fields[0], 3, MaxCorners, count) &&
                 readInt(fields[1], 0, static_cast<s64>(materials.size()) - 1, materialId) &&
                 fields.size() >= static_cast<size_t>(2 + 3 * count);
            if (!ok || water)
                continue;
            const SMaterialRecord& record = materials[static_cast<size_t>(materialId)];
            const size_t n = static_cast<size_t>(count);
            // The lightmap coordinates are the record's last 2n fields (the texture's when there are no others).
            const size_t lightStart = fields.size() - 2 * n;
            corners.resize(n);
            core::vector3df normal;
            for (size_t k = 0; ok && k < n; ++k)
            {
                s64 vertex = 0;
                f32 u = 0.0f, v = 0.0f, lu = 0.0f, lv = 0.0f;
                ok = readInt(fields[2 + k], 0, vertexCount - 1, vertex) && readFloat(fields[2 + n + 2 * k], u) &&
                     readFloat(fields[3 + n + 2 * k], v) && readFloat(fields[lightStart + 2 * k], lu) &&
                     readFloat(fields[lightStart + 2 * k + 1], lv);
                if (!ok)
                    break;
                video::S3DVertex2TCoords& corner = corners[k];
                corner.Pos = positions[static_cast<size_t>(vertex)];
                corner.Color = record.Colour;
                corner.TCoords.set(u, record.AlphaMapped && flipAlpha ? 1.0f - v : v);
                corner.TCoords2.set(lu, lv);
            }
            if (!ok)
                break;
            // The polygon's normal out of our front, summed over its fan so a thin first triangle does not decide.
            for (size_t k = 1; k + 1 < n; ++k)
                normal += (corners[k + 1].Pos - corners[0].Pos).crossProduct(corners[k].Pos - corners[0].Pos);
            normal = normal.getLength() > 0.0f ? normal.normalize() : core::vector3df(0.0f, 1.0f, 0.0f);
            for (video::S3DVertex2TCoords& corner : corners)
                corner.Normal = normal;
            const size_t m = static_cast<size_t>(materialId);
            if (record.Lightmapped)
                addFace(bufferWithRoom(lit[m], mesh, record.Material, n), corners);
            else
                addFace(bufferWithRoom(plain[m], mesh, record.Material, n), corners);
        }
    }
    // The lights close the level; they are scene lights, not part of the mesh.
    s64 lightCount = 0;
    if (!ok || !in.nextCount(lightCount))
    {
        mesh->drop();
        return nullptr;
    }
    return singleFrame(mesh);
}

} // namespace scene
} // namespace irr
