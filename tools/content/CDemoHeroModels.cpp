#include "tools/content/CDemoHeroModels.h"

#include "tools/content/CBdaeAnimationWriter.h"
#include "tools/content/CBdaeWriter.h"
#include "tools/content/CDemoActors.h"
#include "tools/content/CDemoHeroPoses.h"
#include "tools/content/CTgaWriter.h"
#include "tools/content/Vec3Math.h"

#include <cmath>
#include <functional>
#include <utility>

namespace content
{

namespace
{

void addVertex(CBdaeWriter::SGeometry& g, std::array<float, 3> p, std::array<float, 3> n, std::array<float, 2> uv)
{
    g.Positions.push_back(p);
    g.Normals.push_back(n);
    g.TexCoords.push_back(uv);
}

//! One geometry, one textured material (blended by its texture's alpha when asked) and one node drawing it, with
//! the node's animation when one is given: the scene file's bytes.
std::vector<uint8_t> buildModel(const std::string& name, CBdaeWriter::SGeometry geometry,
                                CBdaeWriter::SGeometryBuffer buffer, bool alphaBlended = false,
                                const CBdaeAnimationWriter* animation = nullptr)
{
    CBdaeWriter writer;
    geometry.Id = name + "-mesh";
    geometry.Buffers.push_back(buffer);
    writer.Geometries.push_back(geometry);
    CDemoActors::texturedMaterial(writer, name, name + ".tga");
    writer.Materials.back().Transparent = alphaBlended ? 1 : 0;
    writer.VisualScenes.push_back({name + "-scene", name, {CDemoActors::geometryNode(name, geometry.Id)}});
    if (animation)
        animation->writeInto(writer);
    return writer.build();
}

std::vector<uint8_t> tga(uint32_t w, uint32_t h, const std::function<uint32_t(uint32_t, uint32_t)>& pixel)
{
    return CTgaWriter::paint(w, h, pixel);
}

} // namespace

std::vector<uint8_t> CDemoHeroModels::buildShadow()
{
    CBdaeWriter::SGeometry g;
    CBdaeWriter::SGeometryBuffer b;
    const int sides = 16;
    addVertex(g, {{0, 0, 0}}, {{0, 1, 0}}, {{0.5f, 0.5f}});
    for (int i = 0; i < sides; ++i)
    {
        const float a = 2.0f * kPi * static_cast<float>(i) / sides;
        addVertex(g, {{100.0f * std::cos(a), 0, 100.0f * std::sin(a)}}, {{0, 1, 0}},
                  {{0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}});
    }
    // Counter-clockwise seen from above.
    for (int i = 0; i < sides; ++i)
        for (int v : {0, 1 + (i + 1) % sides, 1 + i})
            b.Indices.push_back(static_cast<uint16_t>(v));
    // The ground shows through the blob, darkest at its centre.
    return buildModel("shadow", g, b, true);
}

std::vector<uint8_t> CDemoHeroModels::buildDizzy()
{
    CBdaeWriter::SGeometry g;
    CBdaeWriter::SGeometryBuffer b;
    for (int star = 0; star < 5; ++star)
    {
        const float a = 2.0f * kPi * static_cast<float>(star) / 5.0f;
        const float cx = 200.0f * std::cos(a), cz = 200.0f * std::sin(a), cy = 300.0f;
        const uint16_t first = static_cast<uint16_t>(g.Positions.size());
        // A flat plate facing up with both sides drawn.
        const float corner[4][2] = {{-30, -30}, {30, -30}, {30, 30}, {-30, 30}};
        for (int c = 0; c < 4; ++c)
            addVertex(g, {{cx + corner[c][0], cy, cz + corner[c][1]}}, {{0, 1, 0}},
                      {{corner[c][0] > 0 ? 1.0f : 0.0f, corner[c][1] > 0 ? 1.0f : 0.0f}});
        for (int i : {0, 2, 1, 0, 3, 2, 0, 1, 2, 0, 2, 3})
            b.Indices.push_back(static_cast<uint16_t>(first + i));
    }
    // The ring of stars turns once a second about the head, in quarter turns that keep the sense of the turn.
    CBdaeAnimationWriter spin;
    std::vector<int32_t> times;
    std::vector<std::array<float, 4>> keys;
    for (int i = 0; i <= 4; ++i)
    {
        times.push_back(250 * i);
        keys.push_back(CDemoHeroPoses::turn(0.0f, 1.0f, 0.0f, kPi / 2.0f * static_cast<float>(i)));
    }
    spin.Animations.push_back({{CBdaeAnimationWriter::rotationChannel("dizzy", times, keys)}, {}, {}});
    spin.Clips.push_back({"spin", 0, 1000});
    return buildModel("dizzy", g, b, false, &spin);
}

std::vector<uint8_t> CDemoHeroModels::buildKeyEffect()
{
    CBdaeWriter::SGeometry g;
    CBdaeWriter::SGeometryBuffer b;
    const std::array<float, 3> top{{0, 100, 0}}, bottom{{0, -100, 0}};
    const std::array<float, 3> ring[4] = {{{60, 0, 0}}, {{0, 0, 60}}, {{-60, 0, 0}}, {{0, 0, -60}}};
    for (int i = 0; i < 4; ++i)
    {
        const std::array<float, 3>& p = ring[i];
        const std::array<float, 3>& q = ring[(i + 1) % 4];
        for (const std::array<float, 3>& tip : {top, bottom})
        {
            const float nx = p[0] + q[0], nz = p[2] + q[2], ny = tip[1] > 0 ? 60.0f : -60.0f;
            const float len = std::sqrt(nx * nx + ny * ny + nz * nz);
            const std::array<float, 3> n{{nx / len, ny / len, nz / len}};
            const uint16_t first = static_cast<uint16_t>(g.Positions.size());
            addVertex(g, tip, n, {{0.5f, tip[1] > 0 ? 0.0f : 1.0f}});
            addVertex(g, p, n, {{0.0f, 0.5f}});
            addVertex(g, q, n, {{1.0f, 0.5f}});
            // Outward winding: the top faces p, q seen from outside are clockwise from the tip, the bottom ones not.
            static const int kUp[3] = {0, 2, 1}, kDown[3] = {0, 1, 2};
            for (int k : tip[1] > 0 ? kUp : kDown)
                b.Indices.push_back(static_cast<uint16_t>(first + k));
        }
    }
    return buildModel("key_eff", g, b);
}

namespace
{
//! A bar of rectangular section from `from` to `to` (an axis in the y-z plane), its half sizes across (x) and up
//! (off the axis in y-z) going from halfFrom to halfTo: a tapered box with its faces outward.
void addBar(CBdaeWriter::SGeometry& g, CBdaeWriter::SGeometryBuffer& b, std::array<float, 3> from,
            std::array<float, 3> to, std::array<float, 2> halfFrom, std::array<float, 2> halfTo, float v)
{
    std::array<float, 3> axis{{to[0] - from[0], to[1] - from[1], to[2] - from[2]}};
    const float length = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
    for (float& c : axis)
        c /= length;
    const std::array<float, 3> across{{1, 0, 0}}, up = cross(axis, across);
    // Corner (end, side across, side up): bit 0 the end, bit 1 across, bit 2 up.
    std::array<std::array<float, 3>, 8> corner;
    for (int k = 0; k < 8; ++k)
    {
        const std::array<float, 3>& end = (k & 1) ? to : from;
        const std::array<float, 2>& half = (k & 1) ? halfTo : halfFrom;
        const float sx = (k & 2) ? half[0] : -half[0], sy = (k & 4) ? half[1] : -half[1];
        for (int a = 0; a < 3; ++a)
            corner[k][a] = end[a] + sx * across[a] + sy * up[a];
    }
    const std::array<float, 3> centre{{(from[0] + to[0]) / 2, (from[1] + to[1]) / 2, (from[2] + to[2]) / 2}};
    static const int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 3, 2},
                                     {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}};
    for (const auto& face : kFaces)
    {
        std::array<std::array<float, 3>, 4> q;
        for (int i = 0; i < 4; ++i)
            q[i] = corner[face[i]];
        std::array<float, 3> e1, e2, mid{{0, 0, 0}};
        for (int a = 0; a < 3; ++a)
        {
            e1[a] = q[1][a] - q[0][a];
            e2[a] = q[2][a] - q[0][a];
            mid[a] = (q[0][a] + q[1][a] + q[2][a] + q[3][a]) / 4 - centre[a];
        }
        std::array<float, 3> n = cross(e1, e2);
        // Wound counter-clockwise about the outward normal, as the boxes are.
        if (n[0] * mid[0] + n[1] * mid[1] + n[2] * mid[2] < 0)
        {
            std::swap(q[1], q[3]);
            n = {{-n[0], -n[1], -n[2]}};
        }
        const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        const uint16_t first = static_cast<uint16_t>(g.Positions.size());
        const float u[4] = {0, 1, 1, 0};
        for (int i = 0; i < 4; ++i)
            addVertex(g, q[i], {{n[0] / len, n[1] / len, n[2] / len}}, {{u[i], v}});
        for (int i : {0, 1, 2, 0, 2, 3})
            b.Indices.push_back(static_cast<uint16_t>(first + i));
    }
}
} // namespace

std::vector<uint8_t> CDemoHeroModels::buildBroom()
{
    CBdaeWriter::SGeometry g;
    CBdaeWriter::SGeometryBuffer b;
    // The hero hangs the broom 1000 below his back node at five times its size, which makes one broom unit one
    // world unit; riding, his back leans forward about 0.3 and his seat sits near (0, 105, 50) here. The handle
    // runs through the seat, raised 0.55 from z so that in flight it points a little nose-up, reaching 160 ahead
    // of him for his hands and 110 behind, where the bristles fan out to 240 behind and below him.
    const float rise = 0.55f;
    const std::array<float, 3> seat{{0, 105, 50}}, ahead{{0, std::sin(rise), std::cos(rise)}};
    auto along = [&](float d) { return std::array<float, 3>{{0, seat[1] + d * ahead[1], seat[2] + d * ahead[2]}}; };
    // The handle (upper half of the texture) and the bristles (lower half).
    addBar(g, b, along(-110), along(160), {{6, 6}}, {{5, 5}}, 0.25f);
    addBar(g, b, along(-100), along(-240), {{10, 8}}, {{40, 20}}, 0.75f);
    return buildModel("saoba", g, b);
}

std::vector<uint8_t> CDemoHeroModels::buildWind()
{
    CBdaeWriter::SGeometry g;
    CBdaeWriter::SGeometryBuffer b;
    const int streaks = 8;
    for (int i = 0; i < streaks; ++i)
    {
        const float a = 2.0f * kPi * static_cast<float>(i) / streaks;
        const float c = std::cos(a), s = std::sin(a);
        const uint16_t first = static_cast<uint16_t>(g.Positions.size());
        // A streak from the narrow end (radius 30) back to the wide one (radius 100), both sides drawn.
        addVertex(g, {{30.0f * c - 8.0f * s, 30.0f * s + 8.0f * c, 0}}, {{c, s, 0}}, {{0, 0}});
        addVertex(g, {{30.0f * c + 8.0f * s, 30.0f * s - 8.0f * c, 0}}, {{c, s, 0}}, {{1, 0}});
        addVertex(g, {{100.0f * c + 15.0f * s, 100.0f * s - 15.0f * c, -300}}, {{c, s, 0}}, {{1, 1}});
        addVertex(g, {{100.0f * c - 15.0f * s, 100.0f * s + 15.0f * c, -300}}, {{c, s, 0}}, {{0, 1}});
        for (int k : {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2})
            b.Indices.push_back(static_cast<uint16_t>(first + k));
    }
    CBdaeAnimationWriter spin;
    std::vector<int32_t> times;
    std::vector<std::array<float, 4>> keys;
    for (int i = 0; i <= 4; ++i)
    {
        times.push_back(250 * i);
        keys.push_back(CDemoHeroPoses::turn(0.0f, 0.0f, 1.0f, kPi / 2.0f * static_cast<float>(i)));
    }
    spin.Animations.push_back({{CBdaeAnimationWriter::rotationChannel("wind2", times, keys)}, {}, {}});
    spin.Clips.push_back({"blow", 0, 1000});
    return buildModel("wind2", g, b, true, &spin);
}

std::vector<uint8_t> CDemoHeroModels::buildRopeTexture()
{
    return tga(8, 64,
               [](uint32_t x, uint32_t y)
               {
                   // Two strands crossing every 16 texels.
                   const bool strand = ((x + y / 2) % 8) < 4;
                   return strand ? SPixelImage::argb(255, 170, 130, 70) : SPixelImage::argb(255, 120, 85, 40);
               });
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoHeroModels::getFiles()
{
    return {
        {"Actors/shadow.bdae", buildShadow()},
        {"Actors/shadow.tga", tga(16, 16,
                                  [](uint32_t x, uint32_t y)
                                  {
                                      const float dx = static_cast<float>(x) - 7.5f, dy = static_cast<float>(y) - 7.5f;
                                      const float r = std::sqrt(dx * dx + dy * dy) / 8.0f;
                                      const int alpha = r >= 1.0f ? 0 : static_cast<int>(160.0f * (1.0f - r));
                                      return SPixelImage::argb(static_cast<uint8_t>(alpha), 0, 0, 0);
                                  })},
        {"Actors/dizzy.bdae", buildDizzy()},
        {"Actors/dizzy.tga", tga(8, 8, [](uint32_t, uint32_t) { return SPixelImage::argb(255, 255, 230, 60); })},
        {"Actors/key_eff.bdae", buildKeyEffect()},
        {"Actors/key_eff.tga",
         tga(8, 8,
             [](uint32_t, uint32_t y) { return SPixelImage::argb(255, 255, static_cast<uint8_t>(200 + y * 6), 80); })},
        {"Actors/rope.tga", buildRopeTexture()},
        {"Actors/saoba.bdae", buildBroom()},
        {"Actors/saoba.tga", tga(8, 8,
                                 [](uint32_t x, uint32_t y)
                                 {
                                     // The handle's brown above, the bristles' straw below, streaked along
                                     // their length.
                                     if (y < 4)
                                         return SPixelImage::argb(255, 120, 70, 30);
                                     return x % 2 ? SPixelImage::argb(255, 230, 200, 90)
                                                  : SPixelImage::argb(255, 190, 150, 60);
                                 })},
        {"Actors/wind2.bdae", buildWind()},
        {"Actors/wind2.tga", tga(8, 8, [](uint32_t x, uint32_t)
                                 { return SPixelImage::argb(255, 120, static_cast<uint8_t>(160 + x * 10), 255); })},
    };
}

} // namespace content
