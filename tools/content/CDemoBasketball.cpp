#include "tools/content/CDemoBasketball.h"

#include "tools/content/CBdaeAnimationWriter.h"
#include "tools/content/CBdaeWriter.h"
#include "tools/content/CDemoActors.h"
#include "tools/content/CDemoEffects.h"
#include "tools/content/CImaAdpcmEncoder.h"
#include "tools/content/CSoundGenerator.h"
#include "tools/content/CTgaWriter.h"
#include "tools/content/SPixelImage.h"
#include "tools/content/Vec3Math.h"

#include <algorithm>
#include <cmath>

namespace content
{

const int CDemoBasketball::CLIP_MS[BASKET_CLIPS] = {1600, 600, 700};
// The board's surface: 85 / 3 over the floor at the foot, 45 degrees up to the backboard (the game's ball bounces
// off it 60 units out, and the ball is 60 units round).
const std::array<float, 3> CDemoBasketball::FOOT = {{0.0f, 85.0f / 3.0f, 82.0f}};
const std::array<float, 3> CDemoBasketball::TOP = {{0.0f, 85.0f / 3.0f + 130.0f + 20.0f, -48.0f}};

namespace
{

using V3 = std::array<float, 3>;
//! Textures of four bands of eight rows; a shape takes rows 1 to 7 of its band, so filtering never mixes bands.
constexpr int kBands = 4;

V3 Sub(const V3& a, const V3& b)
{
    return {{a[0] - b[0], a[1] - b[1], a[2] - b[2]}};
}

V3 Cross(const V3& a, const V3& b)
{
    return {{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]}};
}

float Dot(const V3& a, const V3& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

V3 Unit(const V3& v)
{
    const float l = std::sqrt(Dot(v, v));
    return l > 0.0f ? V3{{v[0] / l, v[1] / l, v[2] / l}} : v;
}

float BandV0(int band)
{
    return static_cast<float>(band * 8 + 1) / static_cast<float>(kBands * 8);
}

float BandV1(int band)
{
    return static_cast<float>(band * 8 + 7) / static_cast<float>(kBands * 8);
}

//! A triangle facing out: counter-clockwise seen from the side the hint points to.
void Triangle(CBdaeWriter::SGeometry& g, CBdaeWriter::SGeometryBuffer& buffer, uint16_t a, uint16_t b, uint16_t c,
              const V3& outward)
{
    const V3 n = Cross(Sub(g.Positions[b], g.Positions[a]), Sub(g.Positions[c], g.Positions[a]));
    if (Dot(n, outward) < 0.0f)
        std::swap(b, c);
    buffer.Indices.insert(buffer.Indices.end(), {a, b, c});
}

//! A six-faced solid from its corners: 0..3 round the bottom, 4..7 above them in the same order. Each face gets
//! its own four vertices and flat normal; its texture is the band.
void Hexahedron(CBdaeWriter::SGeometry& g, CBdaeWriter::SGeometryBuffer& buffer, const std::array<V3, 8>& c, int band)
{
    V3 centre{{0, 0, 0}};
    for (const V3& p : c)
        for (int a = 0; a < 3; ++a)
            centre[a] += p[a] / 8.0f;
    const int faces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (const auto& f : faces)
    {
        V3 mid{{0, 0, 0}};
        for (int k : f)
            for (int a = 0; a < 3; ++a)
                mid[a] += c[static_cast<size_t>(k)][a] / 4.0f;
        V3 n = Unit(Cross(Sub(c[static_cast<size_t>(f[1])], c[static_cast<size_t>(f[0])]),
                          Sub(c[static_cast<size_t>(f[2])], c[static_cast<size_t>(f[0])])));
        if (Dot(n, Sub(mid, centre)) < 0.0f)
            n = {{-n[0], -n[1], -n[2]}};
        const uint16_t first = static_cast<uint16_t>(g.Positions.size());
        for (int k = 0; k < 4; ++k)
        {
            g.Positions.push_back(c[static_cast<size_t>(f[k])]);
            g.Normals.push_back(n);
            g.TexCoords.push_back({{uv[k][0], BandV0(band) + (BandV1(band) - BandV0(band)) * uv[k][1]}});
        }
        Triangle(g, buffer, first, static_cast<uint16_t>(first + 1), static_cast<uint16_t>(first + 2), n);
        Triangle(g, buffer, first, static_cast<uint16_t>(first + 2), static_cast<uint16_t>(first + 3), n);
    }
}

//! An axis-aligned box as a hexahedron.
void AppendBox(CBdaeWriter::SGeometry& g, CBdaeWriter::SGeometryBuffer& buffer, const V3& lo, const V3& hi, int band)
{
    Hexahedron(g, buffer,
               {{{{lo[0], lo[1], lo[2]}}, {{hi[0], lo[1], lo[2]}}, {{hi[0], lo[1], hi[2]}}, {{lo[0], lo[1], hi[2]}},
                 {{lo[0], hi[1], lo[2]}}, {{hi[0], hi[1], lo[2]}}, {{hi[0], hi[1], hi[2]}}, {{lo[0], hi[1], hi[2]}}}},
               band);
}

//! A round tube of radius r from a to b, its ends open (strings and posts).
void Tube(CBdaeWriter::SGeometry& g, CBdaeWriter::SGeometryBuffer& buffer, const V3& a, const V3& b, float r,
          int sides, int band)
{
    const V3 axis = Unit(Sub(b, a));
    const V3 helper = std::fabs(axis[1]) < 0.9f ? V3{{0, 1, 0}} : V3{{1, 0, 0}};
    const V3 s = Unit(Cross(axis, helper));
    const V3 t = Cross(axis, s);
    const uint16_t first = static_cast<uint16_t>(g.Positions.size());
    for (int i = 0; i <= sides; ++i)
    {
        const float ang = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides);
        const V3 n{{s[0] * std::cos(ang) + t[0] * std::sin(ang), s[1] * std::cos(ang) + t[1] * std::sin(ang),
                    s[2] * std::cos(ang) + t[2] * std::sin(ang)}};
        for (int e = 0; e < 2; ++e)
        {
            const V3& end = e == 0 ? a : b;
            g.Positions.push_back({{end[0] + r * n[0], end[1] + r * n[1], end[2] + r * n[2]}});
            g.Normals.push_back(n);
            g.TexCoords.push_back({{static_cast<float>(i) / static_cast<float>(sides), e == 0 ? BandV0(band) : BandV1(band)}});
        }
    }
    for (int i = 0; i < sides; ++i)
    {
        const uint16_t k = static_cast<uint16_t>(first + 2 * i);
        const V3& n = g.Normals[k];
        Triangle(g, buffer, k, static_cast<uint16_t>(k + 1), static_cast<uint16_t>(k + 2), n);
        Triangle(g, buffer, static_cast<uint16_t>(k + 1), static_cast<uint16_t>(k + 3), static_cast<uint16_t>(k + 2),
                 n);
    }
}

//! A ring of radius R in the x-z plane at height y, its tube r thick.
void Torus(CBdaeWriter::SGeometry& g, CBdaeWriter::SGeometryBuffer& buffer, float y, float R, float r, int segments,
           int sides, int band)
{
    const uint16_t first = static_cast<uint16_t>(g.Positions.size());
    for (int i = 0; i <= segments; ++i)
    {
        const float u = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        for (int j = 0; j <= sides; ++j)
        {
            const float v = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(sides);
            const V3 n{{std::cos(v) * std::cos(u), std::sin(v), std::cos(v) * std::sin(u)}};
            g.Positions.push_back({{(R + r * std::cos(v)) * std::cos(u), y + r * std::sin(v),
                                    (R + r * std::cos(v)) * std::sin(u)}});
            g.Normals.push_back(n);
            g.TexCoords.push_back({{static_cast<float>(i) / static_cast<float>(segments),
                                    BandV0(band) + (BandV1(band) - BandV0(band)) * static_cast<float>(j) /
                                                       static_cast<float>(sides)}});
        }
    }
    for (int i = 0; i < segments; ++i)
        for (int j = 0; j < sides; ++j)
        {
            const uint16_t a = static_cast<uint16_t>(first + i * (sides + 1) + j);
            const uint16_t b = static_cast<uint16_t>(a + sides + 1);
            const V3& n = g.Normals[a];
            Triangle(g, buffer, a, b, static_cast<uint16_t>(a + 1), n);
            Triangle(g, buffer, static_cast<uint16_t>(a + 1), b, static_cast<uint16_t>(b + 1), n);
        }
}

//! A texture of four bands, each lit from above: lighter in its top rows; a band may carry a pattern.
SPixelImage BandTexture(const std::array<std::array<uint8_t, 3>, kBands>& bands)
{
    SPixelImage image(32, 32);
    for (uint32_t y = 0; y < 32; ++y)
        for (uint32_t x = 0; x < 32; ++x)
        {
            const std::array<uint8_t, 3>& c = bands[y / 8];
            const float f = 1.1f - 0.035f * static_cast<float>(y % 8);
            const auto shade = [f](uint8_t v) { return static_cast<uint8_t>(std::min(255.0f, v * f)); };
            image.at(x, y) = SPixelImage::argb(255, shade(c[0]), shade(c[1]), shade(c[2]));
        }
    return image;
}

std::vector<uint8_t> Tga(const SPixelImage& image)
{
    std::vector<uint8_t> bytes;
    CTgaWriter::write(image, STgaOptions(), bytes);
    return bytes;
}

//! Keys of one node's turn and size over consecutive clips; each clip gives its keys as (part of the clip 0..1,
//! turn about an axis, size).
struct SKey
{
    float At;
    V3 Axis;
    float Angle;
    V3 Size;
};

void AddClipChannels(const std::string& node, const std::vector<std::vector<SKey>>& clips,
                     CBdaeAnimationWriter& animation)
{
    std::vector<int32_t> times;
    std::vector<std::array<float, 4>> turns;
    std::vector<V3> sizes;
    int32_t start = 0;
    for (size_t c = 0; c < clips.size(); ++c)
    {
        for (const SKey& k : clips[c])
        {
            times.push_back(start + static_cast<int32_t>(k.At * static_cast<float>(CDemoBasketball::CLIP_MS[c])));
            turns.push_back(CDemoActors::axisTurn(k.Axis[0], k.Axis[1], k.Axis[2], k.Angle));
            sizes.push_back(k.Size);
        }
        start += CDemoBasketball::CLIP_MS[c] + 10;
    }
    animation.Animations.push_back({{CBdaeAnimationWriter::rotationChannel(node, times, turns)}, {}, {}});
    animation.Animations.push_back({{CBdaeAnimationWriter::vectorChannel(node, 10, times, sizes)}, {}, {}});
}

} // namespace

std::vector<uint8_t> CDemoBasketball::buildBasket()
{
    // The node's origin is the centre of the rim; the net hangs from the rim, narrowing, in twelve strings with two
    // rings across them.
    CBdaeWriter writer;
    CBdaeWriter::SGeometry hoop;
    hoop.Id = "hoop-mesh";
    CBdaeWriter::SGeometryBuffer hoopBuffer;
    Torus(hoop, hoopBuffer, 0.0f, RIM_RADIUS, 1.6f, 32, 8, 0);
    hoop.Buffers.push_back(hoopBuffer);
    writer.Geometries.push_back(hoop);

    CBdaeWriter::SGeometry net;
    net.Id = "net-mesh";
    CBdaeWriter::SGeometryBuffer netBuffer;
    const float bottom = RIM_RADIUS * 0.62f;
    for (int i = 0; i < 12; ++i)
    {
        const float a = 2.0f * kPi * static_cast<float>(i) / 12.0f;
        const float b = a + kPi / 12.0f; // each string runs a little round, so the net looks woven
        Tube(net, netBuffer, {{RIM_RADIUS * std::cos(a), 0.0f, RIM_RADIUS * std::sin(a)}},
             {{bottom * std::cos(b), -NET_DEPTH, bottom * std::sin(b)}}, 0.45f, 4, 1);
        Tube(net, netBuffer, {{RIM_RADIUS * std::cos(b), 0.0f, RIM_RADIUS * std::sin(b)}},
             {{bottom * std::cos(a), -NET_DEPTH, bottom * std::sin(a)}}, 0.45f, 4, 1);
    }
    Torus(net, netBuffer, -NET_DEPTH * 0.5f, (RIM_RADIUS + bottom) * 0.5f, 0.45f, 24, 4, 1);
    Torus(net, netBuffer, -NET_DEPTH, bottom, 0.6f, 24, 4, 1);
    net.Buffers.push_back(netBuffer);
    writer.Geometries.push_back(net);
    CDemoActors::texturedMaterial(writer, "basket", "basket.tga");

    CBdaeWriter::SNode root = CDemoActors::namedNode("basket", {{0, 0, 0}});
    CBdaeWriter::SNode hoopNode = CDemoActors::namedNode("hoop", {{0, 0, 0}});
    hoopNode.Children.push_back(CDemoActors::geometryNode("hoop-body", hoop.Id));
    CBdaeWriter::SNode netNode = CDemoActors::namedNode("net", {{0, 0, 0}});
    netNode.Children.push_back(CDemoActors::geometryNode("net-body", net.Id));
    hoopNode.Children.push_back(netNode);
    root.Children.push_back(hoopNode);
    writer.VisualScenes.push_back({"basket-scene", "basket", {root}});

    // 0: the net sways; 1: the rim rocks and settles, the net with it; 2: the net is pulled down and springs back.
    const V3 x{{1, 0, 0}}, z{{0, 0, 1}}, one{{1, 1, 1}};
    const std::vector<std::vector<SKey>> hoopKeys = {
        {{0.0f, x, 0.0f, one}, {1.0f, x, 0.0f, one}},
        {{0.0f, z, 0.0f, one},
         {0.2f, z, 0.22f, one},
         {0.45f, z, -0.14f, one},
         {0.7f, z, 0.06f, one},
         {1.0f, z, 0.0f, one}},
        {{0.0f, z, 0.0f, one}, {0.3f, z, 0.05f, one}, {1.0f, z, 0.0f, one}},
    };
    const std::vector<std::vector<SKey>> netKeys = {
        {{0.0f, x, 0.0f, one},
         {0.25f, x, 0.08f, one},
         {0.5f, x, 0.0f, one},
         {0.75f, x, -0.08f, one},
         {1.0f, x, 0.0f, one}},
        {{0.0f, z, 0.0f, one}, {0.3f, z, -0.2f, one}, {0.6f, z, 0.1f, one}, {1.0f, z, 0.0f, one}},
        {{0.0f, x, 0.0f, one},
         {0.3f, x, 0.0f, {{0.8f, 1.7f, 0.8f}}},
         {0.6f, x, 0.0f, {{1.08f, 0.85f, 1.08f}}},
         {1.0f, x, 0.0f, one}},
    };
    CBdaeAnimationWriter animation;
    AddClipChannels("hoop", hoopKeys, animation);
    AddClipChannels("net", netKeys, animation);
    int32_t start = 0;
    for (int c = 0; c < BASKET_CLIPS; ++c)
    {
        animation.Clips.push_back({"basket" + std::to_string(c), start, start + CLIP_MS[c]});
        start += CLIP_MS[c] + 10;
    }
    animation.writeInto(writer);
    return writer.build();
}

std::vector<uint8_t> CDemoBasketball::buildStand()
{
    // Bands: 0 the backboard's white, 1 the sloped board's planks, 2 the red frame, 3 the target square.
    CBdaeWriter writer;
    CBdaeWriter::SGeometry mesh;
    mesh.Id = "basketball-mesh";
    CBdaeWriter::SGeometryBuffer buffer;
    const float w = HALF_WIDTH;
    const float backZ = TOP[2];
    const float surfaceTop = TOP[1] - 20.0f;
    // The sloped board, solid down to the floor, with its front edge at the foot.
    Hexahedron(mesh, buffer,
               {{{{-w, 0, FOOT[2]}}, {{w, 0, FOOT[2]}}, {{w, 0, backZ}}, {{-w, 0, backZ}},
                 {{-w, FOOT[1], FOOT[2]}}, {{w, FOOT[1], FOOT[2]}}, {{w, surfaceTop, backZ}},
                 {{-w, surfaceTop, backZ}}}},
               1);
    // Side rails along the board, a little above it.
    for (float side : {-1.0f, 1.0f})
    {
        const float in = side * w, out = side * (w + 5.0f);
        Hexahedron(mesh, buffer,
                   {{{{in, 0, FOOT[2]}}, {{out, 0, FOOT[2]}}, {{out, 0, backZ}}, {{in, 0, backZ}},
                     {{in, FOOT[1] + 12, FOOT[2]}}, {{out, FOOT[1] + 12, FOOT[2]}}, {{out, surfaceTop + 12, backZ}},
                     {{in, surfaceTop + 12, backZ}}}},
                   2);
    }
    // The backboard on two posts, its front face at BOARD_Z, with the target square over the rim's height.
    AppendBox(mesh, buffer, {{-w, 88.0f, BOARD_Z - 5.0f}}, {{w, 272.0f, BOARD_Z}}, 0);
    AppendBox(mesh, buffer, {{-w - 4.0f, 84.0f, BOARD_Z - 6.0f}}, {{w + 4.0f, 88.0f, BOARD_Z + 1.0f}}, 2);
    AppendBox(mesh, buffer, {{-w - 4.0f, 272.0f, BOARD_Z - 6.0f}}, {{w + 4.0f, 276.0f, BOARD_Z + 1.0f}}, 2);
    AppendBox(mesh, buffer, {{-30.0f, 152.0f, BOARD_Z}}, {{30.0f, 156.0f, BOARD_Z + 1.0f}}, 3);
    AppendBox(mesh, buffer, {{-30.0f, 196.0f, BOARD_Z}}, {{30.0f, 200.0f, BOARD_Z + 1.0f}}, 3);
    AppendBox(mesh, buffer, {{-30.0f, 152.0f, BOARD_Z}}, {{-26.0f, 200.0f, BOARD_Z + 1.0f}}, 3);
    AppendBox(mesh, buffer, {{26.0f, 152.0f, BOARD_Z}}, {{30.0f, 200.0f, BOARD_Z + 1.0f}}, 3);
    for (float side : {-1.0f, 1.0f})
        Tube(mesh, buffer, {{side * (w + 8.0f), 0.0f, BOARD_Z - 4.0f}}, {{side * (w + 8.0f), 280.0f, BOARD_Z - 4.0f}},
             3.0f, 8, 2);
    mesh.Buffers.push_back(buffer);
    writer.Geometries.push_back(mesh);
    CDemoActors::texturedMaterial(writer, "basketball", "basketball.tga");

    CBdaeWriter::SNode root = CDemoActors::namedNode("basketball", {{0, 0, 0}});
    root.Children.push_back(CDemoActors::geometryNode("stand", mesh.Id));
    root.Children.push_back(CDemoActors::namedNode("Dummy01", FOOT));
    root.Children.push_back(CDemoActors::namedNode("Dummy02", TOP));
    writer.VisualScenes.push_back({"basketball-scene", "basketball", {root}});
    return writer.build();
}

std::vector<uint8_t> CDemoBasketball::buildBall()
{
    CBdaeWriter writer;
    CBdaeWriter::SGeometry mesh;
    mesh.Id = "ball-mesh";
    CBdaeWriter::SGeometryBuffer buffer;
    CDemoActors::appendBall(mesh, buffer, {{0, 0, 0}}, {{BALL_RADIUS, BALL_RADIUS, BALL_RADIUS}}, 12, 20);
    mesh.Buffers.push_back(buffer);
    writer.Geometries.push_back(mesh);
    CDemoActors::texturedMaterial(writer, "ball", "ball.tga");
    CBdaeWriter::SNode root = CDemoActors::namedNode("ball", {{0, 0, 0}});
    root.Children.push_back(CDemoActors::geometryNode("ball-body", mesh.Id));
    writer.VisualScenes.push_back({"ball-scene", "ball", {root}});
    return writer.build();
}

std::vector<uint8_t> CDemoBasketball::buildBasketTexture()
{
    return Tga(BandTexture({{RIM_RGB, {{245, 245, 240}}, RIM_RGB, RIM_RGB}}));
}

std::vector<uint8_t> CDemoBasketball::buildStandTexture()
{
    SPixelImage image = BandTexture({{{{246, 246, 240}}, {{176, 120, 64}}, {{200, 40, 36}}, {{255, 120, 20}}}});
    // Plank joints across the sloped board.
    for (uint32_t y = 8; y < 16; ++y)
        for (uint32_t x = 0; x < 32; x += 8)
            image.at(x, y) = SPixelImage::argb(255, 110, 70, 36);
    return Tga(image);
}

std::vector<uint8_t> CDemoBasketball::buildBallTexture()
{
    // Leather round the ball (u round it, v from pole to pole) with the four dark seams of a basketball: two
    // meridians and the equator, lit a little from above.
    SPixelImage image(64, 32);
    for (uint32_t y = 0; y < 32; ++y)
        for (uint32_t x = 0; x < 64; ++x)
        {
            const bool seam = x % 16 == 0 || y == 15 || y == 16;
            const float f = 1.1f - 0.3f * static_cast<float>(y) / 31.0f;
            const auto shade = [f](uint8_t v) { return static_cast<uint8_t>(std::min(255.0f, v * f)); };
            image.at(x, y) = seam ? SPixelImage::argb(255, 40, 22, 12)
                                  : SPixelImage::argb(255, shade(BALL_RGB[0]), shade(BALL_RGB[1]), shade(BALL_RGB[2]));
        }
    return Tga(image);
}

std::vector<uint8_t> CDemoBasketball::buildFlashTexture(const std::array<uint8_t, 3>& core)
{
    // An eight-pointed burst that fades to black and clear at its rim (the game adds it to the scene).
    const uint32_t side = 64;
    SPixelImage image(side, side);
    for (uint32_t y = 0; y < side; ++y)
        for (uint32_t x = 0; x < side; ++x)
        {
            const float dx = (static_cast<float>(x) + 0.5f - 32.0f) / 32.0f;
            const float dy = (static_cast<float>(y) + 0.5f - 32.0f) / 32.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float rim = 0.45f + 0.5f * std::pow(std::fabs(std::cos(4.0f * std::atan2(dy, dx))), 6.0f);
            const float cover = std::clamp(1.0f - r / rim, 0.0f, 1.0f);
            const float hot = std::clamp(1.0f - r * 3.0f, 0.0f, 1.0f); // a white-hot middle
            auto channel = [&](uint8_t c)
            { return static_cast<uint8_t>(std::min(255.0f, (c + (255.0f - c) * hot) * cover)); };
            image.at(x, y) = SPixelImage::argb(static_cast<uint8_t>(255.0f * cover), channel(core[0]),
                                               channel(core[1]), channel(core[2]));
        }
    return Tga(image);
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoBasketball::getFiles()
{
    // The flashes are 160 across in their own units before the games scale them.
    return {
        {BASKET_FILE, buildBasket()},
        {"Actors/basket.tga", buildBasketTexture()},
        {STAND_FILE, buildStand()},
        {"Actors/basketball.tga", buildStandTexture()},
        {BALL_FILE, buildBall()},
        {"Actors/ball.tga", buildBallTexture()},
        {FLASH1_FILE, CDemoEffects::buildModel("ball_flash1", "ball_flash1.tga", {}, 20.0f)},
        {"Actors/ball_flash1.tga", buildFlashTexture(FLASH1_RGB)},
        {FLASH3_FILE, CDemoEffects::buildModel("ball_flash3", "ball_flash3.tga", {}, 20.0f)},
        {"Actors/ball_flash3.tga", buildFlashTexture(FLASH3_RGB)},
    };
}

std::vector<CDemoBundle::SEntry> CDemoBasketball::getSounds(int rate)
{
    // A bouncy fairground tune in C major over an oom-pah bass, looping.
    const std::vector<CSoundGenerator::SVoice> voices = {
        {"C5:1 E5:1 G5:2 E5:1 G5:1 C6:2 B5:1 G5:1 A5:2 G5:4 F5:1 A5:1 C6:2 A5:1 F5:1 D5:2 E5:1 G5:1 E5:1 D5:1 C5:4 "
         "C5:1 E5:1 G5:2 E5:1 G5:1 C6:2 D6:1 C6:1 B5:2 A5:4 G5:1 F5:1 E5:2 D5:1 E5:1 F5:2 E5:2 D5:2 C5:4",
         0.55, 0.1, 0, 0.7},
        {"C3:2 G3:2 C3:2 G3:2 F3:2 C4:2 C3:2 G3:2 F3:2 C4:2 D3:2 A3:2 G2:2 D3:2 C3:2 G3:2 "
         "C3:2 G3:2 C3:2 G3:2 G2:2 D3:2 F3:2 C4:2 C3:2 G3:2 D3:2 A3:2 G2:2 D3:2 C3:4",
         0.5, -0.2, 1, 0.6},
        {"-:2 E4:2 -:2 E4:2 -:2 F4:2 -:2 E4:2 -:2 F4:2 -:2 F4:2 -:2 D4:2 -:2 E4:2 "
         "-:2 E4:2 -:2 E4:2 -:2 D4:2 -:2 F4:2 -:2 E4:2 -:2 F4:2 -:2 D4:2 -:4",
         0.3, 0.3, 2, 0.45},
    };
    return {{"Sound/music/m_carnival_basket.wav",
             CImaAdpcmEncoder::buildFile(CSoundGenerator::song(voices, 144.0, rate), 2, rate, 512)}};
}

} // namespace content
