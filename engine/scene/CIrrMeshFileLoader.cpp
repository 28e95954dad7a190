#include "engine/scene/CIrrMeshFileLoader.h"

#include "engine/io/IFileSystem.h"
#include "engine/io/IReadFile.h"
#include "engine/io/IXMLReader.h"
#include "engine/scene/CMeshBuffer.h"
#include "engine/scene/CMeshTextureLookup.h"
#include "engine/scene/IrrMeshFormat.h"
#include "engine/scene/SAnimatedMesh.h"
#include "engine/scene/SMesh.h"
#include "engine/video/EMaterialTypes.h"
#include "engine/video/IVideoDriver.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace irr
{
namespace scene
{

namespace
{

using Reader = io::IXMLReaderUTF8;

bool named(Reader* xml, const c8* name)
{
    return std::strcmp(xml->getNodeName(), name) == 0;
}

// The character data directly inside the element the reader stands on, up to its end. Pieces are joined with a
// space: a comment between two numbers must not run them together.
bool readText(Reader* xml, std::string& text)
{
    text.clear();
    if (xml->isEmptyElement())
        return true;
    while (xml->read())
    {
        switch (xml->getNodeType())
        {
        case io::EXN_ELEMENT_END:
            return true;
        case io::EXN_ELEMENT:
            if (!io::skipElement(xml))
                return false;
            break;
        case io::EXN_TEXT:
        case io::EXN_CDATA:
            text += xml->getNodeData();
            text += ' ';
            break;
        default:
            break;
        }
    }
    return false;
}

// A count attribute that is a plain non-negative decimal within limit, else -1.
s64 count(Reader* xml, const c8* name, s64 limit)
{
    const c8* text = xml->getAttributeValue(name);
    if (!text || !*text)
        return -1;
    c8* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    if (*end || value < 0 || value > limit)
        return -1;
    return value;
}

// The numbers of an element's text, read in order; false once the text runs out or holds something else.
class CNumberReader
{
public:
    explicit CNumberReader(const c8* text) : m_text(text ? text : "") {}

    bool real(f32& out)
    {
        c8* end = nullptr;
        out = std::strtof(m_text, &end);
        return advance(end);
    }

    bool hex(u32& out)
    {
        c8* end = nullptr;
        const unsigned long value = std::strtoul(m_text, &end, 16);
        out = static_cast<u32>(value);
        return value <= 0xFFFFFFFFul && advance(end);
    }

    bool index(u32& out, u32 limit)
    {
        c8* end = nullptr;
        const unsigned long value = std::strtoul(m_text, &end, 10);
        out = static_cast<u32>(value);
        return advance(end) && value < limit && m_text[-1] != '-';
    }

private:
    bool advance(c8* end)
    {
        if (end == m_text)
            return false;
        m_text = end;
        return true;
    }

    const c8* m_text;
};

// One value element of a material ("<color name=... value=.../>"), kept until the buffer it belongs to has been
// read whole: a damaged buffer loads no textures.
struct SMaterialValue
{
    std::string Element;
    std::string Name;
    std::string Value;
};

bool readMaterialValues(Reader* xml, std::vector<SMaterialValue>& values)
{
    return io::readChildElements(xml, [&values](Reader* value) {
        const c8* name = value->getAttributeValue("name");
        const c8* text = value->getAttributeValue("value");
        if (name && text)
            values.push_back({value->getNodeName(), name, text});
        return io::skipElement(value);
    });
}

void applyMaterial(const std::vector<SMaterialValue>& values, video::SMaterial& material, video::IVideoDriver* driver,
                   io::IFileSystem* fileSystem, const c8* fileName)
{
    for (const SMaterialValue& entry : values)
    {
        const c8* name = entry.Name.c_str();
        const c8* text = entry.Value.c_str();
        if (entry.Element == "enum" && entry.Name == "Type")
        {
            for (u32 t = 0; video::sBuiltInMaterialTypeNames[t]; ++t)
                if (std::strcmp(text, video::sBuiltInMaterialTypeNames[t]) == 0)
                    material.setMaterialType(static_cast<video::E_MATERIAL_TYPE>(t));
        }
        else if (entry.Element == "color")
        {
            const video::SColor color = video::SColor::fromA8R8G8B8(static_cast<u32>(std::strtoul(text, nullptr, 16)));
            if (std::strcmp(name, "Ambient") == 0)
                material.setAmbientColor(color);
            else if (std::strcmp(name, "Diffuse") == 0)
                material.setDiffuseColor(color);
            else if (std::strcmp(name, "Emissive") == 0)
                material.setEmissiveColor(color);
            else if (std::strcmp(name, "Specular") == 0)
                material.setSpecularColor(color);
        }
        else if (entry.Element == "float")
        {
            const f32 number = std::strtof(text, nullptr);
            if (std::strcmp(name, "Shininess") == 0)
                material.setShininess(number);
            else if (std::strcmp(name, "Param1") == 0)
                material.setMaterialTypeParam(number);
            else if (std::strcmp(name, "Param2") == 0)
                material.setMaterialTypeParam2(number);
        }
        else if (entry.Element == "bool")
        {
            for (const irrmesh::SFlagName& flag : irrmesh::FlagNames)
                if (std::strcmp(name, flag.Name) == 0)
                    material.setFlag(flag.Flag, std::strcmp(text, "true") == 0);
        }
        else if (entry.Element == "int" && entry.Name == "ZBuffer")
        {
            material.setZBufferFunc(static_cast<video::E_COMPARISON_FUNC>(std::atoi(text) & 7));
        }
        else if (entry.Element == "texture")
        {
            for (u32 layer = 0; layer < video::MATERIAL_MAX_TEXTURES; ++layer)
                if (std::strcmp(name, irrmesh::TextureNames[layer]) == 0 && *text)
                    material.setTexture(layer, CMeshTextureLookup::find(driver, fileSystem, fileName, text));
        }
    }
}

// Reads one vertex's numbers; the second texture coordinate only for lightmap vertices, tangents are read past.
template <class Vertex> bool readVertex(CNumberReader& numbers, Vertex& vertex, u32 extraTCoords, u32 tangentValues)
{
    f32 skip = 0.0f;
    u32 color = 0;
    bool ok = numbers.real(vertex.Pos.X) && numbers.real(vertex.Pos.Y) && numbers.real(vertex.Pos.Z) &&
              numbers.real(vertex.Normal.X) && numbers.real(vertex.Normal.Y) && numbers.real(vertex.Normal.Z) &&
              numbers.hex(color) && numbers.real(vertex.TCoords.X) && numbers.real(vertex.TCoords.Y);
    vertex.Color = video::SColor::fromA8R8G8B8(color);
    if constexpr (sizeof(Vertex) == sizeof(video::S3DVertex2TCoords))
        ok = ok && (extraTCoords == 0 || (numbers.real(vertex.TCoords2.X) && numbers.real(vertex.TCoords2.Y)));
    for (u32 i = 0; ok && i < tangentValues; ++i)
        ok = numbers.real(skip);
    return ok;
}

template <class Buffer, class Vertex>
IMeshBuffer* readBuffer(const std::string& vertexText, const std::string& indexText, u32 vertexCount, u32 indexCount,
                        u32 extraTCoords, u32 tangentValues)
{
    Buffer* buffer = new (EMH_DEFAULT) Buffer();
    buffer->Vertices.reserve(vertexCount);
    CNumberReader vertexNumbers(vertexText.c_str());
    bool ok = true;
    for (u32 i = 0; ok && i < vertexCount; ++i)
    {
        Vertex vertex;
        ok = readVertex(vertexNumbers, vertex, extraTCoords, tangentValues);
        buffer->Vertices.push_back(vertex);
    }

    CNumberReader indexNumbers(indexText.c_str());
    buffer->Indices.reserve(indexCount);
    u32 triangle[3];
    for (u32 i = 0; ok && i < indexCount; i += 3)
    {
        ok = indexNumbers.index(triangle[0], vertexCount) && indexNumbers.index(triangle[1], vertexCount) &&
             indexNumbers.index(triangle[2], vertexCount);
        // The file's fronts turn clockwise; ours the other way.
        for (u32 k : {0u, 2u, 1u})
            buffer->Indices.push_back(static_cast<u16>(triangle[k]));
    }

    if (!ok)
    {
        buffer->drop();
        return nullptr;
    }
    buffer->recalculateBoundingBox();
    return buffer;
}

// What a "buffer" element holds, gathered before anything is built from it.
struct SBufferElement
{
    bool HasVertices = false;
    bool HasIndices = false;
    std::string VertexType = "standard";
    s64 VertexCount = -1;
    s64 IndexCount = -1;
    std::string VertexText;
    std::string IndexText;
    std::vector<SMaterialValue> Material;
};

// Reads the buffer element the reader stands on up to its end; false when the file ends or breaks first.
bool readBufferElement(Reader* xml, SBufferElement& element, s64 fileSize)
{
    return io::readChildElements(xml, [&element, fileSize](Reader* child) {
        // 16-bit indices reach 65536 vertices; every index takes at least a digit and a separator.
        if (named(child, "vertices"))
        {
            element.HasVertices = true;
            if (const c8* type = child->getAttributeValue("type"))
                element.VertexType = type;
            element.VertexCount = count(child, "vertexCount", 65536);
            return readText(child, element.VertexText);
        }
        if (named(child, "indices"))
        {
            element.HasIndices = true;
            element.IndexCount = count(child, "indexCount", fileSize / 2);
            return readText(child, element.IndexText);
        }
        if (named(child, "material"))
            return readMaterialValues(child, element.Material);
        return io::skipElement(child);
    });
}

// The mesh buffer of a buffer element; null when it does not hold together.
IMeshBuffer* buildBuffer(const SBufferElement& element, video::IVideoDriver* driver, io::IFileSystem* fileSystem,
                         const c8* fileName, s64 fileSize)
{
    // Every vertex takes at least nine numbers, each with a separator: counts beyond what the file could hold are
    // damage, caught before anything is reserved.
    if (!element.HasVertices || !element.HasIndices || element.VertexCount <= 0 || element.IndexCount <= 0 ||
        element.IndexCount % 3 != 0 || element.VertexCount * 18 > fileSize)
        return nullptr;
    const u32 vertexCount = static_cast<u32>(element.VertexCount);
    const u32 indexCount = static_cast<u32>(element.IndexCount);
    IMeshBuffer* buffer = nullptr;
    if (element.VertexType == "standard")
        buffer = readBuffer<SMeshBuffer, video::S3DVertex>(element.VertexText, element.IndexText, vertexCount,
                                                           indexCount, 0, 0);
    else if (element.VertexType == "2tcoords")
        buffer = readBuffer<SMeshBufferLightMap, video::S3DVertex2TCoords>(element.VertexText, element.IndexText,
                                                                           vertexCount, indexCount, 2, 0);
    else if (element.VertexType == "tangents")
        buffer = readBuffer<SMeshBuffer, video::S3DVertex>(element.VertexText, element.IndexText, vertexCount,
                                                           indexCount, 0, 6);
    if (buffer)
        applyMaterial(element.Material, buffer->getMaterial(), driver, fileSystem, fileName);
    return buffer;
}

} // namespace

IAnimatedMesh* CIrrMeshFileLoader::createMesh(io::IReadFile* file)
{
    if (!file || !m_fileSystem || file->getSize() <= 0 || !file->seek(0))
        return nullptr;
    const s64 fileSize = file->getSize();
    // The scene manager names a file that does not load; the reader's own account would be a second line.
    Reader* xml = m_fileSystem->createXMLReaderUTF8(file, false);
    if (!xml)
        return nullptr;

    SMesh* mesh = new (EMH_DEFAULT) SMesh();
    bool ok = false;
    while (xml->read() && xml->getNodeType() != io::EXN_ELEMENT)
    {
    }
    // Only a root that closes counts: a file cut short or broken anywhere before that is refused whole.
    if (xml->getNodeType() == io::EXN_ELEMENT && named(xml, "mesh"))
        ok = io::readChildElements(xml, [&](Reader* child) {
            if (!named(child, "buffer"))
                return io::skipElement(child);
            SBufferElement element;
            IMeshBuffer* buffer = readBufferElement(child, element, fileSize)
                                      ? buildBuffer(element, m_driver, m_fileSystem, file->getFileName(), fileSize)
                                      : nullptr;
            if (!buffer)
                return false;
            mesh->addMeshBuffer(buffer);
            buffer->drop();
            return true;
        });
    xml->drop();

    if (!ok)
    {
        mesh->drop();
        return nullptr;
    }
    return singleFrame(mesh);
}

} // namespace scene
} // namespace irr
