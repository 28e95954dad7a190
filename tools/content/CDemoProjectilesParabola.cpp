// The arc-flying projectiles' models and their textures.
#include "tools/content/CDemoProjectilesParabola.h"

#include "tools/content/CBdaeAnimationWriter.h"
#include "tools/content/CBdaeWriter.h"
#include "tools/content/CDemoActors.h"
#include "tools/content/CTgaWriter.h"
#include "tools/content/Vec3Math.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace content
{

namespace
{

using Vec3 = std::array<float, 3>;
using Quat = std::array<float, 4>;
//! The texture: TEXTURE_SIDE square, BANDS bands of paint from the top.
constexpr uint32_t TEXTURE_SIDE = 64;
constexpr int BANDS = 4;

//! A rounded or boxy piece of a part, painted with band Band: a ball about A with radii B (its surface rippled by
//! Bump, a share of the radius), or a box from A to B.
struct SShape
{
    bool Ball;
    Vec3 A;
    Vec3 B;
    float Bump;
    int Band;
};

SShape Ball(Vec3 centre, Vec3 radii, int band, float bump = 0.0f)
{
    return {true, centre, radii, bump, band};
}

SShape BoxShape(Vec3 lo, Vec3 hi, int band)
{
    return {false, lo, hi, 0.0f, band};
}

//! A node of the model: its pieces, its place and turn in its parent, its child nodes.
struct SPart
{
    std::string Node;
    Vec3 At;
    std::vector<SShape> Shapes;
    Quat Turn{{0.0f, 0.0f, 0.0f, 1.0f}};
    std::vector<SPart> Children{};
};

//! The v range of band b, kept off the band's edges so that filtering never reaches the next band.
std::pair<float, float> BandRange(int band)
{
    const float height = 1.0f / static_cast<float>(BANDS);
    return {static_cast<float>(band) * height + 0.02f, static_cast<float>(band + 1) * height - 0.02f};
}

void AppendBall(CBdaeWriter::SGeometry& g, CBdaeWriter::SGeometryBuffer& buffer, const SShape& s)
{
    // Latitude rings from the bottom pole up and longitude segments round y, so that the quads (segment, ring) turn
    // counter-clockwise seen from outside like the boxes'.
    const int rings = 10, segments = 16;
    const auto [v0, v1] = BandRange(s.Band);
    const uint16_t first = static_cast<uint16_t>(g.Positions.size());
    for (int r = 0; r <= rings; ++r)
    {
        const float phi = -kPi / 2.0f + kPi * static_cast<float>(r) / static_cast<float>(rings);
        for (int k = 0; k <= segments; ++k)
        {
            const float theta = 2.0f * kPi * static_cast<float>(k) / static_cast<float>(segments);
            const Vec3 d = {std::cos(phi) * std::sin(theta), std::sin(phi), std::cos(phi) * std::cos(theta)};
            // A gentle lumpiness that closes on itself round the ball and vanishes at the poles.
            const float ripple = 1.0f + s.Bump * std::sin(3.0f * theta) * std::cos(phi) * std::sin(2.0f * phi + 1.0f);
            Vec3 p{}, n{};
            float length = 0.0f;
            for (int a = 0; a < 3; ++a)
            {
                p[a] = s.A[a] + d[a] * s.B[a] * ripple;
                n[a] = s.B[a] != 0.0f ? d[a] / s.B[a] : 0.0f;
                length += n[a] * n[a];
            }
            length = std::sqrt(length);
            for (float& c : n)
                c = length > 0.0f ? c / length : 0.0f;
            g.Positions.push_back(p);
            g.Normals.push_back(n);
            g.TexCoords.push_back({{static_cast<float>(k) / static_cast<float>(segments),
                                    v1 - (v1 - v0) * static_cast<float>(r) / static_cast<float>(rings)}});
        }
    }
    for (int r = 0; r < rings; ++r)
        for (int k = 0; k < segments; ++k)
        {
            const uint16_t a = static_cast<uint16_t>(first + r * (segments + 1) + k);
            const uint16_t b = static_cast<uint16_t>(a + 1);
            const uint16_t c = static_cast<uint16_t>(b + segments + 1);
            const uint16_t d = static_cast<uint16_t>(a + segments + 1);
            for (uint16_t i : {a, b, c, a, c, d})
                buffer.Indices.push_back(i);
        }
}

void AppendShape(CBdaeWriter::SGeometry& g, CBdaeWriter::SGeometryBuffer& buffer, const SShape& s)
{
    if (s.Ball)
    {
        AppendBall(g, buffer, s);
        return;
    }
    const size_t first = CDemoActors::appendBox(g, buffer, s.A, s.B);
    const auto [v0, v1] = BandRange(s.Band);
    for (size_t i = first; i < g.TexCoords.size(); ++i)
        g.TexCoords[i][1] = v0 + (v1 - v0) * g.TexCoords[i][1];
}

CBdaeWriter::SNode BuildNode(CBdaeWriter& writer, const SPart& part)
{
    CBdaeWriter::SNode node;
    if (part.Shapes.empty())
        node.Id = node.Name = node.Sid = part.Node;
    else
    {
        CBdaeWriter::SGeometry mesh;
        mesh.Id = part.Node + "-mesh";
        CBdaeWriter::SGeometryBuffer buffer;
        for (const SShape& s : part.Shapes)
            AppendShape(mesh, buffer, s);
        mesh.Buffers.push_back(buffer);
        writer.Geometries.push_back(mesh);
        node = CDemoActors::geometryNode(part.Node, mesh.Id);
    }
    node.Position = part.At;
    node.Rotation = part.Turn;
    for (const SPart& child : part.Children)
        node.Children.push_back(BuildNode(writer, child));
    return node;
}

//! A model of parts under a root named name, over the texture name.tga; the animation (clips may be empty) moves
//! them.
std::vector<uint8_t> BuildModel(const std::string& name, const std::vector<SPart>& parts,
                                const CBdaeAnimationWriter& animation)
{
    CBdaeWriter writer;
    CBdaeWriter::SNode root;
    root.Id = root.Name = root.Sid = name;
    for (const SPart& part : parts)
        root.Children.push_back(BuildNode(writer, part));
    CDemoActors::texturedMaterial(writer, name, name + ".tga");
    writer.VisualScenes.push_back({name + "-scene", name, {root}});
    if (!animation.Clips.empty())
        animation.writeInto(writer);
    return writer.build();
}

//! A turn by degrees about a unit axis.
Quat Turn(const Vec3& axis, float degrees)
{
    const float half = degrees * kPi / 360.0f;
    return {{axis[0] * std::sin(half), axis[1] * std::sin(half), axis[2] * std::sin(half), std::cos(half)}};
}

//! The keys of a whole turn about axis in steps evenly over length ms.
CBdaeAnimationWriter::SChannel Spin(const std::string& node, const Vec3& axis, int length, int steps)
{
    std::vector<int32_t> times;
    std::vector<Quat> keys;
    for (int i = 0; i <= steps; ++i)
    {
        times.push_back(length * i / steps);
        keys.push_back(Turn(axis, 360.0f * static_cast<float>(i) / static_cast<float>(steps)));
    }
    return CBdaeAnimationWriter::rotationChannel(node, times, keys);
}

CBdaeAnimationWriter::SChannel Scales(const std::string& node, const std::vector<int32_t>& times,
                                      const std::vector<Vec3>& keys)
{
    return CBdaeAnimationWriter::vectorChannel(node, 10, times, keys);
}

//! A smooth value noise in 0..1 over the texture, repeating across its width.
float Noise(uint32_t x, uint32_t y, uint32_t seed)
{
    const float u = static_cast<float>(x) / static_cast<float>(TEXTURE_SIDE) * 2.0f * kPi;
    const float v = static_cast<float>(y) / static_cast<float>(TEXTURE_SIDE) * 2.0f * kPi;
    const float s = static_cast<float>(seed);
    const float n = std::sin(3.0f * u + s) * std::cos(5.0f * v + 0.7f * s) + 0.6f * std::sin(7.0f * u - 4.0f * v + s) +
                    0.4f * std::cos(11.0f * u + 9.0f * v + 2.0f * s);
    return std::clamp(0.5f + n / 4.0f, 0.0f, 1.0f);
}

uint32_t MixColour(const Vec3& a, const Vec3& b, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    auto c = [&](int i) { return static_cast<uint32_t>(a[i] + (b[i] - a[i]) * t + 0.5f); };
    return 0xFF000000u | (c(0) << 16) | (c(1) << 8) | c(2);
}

//! The paint of one band of a texture at (x, y): four bands a texture, from the top.
using Paint = std::function<uint32_t(int band, uint32_t x, uint32_t y)>;

Paint PaintOf(const std::string& name)
{
    if (name == "firebrands")
        return [](int band, uint32_t x, uint32_t y)
        {
            switch (band)
            {
            case 0: // bark: brown with darker grain along the stick
                return MixColour({{120, 78, 40}}, {{70, 42, 20}}, 0.5f + 0.5f * std::sin(static_cast<float>(x) * 1.3f));
            case 1: // charred wood with glowing embers
                return Noise(x, y, 3) > 0.72f ? MixColour({{230, 90, 20}}, {{255, 170, 60}}, Noise(x, y, 5))
                                              : MixColour({{40, 28, 22}}, {{70, 50, 35}}, Noise(x, y, 4));
            case 2: // the flame: yellow at its heart, orange outside
                return MixColour({{255, 235, 120}}, {{250, 110, 25}}, Noise(x, y, 6));
            default:
                return MixColour({{200, 40, 20}}, {{250, 110, 25}}, Noise(x, y, 7));
            }
        };
    if (name == "ball_s")
        return [](int band, uint32_t x, uint32_t y)
        {
            switch (band)
            {
            case 1: // the stem
                return MixColour({{95, 62, 30}}, {{60, 40, 20}}, Noise(x, y, 1));
            case 2: // the leaf, a paler vein down its middle
                return std::abs(static_cast<int>(y % 16) - 8) < 2
                           ? MixColour({{150, 210, 90}}, {{120, 190, 80}}, 0.5f)
                           : MixColour({{50, 140, 45}}, {{75, 165, 55}}, Noise(x, y, 2));
            default: // the skin: deep red streaked with a brighter blush, a few pale freckles
                return (x * 7 + y * 13) % 29 == 0 ? MixColour({{235, 190, 140}}, {{235, 190, 140}}, 0.0f)
                                                  : MixColour({{170, 20, 30}}, {{235, 70, 55}},
                                                        0.5f + 0.5f * std::sin(static_cast<float>(x) * 0.6f));
            }
        };
    if (name == "witch_apple_effect")
        return [](int band, uint32_t x, uint32_t y)
        {
            if (band == 1) // drops of bitter green juice
                return MixColour({{110, 220, 80}}, {{180, 255, 140}}, Noise(x, y, 12));
            return MixColour({{120, 30, 160}}, {{215, 120, 245}}, Noise(x, y, 11)); // the violet splash
        };
    if (name == "laveball")
        return [](int band, uint32_t x, uint32_t y)
        {
            if (band == 1) // glowing knobs of molten crust
                return MixColour({{255, 120, 30}}, {{255, 210, 90}}, Noise(x, y, 14));
            // Dark rock veined with cracks that glow where the noise crosses its middle.
            const float crack = std::fabs(Noise(x, y, 13) - 0.5f);
            return crack < 0.06f ? MixColour({{255, 190, 70}}, {{240, 80, 20}}, crack / 0.06f)
                                 : MixColour({{55, 30, 22}}, {{95, 45, 25}}, Noise(x, y, 15));
        };
    // The fireball: a white-hot core, orange tongues, red tips.
    return [](int band, uint32_t x, uint32_t y)
    {
        switch (band)
        {
        case 0:
            return MixColour({{255, 250, 200}}, {{255, 220, 120}}, Noise(x, y, 16));
        case 1:
            return MixColour({{255, 150, 40}}, {{255, 200, 80}}, Noise(x, y, 17));
        default:
            return MixColour({{220, 50, 20}}, {{250, 110, 30}}, Noise(x, y, 18));
        }
    };
}

} // namespace

std::vector<uint8_t> CDemoProjectilesParabola::buildTexture(const std::string& name)
{
    const Paint paint = PaintOf(name);
    SPixelImage image(TEXTURE_SIDE, TEXTURE_SIDE);
    const uint32_t bandRows = TEXTURE_SIDE / BANDS;
    for (uint32_t y = 0; y < TEXTURE_SIDE; ++y)
        for (uint32_t x = 0; x < TEXTURE_SIDE; ++x)
            image.at(x, y) = paint(static_cast<int>(y / bandRows), x, y);
    std::vector<uint8_t> bytes;
    CTgaWriter::write(image, STgaOptions(), bytes);
    return bytes;
}

std::vector<uint8_t> CDemoProjectilesParabola::buildFireBrand()
{
    // A stick along z with a charred end; its head burns in a ball of flame a little beyond the end.
    SPart flame{"flame", {{0, 0, 58}}, {Ball({{0, 0, 0}}, {{22, 26, 22}}, 2, 0.15f)}};
    SPart brand{"brand",
                {{0, 0, 0}},
                {BoxShape({{-7, -7, -55}}, {{7, 7, 35}}, 0), BoxShape({{-8, -8, 35}}, {{8, 8, 46}}, 1)},
                {{0.0f, 0.0f, 0.0f, 1.0f}},
                {flame}};
    CBdaeAnimationWriter animation;
    const int t = BRAND_CLIP_MS;
    animation.Animations.push_back({{Spin("brand", {{1, 0, 0}}, t, 4)}, {}, {}});
    animation.Animations.push_back(
        {{Scales("flame", {0, t / 4, t / 2, t * 3 / 4, t},
                 {{{1, 1, 1}}, {{1.2f, 1.3f, 1.2f}}, {{0.9f, 0.95f, 0.9f}}, {{1.15f, 1.2f, 1.15f}}, {{1, 1, 1}}})},
         {},
         {}});
    animation.Clips = {{"burn", 0, t}};
    return BuildModel("firebrands", {brand}, animation);
}

std::vector<uint8_t> CDemoProjectilesParabola::buildApple()
{
    // The game scales it by 10: about 80 across, inside the apple's box.
    const float r = APPLE_RADIUS;
    SPart apple{"apple",
                {{0, 0, 0}},
                {Ball({{0, 0, 0}}, {{r, r * 0.92f, r}}, 0, 0.04f),
                 BoxShape({{-0.25f, r * 0.8f, -0.25f}}, {{0.25f, r * 1.3f, 0.25f}}, 1),
                 Ball({{1.3f, r * 1.2f, 0}}, {{1.5f, 0.2f, 0.7f}}, 2)}};
    return BuildModel("ball_s", {apple}, CBdaeAnimationWriter());
}

std::vector<uint8_t> CDemoProjectilesParabola::buildAppleBurst()
{
    // A flat puddle, six petals of splash round it (each turned a sixth further) and juice drops thrown up.
    SPart burst{"burst", {{0, 0, 0}}, {Ball({{0, 2, 0}}, {{26, 4, 26}}, 0, 0.1f)}};
    for (int i = 0; i < 6; ++i)
    {
        SPart petal{"petal" + std::to_string(i),
                    {{0, 0, 0}},
                    {Ball({{36, 6, 0}}, {{24, 5, 11}}, 0, 0.1f), Ball({{52, 24, 0}}, {{5, 5, 5}}, 1)},
                    Turn({{0, 1, 0}}, 60.0f * static_cast<float>(i) + 15.0f)};
        burst.Children.push_back(petal);
    }
    CBdaeAnimationWriter animation;
    const int t = BURST_CLIP_MS;
    animation.Animations.push_back(
        {{Scales("burst", {0, t / 3, t}, {{{0.2f, 0.4f, 0.2f}}, {{1.1f, 1.3f, 1.1f}}, {{1.6f, 0.2f, 1.6f}}})}, {}, {}});
    animation.Clips = {{"burst", 0, t}};
    return BuildModel("witch_apple_effect", {burst}, animation);
}

std::vector<uint8_t> CDemoProjectilesParabola::buildLavaStone()
{
    // A lumpy rock with four knobs of molten crust breaking through; it rolls about a tilted axis.
    const float r = STONE_RADIUS;
    SPart stone{"stone",
                {{0, 0, 0}},
                {Ball({{0, 0, 0}}, {{r, r, r}}, 0, 0.12f), Ball({{0, r * 0.9f, r * 0.25f}}, {{10, 8, 10}}, 1),
                 Ball({{r * 0.8f, -r * 0.4f, r * 0.45f}}, {{9, 9, 9}}, 1),
                 Ball({{-r * 0.75f, r * 0.25f, -r * 0.55f}}, {{11, 9, 10}}, 1),
                 Ball({{r * 0.1f, -r * 0.8f, -r * 0.6f}}, {{8, 8, 8}}, 1)}};
    CBdaeAnimationWriter animation;
    animation.Animations.push_back({{Spin("stone", {{0.6f, 0.8f, 0.0f}}, STONE_CLIP_MS, 3)}, {}, {}});
    animation.Clips = {{"roll", 0, STONE_CLIP_MS}};
    return BuildModel("laveball", {stone}, animation);
}

std::vector<uint8_t> CDemoProjectilesParabola::buildFireBall()
{
    // The core and a tongue of flame along each axis both ways, red at the tips.
    const float r = FIRE_BALL_RADIUS;
    SPart flames{"flames", {{0, 0, 0}}, {Ball({{0, 0, 0}}, {{r, r, r}}, 0, 0.08f)}};
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f})
        {
            Vec3 at{}, radii{{12, 12, 12}}, tip{};
            at[axis] = side * r * 1.1f;
            radii[axis] = r;
            tip[axis] = side * r * 1.9f;
            flames.Shapes.push_back(Ball(at, radii, 1, 0.1f));
            flames.Shapes.push_back(Ball(tip, {{7, 7, 7}}, 2));
        }
    CBdaeAnimationWriter animation;
    const int t = FIRE_BALL_CLIP_MS;
    animation.Animations.push_back({{Scales("flames", {0, t * 3 / 10, t * 13 / 20, t},
                                            {{{1, 1, 1}}, {{1.3f, 1.3f, 1.3f}}, {{0.85f, 0.85f, 0.85f}}, {{1, 1, 1}}})},
                                    {},
                                    {}});
    animation.Clips = {{"flare", 0, t}};
    return BuildModel("skeleton_witch_fireball", {flames}, animation);
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoProjectilesParabola::getFiles()
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files = {
        {"Actors/firebrands.bdae", buildFireBrand()},
        {"Actors/ball_s.bdae", buildApple()},
        {"Actors/witch_apple_effect.bdae", buildAppleBurst()},
        {"Actors/laveball.bdae", buildLavaStone()},
        {"Actors/skeleton_witch_fireball.bdae", buildFireBall()},
    };
    for (const char* name : {"firebrands", "ball_s", "witch_apple_effect", "laveball", "skeleton_witch_fireball"})
        files.push_back({std::string("Actors/") + name + ".tga", buildTexture(name)});
    return files;
}

} // namespace content
