#include "tools/content/CDemoAnimations.h"

#include "tools/content/CBdaeAnimationWriter.h"
#include "tools/content/CDemoHeroPoses.h"
#include "tools/content/CTgaWriter.h"
#include "tools/content/Vec3Math.h"

#include <cmath>

namespace content
{

namespace
{

// A turn by angle (radians) about the unit axis (x, y, z) as quaternion x, y, z, w.
std::array<float, 4> turn(float x, float y, float z, float angle)
{
    const float s = std::sin(angle / 2.0f);
    return {{x * s, y * s, z * s, std::cos(angle / 2.0f)}};
}

} // namespace

int32_t CDemoAnimations::heroClipLength(int index)
{
    return index == 0 ? 2000 : 800;
}

std::vector<uint8_t> CDemoAnimations::buildHeroClip(int index)
{
    CBdaeAnimationWriter animation;
    CDemoHeroPoses::addClip(animation, index, 0, heroClipLength(index), index == 0 ? "idle" : "run");
    CBdaeWriter writer;
    animation.writeInto(writer);
    return writer.build();
}

std::vector<uint8_t> CDemoAnimations::buildCoin()
{
    // A disc of sixteen sides in the x-y plane, 12 thick, on its edge with its centre 60 up: a coin of a hand's
    // width beside the hero.
    constexpr int Sides = 16;
    constexpr float Size = COIN_SIZE;
    constexpr float Radius = 0.4f * Size;
    constexpr float Half = 0.05f * Size;
    CBdaeWriter writer;
    CBdaeWriter::SGeometry coin;
    coin.Id = "coin-mesh";
    CBdaeWriter::SGeometryBuffer buffer;
    for (int face = 0; face < 2; ++face)
    {
        const float z = face == 0 ? Half : -Half;
        const uint16_t centre = static_cast<uint16_t>(coin.Positions.size());
        coin.Positions.push_back({{0.0f, 0.5f * Size, z}});
        coin.Normals.push_back({{0.0f, 0.0f, z > 0 ? 1.0f : -1.0f}});
        coin.TexCoords.push_back({{0.5f, 0.5f}});
        for (int i = 0; i < Sides; ++i)
        {
            const float a = 2.0f * kPi * i / Sides;
            coin.Positions.push_back({{Radius * std::cos(a), 0.5f * Size + Radius * std::sin(a), z}});
            coin.Normals.push_back({{0.0f, 0.0f, z > 0 ? 1.0f : -1.0f}});
            coin.TexCoords.push_back({{0.5f + 0.5f * std::cos(a), 0.5f - 0.5f * std::sin(a)}});
        }
        for (int i = 0; i < Sides; ++i)
        {
            const uint16_t a = static_cast<uint16_t>(centre + 1 + i);
            const uint16_t b = static_cast<uint16_t>(centre + 1 + (i + 1) % Sides);
            // Counter-clockwise seen from the side the face looks at.
            if (face == 0)
                buffer.Indices.insert(buffer.Indices.end(), {centre, a, b});
            else
                buffer.Indices.insert(buffer.Indices.end(), {centre, b, a});
        }
    }
    // The rim joins the two faces' outlines.
    for (int i = 0; i < Sides; ++i)
    {
        const uint16_t f0 = static_cast<uint16_t>(1 + i);
        const uint16_t f1 = static_cast<uint16_t>(1 + (i + 1) % Sides);
        const uint16_t b0 = static_cast<uint16_t>(Sides + 2 + i);
        const uint16_t b1 = static_cast<uint16_t>(Sides + 2 + (i + 1) % Sides);
        buffer.Indices.insert(buffer.Indices.end(), {f0, b0, b1, f0, b1, f1});
    }
    coin.Buffers.push_back(buffer);
    writer.Geometries.push_back(coin);

    writer.Images.push_back({"coin-image", "coin.tga", 0});
    CBdaeWriter::SEffect effect;
    effect.Id = "coin-effect";
    effect.Diffuse.IsTexture = true;
    effect.Diffuse.Textures.push_back({effect.addSampler(0), {{0, 0, 0, 1, 1}}});
    writer.Effects.push_back(effect);
    CBdaeWriter::SMaterial material;
    material.Id = "coin-material";
    writer.Materials.push_back(material);

    CBdaeWriter::SNode node;
    node.Id = node.Name = node.Sid = "coin";
    CBdaeWriter::SInstance instance;
    instance.Kind = CBdaeWriter::EK_GEOMETRY;
    instance.Url = "#coin-mesh";
    instance.Bindings.push_back({"", "", 0});
    node.Instances.push_back(instance);
    writer.VisualScenes.push_back({"coin-scene", "coin", {node}});

    // The spin: a whole turn a second in quarter turns; slerp between keys a quarter turn apart keeps the sense. The
    // two throws (600 ms each, while a scattered coin drifts): a hop of 80 turning twice as fast, and one that
    // tumbles end over end about x.
    CBdaeAnimationWriter animation;
    std::vector<int32_t> times;
    std::vector<std::array<float, 4>> keys;
    for (int i = 0; i <= 4; ++i)
    {
        times.push_back(250 * i);
        keys.push_back(turn(0.0f, 1.0f, 0.0f, kPi / 2.0f * i));
    }
    for (int i = 1; i <= 4; ++i)
    {
        times.push_back(1000 + 150 * i);
        keys.push_back(turn(0.0f, 1.0f, 0.0f, kPi / 2.0f * i));
    }
    for (int i = 0; i <= 4; ++i)
    {
        times.push_back(1600 + 150 * i);
        keys.push_back(turn(1.0f, 0.0f, 0.0f, kPi / 2.0f * i));
    }
    std::vector<int32_t> hopTimes = {0, 1000};
    std::vector<std::array<float, 3>> hops = {{{0, 0, 0}}, {{0, 0, 0}}};
    for (int i = 1; i <= 6; ++i)
    {
        const float t = static_cast<float>(i) / 6.0f;
        hopTimes.push_back(1000 + 100 * i);
        hops.push_back({{0.0f, 320.0f * t * (1.0f - t), 0.0f}});
    }
    animation.Animations.push_back({{CBdaeAnimationWriter::rotationChannel("coin", times, keys)}, {}, {}});
    animation.Animations.push_back({{CBdaeAnimationWriter::vectorChannel("coin", 1, hopTimes, hops)}, {}, {}});
    animation.Clips.push_back({"spin", 0, 1000});
    animation.Clips.push_back({"throw_hop", 1000, 1600});
    animation.Clips.push_back({"throw_tumble", 1600, 2200});
    animation.writeInto(writer);
    return writer.build();
}

std::vector<uint8_t> CDemoAnimations::buildCoinTexture()
{
    // Gold with a darker rim and a bright mark across the middle, so that the turn shows.
    SPixelImage image(16, 16);
    for (uint32_t y = 0; y < 16; ++y)
        for (uint32_t x = 0; x < 16; ++x)
        {
            const int dx = static_cast<int>(x) * 2 - 15;
            const int dy = static_cast<int>(y) * 2 - 15;
            const bool rim = dx * dx + dy * dy > 13 * 13;
            const bool mark = x >= 6 && x <= 9 && y >= 3 && y <= 12;
            image.at(x, y) =
                rim ? SPixelImage::argb(255, 170, 120, 20)
                    : (mark ? SPixelImage::argb(255, 255, 250, 200) : SPixelImage::argb(255, 230, 190, 40));
        }
    std::vector<uint8_t> bytes;
    CTgaWriter::write(image, STgaOptions(), bytes);
    return bytes;
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoAnimations::getFiles()
{
    return {{"Actors/Garvo/garvo_anim_0.bdae", buildHeroClip(0)},
            {"Actors/Garvo/garvo_anim_1.bdae", buildHeroClip(1)},
            {"Actors/coin.bdae", buildCoin()},
            {"Actors/coin.tga", buildCoinTexture()}};
}

} // namespace content
