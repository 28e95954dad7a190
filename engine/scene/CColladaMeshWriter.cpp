#include "engine/scene/CColladaMeshWriter.h"

#include "engine/io/IWriteFile.h"
#include "engine/scene/IMesh.h"
#include "engine/scene/IMeshBuffer.h"
#include "engine/scene/MeshWriterText.h"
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

std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%g", value);
    return text;
}

std::string source(const std::string& id, const std::string& values, u32 count, const c8* const* params, u32 stride)
{
    std::string text = "<source id=\"" + id + "\"><float_array id=\"" + id + "-array\" count=\"" +
                       std::to_string(count * stride) + "\">" + values + "</float_array><technique_common>" +
                       "<accessor source=\"#" + id + "-array\" count=\"" + std::to_string(count) + "\" stride=\"" +
                       std::to_string(stride) + "\">";
    for (u32 i = 0; i < stride; ++i)
        text += "<param name=\"" + std::string(params[i]) + "\" type=\"float\"/>";
    return text + "</accessor></technique_common></source>\n";
}

std::string colorText(video::SColor c)
{
    return number(c.getRed() / 255.0) + " " + number(c.getGreen() / 255.0) + " " + number(c.getBlue() / 255.0) + " " +
           number(c.getAlpha() / 255.0);
}

} // namespace

bool CColladaMeshWriter::writeMesh(io::IWriteFile* file, IMesh* mesh, s32 flags)
{
    (void)flags;
    if (!file || !mesh)
        return false;

    static const c8* const XYZ[] = {"X", "Y", "Z"};
    static const c8* const ST[] = {"S", "T"};
    std::string images, materials, effects, geometries, instances;
    for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
    {
        const IMeshBuffer* buffer = mesh->getMeshBuffer(b);
        const video::E_VERTEX_TYPE type = buffer ? buffer->getVertexType() : video::EVT_COMPONENT_ARRAYS;
        if (type != video::EVT_STANDARD && type != video::EVT_2TCOORDS)
            continue;
        const std::string id = "mesh" + std::to_string(b);
        const video::SMaterial& material = buffer->getMaterial();

        // The material: the texture when there is one, else the diffuse colour.
        const video::ITexture* texture = material.getTexture(0);
        std::string diffuse = "<color>" + colorText(material.DiffuseColor) + "</color>";
        std::string params;
        if (texture)
        {
            images += "<image id=\"" + id + "-image\"><init_from>" + meshtext::escaped(texture->getName().c_str()) +
                      "</init_from></image>\n";
            params = "<newparam sid=\"" + id + "-surface\"><surface type=\"2D\"><init_from>" + id +
                     "-image</init_from></surface></newparam><newparam sid=\"" + id + "-sampler\"><sampler2D><source>" +
                     id + "-surface</source></sampler2D></newparam>";
            diffuse = "<texture texture=\"" + id + "-sampler\" texcoord=\"uv\"/>";
        }
        effects += "<effect id=\"" + id + "-fx\"><profile_COMMON>" + params +
                   "<technique sid=\"common\"><phong><emission><color>" + colorText(material.EmissiveColor) +
                   "</color></emission><ambient><color>" + colorText(material.AmbientColor) +
                   "</color></ambient><diffuse>" + diffuse + "</diffuse><specular><color>" +
                   colorText(material.SpecularColor) + "</color></specular><shininess><float>" +
                   number(material.Shininess) + "</float></shininess></phong></technique></profile_COMMON></effect>\n";
        materials += "<material id=\"" + id + "-material\"><instance_effect url=\"#" + id + "-fx\"/></material>\n";

        // The vertices, X mirrored: the format is right-handed; a mirror also turns our fronts into its
        // counter-clockwise ones.
        const u32 count = buffer->getVertexCount();
        const u32 pitch = video::getVertexPitchFromType(type);
        const u8* records = static_cast<const u8*>(buffer->getVertices());
        std::string positions, normals, uvs;
        for (u32 i = 0; i < count; ++i)
        {
            const auto& v = *reinterpret_cast<const video::S3DVertex*>(records + i * pitch);
            positions += number(-v.Pos.X) + " " + number(v.Pos.Y) + " " + number(v.Pos.Z) + " ";
            normals += number(-v.Normal.X) + " " + number(v.Normal.Y) + " " + number(v.Normal.Z) + " ";
            // Texture rows from the bottom.
            uvs += number(v.TCoords.X) + " " + number(1.0 - v.TCoords.Y) + " ";
        }
        std::string indices;
        const u16* index = buffer->getIndices();
        const u32 triangles = buffer->getIndexCount() / 3;
        for (u32 i = 0; i < triangles * 3; ++i)
            indices += std::to_string(index[i]) + " ";
        geometries += "<geometry id=\"" + id + "\"><mesh>\n" + source(id + "-positions", positions, count, XYZ, 3) +
                      source(id + "-normals", normals, count, XYZ, 3) + source(id + "-uv", uvs, count, ST, 2) +
                      "<vertices id=\"" + id + "-vertices\"><input semantic=\"POSITION\" source=\"#" + id +
                      "-positions\"/></vertices>\n<triangles material=\"material\" count=\"" +
                      std::to_string(triangles) + "\"><input semantic=\"VERTEX\" source=\"#" + id +
                      "-vertices\" offset=\"0\"/><input semantic=\"NORMAL\" source=\"#" + id +
                      "-normals\" offset=\"0\"/><input semantic=\"TEXCOORD\" source=\"#" + id +
                      "-uv\" offset=\"0\" set=\"0\"/><p>" + indices + "</p></triangles>\n</mesh></geometry>\n";
        instances += "<instance_geometry url=\"#" + id +
                     "\"><bind_material><technique_common><instance_material symbol=\"material\" target=\"#" + id +
                     "-material\"><bind_vertex_input semantic=\"uv\" input_semantic=\"TEXCOORD\" "
                     "input_set=\"0\"/></instance_material></technique_common></bind_material></instance_geometry>";
    }

    const std::string text =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<COLLADA xmlns=\"http://www.collada.org/2005/11/COLLADASchema\" "
        "version=\"1.4.1\">\n<asset><contributor><authoring_tool>garvo4 engine</authoring_tool></contributor>"
        "<created>2000-01-01T00:00:00Z</created><modified>2000-01-01T00:00:00Z</modified><unit meter=\"1\"/>"
        "<up_axis>Y_UP</up_axis></asset>\n<library_images>\n" +
        images + "</library_images>\n<library_materials>\n" + materials + "</library_materials>\n<library_effects>\n" +
        effects + "</library_effects>\n<library_geometries>\n" + geometries +
        "</library_geometries>\n<library_visual_scenes><visual_scene id=\"scene\"><node id=\"mesh\">" + instances +
        "</node></visual_scene></library_visual_scenes>\n<scene><instance_visual_scene url=\"#scene\"/></scene>\n"
        "</COLLADA>\n";
    return file->write(text.data(), static_cast<u32>(text.size())) == static_cast<s32>(text.size());
}

} // namespace scene
} // namespace irr
