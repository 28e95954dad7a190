// The mini-games' fairground stage.
#include "tools/content/CDemoMiniGameStage.h"

#include "tools/content/CBdaeAnimationWriter.h"
#include "tools/content/CBdaeWriter.h"
#include "tools/content/CDemoActors.h"
#include "tools/content/CTgaWriter.h"
#include "tools/content/Vec3Math.h"

#include <algorithm>
#include <cmath>

namespace content
{

namespace
{

using V3 = std::array<float, 3>;

// Texture bands of 8 rows in a 64 x 128 image.
enum EStageBand
{
    SB_PLANK,
    SB_TENT,
    SB_GOLD,
    SB_VALANCE,
    SB_RING,
    SB_FLAG // four flag colours from here
};
constexpr int FLAG_COLOURS = 4;
const uint8_t kFlagRgb[FLAG_COLOURS][3] = {{220, 40, 40}, {250, 210, 40}, {40, 90, 220}, {40, 170, 70}};

//! A box about c with half sizes r, its texture band band.
void addBox(CBdaeWriter::SGeometry& g, CBdaeWriter::SGeometryBuffer& b, const V3& c, const V3& r, int band)
{
    const float v0 = static_cast<float>(band * 8 + 1) / 128.0f, v1 = static_cast<float>(band * 8 + 7) / 128.0f;
    CDemoActors::appendBandedShape(g, b, false, c, r, v0, v1, 1, 1);
}

CBdaeWriter::SGeometry geometry(const std::string& id)
{
    CBdaeWriter::SGeometry g;
    g.Id = id;
    return g;
}

} // namespace

float CDemoMiniGameStage::pennantSway(int i, int32_t t)
{
    return 0.35f * std::sin(2.0f * kPi * static_cast<float>(t) / static_cast<float>(CLIP_MS) + 0.7f * i);
}

std::vector<uint8_t> CDemoMiniGameStage::buildStage()
{
    CBdaeWriter writer;
    std::vector<CBdaeWriter::SNode> nodes;

    // The still parts: floor, wall, poles, valance and the pennants' cord.
    CBdaeWriter::SGeometry set = geometry("stage_game-mesh");
    CBdaeWriter::SGeometryBuffer setBuffer;
    addBox(set, setBuffer, {{0, -10, (WALL_Z + FLOOR_FRONT) / 2}}, {{1100, 10, (FLOOR_FRONT - WALL_Z) / 2}}, SB_PLANK);
    addBox(set, setBuffer, {{0, WALL_HEIGHT / 2, WALL_Z - 10}}, {{1000, WALL_HEIGHT / 2, 10}}, SB_TENT);
    for (float x : {-1000.0f, 1000.0f})
        addBox(set, setBuffer, {{x, WALL_HEIGHT / 2 + 50, WALL_Z + 40}}, {{25, WALL_HEIGHT / 2 + 50, 25}}, SB_GOLD);
    addBox(set, setBuffer, {{0, WALL_HEIGHT - 60, WALL_Z + 12}}, {{1000, 60, 4}}, SB_VALANCE);
    addBox(set, setBuffer, {{0, 1100, -400}}, {{1000, 4, 3}}, SB_GOLD);
    set.Buffers.push_back(setBuffer);
    writer.Geometries.push_back(set);
    nodes.push_back(CDemoActors::geometryNode("stage", "stage_game-mesh"));

    // The painted ring in the middle of the floor.
    CBdaeWriter::SGeometry ring = geometry("ring-mesh");
    CBdaeWriter::SGeometryBuffer ringBuffer;
    addBox(ring, ringBuffer, {{0, 1, 0}}, {{260, 1, 260}}, SB_RING);
    ring.Buffers.push_back(ringBuffer);
    writer.Geometries.push_back(ring);
    nodes.push_back(CDemoActors::geometryNode("Plane02", "ring-mesh"));

    // The pennants hang from the cord, each turning about its top edge.
    for (int c = 0; c < FLAG_COLOURS; ++c)
    {
        CBdaeWriter::SGeometry flag = geometry("flag" + std::to_string(c) + "-mesh");
        CBdaeWriter::SGeometryBuffer flagBuffer;
        addBox(flag, flagBuffer, {{0, -60, 0}}, {{45, 60, 2}}, SB_FLAG + c);
        flag.Buffers.push_back(flagBuffer);
        writer.Geometries.push_back(flag);
    }
    CBdaeAnimationWriter animation;
    std::vector<int32_t> times;
    for (int32_t t = 0; t <= CLIP_MS; t += 100)
        times.push_back(t);
    for (int i = 0; i < PENNANTS; ++i)
    {
        const std::string name = "pennant" + std::to_string(i);
        CBdaeWriter::SNode pennant = CDemoActors::geometryNode(name, "flag" + std::to_string(i % FLAG_COLOURS) + "-mesh");
        pennant.Position = {{-800.0f + 200.0f * static_cast<float>(i), 1100.0f, -400.0f}};
        nodes.push_back(pennant);
        std::vector<std::array<float, 4>> turns;
        for (int32_t t : times)
            turns.push_back(CDemoActors::axisTurn(1, 0, 0, pennantSway(i, t)));
        animation.Animations.push_back({{CBdaeAnimationWriter::rotationChannel(name, times, turns)}, {}, {}});
    }
    animation.Clips.push_back({"sway", 0, CLIP_MS});

    // The scene's lights: an even fill, and a warm light from the front and above towards the wall.
    CBdaeWriter::SLight fill;
    fill.Id = "fill-light";
    fill.Kind = 0;
    fill.Color = {{120, 120, 125, 255}};
    fill.HasParameters = false;
    CBdaeWriter::SLight sun;
    sun.Id = "sun-light";
    sun.Kind = 3;
    sun.Color = {{215, 210, 195, 255}};
    sun.HasParameters = false;
    writer.Lights = {fill, sun};
    CBdaeWriter::SNode fillNode = CDemoActors::namedNode("fill", {{0, 1000, 600}});
    fillNode.Instances.push_back({CBdaeWriter::EK_LIGHT, "#fill-light", "", {}, 0, {}, 0});
    CBdaeWriter::SNode sunNode = CDemoActors::namedNode("sun", {{0, 1500, 1500}});
    // The node's z axis is the light's way: down and towards the wall.
    sunNode.Rotation = CDemoActors::axisTurn(1, 0, 0, std::atan2(-0.6, -0.8));
    sunNode.Instances.push_back({CBdaeWriter::EK_LIGHT, "#sun-light", "", {}, 0, {}, 0});
    nodes.push_back(fillNode);
    nodes.push_back(sunNode);

    CDemoActors::texturedMaterial(writer, "stage_game", "stage_game.tga");
    CBdaeWriter::SNode root;
    root.Id = root.Name = root.Sid = "stage_game";
    root.Children = nodes;
    writer.VisualScenes.push_back({"stage_game-scene", "stage_game", {root}});
    animation.writeInto(writer);
    return writer.build();
}

std::vector<uint8_t> CDemoMiniGameStage::buildTexture()
{
    SPixelImage image(64, 128);
    for (uint32_t y = 0; y < 128; ++y)
        for (uint32_t x = 0; x < 64; ++x)
        {
            const int band = static_cast<int>(y / 8);
            const uint32_t row = y % 8;
            uint32_t c;
            switch (band)
            {
            case SB_PLANK: // boards along the width, a dark seam every 16 texels and a grain
                c = x % 16 == 0 ? SPixelImage::argb(255, 96, 60, 30)
                                : SPixelImage::argb(255, PLANK[0] - (x * 5 % 17), PLANK[1] - (x * 3 % 13), PLANK[2]);
                break;
            case SB_TENT: // red and cream stripes
                c = (x / 8) % 2 == 0 ? SPixelImage::argb(255, TENT_RED[0], TENT_RED[1], TENT_RED[2])
                                     : SPixelImage::argb(255, 240, 228, 200);
                break;
            case SB_GOLD: c = SPixelImage::argb(255, 226, 176 - (x % 4) * 8, 48); break;
            case SB_VALANCE: // blue with gold dots
                c = (x % 8 == 3 && row >= 3 && row <= 4) ? SPixelImage::argb(255, 240, 200, 60)
                                                         : SPixelImage::argb(255, 30, 50, 140);
                break;
            case SB_RING: // a blue ring checked with white
                c = ((x / 4) + row / 4) % 2 == 0 ? SPixelImage::argb(255, RING[0], RING[1], RING[2])
                                                 : SPixelImage::argb(255, 235, 240, 245);
                break;
            default:
            {
                const int f = std::min(band - SB_FLAG, FLAG_COLOURS - 1);
                c = SPixelImage::argb(255, kFlagRgb[f][0], kFlagRgb[f][1], kFlagRgb[f][2]);
                break;
            }
            }
            image.at(x, y) = c;
        }
    std::vector<uint8_t> bytes;
    CTgaWriter::write(image, STgaOptions(), bytes);
    return bytes;
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoMiniGameStage::getFiles()
{
    return {{FILE, buildStage()}, {TEXTURE_FILE, buildTexture()}};
}

} // namespace content
