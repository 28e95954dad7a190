// The goose statue's and the small projectiles' models.
#include "tools/content/CDemoProjectilesGoose.h"

#include "tools/content/CBdaeAnimationWriter.h"
#include "tools/content/CBdaeWriter.h"
#include "tools/content/CDemoActors.h"
#include "tools/content/CTgaWriter.h"
#include "tools/content/SPixelImage.h"

#include <cmath>

namespace content
{

namespace
{

constexpr float kGoosePi = 3.14159265f;
//! Rows of a texture band, of the 32.
constexpr int kGooseBandRows = 8;

using Vec3 = std::array<float, 3>;
using Quat = std::array<float, 4>;

//! A ball or a box of a model, about its centre C with half sizes R, painted with one band of the texture.
struct SPiece
{
    bool Ball;
    Vec3 C, R;
    int Band;
};

void addPiece(CBdaeWriter::SGeometry& g, CBdaeWriter::SGeometryBuffer& b, const SPiece& p)
{
    const float v0 = static_cast<float>(p.Band * kGooseBandRows + 1) / 32.0f;
    const float v1 = static_cast<float>(p.Band * kGooseBandRows + kGooseBandRows - 1) / 32.0f;
    if (p.Ball)
    {
        CDemoActors::appendBall(g, b, p.C, p.R, 8, 14, v0, v1);
        return;
    }
    const size_t first = g.Positions.size();
    CDemoActors::appendBox(g, b, {{p.C[0] - p.R[0], p.C[1] - p.R[1], p.C[2] - p.R[2]}},
                           {{p.C[0] + p.R[0], p.C[1] + p.R[1], p.C[2] + p.R[2]}});
    for (size_t v = first; v < g.TexCoords.size(); ++v)
        g.TexCoords[v][1] = v0 + (v1 - v0) * g.TexCoords[v][1];
}

//! A node named name at a place drawing the pieces (its geometry added to the writer).
CBdaeWriter::SNode pieceNode(CBdaeWriter& writer, const std::string& name, const Vec3& at,
                             const std::vector<SPiece>& pieces)
{
    CBdaeWriter::SGeometry g;
    g.Id = name + "-mesh";
    CBdaeWriter::SGeometryBuffer b;
    for (const SPiece& p : pieces)
        addPiece(g, b, p);
    g.Buffers.push_back(b);
    writer.Geometries.push_back(g);
    CBdaeWriter::SNode node = CDemoActors::geometryNode(name, g.Id);
    node.Position = at;
    return node;
}

//! A node without geometry: a point the game looks up.
CBdaeWriter::SNode markerNode(const std::string& name, const Vec3& at)
{
    CBdaeWriter::SNode node;
    node.Id = node.Name = node.Sid = name;
    node.Position = at;
    return node;
}

//! The model's material over name.tga, glowing in a colour when glow is given (effects that must read in any light).
void material(CBdaeWriter& writer, const std::string& name, const std::array<uint8_t, 4>* glow = nullptr,
              bool twoSided = false)
{
    CDemoActors::texturedMaterial(writer, name, name + ".tga");
    if (glow)
        writer.Effects.back().Emission = {false, true, *glow, {}};
    if (twoSided)
    {
        writer.Effects.back().DoubleSided = 1;
        writer.Materials.back().BackfaceCulling = 0;
    }
}

std::vector<uint8_t> finish(CBdaeWriter& writer, const std::string& name, const CBdaeWriter::SNode& root,
                            const CBdaeAnimationWriter& animation)
{
    writer.VisualScenes.push_back({name + "-scene", name, {root}});
    if (!animation.Clips.empty())
        animation.writeInto(writer);
    return writer.build();
}

Quat about(int axis, float degrees)
{
    const float half = degrees * kGoosePi / 360.0f;
    Quat q{{0.0f, 0.0f, 0.0f, std::cos(half)}};
    q[static_cast<size_t>(axis)] = std::sin(half);
    return q;
}

//! A whole turn about the vertical in thirds, over ms.
CBdaeAnimationWriter::SChannel spin(const std::string& node, int ms)
{
    return CBdaeAnimationWriter::rotationChannel(node, {0, ms / 3, 2 * ms / 3, ms},
                                                 {about(1, 0), about(1, 120), about(1, 240), about(1, 360)});
}

// Key colours: the statue's weathered bronze, its pedestal stone, the beak's orange, the eyes.
const std::array<std::array<uint8_t, 3>, 4> GOOSE_BANDS = {{{{176, 132, 82}}, {{122, 116, 108}}, {{232, 136, 36}},
                                                            {{34, 28, 24}}}};
// Wind: pale blue-white streaks.
const std::array<std::array<uint8_t, 3>, 4> WIND_BANDS = {{{{214, 230, 240}}, {{178, 204, 226}}, {{236, 244, 250}},
                                                           {{150, 182, 210}}}};
// The witch light: a violet glow with a white heart.
const std::array<std::array<uint8_t, 3>, 4> LIGHT_BANDS = {{{{250, 236, 255}}, {{196, 120, 240}}, {{140, 70, 210}},
                                                            {{220, 170, 250}}}};

} // namespace

std::vector<uint8_t> CDemoProjectilesGoose::bandTexture(const std::array<std::array<uint8_t, 3>, 4>& bands,
                                                        int speckle)
{
    SPixelImage image(32, 32);
    for (uint32_t y = 0; y < 32; ++y)
        for (uint32_t x = 0; x < 32; ++x)
        {
            const std::array<uint8_t, 3>& k = bands[y / kGooseBandRows];
            // A fixed speckle: lighter and darker flecks so the surfaces are not flat.
            const int n = static_cast<int>((x * 7u + y * 13u + (x * y) % 5u) % 9u) - 4;
            auto channel = [&](int c) {
                const int v = static_cast<int>(k[static_cast<size_t>(c)]) + n * speckle;
                return static_cast<uint32_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
            };
            image.at(x, y) = SPixelImage::argb(255, channel(0), channel(1), channel(2));
        }
    std::vector<uint8_t> bytes;
    CTgaWriter::write(image, STgaOptions(), bytes);
    return bytes;
}

std::vector<uint8_t> CDemoProjectilesGoose::buildGoose()
{
    // A goose on a pedestal, looking along -x. The body, wings, tail and legs are one node; the neck, head and beak
    // another, pivoting at the shoulders, with the beak tip "Dummy02" under it; "Dummy01" marks the body's centre.
    CBdaeWriter writer;
    const Vec3 body{{GOOSE_BODY_AT[0], GOOSE_BODY_AT[1], GOOSE_BODY_AT[2]}};
    CBdaeWriter::SNode root = markerNode("goose", {{0.0f, 0.0f, 0.0f}});
    root.Children.push_back(pieceNode(writer, "pedestal", {{0.0f, 0.0f, 0.0f}},
                                      {{false, {{0, 60, 0}}, {{160, 60, 120}}, 1},
                                       {false, {{0, 126, 0}}, {{170, 6, 130}}, 1}}));
    root.Children.push_back(pieceNode(writer, "body", {{0.0f, 0.0f, 0.0f}},
                                      {{true, body, {{170, 110, 110}}, 0},
                                       {true, {{60, 322, 96}}, {{130, 55, 24}}, 0},
                                       {true, {{60, 322, -96}}, {{130, 55, 24}}, 0},
                                       {true, {{190, 340, 0}}, {{60, 28, 50}}, 0},
                                       {false, {{20, 170, 40}}, {{14, 50, 14}}, 2},
                                       {false, {{20, 170, -40}}, {{14, 50, 14}}, 2},
                                       {false, {{4, 128, 40}}, {{34, 6, 22}}, 2},
                                       {false, {{4, 128, -40}}, {{34, 6, 22}}, 2}}));
    CBdaeWriter::SNode neck = pieceNode(writer, "neck", {{GOOSE_NECK_AT[0], GOOSE_NECK_AT[1], GOOSE_NECK_AT[2]}},
                                        {{true, {{-20, 120, 0}}, {{40, 130, 40}}, 0},
                                         {true, {{-40, 260, 0}}, {{65, 58, 55}}, 0},
                                         {false, {{-128, 248, 0}}, {{34, 13, 20}}, 2},
                                         {true, {{-78, 280, 44}}, {{10, 10, 8}}, 3},
                                         {true, {{-78, 280, -44}}, {{10, 10, 8}}, 3}});
    neck.Children.push_back(
        markerNode("Dummy02", {{GOOSE_BEAK_IN_NECK[0], GOOSE_BEAK_IN_NECK[1], GOOSE_BEAK_IN_NECK[2]}}));
    root.Children.push_back(neck);
    root.Children.push_back(markerNode("Dummy01", body));
    material(writer, "goose");

    // Clip 0 sways the neck; clip 1 pecks: rears back, thrusts forward, settles.
    const int a = GOOSE_IDLE_MS, b = GOOSE_IDLE_MS + GOOSE_PECK_MS;
    CBdaeAnimationWriter animation;
    animation.Animations.push_back(
        {{CBdaeAnimationWriter::rotationChannel(
             "neck", {0, a / 4, 3 * a / 4, a - 1, a, a + 200, a + 350, b},
             {about(2, 0), about(2, 4), about(2, -4), about(2, 0), about(2, 0), about(2, -15), about(2, 12),
              about(2, 0)})},
         {},
         {}});
    animation.Clips = {{"sway", 0, a}, {"peck", a, b}};
    return finish(writer, "goose", root, animation);
}

std::vector<uint8_t> CDemoProjectilesGoose::buildWind()
{
    // Three helical bands of wind winding up a widening funnel, spinning about the vertical.
    CBdaeWriter writer;
    CBdaeWriter::SGeometry g;
    g.Id = "funnel-mesh";
    CBdaeWriter::SGeometryBuffer b;
    const int steps = 24;
    const float band = 46.0f;
    for (int strand = 0; strand < 3; ++strand)
    {
        const uint16_t first = static_cast<uint16_t>(g.Positions.size());
        const float v0 = static_cast<float>(strand * kGooseBandRows + 1) / 32.0f;
        const float v1 = static_cast<float>(strand * kGooseBandRows + kGooseBandRows - 1) / 32.0f;
        for (int k = 0; k <= steps; ++k)
        {
            const float t = static_cast<float>(k) / steps;
            const float angle = 2.0f * kGoosePi * (static_cast<float>(strand) / 3.0f + 1.25f * t);
            const float y = t * (WIND_HEIGHT - band);
            const float r = 20.0f + (WIND_TOP_RADIUS - 20.0f) * t;
            const float c = std::cos(angle), s = std::sin(angle);
            for (int edge = 0; edge < 2; ++edge)
            {
                g.Positions.push_back({{r * c, y + band * static_cast<float>(edge), r * s}});
                g.Normals.push_back({{c, 0.0f, s}});
                g.TexCoords.push_back({{t, edge ? v0 : v1}});
            }
        }
        for (int k = 0; k < steps; ++k)
        {
            const uint16_t a = static_cast<uint16_t>(first + 2 * k);
            for (int i : {0, 2, 1, 1, 2, 3})
                b.Indices.push_back(static_cast<uint16_t>(a + i));
        }
    }
    g.Buffers.push_back(b);
    writer.Geometries.push_back(g);
    CBdaeWriter::SNode root = markerNode("wind", {{0.0f, 0.0f, 0.0f}});
    root.Children.push_back(CDemoActors::geometryNode("funnel", g.Id));
    material(writer, "wind", nullptr, true);
    CBdaeAnimationWriter animation;
    animation.Animations.push_back({{spin("funnel", WIND_SPIN_MS)}, {}, {}});
    animation.Clips = {{"whirl", 0, WIND_SPIN_MS}};
    return finish(writer, "wind", root, animation);
}

std::vector<uint8_t> CDemoProjectilesGoose::buildWitchLight()
{
    // A glowing core with a flat halo about it that turns and flickers.
    CBdaeWriter writer;
    CBdaeWriter::SNode root = markerNode("witchlight", {{0.0f, 0.0f, 0.0f}});
    const float y = LIGHT_CORE_Y, r = LIGHT_CORE_RADIUS;
    root.Children.push_back(
        pieceNode(writer, "core", {{0.0f, y, 0.0f}},
                  {{true, {{0, 0, 0}}, {{r, r, r}}, 0}, {true, {{0, 0, 0}}, {{r * 0.6f, r * 1.5f, r * 0.6f}}, 1}}));
    root.Children.push_back(pieceNode(writer, "halo", {{0.0f, y, 0.0f}},
                                      {{true, {{0, 0, 0}}, {{r * 1.8f, r * 0.2f, r * 1.8f}}, 2},
                                       {true, {{0, 0, 0}}, {{r * 0.25f, r * 1.9f, r * 0.25f}}, 3}}));
    const std::array<uint8_t, 4> glow{{190, 130, 240, 255}};
    material(writer, "witchlight", &glow);
    CBdaeAnimationWriter animation;
    animation.Animations.push_back({{spin("halo", LIGHT_CLIP_MS)}, {}, {}});
    animation.Clips = {{"flicker", 0, LIGHT_CLIP_MS}};
    return finish(writer, "witchlight", root, animation);
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoProjectilesGoose::getFiles()
{
    return {{"Actors/goose.bdae", buildGoose()},
            {"Actors/goose.tga", bandTexture(GOOSE_BANDS, 5)},
            {"Actors/wind.bdae", buildWind()},
            {"Actors/wind.tga", bandTexture(WIND_BANDS, 4)},
            {"Actors/witchlight.bdae", buildWitchLight()},
            {"Actors/witchlight.tga", bandTexture(LIGHT_BANDS, 3)}};
}

} // namespace content
