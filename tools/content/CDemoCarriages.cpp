// The carriages' models, the barrels' and the spring's sounds, and their stage.
#include "tools/content/CDemoCarriages.h"

#include "tools/content/CBdaeAnimationWriter.h"
#include "tools/content/CBdaeWriter.h"
#include "tools/content/CDemoActors.h"
#include "tools/content/CDemoCameraRoutes.h"
#include "tools/content/CDemoHazards.h"
#include "tools/content/CDemoPropStage.h"
#include "tools/content/CDemoStage.h"
#include "tools/content/CSoundGenerator.h"
#include "tools/content/CTgaWriter.h"
#include "tools/content/CWavWriter.h"
#include "tools/content/Vec3Math.h"

#include "game/level/LevelRecords.h"
#include "game/props/tables/PropTables.h"

#include <array>
#include <cmath>

namespace content
{

namespace
{

struct SCarriageBox
{
    std::array<float, 3> Lo;
    std::array<float, 3> Hi;
};

//! Key colours: the bouncing carriage's red, the crash carriage's green, the small carriage's blue, the wreck's
//! grey, the spring flash's yellow.
constexpr std::array<uint8_t, 3> CARRIAGE_KEY = {{200, 60, 50}};
constexpr std::array<uint8_t, 3> CRASH_KEY = {{70, 150, 70}};
constexpr std::array<uint8_t, 3> SMALL_KEY = {{60, 110, 200}};
constexpr std::array<uint8_t, 3> BROKEN_KEY = {{130, 120, 110}};
constexpr std::array<uint8_t, 3> FLASH_KEY = {{250, 230, 80}};

//! A carriage body of boxes (the node "body") and four wheels (the node "wheels") under a root node, textured with
//! file; the wheels are drums across x at the body's corners.
CBdaeWriter carriageWriter(const std::string& name, const std::string& texture, const std::vector<SCarriageBox>& body,
                           float halfWidth, float halfLength, float wheelRadius)
{
    CBdaeWriter writer;
    CBdaeWriter::SGeometry bodyMesh;
    bodyMesh.Id = name + "-body-mesh";
    CBdaeWriter::SGeometryBuffer bodyBuffer;
    for (const SCarriageBox& b : body)
        CDemoActors::appendBox(bodyMesh, bodyBuffer, b.Lo, b.Hi);
    bodyMesh.Buffers.push_back(bodyBuffer);
    writer.Geometries.push_back(bodyMesh);
    CBdaeWriter::SGeometry wheelMesh;
    wheelMesh.Id = name + "-wheel-mesh";
    CBdaeWriter::SGeometryBuffer wheelBuffer;
    for (float x : {-halfWidth, halfWidth})
        for (float z : {-halfLength, halfLength})
        {
            CDemoActors::appendBox(wheelMesh, wheelBuffer, {{x - 20, 0, z - wheelRadius * 0.7f}},
                                   {{x + 20, 2 * wheelRadius, z + wheelRadius * 0.7f}});
            CDemoActors::appendBox(wheelMesh, wheelBuffer, {{x - 20, wheelRadius * 0.3f, z - wheelRadius}},
                                   {{x + 20, wheelRadius * 1.7f, z + wheelRadius}});
        }
    wheelMesh.Buffers.push_back(wheelBuffer);
    writer.Geometries.push_back(wheelMesh);
    CDemoActors::texturedMaterial(writer, name, texture);
    CBdaeWriter::SNode root;
    root.Id = root.Name = root.Sid = name;
    root.Children = {CDemoActors::geometryNode("body", name + "-body-mesh"),
                     CDemoActors::geometryNode("wheels", name + "-wheel-mesh")};
    writer.VisualScenes.push_back({name + "-scene", name, {root}});
    return writer;
}

//! The slope's clearing on the stage's tiles (ahead of the level ground: a tile takes the first clearing it lies in).
SStageClearing stageSlope(const SStageOptions& options)
{
    const int originX = -options.TilesX * options.TileSize / 2, originZ = -options.TilesZ * options.TileSize / 2;
    SStageClearing slope;
    slope.I0 = (CDemoCarriages::SLOPE_X0 - originX) / options.TileSize;
    slope.I1 = (CDemoCarriages::SLOPE_X1 - originX) / options.TileSize - 1;
    slope.J0 = (0 - originZ) / options.TileSize;
    slope.J1 = (1000 - originZ) / options.TileSize - 1;
    slope.Height = CDemoCarriages::GROUND_Y;
    slope.Slope = true;
    slope.SlopeTo = CDemoCarriages::SLOPE_TOP;
    return slope;
}

} // namespace

int CDemoCarriages::groundAt(int x, int z)
{
    if (x < SLOPE_X0 || x > SLOPE_X1 || z < 0 || z > 1000)
        return GROUND_Y;
    return GROUND_Y + (x - SLOPE_X0) * (SLOPE_TOP - GROUND_Y) / (SLOPE_X1 - SLOPE_X0);
}

std::vector<uint8_t> CDemoCarriages::buildCarriage()
{
    // A wagon 600 across and 600 long whose deck is the top of its box (300 over its place), a hint arrow's seat
    // on it; clip 0 ("idle", 0-1200) sways the body, clip 1 ("bounce", 1200-1700) squashes it and springs it up.
    CBdaeWriter writer = carriageWriter("carriage2", "carriage2.tga",
                                        {{{{-280, 80, -300}}, {{280, 260, 300}}},
                                         {{{-300, 260, -300}}, {{300, 300, 300}}},
                                         {{{-40, 300, -40}}, {{40, 340, 40}}}},
                                        300, 220, 80);
    const int c1 = CARRIAGE_CLIPS[0], end = c1 + CARRIAGE_CLIPS[1];
    CBdaeAnimationWriter animation;
    animation.Animations.push_back(
        {{CBdaeAnimationWriter::rotationChannel("body", {0, c1 / 4, c1 / 2, 3 * c1 / 4, c1, end},
                                                {CDemoHazards::turn(0, 0, 1, 0), CDemoHazards::turn(0, 0, 1, 0.03),
                                                 CDemoHazards::turn(0, 0, 1, 0), CDemoHazards::turn(0, 0, 1, -0.03),
                                                 CDemoHazards::turn(0, 0, 1, 0), CDemoHazards::turn(0, 0, 1, 0)})},
         {},
         {}});
    animation.Animations.push_back(
        {{CBdaeAnimationWriter::vectorChannel("body", 10, {0, c1, c1 + CARRIAGE_CLIPS[1] / 3, end},
                                              {{{{1, 1, 1}}, {{1, 1, 1}}, {{1.1f, 0.6f, 1.1f}}, {{1, 1, 1}}}})},
         {},
         {}});
    animation.Clips = {{"idle", 0, c1}, {"bounce", c1, end}};
    animation.writeInto(writer);
    return writer.build();
}

std::vector<uint8_t> CDemoCarriages::buildBrokenCarriage()
{
    // Planks strewn where the wagon stood; its one clip ("collapse") lets them fall from the wagon's height.
    CBdaeWriter writer = carriageWriter("carriagebroken", "carriagebroken.tga",
                                        {{{{-300, 0, -260}}, {{-100, 40, 280}}},
                                         {{{-80, 0, -300}}, {{120, 50, 200}}},
                                         {{{140, 0, -200}}, {{320, 30, 300}}},
                                         {{{-200, 40, -100}}, {{250, 80, -40}}}},
                                        320, 260, 60);
    CBdaeAnimationWriter animation;
    animation.Animations.push_back({{CBdaeAnimationWriter::vectorChannel("body", 1, {0, BROKEN_CLIP / 2, BROKEN_CLIP},
                                                                         {{{{0, 220, 0}}, {{0, 60, 0}}, {{0, 0, 0}}}})},
                                    {},
                                    {}});
    animation.Clips = {{"collapse", 0, BROKEN_CLIP}};
    animation.writeInto(writer);
    return writer.build();
}

std::vector<uint8_t> CDemoCarriages::buildBounceEffect()
{
    // A flat yellow star of two crossed bars that swells and fades up in its one clip ("flash").
    CBdaeWriter writer;
    CBdaeWriter::SGeometry star;
    star.Id = "flash-mesh";
    CBdaeWriter::SGeometryBuffer buffer;
    CDemoActors::appendBox(star, buffer, {{-200, -10, -40}}, {{200, 10, 40}});
    CDemoActors::appendBox(star, buffer, {{-40, -10, -200}}, {{40, 10, 200}});
    star.Buffers.push_back(buffer);
    writer.Geometries.push_back(star);
    CDemoActors::texturedMaterial(writer, "flash", "carriage2_effect.tga");
    CBdaeWriter::SNode root;
    root.Id = root.Name = root.Sid = "carriage2_effect";
    root.Children = {CDemoActors::geometryNode("flash", "flash-mesh")};
    writer.VisualScenes.push_back({"flash-scene", "carriage2_effect", {root}});
    CBdaeAnimationWriter animation;
    animation.Animations.push_back(
        {{CBdaeAnimationWriter::vectorChannel("flash", 10, {0, BOUNCE_EFFECT_CLIP / 2, BOUNCE_EFFECT_CLIP},
                                              {{{{0.3f, 1, 0.3f}}, {{1.2f, 1, 1.2f}}, {{0.1f, 1, 0.1f}}}})},
         {},
         {}});
    animation.Clips = {{"flash", 0, BOUNCE_EFFECT_CLIP}};
    animation.writeInto(writer);
    return writer.build();
}

std::vector<uint8_t> CDemoCarriages::buildCrashCarriage()
{
    // A tall wagon (400 across, 600 high) with a load on top: clip 0 ("wait") rocks it gently, 1 ("crash") tips
    // it forward, 2 ("wreck") leaves it tipped, creaking.
    CBdaeWriter writer = carriageWriter(
        "carriage_anim", "carriage_anim.tga",
        {{{{-200, 100, -300}}, {{200, 450, 300}}}, {{{-160, 450, -240}}, {{160, 600, 240}}}}, 200, 220, 100);
    const int c1 = CRASH_CLIPS[0], c2 = c1 + CRASH_CLIPS[1], end = c2 + CRASH_CLIPS[2];
    CBdaeAnimationWriter animation;
    animation.Animations.push_back(
        {{CBdaeAnimationWriter::rotationChannel(
             "body", {0, c1 / 2, c1, c1 + CRASH_CLIPS[1] / 2, c2, c2 + CRASH_CLIPS[2] / 2, end},
             {CDemoHazards::turn(1, 0, 0, 0), CDemoHazards::turn(1, 0, 0, 0.04), CDemoHazards::turn(1, 0, 0, 0),
              CDemoHazards::turn(1, 0, 0, 0.5), CDemoHazards::turn(1, 0, 0, 0.35), CDemoHazards::turn(1, 0, 0, 0.38),
              CDemoHazards::turn(1, 0, 0, 0.35)})},
         {},
         {}});
    animation.Clips = {{"wait", 0, c1}, {"crash", c1, c2}, {"wreck", c2, end}};
    animation.writeInto(writer);
    return writer.build();
}

std::vector<uint8_t> CDemoCarriages::buildSmallCarriage()
{
    // A small cart 240 across and 320 long facing +z; its clip ("roll") turns the wheels a whole CDemoHazards::turn.
    CBdaeWriter writer =
        carriageWriter("small_carriage", "small_carriage.tga", {{{{-120, 60, -160}}, {{120, 200, 160}}}}, 120, 110, 60);
    std::vector<int32_t> times;
    std::vector<std::array<float, 4>> keys;
    for (int i = 0; i <= 4; ++i)
    {
        times.push_back(SMALL_CARRIAGE_CLIP * i / 4);
        keys.push_back(CDemoHazards::turn(1, 0, 0, kPiDouble / 2.0 * i));
    }
    CBdaeAnimationWriter animation;
    animation.Animations.push_back({{CBdaeAnimationWriter::rotationChannel("wheels", times, keys)}, {}, {}});
    animation.Clips = {{"roll", 0, SMALL_CARRIAGE_CLIP}};
    animation.writeInto(writer);
    return writer.build();
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoCarriages::getFiles()
{
    return {{"Actors/carriage2_anim.bdae", buildCarriage()},
            {"Actors/carriage2.tga", CDemoHazards::bandedTexture(CARRIAGE_KEY)},
            {"Actors/carriagebroken.bdae", buildBrokenCarriage()},
            {"Actors/carriagebroken.tga", CDemoHazards::bandedTexture(BROKEN_KEY)},
            {"Actors/carriage2_effect.bdae", buildBounceEffect()},
            {"Actors/carriage2_effect.tga", CDemoHazards::bandedTexture(FLASH_KEY)},
            {"Actors/carriage_anim.bdae", buildCrashCarriage()},
            {"Actors/carriage_anim.tga", CDemoHazards::bandedTexture(CRASH_KEY)},
            {"Actors/small_carriage.bdae", buildSmallCarriage()},
            {"Actors/small_carriage.tga", CDemoHazards::bandedTexture(SMALL_KEY)}};
}

std::vector<CDemoBundle::SEntry> CDemoCarriages::getSounds(int rate)
{
    std::vector<CDemoBundle::SEntry> entries;
    auto add = [&](const std::string& name, const std::vector<int16_t>& samples) {
        entries.push_back({"Sound/sfx/" + name + ".wav", CWavWriter::pcm16File(samples, 1, rate)});
    };
    // The spring: a deep twang rising fast.
    std::vector<int16_t> spring = CSoundGenerator::sweep(120.0, 900.0, 0.35, rate, 0.5, 3.0);
    CSoundGenerator::mixInto(spring, CSoundGenerator::burst(600.0, 0.08, rate, 328u, 0.3, 10.0));
    add("main_character/mule/sfx_mule_spring", spring);
    // The barrel breaking: a crack of splintering wood, the second lower and longer.
    add("objects/sfx_wooden_barrel_roll_break_1", CSoundGenerator::burst(2200.0, 0.35, rate, 367u, 0.6, 7.0));
    add("objects/sfx_wooden_barrel_roll_break_2", CSoundGenerator::burst(1400.0, 0.5, rate, 368u, 0.6, 5.0));
    // The rolling loop: a low rumble of whole cycles a second with a stave's knock every quarter second, each dying
    // away before the next, so that the end runs on into the start.
    std::vector<int16_t> loop(static_cast<size_t>(rate));
    for (size_t i = 0; i < loop.size(); ++i)
    {
        const double t = static_cast<double>(i) / rate;
        loop[i] = static_cast<int16_t>(std::lround(
            (0.2 * std::sin(2.0 * kPiDouble * 48.0 * t) + 0.08 * std::sin(2.0 * kPiDouble * 96.0 * t)) * 32767.0));
    }
    for (int knock = 0; knock < 4; ++knock)
    {
        const std::vector<int16_t> hit =
            CSoundGenerator::burst(900.0, 0.06, rate, 371u + static_cast<uint32_t>(knock), 0.25, 12.0);
        const size_t at = static_cast<size_t>(rate) * static_cast<size_t>(knock) / 4;
        for (size_t i = 0; i < hit.size() && at + i < loop.size(); ++i)
        {
            const int sum = loop[at + i] + hit[i];
            loop[at + i] = static_cast<int16_t>(sum > 32767 ? 32767 : (sum < -32768 ? -32768 : sum));
        }
    }
    add("objects/sfx_wooden_barrel_roll_loop", loop);
    return entries;
}

CDemoLevelCourse::SCourse CDemoCarriages::course()
{
    return CDemoPropStage::course(STAGE, NEXT_STAGE, true, BONUS_SCRIPT + 1);
}

SStageOptions CDemoCarriages::getOptions()
{
    SStageOptions options = CDemoPropStage::courseOptions(STAGE, GROUND_Y);
    options.Clearings.insert(options.Clearings.begin(), stageSlope(options));
    return options;
}

std::vector<uint8_t> CDemoCarriages::buildDesign()
{
    using namespace prop_tables;
    const CDemoLevelCourse::SCourse c = course();
    SDesignActor hero = CDemoLevelCourse::hero(c, CDemoPropStage::HERO_LEAD);
    hero.Events.push_back({3, BONUS_TRIGGER, BONUS_SCRIPT, 1}); // entering the bonus barrel's trigger
    // The emitter: hit points, two award pairs, the interval (30 x 66.666664 ms, 2 s), speed, damage, scale.
    SDesignActor emitter = CDemoPropStage::standing(
        EMITTER_ID, 88, EMITTER_AT, groundAt(EMITTER_AT[0], EMITTER_AT[1]),
        {1, AWARD_BONUS_COIN, 2, AWARD_BONUS_HEALTH, 1, EMITTER_INTERVAL_UNITS, ROLL_SPEED, 10, 100});
    emitter.Record.WayPoint[0] = ROLL_CHAIN;
    // The bonus barrel: hit points, two award pairs, speed, damage, scale.
    SDesignActor bonus =
        CDemoPropStage::standing(BONUS_BARREL_ID, 87, BONUS_BARREL_AT, GROUND_Y,
                                 {1, AWARD_BONUS_COIN, BONUS_COINS, AWARD_BONUS_HEALTH, 1, ROLL_SPEED, 10, 100});
    bonus.Record.WayPoint[0] = BONUS_CHAIN;
    // The bouncing carriage: a first word and its scale.
    SDesignActor carriage = CDemoPropStage::standing(CARRIAGE_ID, 85, CARRIAGE_AT, GROUND_Y, {0, 100});
    // The crash carriage: a first word, trigger distance, scale, count, interval and kind (1 thrown).
    SDesignActor crash = CDemoPropStage::standing(CRASH_CARRIAGE_ID, 125, CRASH_CARRIAGE_AT, GROUND_Y,
                                                  {0, CRASH_TRIGGER, 100, CRASH_COUNT, CRASH_INTERVAL, 1});
    crash.Record.WayPoint[0] = CRASH_TARGET;

    // The chains follow the course's route.
    std::vector<SDesignWayPoint> chains;
    auto point = [&](int id, int x, int z, int link, const char* name)
    { chains.push_back(CDemoCameraRoutes::point(id, x, groundAt(x, z), z, link, name)); };
    point(ROLL_CHAIN, EMITTER_AT[0], EMITTER_AT[1], ROLL_CHAIN + 1, "roll0");
    point(ROLL_CHAIN + 1, 1000, EMITTER_AT[1], ROLL_CHAIN + 2, "roll1");
    // A short leg after the slope's foot keeps the spline from dipping under the ground on the long flat run.
    point(ROLL_CHAIN + 2, SLOPE_X0, EMITTER_AT[1], ROLL_CHAIN + 3, "roll2");
    point(ROLL_CHAIN + 3, 0, EMITTER_AT[1], ROLL_CHAIN + 4, "roll3");
    point(ROLL_CHAIN + 4, -1600, EMITTER_AT[1], -1, "roll4");
    point(BONUS_CHAIN, BONUS_BARREL_AT[0], BONUS_BARREL_AT[1], BONUS_CHAIN + 1, "bonus0");
    point(BONUS_CHAIN + 1, 1600, BONUS_BARREL_AT[1], -1, "bonus1");
    point(CRASH_TARGET, CRASH_TARGET_AT[0], CRASH_TARGET_AT[1], -1, "crash_target");

    _ExportDefine_Trigger band = {};
    band.ID = BONUS_TRIGGER;
    band.Pos[2] = -1200;
    band.Size[0] = 2000;
    band.Size[2] = 100;

    return CDemoLevelCourse::design(
        c, {hero, emitter, bonus, carriage, crash}, chains, {band},
        // The start switches the bonus barrel's trigger on.
        {CDesignFileWriter::line(0, DESIGN_ELEMENT_TRIGGER, BONUS_TRIGGER, 0, 0, {1})},
        // Play starts with the emitter switched on: its first barrel leaves at once.
        {CDesignFileWriter::line(0, DESIGN_ELEMENT_ACTOR, EMITTER_ID, 0, 0, {1})},
        // Entering the band starts the bonus barrel once: the trigger goes off.
        {{BONUS_SCRIPT,
          {CDesignFileWriter::line(0, DESIGN_ELEMENT_ACTOR, BONUS_BARREL_ID, 0, 0, {1}),
           CDesignFileWriter::line(0, DESIGN_ELEMENT_TRIGGER, BONUS_TRIGGER, 0, 0, {0})}}});
}

bool CDemoCarriages::addTo(CZipWriter& zip, std::string* error)
{
    return CDemoStage::addStageFiles(zip, "Stage" + std::to_string(STAGE), getOptions(), buildDesign(), error);
}

} // namespace content
