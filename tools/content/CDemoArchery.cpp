#include "tools/content/CDemoArchery.h"

#include "tools/content/CBdaeAnimationWriter.h"
#include "tools/content/CBdaeWriter.h"
#include "tools/content/CDemoActors.h"
#include "tools/content/CImaAdpcmEncoder.h"
#include "tools/content/CSoundGenerator.h"
#include "tools/content/CTgaWriter.h"
#include "tools/content/Vec3Math.h"

#include <cmath>

namespace content
{

namespace
{

//! How far a drawn bow trembles about its bend, radians.
constexpr float TREMBLE = 0.012f;

//! A box whose texture is the band v0..v1 of the image.
void bandBox(CBdaeWriter::SGeometry& g, CBdaeWriter::SGeometryBuffer& buffer, std::array<float, 3> lo,
             std::array<float, 3> hi, float v0, float v1)
{
    const std::array<float, 3> c{{(lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2, (lo[2] + hi[2]) / 2}};
    const std::array<float, 3> r{{(hi[0] - lo[0]) / 2, (hi[1] - lo[1]) / 2, (hi[2] - lo[2]) / 2}};
    CDemoActors::appendBandedShape(g, buffer, false, c, r, v0, v1, 1, 1);
}

//! A flat disc of radius r at depth z facing -z (front) or +z, its texture the square band v0..v1 of the image
//! mapped straight on (the centre at the band's middle).
void appendDisc(CBdaeWriter::SGeometry& g, CBdaeWriter::SGeometryBuffer& buffer, float r, float z, bool front,
                float v0, float v1)
{
    constexpr int slices = 32;
    const uint16_t centre = static_cast<uint16_t>(g.Positions.size());
    const float nz = front ? -1.0f : 1.0f;
    g.Positions.push_back({{0.0f, 0.0f, z}});
    g.Normals.push_back({{0.0f, 0.0f, nz}});
    g.TexCoords.push_back({{0.5f, (v0 + v1) / 2}});
    for (int j = 0; j <= slices; ++j)
    {
        const float s = 2.0f * kPi * static_cast<float>(j) / slices;
        const float x = std::cos(s), y = std::sin(s);
        g.Positions.push_back({{r * x, r * y, z}});
        g.Normals.push_back({{0.0f, 0.0f, nz}});
        g.TexCoords.push_back({{0.5f + 0.5f * x, v0 + (v1 - v0) * (0.5f - 0.5f * y)}});
    }
    // Counter-clockwise as seen from the side the disc faces.
    for (int j = 0; j < slices; ++j)
    {
        const uint16_t a = static_cast<uint16_t>(centre + 1 + j), b = static_cast<uint16_t>(a + 1);
        for (uint16_t k : front ? std::array<uint16_t, 3>{{centre, b, a}} : std::array<uint16_t, 3>{{centre, a, b}})
            buffer.Indices.push_back(k);
    }
}

CBdaeWriter::SNode meshNode(CBdaeWriter& writer, const std::string& name, CBdaeWriter::SGeometry mesh,
                            CBdaeWriter::SGeometryBuffer buffer, std::array<float, 3> at)
{
    mesh.Id = name + "-mesh";
    mesh.Buffers.push_back(buffer);
    writer.Geometries.push_back(mesh);
    CBdaeWriter::SNode node = CDemoActors::geometryNode(name, mesh.Id);
    node.Position = at;
    return node;
}

} // namespace

constexpr float CDemoArchery::RING_RADIUS[3];

std::array<float, 3> CDemoArchery::stringEnd(int sign, float bend)
{
    const float s = static_cast<float>(sign);
    const float length = sign > 0 ? LIMB_UP : LIMB_DOWN;
    return {{0.0f, s * (LIMB_BASE + length * std::cos(bend)), length * std::sin(bend)}};
}

std::vector<uint8_t> CDemoArchery::buildBow()
{
    // The grip at the origin, a limb up and a limb down, each turning about x at its base so that its tip (and the
    // string end on it) swings back towards the archer (+z) as the bow bends. The model faces -z.
    CBdaeWriter writer;
    CBdaeWriter::SGeometryBuffer gripBuffer, upBuffer, downBuffer;
    CBdaeWriter::SGeometry grip, up, down;
    bandBox(grip, gripBuffer, {{-6, -LIMB_BASE - 3, -7}}, {{6, LIMB_BASE + 3, 7}}, 0.5f, 0.75f);
    bandBox(grip, gripBuffer, {{-3, -2, -11}}, {{3, 6, -7}}, 0.75f, 1.0f); // the arrow rest
    bandBox(up, upBuffer, {{-4, 0, -3}}, {{4, LIMB_UP, 3}}, 0.0f, 0.5f);
    bandBox(down, downBuffer, {{-4, -LIMB_DOWN, -3}}, {{4, 0, 3}}, 0.0f, 0.5f);
    CDemoActors::texturedMaterial(writer, "gj_g", "gj_g.tga");

    CBdaeWriter::SNode limbUp = meshNode(writer, "limb_up", up, upBuffer, {{0, LIMB_BASE, 0}});
    limbUp.Children.push_back(CDemoActors::namedNode("Dummy01", {{0, LIMB_UP, 0}}));
    CBdaeWriter::SNode limbDown = meshNode(writer, "limb_down", down, downBuffer, {{0, -LIMB_BASE, 0}});
    limbDown.Children.push_back(CDemoActors::namedNode("Dummy02", {{0, -LIMB_DOWN, 0}}));
    CBdaeWriter::SNode body = meshNode(writer, "grip", grip, gripBuffer, {{0, 0, 0}});
    body.Children = {limbUp, limbDown};
    CBdaeWriter::SNode root;
    root.Id = root.Name = root.Sid = "gj_g";
    root.Children = {body};
    writer.VisualScenes.push_back({"gj_g-scene", "gj_g", {root}});

    // Clip i: the bend of draw stage i, the limbs trembling a little about it and back (each clip loops).
    CBdaeAnimationWriter animation;
    std::vector<int32_t> times;
    std::vector<std::array<float, 4>> upTurns, downTurns;
    int start = 0;
    for (int i = 0; i < BOW_CLIPS; ++i)
    {
        const float bend = BOW_REST + BOW_STEP * static_cast<float>(i);
        for (int k = 0; k < 3; ++k)
        {
            times.push_back(start + BOW_CLIP_MS * k / 2);
            const float a = bend + (k == 1 ? TREMBLE * (1.0f + 0.2f * static_cast<float>(i)) : 0.0f);
            // The engine turns +y towards +z by a negative angle about x: the tips swing back to the archer.
            upTurns.push_back(CDemoActors::axisTurn(1, 0, 0, -a));
            downTurns.push_back(CDemoActors::axisTurn(1, 0, 0, a));
        }
        animation.Clips.push_back({"clip" + std::to_string(i), start, start + BOW_CLIP_MS});
        start += BOW_CLIP_MS + CBdaeAnimationWriter::CLIP_GAP;
    }
    animation.Animations.push_back({{CBdaeAnimationWriter::rotationChannel("limb_up", times, upTurns)}, {}, {}});
    animation.Animations.push_back({{CBdaeAnimationWriter::rotationChannel("limb_down", times, downTurns)}, {}, {}});
    animation.writeInto(writer);
    return writer.build();
}

uint32_t CDemoArchery::targetColour(float u, float v)
{
    const float dx = (u - 0.5f) * 2.0f * RING_RADIUS[2], dy = (v - 0.5f) * 2.0f * RING_RADIUS[2];
    const float r = std::sqrt(dx * dx + dy * dy);
    // A dark line between the rings so that each edge reads at a glance.
    for (float edge : RING_RADIUS)
        if (std::fabs(r - edge) < 1.6f)
            return SPixelImage::argb(255, 30, 25, 20);
    if (r < RING_RADIUS[0])
        return SPixelImage::argb(255, 250, 205, 40);
    if (r < RING_RADIUS[1])
        return SPixelImage::argb(255, 215, 40, 45);
    if (r < RING_RADIUS[2])
        return SPixelImage::argb(255, 40, 105, 215);
    return SPixelImage::argb(255, 205, 175, 105); // the straw board
}

std::vector<uint8_t> CDemoArchery::buildTarget()
{
    // A painted disc facing -z (the game turns the target half a turn to face the bow), its straw back, and two
    // legs down to the ground 150 below its centre; the centre is the model's origin.
    CBdaeWriter writer;
    CBdaeWriter::SGeometryBuffer buffer;
    CBdaeWriter::SGeometry mesh;
    const float r = RING_RADIUS[2];
    appendDisc(mesh, buffer, r, -4.0f, true, 0.0f, 0.8f);
    appendDisc(mesh, buffer, r, 4.0f, false, 0.84f, 0.86f);
    for (float x : {-70.0f, 62.0f})
        bandBox(mesh, buffer, {{x, -150, 4}}, {{x + 8, 60, 12}}, 0.84f, 1.0f);
    bandBox(mesh, buffer, {{-70, -110, 12}}, {{70, -102, 18}}, 0.84f, 1.0f); // the cross bar
    CDemoActors::texturedMaterial(writer, "gj_b", "gj_b.tga");
    CBdaeWriter::SNode root;
    root.Id = root.Name = root.Sid = "gj_b";
    root.Children = {meshNode(writer, "board", mesh, buffer, {{0, 0, 0}})};
    writer.VisualScenes.push_back({"gj_b-scene", "gj_b", {root}});
    return writer.build();
}

std::vector<uint8_t> CDemoArchery::buildArrow()
{
    // The nock at the origin, the shaft along -z to the tip at -ARROW_LENGTH, fletching at the rear; "jiantou" is
    // the gold head the game shows once the arrow sits in the target.
    CBdaeWriter writer;
    CBdaeWriter::SGeometryBuffer buffer, headBuffer;
    CBdaeWriter::SGeometry mesh, head;
    bandBox(mesh, buffer, {{-1.5f, -1.5f, -ARROW_LENGTH + 10}}, {{1.5f, 1.5f, 0}}, 0.0f, 0.4f);
    bandBox(mesh, buffer, {{-7, -0.5f, -32}}, {{7, 0.5f, -4}}, 0.4f, 0.6f); // fletching across
    bandBox(mesh, buffer, {{-0.5f, -7, -32}}, {{0.5f, 7, -4}}, 0.4f, 0.6f); // and up
    bandBox(mesh, buffer, {{-2.5f, -2.5f, -ARROW_LENGTH}}, {{2.5f, 2.5f, -ARROW_LENGTH + 12}}, 0.6f, 0.8f);
    bandBox(head, headBuffer, {{-5, -5, -16}}, {{5, 5, -4}}, 0.8f, 1.0f);
    CDemoActors::texturedMaterial(writer, "gj_j", "gj_j.tga");
    CBdaeWriter::SNode shaft = meshNode(writer, "shaft", mesh, buffer, {{0, 0, 0}});
    shaft.Children.push_back(meshNode(writer, "jiantou", head, headBuffer, {{0, 0, -ARROW_LENGTH + 20}}));
    CBdaeWriter::SNode root;
    root.Id = root.Name = root.Sid = "gj_j";
    root.Children = {shaft};
    writer.VisualScenes.push_back({"gj_j-scene", "gj_j", {root}});
    return writer.build();
}

std::vector<uint8_t> CDemoArchery::buildBowTexture()
{
    return CTgaWriter::paint(16, 64,
               [](uint32_t x, uint32_t y)
               {
                   if (y < 32) // the limbs: a warm wood with darker grain
                       return ((x + y / 3) % 6) < 1 ? SPixelImage::argb(255, 110, 60, 25)
                                                    : SPixelImage::argb(255, 165, 95, 40);
                   if (y < 48) // the leather grip
                       return SPixelImage::argb(255, 95, 30, 35);
                   return SPixelImage::argb(255, 230, 225, 210); // the ivory rest
               });
}

std::vector<uint8_t> CDemoArchery::buildTargetTexture()
{
    // The face's rings in the top 128 x 128 (v 0..0.8), then the straw back and the wooden legs below.
    return CTgaWriter::paint(128, 160,
               [](uint32_t x, uint32_t y)
               {
                   if (y < 128)
                       return targetColour((static_cast<float>(x) + 0.5f) / 128.0f,
                                           (static_cast<float>(y) + 0.5f) / 128.0f);
                   if (y < 136)
                       return SPixelImage::argb(255, 200, 170, 100);
                   return (x % 16) < 2 ? SPixelImage::argb(255, 90, 55, 25) : SPixelImage::argb(255, 140, 90, 45);
               });
}

std::vector<uint8_t> CDemoArchery::buildArrowTexture()
{
    return CTgaWriter::paint(8, 40,
               [](uint32_t, uint32_t y)
               {
                   if (y < 16)
                       return SPixelImage::argb(255, 215, 180, 120); // the birch shaft
                   if (y < 24)
                       return SPixelImage::argb(255, 40, 200, 90); // green fletching
                   if (y < 32)
                       return SPixelImage::argb(255, 170, 180, 195); // the steel tip
                   return SPixelImage::argb(255, 255, 200, 0); // the gold head
               });
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoArchery::getFiles()
{
    return {
        {"Actors/gj_g.bdae", buildBow()},     {"Actors/gj_g.tga", buildBowTexture()},
        {"Actors/gj_b.bdae", buildTarget()},  {"Actors/gj_b.tga", buildTargetTexture()},
        {"Actors/gj_j.bdae", buildArrow()},   {"Actors/gj_j.tga", buildArrowTexture()},
    };
}

std::vector<CDemoBundle::SEntry> CDemoArchery::getSounds(int rate)
{
    // A fairground waltz-like tune in G, 8 bars at 132 beats a minute, both ends quiet so that it loops.
    const std::string melody = "G4:2 B4:2 D5:2 G5:2  F#5:2 E5:2 D5:4  E5:2 C5:2 A4:2 C5:2  B4:2 D5:2 G4:4  "
                               "G4:2 B4:2 D5:2 E5:2  F#5:2 A5:2 G5:4  E5:2 D5:2 C5:2 A4:2  G4:4 -:4";
    const std::string bass = "G2:4 D3:4  G2:4 D3:4  C3:4 G2:4  G2:4 D3:4  "
                             "G2:4 C3:4  D3:4 G2:4  C3:4 D3:4  G2:4 -:4";
    std::string beat;
    for (int bar = 0; bar < 8; ++bar)
        beat += "x:1 -:1 x:1 -:1 x:1 -:1 x:1 -:1 ";
    const std::vector<int16_t> tune = CSoundGenerator::song(
        {{melody, 0.55, -0.2, 0, 0.85}, {bass, 0.6, 0.2, 1, 0.7}, {beat, 0.1, 0.0, 3, 0.5}}, 132.0, rate);
    return {{"Sound/music/m_carnival_arrow.wav", CImaAdpcmEncoder::buildFile(tune, 2, rate, 512)}};
}

} // namespace content
