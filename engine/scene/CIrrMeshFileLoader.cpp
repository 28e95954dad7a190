#include "engine/scene/CIrrMeshFileLoader.h"

#include "engine/io/IFileSystem.h"
#include "engine/io/IReadFile.h"
#include "engine/scene/CMeshBuffer.h"
#include "engine/scene/CMeshTextureLookup.h"
#include "engine/scene/IrrMeshFormat.h"
#include "engine/scene/SAnimatedMesh.h"
#include "engine/scene/SMesh.h"
#include "engine/video/EMaterialTypes.h"
#include "engine/video/IVideoDriver.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace irr
{
namespace scene
{

namespace
{

const c8* attribute(xmlNode* node, const c8* name)
{
    const xmlAttr* attr = xmlHasProp(node, reinterpret_cast<const xmlChar*>(name));
    if (!attr || !attr->children || !attr->children->content)
        return nullptr;
    return reinterpret_cast<const c8*>(attr->children->content);
}

bool named(const xmlNode* node, const c8* name)
{
    return node->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const c8*>(node->name), name) == 0;
}

xmlNode* child(xmlNode* parent, const c8* name)
{
    for (xmlNode* node = parent->children; node; node = node->next)
        if (named(node, name))
            return node;
    return nullptr;
}

// A count attribute that is a plain non-negative decimal within limit, else -1.
s64 count(xmlNode* node, const c8* name, s64 limit)
{
    const c8* text = attribute(node, name);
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

void readMaterial(xmlNode* node, video::SMaterial& material, video::IVideoDriver* driver, io::IFileSystem* fileSystem,
                  const c8* fileName)
{
    for (xmlNode* value = node ? node->children : nullptr; value; value = value->next)
    {
        if (value->type != XML_ELEMENT_NODE)
            continue;
        const c8* name = attribute(value, "name");
        const c8* text = attribute(value, "value");
        if (!name || !text)
            continue;
        if (named(value, "enum") && std::strcmp(name, "Type") == 0)
        {
            for (u32 t = 0; video::sBuiltInMaterialTypeNames[t]; ++t)
                if (std::strcmp(text, video::sBuiltInMaterialTypeNames[t]) == 0)
                    material.setMaterialType(static_cast<video::E_MATERIAL_TYPE>(t));
        }
        else if (named(value, "color"))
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
        else if (named(value, "float"))
        {
            const f32 number = std::strtof(text, nullptr);
            if (std::strcmp(name, "Shininess") == 0)
                material.setShininess(number);
            else if (std::strcmp(name, "Param1") == 0)
                material.setMaterialTypeParam(number);
            else if (std::strcmp(name, "Param2") == 0)
                material.setMaterialTypeParam2(number);
        }
        else if (named(value, "bool"))
        {
            for (const irrmesh::SFlagName& flag : irrmesh::FlagNames)
                if (std::strcmp(name, flag.Name) == 0)
                    material.setFlag(flag.Flag, std::strcmp(text, "true") == 0);
        }
        else if (named(value, "int") && std::strcmp(name, "ZBuffer") == 0)
        {
            material.setZBufferFunc(static_cast<video::E_COMPARISON_FUNC>(std::atoi(text) & 7));
        }
        else if (named(value, "texture"))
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
IMeshBuffer* readBuffer(xmlNode* vertices, xmlNode* indices, u32 vertexCount, u32 indexCount, u32 extraTCoords,
                        u32 tangentValues)
{
    Buffer* buffer = new (EMH_DEFAULT) Buffer();
    buffer->Vertices.reserve(vertexCount);
    xmlChar* vertexText = xmlNodeGetContent(vertices);
    CNumberReader vertexNumbers(reinterpret_cast<const c8*>(vertexText));
    bool ok = true;
    for (u32 i = 0; ok && i < vertexCount; ++i)
    {
        Vertex vertex;
        ok = readVertex(vertexNumbers, vertex, extraTCoords, tangentValues);
        buffer->Vertices.push_back(vertex);
    }
    xmlFree(vertexText);

    xmlChar* indexText = xmlNodeGetContent(indices);
    CNumberReader indexNumbers(reinterpret_cast<const c8*>(indexText));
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
    xmlFree(indexText);

    if (!ok)
    {
        buffer->drop();
        return nullptr;
    }
    buffer->recalculateBoundingBox();
    return buffer;
}

// One buffer element as a mesh buffer; null when it does not hold together.
IMeshBuffer* readBufferElement(xmlNode* element, video::IVideoDriver* driver, io::IFileSystem* fileSystem,
                               const c8* fileName, s64 textSize)
{
    xmlNode* vertices = child(element, "vertices");
    xmlNode* indices = child(element, "indices");
    if (!vertices || !indices)
        return nullptr;
    // Every vertex takes at least nine numbers and every index one, each with a separator: counts beyond what the
    // file could hold are damage, caught before anything is reserved. 16-bit indices reach 65536 vertices.
    const s64 vertexCount = count(vertices, "vertexCount", 65536);
    const s64 indexCount = count(indices, "indexCount", textSize / 2);
    if (vertexCount <= 0 || indexCount <= 0 || indexCount % 3 != 0 || vertexCount * 18 > textSize)
        return nullptr;

    const c8* type = attribute(vertices, "type");
    IMeshBuffer* buffer = nullptr;
    if (!type || std::strcmp(type, "standard") == 0)
        buffer = readBuffer<SMeshBuffer, video::S3DVertex>(vertices, indices, static_cast<u32>(vertexCount),
                                                           static_cast<u32>(indexCount), 0, 0);
    else if (std::strcmp(type, "2tcoords") == 0)
        buffer = readBuffer<SMeshBufferLightMap, video::S3DVertex2TCoords>(
            vertices, indices, static_cast<u32>(vertexCount), static_cast<u32>(indexCount), 2, 0);
    else if (std::strcmp(type, "tangents") == 0)
        buffer = readBuffer<SMeshBuffer, video::S3DVertex>(vertices, indices, static_cast<u32>(vertexCount),
                                                           static_cast<u32>(indexCount), 0, 6);
    if (buffer)
        readMaterial(child(element, "material"), buffer->getMaterial(), driver, fileSystem, fileName);
    return buffer;
}

} // namespace

IAnimatedMesh* CIrrMeshFileLoader::createMesh(io::IReadFile* file)
{
    std::vector<u8> text;
    if (!readWhole(file, text))
        return nullptr;

    // No network, no entity expansion, no messages on the console: a damaged file is simply refused.
    xmlDoc* document =
        xmlReadMemory(reinterpret_cast<const c8*>(text.data()), static_cast<int>(text.size()), file->getFileName(),
                      nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!document)
        return nullptr;

    SMesh* mesh = new (EMH_DEFAULT) SMesh();
    bool ok = false;
    xmlNode* root = xmlDocGetRootElement(document);
    if (root && named(root, "mesh"))
    {
        ok = true;
        for (xmlNode* node = root->children; ok && node; node = node->next)
        {
            if (!named(node, "buffer"))
                continue;
            IMeshBuffer* buffer =
                readBufferElement(node, m_driver, m_fileSystem, file->getFileName(), static_cast<s64>(text.size()));
            ok = buffer != nullptr;
            mesh->addMeshBuffer(buffer);
            if (buffer)
                buffer->drop();
        }
    }
    xmlFreeDoc(document);

    if (!ok)
    {
        mesh->drop();
        return nullptr;
    }
    return singleFrame(mesh);
}

} // namespace scene
} // namespace irr
