// The traps' models, textures, sounds and their stage.
#include "tools/content/CDemoTraps.h"

#include "tools/content/CBdaeAnimationWriter.h"
#include "tools/content/CBdaeWriter.h"
#include "tools/content/CDemoActors.h"
#include "tools/content/CDemoCameraRoutes.h"
#include "tools/content/CDemoHeroPoses.h"
#include "tools/content/CDemoPlatforms.h"
#include "tools/content/CDemoPropStage.h"
#include "tools/content/CDemoStage.h"
#include "tools/content/CSoundGenerator.h"
#include "tools/content/CTgaWriter.h"
#include "tools/content/CWavWriter.h"
#include "tools/content/Vec3Math.h"

#include "game/level/LevelRecords.h"

#include <cmath>

namespace content
{

namespace
{

//! Key colours: the iron ball, the red ball, the spears' steel, the flash, the shields' blue, the dragon's green.
constexpr std::array<uint8_t, 3> IRON_KEY = {{90, 95, 110}};
constexpr std::array<uint8_t, 3> RED_BALL_KEY = {{200, 40, 35}};
constexpr std::array<uint8_t, 3> SPEAR_KEY = {{175, 185, 200}};
constexpr std::array<uint8_t, 3> FLASH_KEY = {{255, 250, 200}};
constexpr std::array<uint8_t, 3> SHIELD_KEY = {{60, 110, 220}};
constexpr std::array<uint8_t, 3> DRAGON_KEY = {{60, 150, 70}};

//! The chain's links: the key colour over most of the image, a dark gap across it between links.
std::vector<uint8_t> chainTexture()
{
    SPixelImage image(16, 16);
    const auto& k = CDemoTraps::CHAIN_KEY;
    for (uint32_t y = 0; y < 16; ++y)
        for (uint32_t x = 0; x < 16; ++x)
        {
            const bool gap = y >= 14;
            image.at(x, y) = gap ? SPixelImage::argb(255, 40, 30, 10) : SPixelImage::argb(255, k[0], k[1], k[2]);
        }
    std::vector<uint8_t> bytes;
    CTgaWriter::write(image, STgaOptions(), bytes);
    return bytes;
}

//! A ribbon's texture: bright in the middle, fading to clear at both edges.
std::vector<uint8_t> ribbonTexture(const std::array<uint8_t, 3>& k)
{
    SPixelImage image(16, 16);
    for (uint32_t y = 0; y < 16; ++y)
        for (uint32_t x = 0; x < 16; ++x)
        {
            const int d = std::abs(static_cast<int>(y) * 2 - 15);
            image.at(x, y) = SPixelImage::argb(static_cast<uint32_t>(255 - d * 16), k[0], k[1], k[2]);
        }
    std::vector<uint8_t> bytes;
    CTgaWriter::write(image, STgaOptions(), bytes);
    return bytes;
}

//! A geometry of boxes (lo, hi pairs) under its id.
CBdaeWriter::SGeometry boxes(const std::string& id,
                             const std::vector<std::pair<std::array<float, 3>, std::array<float, 3>>>& parts)
{
    CBdaeWriter::SGeometry g;
    g.Id = id;
    CBdaeWriter::SGeometryBuffer buffer;
    for (const auto& p : parts)
        CDemoActors::appendBox(g, buffer, p.first, p.second);
    g.Buffers.push_back(buffer);
    return g;
}

//! A whole turn about y over a clip, in four quarter keys of one sign.
void spinKeys(int from, int to, std::vector<int32_t>& times, std::vector<std::array<float, 4>>& keys)
{
    for (int i = 0; i <= 4; ++i)
    {
        times.push_back(from + (to - from) * i / 4);
        keys.push_back(CDemoHeroPoses::turn(0, 1, 0, static_cast<float>(kPiDouble / 2.0 * i)));
    }
}

//! Keys moving a node between two positions and back over each clip, one entry per clip boundary pair.
CBdaeAnimationWriter::SChannel bobChannel(const std::string& node, const std::vector<int>& clipEnds,
                                          const std::vector<std::array<float, 3>>& lows,
                                          const std::vector<std::array<float, 3>>& highs)
{
    std::vector<int32_t> times;
    std::vector<std::array<float, 3>> keys;
    int start = 0;
    for (size_t c = 0; c < clipEnds.size(); ++c)
    {
        times.insert(times.end(), {start, (start + clipEnds[c]) / 2, clipEnds[c]});
        keys.insert(keys.end(), {lows[c], highs[c], lows[c]});
        start = clipEnds[c];
    }
    return CBdaeAnimationWriter::vectorChannel(node, 1, times, keys);
}

std::vector<int> clipEnds(const int* lengths, int count)
{
    std::vector<int> ends;
    int t = 0;
    for (int i = 0; i < count; ++i)
        ends.push_back(t += lengths[i]);
    return ends;
}

SDesignActor placed(int id, int type, const int (&at)[3], std::vector<int32_t> properties)
{
    SDesignActor a = CDemoStage::placedActor(id, type, at[0], at[2]);
    a.Record.Pos[1] = a.Record.LookAt[1] = at[1];
    a.Properties = std::move(properties);
    return a;
}

std::vector<int32_t> props(const int* p, int n)
{
    return std::vector<int32_t>(p, p + n);
}

} // namespace

std::vector<uint8_t> CDemoTraps::buildBall(bool red)
{
    CBdaeWriter writer;
    CBdaeWriter::SGeometry g;
    g.Id = "ball-mesh";
    CBdaeWriter::SGeometryBuffer buffer;
    // The ball 300 across about its place, spikes out of it along the three axes and the four upper diagonals.
    CDemoActors::appendBall(g, buffer, {{0, 0, 0}}, {{150, 150, 150}}, 8, 12);
    for (int axis = 0; axis < 3; ++axis)
        for (float sense : {-1.0f, 1.0f})
        {
            std::array<float, 3> lo{{-25, -25, -25}}, hi{{25, 25, 25}};
            (sense > 0 ? hi : lo)[static_cast<size_t>(axis)] = sense * 230.0f;
            CDemoActors::appendBox(g, buffer, lo, hi);
        }
    g.Buffers.push_back(buffer);
    writer.Geometries.push_back(g);
    const std::string name = red ? "ironball_red" : "ironball";
    CDemoActors::texturedMaterial(writer, name, name + ".tga");
    CBdaeWriter::SNode root = CDemoActors::namedNode(name, {{0, 0, 0}});
    root.Children.push_back(CDemoActors::geometryNode("ball", "ball-mesh"));
    writer.VisualScenes.push_back({name + "-scene", name, {root}});
    // Clip 0 (1000 ms) rolls the ball a whole turn about y as it goes.
    std::vector<int32_t> times;
    std::vector<std::array<float, 4>> keys;
    spinKeys(0, 1000, times, keys);
    CBdaeAnimationWriter animation;
    animation.Animations.push_back({{CBdaeAnimationWriter::rotationChannel("ball", times, keys)}, {}, {}});
    animation.Clips = {{"spin", 0, 1000}};
    animation.writeInto(writer);
    return writer.build();
}

std::vector<uint8_t> CDemoTraps::buildLongSpear(int axis, int sense)
{
    CBdaeWriter writer;
    // The shaft 60 through from the spear's place 1800 along its axis, then a point of two narrowing blocks.
    auto along = [&](float a, float b, float half)
    {
        std::array<float, 3> lo{{-half, -half, -half}}, hi{{half, half, half}};
        const float x = std::fmin(a * sense, b * sense), y = std::fmax(a * sense, b * sense);
        lo[static_cast<size_t>(axis)] = x;
        hi[static_cast<size_t>(axis)] = y;
        return std::make_pair(lo, hi);
    };
    writer.Geometries.push_back(
        boxes("spear-mesh", {along(0, 1800, 30), along(1800, 1920, 45), along(1920, 2000, 15)}));
    CDemoActors::texturedMaterial(writer, "spear", "obj_spear.tga");
    CBdaeWriter::SNode root = CDemoActors::namedNode("spear", {{0, 0, 0}});
    root.Children.push_back(CDemoActors::geometryNode("shaft", "spear-mesh"));
    writer.VisualScenes.push_back({"spear-scene", "spear", {root}});
    return writer.build();
}

std::vector<uint8_t> CDemoTraps::buildShortSpear()
{
    CBdaeWriter writer;
    writer.Geometries.push_back(boxes("short-spear-mesh", {{{{-25, -900, -25}}, {{25, -120, 25}}},
                                                           {{{-45, -120, -45}}, {{45, -40, 45}}},
                                                           {{{-15, -40, -15}}, {{15, 0, 15}}}}));
    CDemoActors::texturedMaterial(writer, "short_spear", "obj_spear.tga");
    CBdaeWriter::SNode root = CDemoActors::namedNode("short_spear", {{0, 0, 0}});
    root.Children.push_back(CDemoActors::geometryNode("shaft", "short-spear-mesh"));
    writer.VisualScenes.push_back({"short-spear-scene", "short_spear", {root}});
    return writer.build();
}

std::vector<uint8_t> CDemoTraps::buildSpearFlash(bool down)
{
    CBdaeWriter writer;
    // Three crossed thin plates making a star about the point.
    writer.Geometries.push_back(boxes(
        "flash-mesh",
        {{{{-120, -4, -4}}, {{120, 4, 4}}}, {{{-4, -120, -4}}, {{4, 120, 4}}}, {{{-4, -4, -120}}, {{4, 4, 120}}}}));
    CDemoActors::texturedMaterial(writer, "flash", "spear_effect.tga");
    const std::string name = down ? "spear_effect" : "spear_effect1";
    CBdaeWriter::SNode root = CDemoActors::namedNode(name, {{0, 0, 0}});
    root.Children.push_back(CDemoActors::geometryNode("star", "flash-mesh"));
    writer.VisualScenes.push_back({name + "-scene", name, {root}});
    // One clip of 300 ms: the star grows from a point and shrinks away.
    CBdaeAnimationWriter animation;
    animation.Animations.push_back(
        {{CBdaeAnimationWriter::vectorChannel("star", 10, {0, 100, 300},
                                              {{{0.1f, 0.1f, 0.1f}}, {{1, 1, 1}}, {{0.2f, 0.2f, 0.2f}}})},
         {},
         {}});
    animation.Clips = {{"flash", 0, 300}};
    animation.writeInto(writer);
    return writer.build();
}

std::vector<uint8_t> CDemoTraps::buildShields(int blades)
{
    CBdaeWriter writer;
    writer.Geometries.push_back(boxes("hub-mesh", {{{{-70, 0, -70}}, {{70, 220, 70}}}}));
    // Each blade a flat plate from the hub out to its tip, at the blades' height.
    std::vector<std::pair<std::array<float, 3>, std::array<float, 3>>> plates;
    CBdaeWriter::SNode bladeNode = CDemoActors::geometryNode("blades", "blade-mesh");
    bladeNode.Position = {{0, BLADE_HEIGHT, 0}};
    for (int i = 0; i < blades; ++i)
    {
        const double a = 2.0 * kPiDouble * i / blades;
        const float c = static_cast<float>(std::cos(a)), s = static_cast<float>(std::sin(a));
        // Plates along x or z for the single blade and the first; slanted ones as a row of short blocks.
        for (int step = 0; step < 8; ++step)
        {
            const float r0 = 70.0f + (BLADE_REACH - 70.0f) * static_cast<float>(step) / 8.0f;
            const float r1 = 70.0f + (BLADE_REACH - 70.0f) * static_cast<float>(step + 1) / 8.0f;
            const float x0 = c * r0, x1 = c * r1, z0 = s * r0, z1 = s * r1;
            plates.push_back({{{std::fmin(x0, x1) - 25, -50, std::fmin(z0, z1) - 25}},
                              {{std::fmax(x0, x1) + 25, 50, std::fmax(z0, z1) + 25}}});
        }
        CBdaeWriter::SNode dummy =
            CDemoActors::namedNode("Dummy0" + std::to_string(i + 1), {{c * BLADE_REACH, 0, s * BLADE_REACH}});
        bladeNode.Children.push_back(dummy);
    }
    writer.Geometries.push_back(boxes("blade-mesh", plates));
    const std::string name = blades == 3 ? "shield3" : "shield1";
    CDemoActors::texturedMaterial(writer, name, "shield.tga");
    CBdaeWriter::SNode root = CDemoActors::namedNode(name, {{0, 0, 0}});
    root.Children = {CDemoActors::geometryNode("hub", "hub-mesh"), bladeNode};
    writer.VisualScenes.push_back({name + "-scene", name, {root}});
    // Clip 0 rests (the blades sit low), 1 raises them as the shields start, 2 dips them a little in each turn.
    const std::vector<int> ends = clipEnds(SHIELD_CLIPS, 3);
    const float h = BLADE_HEIGHT;
    CBdaeAnimationWriter animation;
    animation.Animations.push_back({{bobChannel("blades", ends, {{{0, h - 40, 0}}, {{0, h - 40, 0}}, {{0, h, 0}}},
                                                {{{0, h - 40, 0}}, {{0, h + 30, 0}}, {{0, h - 20, 0}}})},
                                    {},
                                    {}});
    animation.Clips = {{"rest", 0, ends[0]}, {"start", ends[0], ends[1]}, {"turn", ends[1], ends[2]}};
    animation.writeInto(writer);
    return writer.build();
}

std::vector<uint8_t> CDemoTraps::buildDragon()
{
    CBdaeWriter writer;
    writer.Geometries.push_back(boxes("dragon-body", {{{{-200, -150, -700}}, {{200, 150, 500}}},
                                                      {{{-120, -100, 500}}, {{120, 100, 900}}},
                                                      {{{-60, -60, -1300}}, {{60, 60, -700}}}}));
    writer.Geometries.push_back(boxes("dragon-wing", {{{{0, -10, -300}}, {{900, 10, 300}}}}));
    writer.Geometries.push_back(boxes("dragon-wing2", {{{{-900, -10, -300}}, {{0, 10, 300}}}}));
    CDemoActors::texturedMaterial(writer, "dragon", "Dragon.tga");
    CBdaeWriter::SNode root = CDemoActors::namedNode("dragon", {{0, 0, 0}});
    CBdaeWriter::SNode body = CDemoActors::geometryNode("body", "dragon-body");
    CBdaeWriter::SNode left = CDemoActors::geometryNode("wing_l", "dragon-wing");
    left.Position = {{200, 100, 0}};
    CBdaeWriter::SNode right = CDemoActors::geometryNode("wing_r", "dragon-wing2");
    right.Position = {{-200, 100, 0}};
    root.Children = {body, left, right};
    writer.VisualScenes.push_back({"dragon-scene", "dragon", {root}});
    // Every clip flaps the wings: slowly at rest, hard in flight (clip 4), barely while breathing (clip 5); the body
    // rises and sinks with them.
    const std::vector<int> ends = clipEnds(DRAGON_CLIPS, 6);
    const float flap[6] = {0.3f, 0.4f, 0.4f, 0.4f, 0.9f, 0.15f};
    auto wing = [](float a) { return CDemoHeroPoses::turn(0.0f, 0.0f, 1.0f, a); };
    std::vector<int32_t> times;
    std::vector<std::array<float, 4>> up, down;
    int start = 0;
    for (int c = 0; c < 6; ++c)
    {
        times.insert(times.end(), {start, (start + ends[static_cast<size_t>(c)]) / 2, ends[static_cast<size_t>(c)]});
        up.insert(up.end(), {wing(-flap[c]), wing(flap[c]), wing(-flap[c])});
        down.insert(down.end(), {wing(flap[c]), wing(-flap[c]), wing(flap[c])});
        start = ends[static_cast<size_t>(c)];
    }
    std::vector<std::array<float, 3>> lows(6, {{0, 0, 0}}), highs(6, {{0, 60, 0}});
    highs[5] = {{0, 20, 0}};
    CBdaeAnimationWriter animation;
    animation.Animations.push_back({{CBdaeAnimationWriter::rotationChannel("wing_l", times, up)}, {}, {}});
    animation.Animations.push_back({{CBdaeAnimationWriter::rotationChannel("wing_r", times, down)}, {}, {}});
    animation.Animations.push_back({{bobChannel("body", ends, lows, highs)}, {}, {}});
    const char* names[6] = {"rest", "look", "turn", "land", "fly", "breathe"};
    start = 0;
    for (int c = 0; c < 6; ++c)
    {
        animation.Clips.push_back({names[c], start, ends[static_cast<size_t>(c)]});
        start = ends[static_cast<size_t>(c)];
    }
    animation.writeInto(writer);
    return writer.build();
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoTraps::getFiles()
{
    return {{"Actors/ironball.bdae", buildBall(false)},
            {"Actors/ironball.tga", CDemoPlatforms::seamedTexture(IRON_KEY)},
            {"Actors/ironball_red.bdae", buildBall(true)},
            {"Actors/ironball_red.tga", CDemoPlatforms::seamedTexture(RED_BALL_KEY)},
            {"Actors/Chains.tga", chainTexture()},
            {"Actors/obj_spear_l.bdae", buildLongSpear(0, 1)},
            {"Actors/obj_spear_r.bdae", buildLongSpear(0, -1)},
            {"Actors/obj_spear_t.bdae", buildLongSpear(1, 1)},
            {"Actors/obj_spear_b.bdae", buildLongSpear(1, -1)},
            {"Actors/obj_spear01.bdae", buildShortSpear()},
            {"Actors/obj_spear.tga", CDemoPlatforms::seamedTexture(SPEAR_KEY)},
            {"Actors/spear_effect.bdae", buildSpearFlash(true)},
            {"Actors/spear_effect1.bdae", buildSpearFlash(false)},
            {"Actors/spear_effect.tga", CDemoPlatforms::seamedTexture(FLASH_KEY)},
            {"Actors/shield1.bdae", buildShields(1)},
            {"Actors/shield3.bdae", buildShields(3)},
            {"Actors/shield.tga", CDemoPlatforms::seamedTexture(SHIELD_KEY)},
            {"Actors/Dragon.bdae", buildDragon()},
            {"Actors/Dragon.tga", CDemoPlatforms::seamedTexture(DRAGON_KEY)}};
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoTraps::getEffects()
{
    return {{"sfx/bule_trace.tga", ribbonTexture(SHIELD_KEY)}};
}

std::vector<CDemoBundle::SEntry> CDemoTraps::getSounds(int rate)
{
    auto mix = [](std::vector<int16_t> a, const std::vector<int16_t>& b)
    {
        CSoundGenerator::mixInto(a, b);
        return a;
    };
    auto wav = [&](const std::vector<int16_t>& s) { return CWavWriter::pcm16File(s, 1, rate); };
    // The mace's whoosh rising and falling; the spear's scrape and clank; the rotor's hum of whole cycles a second
    // (it loops); the dragon's gasp and snarl as low noisy sweeps.
    return {
        {"Sound/sfx/objects/sfx_giant_mace_swing.wav",
         wav(mix(CSoundGenerator::sweep(180.0, 420.0, 0.35, rate, 0.3),
                 CSoundGenerator::burst(1200.0, 0.35, rate, 238u, 0.2, 3.0)))},
        {"Sound/sfx/objects/sfx_mechanism_spear.wav",
         wav(mix(CSoundGenerator::burst(3000.0, 0.2, rate, 434u, 0.35, 10.0),
                 CSoundGenerator::tone(620.0, 0.15, rate, 0.25)))},
        {"Sound/sfx/objects/sfx_mechanism_spear_in.wav", wav(CSoundGenerator::sweep(300.0, 900.0, 0.15, rate, 0.3))},
        {"Sound/sfx/objects/sfx_mechanism_spear_out.wav", wav(CSoundGenerator::sweep(900.0, 300.0, 0.15, rate, 0.3))},
        {"Sound/sfx/objects/sfx_rotor_blade_mechanism_loop.wav",
         wav(mix(CSoundGenerator::tone(60.0, 1.0, rate, 0.3), CSoundGenerator::tone(120.0, 1.0, rate, 0.15)))},
        {"Sound/sfx/enemies/sfx_enemy_dragon_gasp.wav",
         wav(mix(CSoundGenerator::sweep(220.0, 90.0, 0.6, rate, 0.3),
                 CSoundGenerator::burst(800.0, 0.6, rate, 331u, 0.25, 2.0)))},
        {"Sound/sfx/enemies/sfx_enemy_dragon_snarl.wav",
         wav(mix(CSoundGenerator::sweep(90.0, 160.0, 0.7, rate, 0.35),
                 CSoundGenerator::burst(600.0, 0.7, rate, 334u, 0.3, 1.5)))}};
}

SStageOptions CDemoTraps::getOptions()
{
    return CDemoPropStage::flatOptions(STAGE, GROUND_Y);
}

std::vector<uint8_t> CDemoTraps::buildDesign()
{
    std::vector<SDesignActor> actors;
    actors.push_back(CDemoPropStage::hero(HERO_AT[0], HERO_AT[1], GROUND_Y));
    actors.push_back(placed(SWING_BALL_ID, 100, SWING_BALL_AT, props(SWING_BALL, 4)));
    actors.push_back(placed(CIRCLE_BALL_ID, 197, CIRCLE_BALL_AT, props(CIRCLE_BALL, 4)));
    actors.push_back(placed(TIMED_SPEAR_ID, 178, TIMED_SPEAR_AT, props(TIMED_SPEAR, 4)));
    actors.push_back(placed(TRIG_SPEAR_ID, 180, TRIG_SPEAR_AT, props(TRIG_SPEAR, 4)));
    actors.push_back(placed(SHORT_SPEAR_ID, 192, SHORT_SPEAR_AT, props(SHORT_SPEAR, 4)));
    SDesignActor shields3 = placed(SHIELDS3_ID, 117, SHIELDS3_AT, props(SHIELDS3, 4));
    shields3.Record.WayPoint[0] = SHIELD_CHAIN;
    actors.push_back(shields3);
    actors.push_back(placed(SHIELD1_ID, 117, SHIELD1_AT, props(SHIELD1, 4)));
    SDesignActor dragon = placed(DRAGON_ID, 260, DRAGON_AT, props(DRAGON, 1));
    dragon.Record.WayPoint[0] = DRAGON_CHAIN;
    actors.push_back(dragon);

    std::vector<SDesignWayPoint> points = {
        CDemoCameraRoutes::point(SHIELD_CHAIN, SHIELDS3_AT[0], GROUND_Y, SHIELDS3_AT[2], SHIELD_CHAIN + 1, "shield0"),
        CDemoCameraRoutes::point(SHIELD_CHAIN + 1, SHIELDS3_AT[0] + 1000, GROUND_Y, SHIELDS3_AT[2], -1, "shield1"),
        CDemoCameraRoutes::point(DRAGON_CHAIN, DRAGON_AT[0], DRAGON_AT[1], DRAGON_AT[2], DRAGON_CHAIN + 1, "dragon0"),
        CDemoCameraRoutes::point(DRAGON_CHAIN + 1, 0, DRAGON_AT[1], DRAGON_AT[2] + 200, DRAGON_CHAIN + 2, "dragon1"),
        CDemoCameraRoutes::point(DRAGON_CHAIN + 2, -DRAGON_AT[0], DRAGON_AT[1], DRAGON_AT[2], -1, "dragon2"),
    };
    // The entry starts both shields, calls the dragon after its delay and opens the waiting spear once.
    std::vector<_ExportDefine_Script_Line> entry = {
        CDesignFileWriter::line(0, DESIGN_ELEMENT_ACTOR, SHIELDS3_ID, 0, 0, {1}),
        CDesignFileWriter::line(0, DESIGN_ELEMENT_ACTOR, SHIELD1_ID, 0, 0, {1}),
        CDesignFileWriter::line(0, DESIGN_ELEMENT_ACTOR, DRAGON_ID, 0, 0, {DRAGON_DELAY}),
        CDesignFileWriter::line(0, DESIGN_ELEMENT_ACTOR, TRIG_SPEAR_ID, 0, 0, {TRIG_SPEAR_OPENING}),
    };
    return CDemoPropStage::design(std::move(actors), std::move(entry), std::move(points));
}

bool CDemoTraps::addTo(CZipWriter& zip, std::string* error)
{
    return CDemoStage::addStageFiles(zip, "Stage" + std::to_string(STAGE), getOptions(), buildDesign(), error);
}

} // namespace content
