#include "tools/content/CDemoAnimations.h"

#include "tools/content/CBdaeAnimationWriter.h"
#include "tools/content/CTgaWriter.h"

#include <cmath>

namespace content
{

namespace
{

constexpr float Pi = 3.14159265358979f;

// A turn by angle (radians) about the unit axis (x, y, z) as quaternion x, y, z, w.
std::array<float, 4> turn(float x, float y, float z, float angle)
{
    const float s = std::sin(angle / 2.0f);
    return {{x * s, y * s, z * s, std::cos(angle / 2.0f)}};
}

// A rotation channel swinging target about the x axis: amplitude (radians) times sin of the phase, sampled
// every step milliseconds over length, the last key equal to the first so that the loop is seamless.
CBdaeAnimationWriter::SChannel swing(const std::string& target, float amplitude, float phase, int32_t length,
                                     int32_t step, float ax = 1.0f, float ay = 0.0f, float az = 0.0f)
{
    std::vector<int32_t> times;
    std::vector<std::array<float, 4>> keys;
    for (int32_t t = 0; t <= length; t += step)
    {
        const float angle = amplitude * std::sin(2.0f * Pi * static_cast<float>(t) / length + phase);
        times.push_back(t);
        keys.push_back(turn(ax, ay, az, angle));
    }
    return CBdaeAnimationWriter::rotationChannel(target, times, keys);
}

} // namespace

int32_t CDemoAnimations::heroClipLength(int index)
{
    return index == 0 ? 2000 : 800;
}

std::vector<uint8_t> CDemoAnimations::buildHeroClip(int index)
{
    CBdaeAnimationWriter animation;
    const int32_t length = heroClipLength(index);
    const bool run = index != 0;
    const int32_t step = run ? 100 : 250;
    auto add = [&animation](CBdaeAnimationWriter::SChannel channel) {
        animation.Animations.push_back({{std::move(channel)}, {}, {}});
    };
    if (run)
    {
        add(swing("Bip01_L_Thigh", 0.6f, 0.0f, length, step));
        add(swing("Bip01_R_Thigh", 0.6f, Pi, length, step));
        add(swing("Bip01_L_UpperArm", 0.5f, Pi, length, step));
        add(swing("Bip01_R_UpperArm", 0.5f, 0.0f, length, step));
        add(swing("Bip01_Spine", 0.12f, 0.0f, length, step, 0.0f, 1.0f, 0.0f));
        // The body bobs twice a stride.
        std::vector<int32_t> times;
        std::vector<std::array<float, 3>> keys;
        for (int32_t t = 0; t <= length; t += step)
        {
            times.push_back(t);
            keys.push_back({{0.0f, 1000.0f + 40.0f * std::fabs(std::sin(2.0f * Pi * t / length)), 0.0f}});
        }
        add(CBdaeAnimationWriter::vectorChannel("Bip01", 1, times, keys));
    }
    else
    {
        add(swing("Bip01_Spine", 0.05f, 0.0f, length, step));
        add(swing("Bip01_Head", 0.08f, Pi / 2.0f, length, step, 0.0f, 1.0f, 0.0f));
        add(swing("Bip01_L_UpperArm", 0.08f, 0.0f, length, step, 0.0f, 0.0f, 1.0f));
        add(swing("Bip01_R_UpperArm", 0.08f, Pi, length, step, 0.0f, 0.0f, 1.0f));
    }
    animation.Clips.push_back({run ? "run" : "idle", 0, length});
    CBdaeWriter writer;
    animation.writeInto(writer);
    return writer.build();
}

std::vector<uint8_t> CDemoAnimations::buildCoin()
{
    // A disc of sixteen sides in the x-y plane, 0.1 thick, on its edge with its centre 0.5 up.
    constexpr int Sides = 16;
    constexpr float Radius = 0.4f;
    constexpr float Half = 0.05f;
    CBdaeWriter writer;
    CBdaeWriter::SGeometry coin;
    coin.Id = "coin-mesh";
    CBdaeWriter::SGeometryBuffer buffer;
    for (int face = 0; face < 2; ++face)
    {
        const float z = face == 0 ? Half : -Half;
        const uint16_t centre = static_cast<uint16_t>(coin.Positions.size());
        coin.Positions.push_back({{0.0f, 0.5f, z}});
        coin.Normals.push_back({{0.0f, 0.0f, z > 0 ? 1.0f : -1.0f}});
        coin.TexCoords.push_back({{0.5f, 0.5f}});
        for (int i = 0; i < Sides; ++i)
        {
            const float a = 2.0f * Pi * i / Sides;
            coin.Positions.push_back({{Radius * std::cos(a), 0.5f + Radius * std::sin(a), z}});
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

    // A whole turn a second in quarter turns; slerp between keys a quarter turn apart keeps the sense.
    CBdaeAnimationWriter animation;
    std::vector<int32_t> times;
    std::vector<std::array<float, 4>> keys;
    for (int i = 0; i <= 4; ++i)
    {
        times.push_back(250 * i);
        keys.push_back(turn(0.0f, 1.0f, 0.0f, Pi / 2.0f * i));
    }
    animation.Animations.push_back({{CBdaeAnimationWriter::rotationChannel("coin", times, keys)}, {}, {}});
    animation.Clips.push_back({"spin", 0, 1000});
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
