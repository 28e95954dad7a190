#include "engine/scene/CIrrMeshWriter.h"

#include "engine/io/IWriteFile.h"
#include "engine/scene/IMesh.h"
#include "engine/scene/IMeshBuffer.h"
#include "engine/scene/MeshWriterText.h"
#include "engine/scene/IrrMeshFormat.h"
#include "engine/video/EMaterialTypes.h"
#include "engine/video/ITexture.h"
#include "engine/video/S3DVertex.h"

#include <cstdio>
#include <string>

namespace irr
{
namespace scene
{

namespace
{

std::string format(const c8* pattern, double a, double b, double c)
{
    char text[160];
    std::snprintf(text, sizeof(text), pattern, a, b, c);
    return text;
}

std::string hexColor(video::SColor color)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%08x", color.toA8R8G8B8());
    return text;
}

std::string boxElement(const core::aabbox3df& box)
{
    return format("<boundingBox minEdge=\"%g %g %g\" ", box.MinEdge.X, box.MinEdge.Y, box.MinEdge.Z) +
           format("maxEdge=\"%g %g %g\" />\n", box.MaxEdge.X, box.MaxEdge.Y, box.MaxEdge.Z);
}

std::string materialElement(const video::SMaterial& material)
{
    const u32 type = static_cast<u32>(material.MaterialType);
    const c8* typeName = type < video::EMT_BUILT_IN_COUNT ? video::sBuiltInMaterialTypeNames[type] : "solid";
    std::string text = "<material>\n<enum name=\"Type\" value=\"" + std::string(typeName) + "\" />\n";
    const std::pair<const c8*, video::SColor> colors[] = {{"Ambient", material.AmbientColor},
                                                          {"Diffuse", material.DiffuseColor},
                                                          {"Emissive", material.EmissiveColor},
                                                          {"Specular", material.SpecularColor}};
    for (const auto& color : colors)
        text += "<color name=\"" + std::string(color.first) + "\" value=\"" + hexColor(color.second) + "\" />\n";
    text += format("<float name=\"Shininess\" value=\"%g\" />\n<float name=\"Param1\" value=\"%g\" />\n"
                   "<float name=\"Param2\" value=\"%g\" />\n",
                   material.Shininess, material.MaterialTypeParam, material.MaterialTypeParam2);
    for (u32 layer = 0; layer < video::MATERIAL_MAX_TEXTURES; ++layer)
    {
        const video::ITexture* texture = material.getTexture(layer);
        text += "<texture name=\"" + std::string(irrmesh::TextureNames[layer]) + "\" value=\"" +
                meshtext::escaped(texture ? texture->getName().c_str() : "") + "\" />\n";
    }
    for (const irrmesh::SFlagName& flag : irrmesh::FlagNames)
        text += "<bool name=\"" + std::string(flag.Name) + "\" value=\"" +
                ((material.Flags & flag.Flag) ? "true" : "false") + "\" />\n";
    text += "<int name=\"ZBuffer\" value=\"" + std::to_string(material.getZBufferFunc()) + "\" />\n</material>\n";
    return text;
}

std::string vertexLine(const video::S3DVertex& v)
{
    return format("%g %g %g ", v.Pos.X, v.Pos.Y, v.Pos.Z) + format("%g %g %g ", v.Normal.X, v.Normal.Y, v.Normal.Z) +
           hexColor(v.Color) + format(" %g %g", v.TCoords.X, v.TCoords.Y, 0.0);
}

} // namespace

bool CIrrMeshWriter::writeMesh(io::IWriteFile* file, IMesh* mesh, s32 flags)
{
    (void)flags;
    if (!file || !mesh)
        return false;

    std::string text = "<?xml version=\"1.0\"?>\n<mesh xmlns=\"" + std::string(irrmesh::Namespace) +
                       "\" version=\"1.0\">\n" + boxElement(mesh->getBoundingBox());
    for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
    {
        const IMeshBuffer* buffer = mesh->getMeshBuffer(b);
        const video::E_VERTEX_TYPE type = buffer ? buffer->getVertexType() : video::EVT_COMPONENT_ARRAYS;
        if (type != video::EVT_STANDARD && type != video::EVT_2TCOORDS)
            continue;
        const bool lightmap = type == video::EVT_2TCOORDS;
        text += "<buffer>\n" + boxElement(buffer->getBoundingBox()) + materialElement(buffer->getMaterial()) +
                "<vertices type=\"" + (lightmap ? "2tcoords" : "standard") + "\" vertexCount=\"" +
                std::to_string(buffer->getVertexCount()) + "\">\n";
        const u32 pitch = video::getVertexPitchFromType(type);
        const u8* records = static_cast<const u8*>(buffer->getVertices());
        for (u32 i = 0; i < buffer->getVertexCount(); ++i)
        {
            const auto& vertex = *reinterpret_cast<const video::S3DVertex*>(records + i * pitch);
            text += vertexLine(vertex);
            if (lightmap)
            {
                const auto& second = *reinterpret_cast<const video::S3DVertex2TCoords*>(records + i * pitch);
                text += format(" %g %g", second.TCoords2.X, second.TCoords2.Y, 0.0);
            }
            text += "\n";
        }
        text += "</vertices>\n<indices indexCount=\"" + std::to_string(buffer->getIndexCount() / 3 * 3) + "\">\n";
        const u16* indices = buffer->getIndices();
        // The format's fronts turn clockwise; ours the other way.
        for (u32 i = 0; i + 2 < buffer->getIndexCount(); i += 3)
            text += std::to_string(indices[i]) + " " + std::to_string(indices[i + 2]) + " " +
                    std::to_string(indices[i + 1]) + "\n";
        text += "</indices>\n</buffer>\n";
    }
    text += "</mesh>\n";
    return file->write(text.data(), static_cast<u32>(text.size())) == static_cast<s32>(text.size());
}

} // namespace scene
} // namespace irr
