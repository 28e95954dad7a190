// The rolling hazards' models, their sounds and their stage.
#include "tools/content/CDemoRollHazards.h"

#include "tools/content/CBdaeAnimationWriter.h"
#include "tools/content/CBdaeWriter.h"
#include "tools/content/CDemoActors.h"
#include "tools/content/CDemoCameraRoutes.h"
#include "tools/content/CDemoHeroPoses.h"
#include "tools/content/CDemoPropStage.h"
#include "tools/content/CDemoStage.h"
#include "tools/content/CSoundGenerator.h"
#include "tools/content/CTgaWriter.h"
#include "tools/content/CWavWriter.h"
#include "tools/content/Vec3Math.h"

#include "game/level/LevelRecords.h"

#include <array>
#include <cmath>

namespace content
{

namespace
{

//! Key colours: the carriage's planks, its burning hay, the wheel's grey stone and the log's bark.
constexpr std::array<uint8_t, 3> CARRIAGE_KEY = {{150, 95, 45}};
constexpr std::array<uint8_t, 3> HAY_KEY = {{235, 150, 35}};
constexpr std::array<uint8_t, 3> STONE_KEY = {{125, 125, 135}};
constexpr std::array<uint8_t, 3> BARK_KEY = {{110, 70, 40}};

//! 16 x 16 in a key colour: grain rows of a darker shade every fourth row, a darker rim; specks when asked.
std::vector<uint8_t> grainTexture(const std::array<uint8_t, 3>& k, bool specks)
{
    SPixelImage image(16, 16);
    for (uint32_t y = 0; y < 16; ++y)
        for (uint32_t x = 0; x < 16; ++x)
        {
            const bool rim = x == 0 || y == 0 || x == 15 || y == 15;
            const bool dark = rim || (specks ? (x * 7 + y * 5) % 11 == 0 : y % 4 == 1);
            image.at(x, y) = dark ? SPixelImage::argb(255, k[0] * 2 / 3, k[1] * 2 / 3, k[2] * 2 / 3)
                                  : SPixelImage::argb(255, k[0], k[1], k[2]);
        }
    std::vector<uint8_t> bytes;
    CTgaWriter::write(image, STgaOptions(), bytes);
    return bytes;
}

CBdaeWriter::SNode node(const std::string& name, std::array<float, 3> at)
{
    CBdaeWriter::SNode n;
    n.Id = n.Name = n.Sid = name;
    n.Position = at;
    return n;
}

CBdaeWriter::SNode meshNode(const std::string& name, const std::string& mesh, std::array<float, 3> at, int material)
{
    CBdaeWriter::SNode n = CDemoActors::geometryNode(name, mesh);
    n.Position = at;
    for (CBdaeWriter::SMaterialBinding& binding : n.Instances[0].Bindings)
        binding.Index = material;
    return n;
}

//! A whole turn about x over ms, keyed in quarters of one sign so that no key turns the long way round.
CBdaeAnimationWriter::SChannel rollChannel(const std::string& target, int from, int ms)
{
    std::vector<int32_t> times;
    std::vector<std::array<float, 4>> turns;
    for (int i = 0; i <= 4; ++i)
    {
        times.push_back(from + ms * i / 4);
        turns.push_back(CDemoHeroPoses::turn(1, 0, 0, kPi / 2.0f * static_cast<float>(i)));
    }
    return CBdaeAnimationWriter::rotationChannel(target, times, turns);
}

//! A model of one mesh node that turns a whole round about x in its one clip.
std::vector<uint8_t> rollingModel(const std::string& name, CBdaeWriter::SGeometry mesh, const std::string& texture,
                                  float axleHeight, int clipMs)
{
    CBdaeWriter writer;
    const std::string meshId = mesh.Id;
    writer.Geometries.push_back(std::move(mesh));
    CDemoActors::texturedMaterial(writer, name, texture);
    CBdaeWriter::SNode root = node(name, {{0, 0, 0}});
    root.Children.push_back(meshNode("body", meshId, {{0, axleHeight, 0}}, 0));
    writer.VisualScenes.push_back({name + "-scene", name, {root}});
    CBdaeAnimationWriter animation;
    animation.Animations.push_back({{rollChannel("body", 0, clipMs)}, {}, {}});
    animation.Clips = {{"roll", 0, clipMs}};
    animation.writeInto(writer);
    return writer.build();
}

SDesignWayPoint rollPoint(const CDemoRollHazards::SRollPoint& p, int link, const char* name)
{
    SDesignWayPoint w = CDemoCameraRoutes::point(p.Id, p.X, CDemoRollHazards::GROUND_Y, p.Z, link, name);
    // The value after the name: the node's extra speed or landing marker.
    w.Record.Disabled = p.Param;
    return w;
}

template <size_t N> SDesignActor rollActor(int id, int type, const int (&at)[2], const int (&props)[N])
{
    return CDemoPropStage::standing(id, type, at, CDemoRollHazards::GROUND_Y,
                                    std::vector<int32_t>(props, props + N));
}

//! A short mono mix of parts, each scaled.
std::vector<int16_t> scaled(std::vector<int16_t> v, double k)
{
    for (int16_t& s : v)
        s = static_cast<int16_t>(std::lround(s * k));
    return v;
}

} // namespace

std::vector<uint8_t> CDemoRollHazards::buildCarriage()
{
    CBdaeWriter writer;
    // The cart: a plank box 900 wide and 1300 long over the axles, 250 up; the hay heaped on it.
    CBdaeWriter::SGeometry cart;
    cart.Id = "cart-mesh";
    CBdaeWriter::SGeometryBuffer cartBuffer;
    CDemoActors::appendBox(cart, cartBuffer, {{-450, 250, -650}}, {{450, 330, 650}});
    CDemoActors::appendBox(cart, cartBuffer, {{-450, 330, -650}}, {{-400, 550, 650}});
    CDemoActors::appendBox(cart, cartBuffer, {{400, 330, -650}}, {{450, 550, 650}});
    CDemoActors::appendBox(cart, cartBuffer, {{-450, 330, 600}}, {{450, 550, 650}});
    CDemoActors::appendBox(cart, cartBuffer, {{-450, 330, -650}}, {{450, 550, -600}});
    // A shaft forward along +z, the way it faces.
    CDemoActors::appendBox(cart, cartBuffer, {{-40, 260, 650}}, {{40, 320, 1100}});
    cart.Buffers.push_back(cartBuffer);
    writer.Geometries.push_back(cart);
    CBdaeWriter::SGeometry wheel;
    wheel.Id = "wheel-mesh";
    CBdaeWriter::SGeometryBuffer wheelBuffer;
    CDemoActors::appendBall(wheel, wheelBuffer, {{0, 0, 0}}, {{40, 240, 240}}, 6, 12);
    wheel.Buffers.push_back(wheelBuffer);
    writer.Geometries.push_back(wheel);
    CBdaeWriter::SGeometry hay;
    hay.Id = "hay-mesh";
    CBdaeWriter::SGeometryBuffer hayBuffer;
    CDemoActors::appendBall(hay, hayBuffer, {{0, 0, 0}}, {{420, 300, 620}}, 6, 12);
    hay.Buffers.push_back(hayBuffer);
    writer.Geometries.push_back(hay);

    CDemoActors::texturedMaterial(writer, "carriage", "carriage2_1.tga");
    CDemoActors::texturedMaterial(writer, "hay", "carriage2_1_hay.tga");

    CBdaeWriter::SNode root = node("carriage", {{0, 0, 0}});
    root.Children.push_back(meshNode("cart", "cart-mesh", {{0, 0, 0}}, 0));
    CBdaeWriter::SNode wheels = node("wheels", {{0, 0, 0}});
    const std::array<std::array<float, 3>, 4> axles = {
        {{{-490, 240, -450}}, {{490, 240, -450}}, {{-490, 240, 450}}, {{490, 240, 450}}}};
    std::vector<CBdaeAnimationWriter::SChannel> rolling;
    for (size_t i = 0; i < axles.size(); ++i)
    {
        const std::string name = "wheel" + std::to_string(i);
        wheels.Children.push_back(meshNode(name, "wheel-mesh", axles[i], 0));
        rolling.push_back(rollChannel(name, 0, CARRIAGE_CLIPS[0]));
    }
    root.Children.push_back(wheels);
    root.Children.push_back(meshNode("hay", "hay-mesh", {{0, 550, 0}}, 1));
    writer.VisualScenes.push_back({"carriage-scene", "carriage2_1", {root}});

    // Clip 0 turns the wheels a whole round; clip 1 (standing) lets the burning hay heave up and settle.
    const int c1 = CARRIAGE_CLIPS[0], end = c1 + CARRIAGE_CLIPS[1];
    CBdaeAnimationWriter animation;
    for (CBdaeAnimationWriter::SChannel& channel : rolling)
        animation.Animations.push_back({{channel}, {}, {}});
    const std::vector<int32_t> heaveTimes = {0, c1, c1 + CARRIAGE_CLIPS[1] / 2, end};
    const std::vector<std::array<float, 3>> heaves = {{{0, 550, 0}}, {{0, 550, 0}}, {{0, 610, 0}}, {{0, 550, 0}}};
    animation.Animations.push_back({{CBdaeAnimationWriter::vectorChannel("hay", 1, heaveTimes, heaves)}, {}, {}});
    animation.Clips = {{"roll", 0, c1}, {"stand", c1, end}};
    animation.writeInto(writer);
    return writer.build();
}

std::vector<uint8_t> CDemoRollHazards::buildWheel()
{
    CBdaeWriter::SGeometry disc;
    disc.Id = "stone-mesh";
    CBdaeWriter::SGeometryBuffer buffer;
    // The disc stands on edge, its faces across x, 500 round its axle, with a hub boss on each face.
    CDemoActors::appendBall(disc, buffer, {{0, 0, 0}}, {{110, 500, 500}}, 8, 16);
    CDemoActors::appendBox(disc, buffer, {{-160, -90, -90}}, {{160, 90, 90}});
    disc.Buffers.push_back(buffer);
    return rollingModel("roll_stone_2", disc, "roll_stone_2.tga", 500.0f, WHEEL_CLIP_MS);
}

std::vector<uint8_t> CDemoRollHazards::buildLog()
{
    CBdaeWriter::SGeometry log;
    log.Id = "log-mesh";
    CBdaeWriter::SGeometryBuffer buffer;
    // The log lies across x, 220 through; four spikes a ring, a ring every 200 along it.
    CDemoActors::appendBall(log, buffer, {{0, 0, 0}}, {{700, 110, 110}}, 6, 12);
    for (int i = 0; i < 6; ++i)
    {
        const float x = -500.0f + 200.0f * static_cast<float>(i);
        CDemoActors::appendBox(log, buffer, {{x - 15, 100, -15}}, {{x + 15, 200, 15}});
        CDemoActors::appendBox(log, buffer, {{x - 15, -200, -15}}, {{x + 15, -100, 15}});
        CDemoActors::appendBox(log, buffer, {{x - 15, -15, 100}}, {{x + 15, 15, 200}});
        CDemoActors::appendBox(log, buffer, {{x - 15, -15, -200}}, {{x + 15, 15, -100}});
    }
    log.Buffers.push_back(buffer);
    return rollingModel("spike", log, "spike.tga", 110.0f, LOG_CLIP_MS);
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoRollHazards::getFiles()
{
    return {{"Actors/carriage2_1.bdae", buildCarriage()},
            {"Actors/carriage2_1.tga", grainTexture(CARRIAGE_KEY, false)},
            {"Actors/carriage2_1_hay.tga", grainTexture(HAY_KEY, true)},
            {"Actors/roll_stone_2.bdae", buildWheel()},
            {"Actors/roll_stone_2.tga", grainTexture(STONE_KEY, true)},
            {"Actors/spike.bdae", buildLog()},
            {"Actors/spike.tga", grainTexture(BARK_KEY, false)}};
}

std::vector<CDemoBundle::SEntry> CDemoRollHazards::getSounds(int rate)
{
    // The crash: a low knock and splintering noise; the landing: a dull thud.
    std::vector<int16_t> crash = CSoundGenerator::sweep(140.0, 60.0, 0.5, rate, 0.5, 5.0);
    CSoundGenerator::mixInto(crash, CSoundGenerator::burst(3500.0, 0.35, rate, 364u, 0.35, 7.0));
    std::vector<int16_t> thud = CSoundGenerator::sweep(90.0, 45.0, 0.3, rate, 0.6, 6.0);
    CSoundGenerator::mixInto(thud, scaled(CSoundGenerator::burst(600.0, 0.2, rate, 365u, 0.3, 9.0), 1.0));
    // The log's loop: a rumble of whole cycles a second, knocked twice a second by its spikes; both ends join.
    std::vector<int16_t> loop(static_cast<size_t>(rate));
    for (size_t i = 0; i < loop.size(); ++i)
    {
        const double t = static_cast<double>(i) / rate;
        const double knock = std::exp(-40.0 * std::fmod(t, 0.5));
        const double v = 0.25 * std::sin(2.0 * kPi * 48.0 * t) + 0.12 * knock * std::sin(2.0 * kPi * 220.0 * t);
        loop[i] = static_cast<int16_t>(std::lround(v * 32767.0));
    }
    return {{"Sound/sfx/objects/sfx_wood_carriage_hit_stone.wav", CWavWriter::pcm16File(crash, 1, rate)},
            {"Sound/sfx/objects/sfx_wood_carriage_land_ground.wav", CWavWriter::pcm16File(thud, 1, rate)},
            {"Sound/sfx/objects/sfx_wood_log_roll_loop.wav", CWavWriter::pcm16File(loop, 1, rate)}};
}

SStageOptions CDemoRollHazards::getOptions()
{
    return CDemoPropStage::flatOptions(STAGE, GROUND_Y);
}

std::vector<uint8_t> CDemoRollHazards::buildDesign()
{
    enum
    {
        kStart,
        kEntry0,
        kCarriage
    };
    SDesignActor hero = CDemoPropStage::hero(HERO_AT[0], HERO_AT[1], GROUND_Y);
    hero.Events.push_back({3, CARRIAGE_TRIGGER, kCarriage, 1}); // entering the carriage's band
    SDesignActor wheel = rollActor(WHEEL_ID, 33, {WHEEL_POINTS[0].X, WHEEL_POINTS[0].Z}, WHEEL_PROPS);
    wheel.Record.WayPoint[0] = WHEEL_CHAIN;
    wheel.Record.LookAt[2] += 1000;
    // Run reversed, the log starts at its chain's last point, looking south.
    SDesignActor log = rollActor(LOG_ID, 34, {LOG_POINTS[2].X, LOG_POINTS[2].Z}, LOG_PROPS);
    log.Record.WayPoint[0] = LOG_CHAIN;
    log.Record.LookAt[2] -= 1000;
    SDesignActor carriage =
        rollActor(CARRIAGE_ID, 27, {CARRIAGE_POINTS[0].X, CARRIAGE_POINTS[0].Z}, CARRIAGE_PROPS);
    carriage.Record.WayPoint[0] = -1;
    carriage.Record.LookAt[2] -= 1000;
    SDesignActor emitter = rollActor(EMITTER_ID, 46, EMITTER_AT, EMITTER_PROPS);
    SDesignActor trunk = CDemoPropStage::standing(TRUNK_ID, 9, TRUNK_AT, GROUND_Y, {});
    // Crates: hit points, two award pairs, scale, award mode, and 0: they stop the hero's jump.
    SDesignActor crate = CDemoPropStage::standing(CRATE_ID, 47, CRATE_AT, GROUND_Y, {2, 0, 3, 1, 1, 100, 0, 0});
    SDesignActor crate2 = CDemoPropStage::standing(CRATE2_ID, 47, CRATE2_AT, GROUND_Y, {2, 0, 2, 0, 0, 100, 0, 0});

    SDesignElement actors;
    actors.Type = DESIGN_ELEMENT_ACTOR;
    actors.Actors = {hero, wheel, log, carriage, emitter, trunk, crate, crate2};

    SDesignElement points;
    points.Type = DESIGN_ELEMENT_WAYPOINT;
    points.WayPoints = CDemoCameraRoutes::build();
    auto chain = [&](const SRollPoint* p, int n, const std::vector<const char*>& names)
    {
        for (int i = 0; i < n; ++i)
            points.WayPoints.push_back(rollPoint(p[i], i + 1 < n ? p[i + 1].Id : -1, names[i]));
    };
    chain(WHEEL_POINTS, 4, {"wheel0", "wheel1", "wheel2", "wheel3"});
    chain(LOG_POINTS, 3, {"log0", "log1", "log2"});
    chain(CARRIAGE_POINTS, 4, {"roll_end", "carriage1", "roll_start", "carriage3"});
    chain(EMITTER_POINTS, 2, {"WayPoint1", "WayPoint1_end"});
    chain(EMITTER_POINTS + 2, 2, {"WayPoint2", "WayPoint2_end"});

    SDesignElement triggers;
    triggers.Type = DESIGN_ELEMENT_TRIGGER;
    _ExportDefine_Trigger band = {};
    band.ID = CARRIAGE_TRIGGER;
    band.Pos[0] = BAND_AT[0];
    band.Pos[1] = GROUND_Y;
    band.Pos[2] = BAND_AT[1];
    band.Size[0] = BAND_SIZE[0];
    band.Size[2] = BAND_SIZE[1];
    triggers.Triggers.push_back(band);

    SDesignElement scripts;
    scripts.Type = DESIGN_ELEMENT_SCRIPT;
    scripts.Scripts = {
        {kStart, {CDesignFileWriter::line(0, DESIGN_ELEMENT_TRIGGER, CARRIAGE_TRIGGER, 0, 0, {1})}},
        // Play starts; the wheel and the log set off and the emitter turns busy.
        {kEntry0,
         {CDesignFileWriter::line(0, DESIGN_ELEMENT_APPLICATION, 0, 4, 2, {1}),
          CDesignFileWriter::line(0, DESIGN_ELEMENT_ACTOR, WHEEL_ID, 0, 0, {1}),
          CDesignFileWriter::line(0, DESIGN_ELEMENT_ACTOR, LOG_ID, 0, 0, {1}),
          CDesignFileWriter::line(0, DESIGN_ELEMENT_ACTOR, EMITTER_ID, 0, 0, {1})}},
        // Entering the band starts the carriage (method 8, command 1) once: the band goes off.
        {kCarriage,
         {CDesignFileWriter::line(0, DESIGN_ELEMENT_ACTOR, CARRIAGE_ID, 8, 0, {1}),
          CDesignFileWriter::line(0, DESIGN_ELEMENT_TRIGGER, CARRIAGE_TRIGGER, 0, 0, {0})}},
    };
    return CDesignFileWriter::write(
        {actors, points, triggers, CDemoStage::applicationOf(kStart, kEntry0), scripts});
}

bool CDemoRollHazards::addTo(CZipWriter& zip, std::string* error)
{
    return CDemoStage::addStageFiles(zip, "Stage" + std::to_string(STAGE), getOptions(), buildDesign(), error);
}

} // namespace content
