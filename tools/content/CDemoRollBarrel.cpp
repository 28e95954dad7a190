// The rolling barrel scene.
#include "tools/content/CDemoRollBarrel.h"

#include "tools/content/CBdaeAnimationWriter.h"
#include "tools/content/CBdaeWriter.h"
#include "tools/content/CTgaWriter.h"
#include "tools/content/Vec3Math.h"

#include <array>
#include <cmath>

namespace content
{

namespace
{
//! An eight-sided drum about the x axis, radius r, from x0 to x1.
CBdaeWriter::SGeometry Drum(const std::string& id, float r, float x0, float x1)
{
    constexpr int Sides = 8;
    CBdaeWriter::SGeometry g;
    g.Id = id;
    CBdaeWriter::SGeometryBuffer buffer;
    for (int i = 0; i < Sides; ++i)
    {
        const float a = 2.0f * kPi * i / Sides;
        const float y = r * std::cos(a), z = r * std::sin(a);
        g.Positions.push_back({{x0, y, z}});
        g.Positions.push_back({{x1, y, z}});
        g.Normals.push_back({{0.0f, std::cos(a), std::sin(a)}});
        g.Normals.push_back({{0.0f, std::cos(a), std::sin(a)}});
        g.TexCoords.push_back({{static_cast<float>(i) / Sides, 0.0f}});
        g.TexCoords.push_back({{static_cast<float>(i) / Sides, 1.0f}});
    }
    for (int i = 0; i < Sides; ++i)
    {
        const uint16_t a0 = static_cast<uint16_t>(2 * i), a1 = static_cast<uint16_t>(2 * i + 1);
        const uint16_t b0 = static_cast<uint16_t>(2 * ((i + 1) % Sides)), b1 = static_cast<uint16_t>(b0 + 1);
        buffer.Indices.insert(buffer.Indices.end(), {a0, b0, b1, a0, b1, a1});
    }
    g.Buffers.push_back(buffer);
    return g;
}

CBdaeWriter::SNode MeshNode(const std::string& name, const std::string& url, int32_t material)
{
    CBdaeWriter::SNode node;
    node.Id = node.Name = node.Sid = name;
    CBdaeWriter::SInstance instance;
    instance.Kind = CBdaeWriter::EK_GEOMETRY;
    instance.Url = url;
    instance.Bindings.push_back({"", "", material});
    node.Instances.push_back(instance);
    return node;
}
} // namespace

std::vector<uint8_t> CDemoRollBarrel::buildRollBarrel(const std::string& texture)
{
    // The drum lies across x, its middle the node's origin: rolled 120 over its way it rests on the ground, inside
    // the game's box (200 to every side of its place, 150 for its blows).
    CBdaeWriter writer;
    writer.Geometries.push_back(Drum("barrel-mesh", RADIUS, -HALF_LENGTH, HALF_LENGTH));
    writer.Geometries.push_back(Drum("lid-mesh", RADIUS * 0.95f, HALF_LENGTH, HALF_LENGTH + 15.0f));

    writer.Images.push_back({"barrel-image", texture, 0});
    CBdaeWriter::SEffect effect;
    effect.Id = "barrel-effect";
    effect.Diffuse.IsTexture = true;
    effect.Diffuse.Textures.push_back({effect.addSampler(0), {{0, 0, 0, 1, 1}}});
    writer.Effects.push_back(effect);
    CBdaeWriter::SMaterial material;
    material.Id = "barrel-material";
    writer.Materials.push_back(material);
    // The lid has a plain material of its own.
    CBdaeWriter::SEffect plain;
    plain.Id = "lid-effect";
    writer.Effects.push_back(plain);
    CBdaeWriter::SMaterial lidMaterial;
    lidMaterial.Id = "lid-material";
    lidMaterial.Effect = 1;
    writer.Materials.push_back(lidMaterial);

    CBdaeWriter::SNode barrel;
    barrel.Id = barrel.Name = barrel.Sid = "barrel";
    barrel.Children.push_back(MeshNode("barrel_body", "#barrel-mesh", 0));
    CBdaeWriter::SNode lid;
    lid.Id = lid.Name = lid.Sid = "lid";
    lid.Position = {{0.0f, 0.0f, 0.0f}};
    lid.Children.push_back(MeshNode("lid_mesh", "#lid-mesh", 1));
    barrel.Children.push_back(lid);
    writer.VisualScenes.push_back({"barrel-scene", "roll_barrel", {barrel}});

    // The body rolls a whole turn a second about x in "roll", rocks back in "stop", and tips over in "break".
    CBdaeAnimationWriter animation;
    std::vector<int32_t> times;
    std::vector<std::array<float, 4>> keys;
    auto key = [&](int32_t t, float angle)
    {
        times.push_back(t);
        const float s = std::sin(angle / 2.0f);
        keys.push_back({{s, 0.0f, 0.0f, std::cos(angle / 2.0f)}});
    };
    for (int i = 0; i <= 4; ++i)
        key(250 * i, kPi / 2.0f * i);
    key(1250, 0.3f);
    key(1500, 0.0f);
    key(2100, kPi / 2.0f);
    animation.Animations.push_back({{CBdaeAnimationWriter::rotationChannel("barrel_body", times, keys)}, {}, {}});
    animation.Clips = {{"roll", 0, 1000}, {"stop", 1000, 1500}, {"break", 1500, 2100}};
    animation.writeInto(writer);
    return writer.build();
}

std::vector<uint8_t> CDemoRollBarrel::buildRollBarrelTexture(bool bonus)
{
    // Brown staves with two hoops: dark iron on the plain barrel, gold on the bonus one.
    SPixelImage image(16, 16);
    for (uint32_t y = 0; y < 16; ++y)
        for (uint32_t x = 0; x < 16; ++x)
        {
            const bool hoop = y == 3 || y == 12;
            const bool seam = x % 4 == 0;
            const uint32_t hoopColour =
                bonus ? SPixelImage::argb(255, 240, 200, 40) : SPixelImage::argb(255, 60, 60, 60);
            image.at(x, y) =
                hoop ? hoopColour : (seam ? SPixelImage::argb(255, 90, 55, 25) : SPixelImage::argb(255, 150, 95, 45));
        }
    std::vector<uint8_t> bytes;
    CTgaWriter::write(image, STgaOptions(), bytes);
    return bytes;
}

std::vector<uint8_t> CDemoRollBarrel::buildBarrelEffect()
{
    // A flat gold ring lying on the ground under a bonus barrel (300 under its place, which rides 120 over the
    // ground), swelling and shrinking in its one clip ("glow").
    CBdaeWriter writer;
    CBdaeWriter::SGeometry ring;
    ring.Id = "glow-mesh";
    CBdaeWriter::SGeometryBuffer buffer;
    constexpr int Sides = 12;
    for (int i = 0; i < Sides; ++i)
    {
        const float a = 2.0f * kPi * static_cast<float>(i) / Sides;
        for (float r : {160.0f, 220.0f})
        {
            ring.Positions.push_back({{r * std::cos(a), 185.0f, r * std::sin(a)}});
            ring.Normals.push_back({{0.0f, 1.0f, 0.0f}});
            ring.TexCoords.push_back({{static_cast<float>(i) / Sides, r < 200.0f ? 0.0f : 1.0f}});
        }
    }
    for (int i = 0; i < Sides; ++i)
    {
        const uint16_t a0 = static_cast<uint16_t>(2 * i), a1 = static_cast<uint16_t>(a0 + 1);
        const uint16_t b0 = static_cast<uint16_t>(2 * ((i + 1) % Sides)), b1 = static_cast<uint16_t>(b0 + 1);
        buffer.Indices.insert(buffer.Indices.end(), {a0, b0, b1, a0, b1, a1});
    }
    ring.Buffers.push_back(buffer);
    writer.Geometries.push_back(ring);
    writer.Images.push_back({"glow-image", "barrel_effect.tga", 0});
    CBdaeWriter::SEffect effect;
    effect.Id = "glow-effect";
    effect.Diffuse.IsTexture = true;
    effect.Diffuse.Textures.push_back({effect.addSampler(0), {{0, 0, 0, 1, 1}}});
    effect.DoubleSided = 1;
    writer.Effects.push_back(effect);
    CBdaeWriter::SMaterial material;
    material.Id = "glow-material";
    material.BackfaceCulling = 0;
    writer.Materials.push_back(material);
    CBdaeWriter::SNode root;
    root.Id = root.Name = root.Sid = "barrel_effect";
    root.Children.push_back(MeshNode("glow", "#glow-mesh", 0));
    writer.VisualScenes.push_back({"glow-scene", "barrel_effect", {root}});
    CBdaeAnimationWriter animation;
    animation.Animations.push_back(
        {{CBdaeAnimationWriter::vectorChannel("glow", 10, {0, EFFECT_CLIP / 2, EFFECT_CLIP},
                                              {{{{1, 1, 1}}, {{1.25f, 1, 1.25f}}, {{1, 1, 1}}}})},
         {},
         {}});
    animation.Clips = {{"glow", 0, EFFECT_CLIP}};
    animation.writeInto(writer);
    return writer.build();
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoRollBarrel::getFiles()
{
    // The glow: gold fading to clear at the ring's edges.
    SPixelImage glow(16, 16);
    for (uint32_t y = 0; y < 16; ++y)
        for (uint32_t x = 0; x < 16; ++x)
        {
            const int edge = static_cast<int>(y < 8 ? y : 15 - y);
            glow.at(x, y) = SPixelImage::argb(static_cast<uint32_t>(60 + edge * 25), 255, 210, 60);
        }
    std::vector<uint8_t> glowBytes;
    CTgaWriter::write(glow, STgaOptions(), glowBytes);
    return {{"Actors/roll_barrel.bdae", buildRollBarrel("roll_barrel.tga")},
            {"Actors/roll_barrel.tga", buildRollBarrelTexture(false)},
            {"Actors/roll_barrel_bonus.bdae", buildRollBarrel("roll_barrel_bonus.tga")},
            {"Actors/roll_barrel_bonus.tga", buildRollBarrelTexture(true)},
            {"Actors/barrel_effect.bdae", buildBarrelEffect()},
            {"Actors/barrel_effect.tga", std::move(glowBytes)}};
}

} // namespace content
