#include "tools/content/CDemoActors.h"

#include "tools/content/CBdaeWriter.h"
#include "tools/content/CTgaWriter.h"

namespace content
{

std::vector<uint8_t> CDemoActors::buildCrate()
{
    CBdaeWriter writer;
    CBdaeWriter::SGeometry cube;
    cube.Id = "crate-mesh";
    // Each face: its normal and two axes spanning it, so that (u x v) = normal keeps the faces counter-clockwise.
    const float faces[6][3][3] = {{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
                                  {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                                  {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}};
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    const float uvs[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    CBdaeWriter::SGeometryBuffer buffer;
    for (const auto& face : faces)
    {
        const uint16_t first = static_cast<uint16_t>(cube.Positions.size());
        for (int c = 0; c < 4; ++c)
        {
            std::array<float, 3> p{};
            for (int a = 0; a < 3; ++a)
                p[a] = 0.5f * (face[0][a] + corners[c][0] * face[1][a] + corners[c][1] * face[2][a]);
            cube.Positions.push_back(p);
            cube.Normals.push_back({{face[0][0], face[0][1], face[0][2]}});
            cube.TexCoords.push_back({{uvs[c][0], uvs[c][1]}});
        }
        for (uint16_t i : {0, 1, 2, 0, 2, 3})
            buffer.Indices.push_back(static_cast<uint16_t>(first + i));
    }
    cube.Buffers.push_back(buffer);
    writer.Geometries.push_back(cube);
    writer.Images.push_back({"crate-image", "crate.tga", 0});
    CBdaeWriter::SEffect effect;
    effect.Id = "crate-effect";
    effect.Diffuse.IsTexture = true;
    effect.Diffuse.Textures.push_back({effect.addSampler(0), {{0, 0, 0, 1, 1}}});
    effect.Ambient.Color = {{255, 255, 255, 255}};
    writer.Effects.push_back(effect);
    CBdaeWriter::SMaterial material;
    material.Id = "crate-material";
    writer.Materials.push_back(material);

    CBdaeWriter::SNode node;
    node.Id = "crate";
    node.Name = "crate";
    node.Sid = "crate";
    CBdaeWriter::SInstance instance;
    instance.Kind = CBdaeWriter::EK_GEOMETRY;
    instance.Url = "#crate-mesh";
    instance.Bindings.push_back({"", "", 0});
    node.Instances.push_back(instance);
    writer.VisualScenes.push_back({"crate-scene", "crate", {node}});
    return writer.build();
}

std::vector<uint8_t> CDemoActors::buildCrateTexture()
{
    SPixelImage image(16, 16);
    for (uint32_t y = 0; y < 16; ++y)
        for (uint32_t x = 0; x < 16; ++x)
        {
            const bool frame = x < 2 || y < 2 || x > 13 || y > 13;
            const bool seam = y % 5 == 0;
            image.at(x, y) = frame
                                 ? SPixelImage::argb(255, 90, 55, 25)
                                 : (seam ? SPixelImage::argb(255, 140, 95, 50) : SPixelImage::argb(255, 190, 140, 80));
        }
    std::vector<uint8_t> bytes;
    CTgaWriter::write(image, STgaOptions(), bytes);
    return bytes;
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoActors::getFiles()
{
    return {{"Actors/crate.bdae", buildCrate()}, {"Actors/crate.tga", buildCrateTexture()}};
}

} // namespace content
