// The hazards' models, their sound and their stage.
#include "tools/content/CDemoHazards.h"

#include "tools/content/CBdaeAnimationWriter.h"
#include "tools/content/CBdaeWriter.h"
#include "tools/content/CDemoActors.h"
#include "tools/content/CDemoCameraRoutes.h"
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

//! Key colours: the charred barrel, its flames and the steel spikes on their log.
constexpr std::array<uint8_t, 3> BARREL_KEY = {{190, 70, 30}};
constexpr std::array<uint8_t, 3> FLAME_KEY = {{255, 200, 40}};
constexpr std::array<uint8_t, 3> SPIKE_KEY = {{150, 160, 185}};

//! A flame: the key colour at the foot fading to clear at the tip.
std::vector<uint8_t> flameTexture()
{
    SPixelImage image(16, 16);
    const auto& k = FLAME_KEY;
    for (uint32_t y = 0; y < 16; ++y)
        for (uint32_t x = 0; x < 16; ++x)
        {
            const int dx = static_cast<int>(x) * 2 - 15;
            const int width = 16 - static_cast<int>(y);
            const bool inside = dx * dx < width * width;
            const uint32_t alpha = inside ? 255u - y * 12u : 0u;
            image.at(x, y) = SPixelImage::argb(alpha, k[0], k[1] - y * 6, k[2]);
        }
    std::vector<uint8_t> bytes;
    CTgaWriter::write(image, STgaOptions(), bytes);
    return bytes;
}

//! The stage's level ground: the tiles over x and z from -2000 to 2000.
SStageClearing levelGround()
{
    SStageClearing ground;
    ground.I0 = ground.J0 = 2;
    ground.I1 = ground.J1 = 21;
    ground.Height = CDemoHazards::GROUND_Y;
    return ground;
}

SDesignActor onGround(int id, int type, int x, int z, std::vector<int32_t> properties)
{
    SDesignActor a = CDemoStage::placedActor(id, type, x, z);
    a.Record.Pos[1] = a.Record.LookAt[1] = CDemoHazards::GROUND_Y;
    a.Properties = std::move(properties);
    return a;
}

} // namespace

std::vector<uint8_t> CDemoHazards::bandedTexture(const std::array<uint8_t, 3>& k)
{
    SPixelImage image(16, 16);
    for (uint32_t y = 0; y < 16; ++y)
        for (uint32_t x = 0; x < 16; ++x)
        {
            const bool dark = x == 0 || y == 0 || x == 15 || y == 15 || y % 4 == 2;
            image.at(x, y) =
                dark ? SPixelImage::argb(255, k[0] / 2, k[1] / 2, k[2] / 2) : SPixelImage::argb(255, k[0], k[1], k[2]);
        }
    std::vector<uint8_t> bytes;
    CTgaWriter::write(image, STgaOptions(), bytes);
    return bytes;
}

std::array<float, 4> CDemoHazards::turn(float x, float y, float z, double angle)
{
    const float s = static_cast<float>(std::sin(angle / 2.0));
    return {{x * s, y * s, z * s, static_cast<float>(std::cos(angle / 2.0))}};
}

std::vector<uint8_t> CDemoHazards::buildFireBarrel()
{
    CBdaeWriter writer;
    // The drum lies across x, 240 through, hooped at both ends; its middle is the body node's origin, 120 up, so
    // that it rests on the ground inside its box (150 to every side of the barrel's place).
    CBdaeWriter::SGeometry drum;
    drum.Id = "drum-mesh";
    CBdaeWriter::SGeometryBuffer drumBuffer;
    CDemoActors::appendBox(drum, drumBuffer, {{-130, -100, -100}}, {{130, 100, 100}});
    CDemoActors::appendBox(drum, drumBuffer, {{-140, -70, -120}}, {{140, 70, 120}});
    CDemoActors::appendBox(drum, drumBuffer, {{-140, -120, -70}}, {{140, 120, 70}});
    drum.Buffers.push_back(drumBuffer);
    writer.Geometries.push_back(drum);
    // Two crossed planes of flame over the drum.
    CBdaeWriter::SGeometry flames;
    flames.Id = "flame-mesh";
    CBdaeWriter::SGeometryBuffer flameBuffer;
    CDemoActors::appendBox(flames, flameBuffer, {{-100, 0, -1}}, {{100, 200, 1}});
    CDemoActors::appendBox(flames, flameBuffer, {{-1, 0, -100}}, {{1, 200, 100}});
    flames.Buffers.push_back(flameBuffer);
    writer.Geometries.push_back(flames);

    CDemoActors::texturedMaterial(writer, "barrel", "fire_barrel.tga");
    // The flames' material over the second image (the game draws it adding).
    writer.Images.push_back({"flame-image", "fire_barrel_flame.tga", 0});
    CBdaeWriter::SEffect flameEffect;
    flameEffect.Id = "flame-effect";
    flameEffect.Diffuse.IsTexture = true;
    flameEffect.Diffuse.Textures.push_back({flameEffect.addSampler(1), {{0, 0, 0, 1, 1}}});
    flameEffect.DoubleSided = 1;
    writer.Effects.push_back(flameEffect);
    CBdaeWriter::SMaterial flameMaterial;
    flameMaterial.Id = "flame-material";
    flameMaterial.Effect = 1;
    flameMaterial.BackfaceCulling = 0;
    writer.Materials.push_back(flameMaterial);

    CBdaeWriter::SNode root = CDemoActors::namedNode("barrel", {{0, 0, 0}});
    CBdaeWriter::SNode body = CDemoActors::geometryNode("body", "drum-mesh");
    body.Position = {{0, 120, 0}};
    CBdaeWriter::SNode plane = CDemoActors::geometryNode("Plane07", "flame-mesh");
    plane.Position = {{0, 180, 0}};
    for (CBdaeWriter::SMaterialBinding& binding : plane.Instances[0].Bindings)
        binding.Index = 1;
    root.Children = {body, plane};
    writer.VisualScenes.push_back({"fire-barrel-scene", "fire_barrel", {root}});

    // Clip 0 (0-1000) burns in place; 1 (1000-1800) rolls the drum a whole turn about x; 2 (1800-2200) pops it up
    // as it bursts out; 3 (2200-2500) swings it a quarter turn about y and back at a way point. Every turn keeps
    // one sign so that no key interpolates the long way round.
    const int c1 = FIRE_BARREL_CLIPS[0], c2 = c1 + FIRE_BARREL_CLIPS[1], c3 = c2 + FIRE_BARREL_CLIPS[2],
              end = c3 + FIRE_BARREL_CLIPS[3];
    std::vector<int32_t> turnTimes = {0, c1};
    std::vector<std::array<float, 4>> turns = {CDemoActors::axisTurn(1, 0, 0, 0),
                                               CDemoActors::axisTurn(1, 0, 0, 0)};
    for (int i = 1; i <= 4; ++i)
    {
        turnTimes.push_back(c1 + FIRE_BARREL_CLIPS[1] * i / 4);
        turns.push_back(CDemoActors::axisTurn(1, 0, 0, kPiDouble / 2.0 * i));
    }
    const std::array<float, 4> whole = turns.back(); // a whole turn: (0, 0, 0, -1)
    turnTimes.insert(turnTimes.end(), {c3, c3 + FIRE_BARREL_CLIPS[3] / 2, end});
    const std::array<float, 4> quarter = CDemoActors::axisTurn(0, 1, 0, kPiDouble / 2.0);
    turns.insert(turns.end(), {whole, {{-quarter[0], -quarter[1], -quarter[2], -quarter[3]}}, whole});
    std::vector<int32_t> hopTimes = {0, c2, c2 + FIRE_BARREL_CLIPS[2] / 2, c3, end};
    std::vector<std::array<float, 3>> hops = {
        {{0, 120, 0}}, {{0, 120, 0}}, {{0, 220, 0}}, {{0, 120, 0}}, {{0, 120, 0}}};
    // The flames flicker up and down all along.
    std::vector<int32_t> flickerTimes;
    std::vector<std::array<float, 3>> flickers;
    for (int t = 0, i = 0; t <= end; t += 100, ++i)
    {
        flickerTimes.push_back(t);
        flickers.push_back({{0, i % 2 == 0 ? 180.0f : 200.0f, 0}});
    }
    CBdaeAnimationWriter animation;
    animation.Animations.push_back({{CBdaeAnimationWriter::rotationChannel("body", turnTimes, turns)}, {}, {}});
    animation.Animations.push_back({{CBdaeAnimationWriter::vectorChannel("body", 1, hopTimes, hops)}, {}, {}});
    animation.Animations.push_back(
        {{CBdaeAnimationWriter::vectorChannel("Plane07", 1, flickerTimes, flickers)}, {}, {}});
    animation.Clips = {{"burn", 0, c1}, {"roll", c1, c2}, {"burst", c2, c3}, {"turn", c3, end}};
    animation.writeInto(writer);
    return writer.build();
}

std::vector<uint8_t> CDemoHazards::buildSpike()
{
    CBdaeWriter writer;
    CBdaeWriter::SGeometry log;
    log.Id = "spike-mesh";
    CBdaeWriter::SGeometryBuffer buffer;
    // The log, as long as its box (700 to either side) and 100 through, then a spike every 100 along it: three
    // stacked blocks narrowing to a point 180 up.
    CDemoActors::appendBox(log, buffer, {{-700, 0, -50}}, {{700, 70, 50}});
    for (int i = 0; i < 14; ++i)
    {
        const float x = -650.0f + 100.0f * static_cast<float>(i);
        CDemoActors::appendBox(log, buffer, {{x - 20, 70, -20}}, {{x + 20, 110, 20}});
        CDemoActors::appendBox(log, buffer, {{x - 12, 110, -12}}, {{x + 12, 150, 12}});
        CDemoActors::appendBox(log, buffer, {{x - 4, 150, -4}}, {{x + 4, 180, 4}});
    }
    log.Buffers.push_back(buffer);
    writer.Geometries.push_back(log);
    CDemoActors::texturedMaterial(writer, "spike", "spike2.tga");
    CBdaeWriter::SNode root = CDemoActors::namedNode("spike", {{0, 0, 0}});
    root.Children.push_back(CDemoActors::geometryNode("log", "spike-mesh"));
    writer.VisualScenes.push_back({"spike-scene", "spike2", {root}});
    return writer.build();
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoHazards::getFiles()
{
    return {{"Actors/fire_barrel.bdae", buildFireBarrel()},
            {"Actors/fire_barrel.tga", bandedTexture(BARREL_KEY)},
            {"Actors/fire_barrel_flame.tga", flameTexture()},
            {"Actors/spike2.bdae", buildSpike()},
            {"Actors/spike2.tga", bandedTexture(SPIKE_KEY)}};
}

std::vector<int16_t> CDemoHazards::rollLoop(int rate)
{
    // A rumble of whole cycles a second, swelling three times a second, so that the end runs on into the start;
    // over it the crackle of short bursts, each dying away well before the loop ends.
    std::vector<int16_t> samples(static_cast<size_t>(rate));
    for (size_t i = 0; i < samples.size(); ++i)
    {
        const double t = static_cast<double>(i) / rate;
        const double swell = 0.6 + 0.4 * std::sin(2.0 * kPiDouble * 3.0 * t);
        const double v =
            swell * (0.22 * std::sin(2.0 * kPiDouble * 55.0 * t) + 0.12 * std::sin(2.0 * kPiDouble * 83.0 * t)) +
            0.05 * std::sin(2.0 * kPiDouble * 161.0 * t);
        samples[i] = static_cast<int16_t>(std::lround(v * 32767.0));
    }
    const double crackleAt[] = {0.07, 0.21, 0.33, 0.52, 0.61, 0.78, 0.86};
    for (size_t n = 0; n < sizeof crackleAt / sizeof crackleAt[0]; ++n)
    {
        const std::vector<int16_t> pop =
            CSoundGenerator::burst(2800.0, 0.05, rate, 363u + static_cast<uint32_t>(n), 0.18, 8.0);
        const size_t at = static_cast<size_t>(crackleAt[n] * rate);
        for (size_t i = 0; i < pop.size() && at + i < samples.size(); ++i)
        {
            const int sum = samples[at + i] + pop[i];
            samples[at + i] = static_cast<int16_t>(sum > 32767 ? 32767 : (sum < -32768 ? -32768 : sum));
        }
    }
    return samples;
}

std::vector<CDemoBundle::SEntry> CDemoHazards::getSounds(int rate)
{
    return {{"Sound/sfx/objects/sfx_wood_carriage_fire_roll_loop.wav", CWavWriter::pcm16File(rollLoop(rate), 1, rate)}};
}

SStageOptions CDemoHazards::getOptions()
{
    SStageOptions options = CDemoStage::baseOptions();
    options.Seed = static_cast<uint32_t>(STAGE);
    options.Clearings.push_back(levelGround());
    return options;
}

CDemoLevelCourse::SCourse CDemoHazards::course()
{
    CDemoLevelCourse::SCourse c;
    c.Stage = STAGE;
    c.Next = NEXT_STAGE;
    for (const auto& p : ROUTE)
        c.Route.push_back({{p[0], p[1]}});
    c.Checkpoints = {CHECKPOINT};
    c.End = {{END_BAND[0], END_BAND[1], END_BAND[2], END_BAND[3]}};
    c.GroundY = GROUND_Y;
    return c;
}

std::vector<uint8_t> CDemoHazards::buildDesign()
{
    const int kSlide = CDemoLevelCourse::FIRST_SCRIPT;
    // The hero starts at the south edge of the level ground looking north, along the hop barrel's second leg.
    SDesignActor hero = onGround(0, 1, 0, -1600, {100, 10, 10, 20, 15, 20, 10, 1000});
    hero.Record.Pos[1] = hero.Record.LookAt[1] = GROUND_Y + 50;
    hero.Events.push_back({3, SLIDE_TRIGGER, kSlide, 1}); // entering the slide's trigger
    // Properties: hit points, (unused), scale in hundredths, the distance that starts it, 0 hop or 1 slide.
    SDesignActor hop = onGround(HOP_BARREL_ID, 124, -1000, 0, {150, 0, 100, 1200, 0});
    hop.Record.WayPoint[0] = HOP_CHAIN;
    SDesignActor slide = onGround(SLIDE_BARREL_ID, 124, 1600, 1800, {10, 0, 120, 0, 1});
    slide.Record.WayPoint[0] = SLIDE_CHAIN;
    // The spiked log lies across x, its spikes facing +z; hit points and scale.
    SDesignActor spike = onGround(SPIKE_ID, 164, -1200, -1000, {10, 100});

    std::vector<SDesignWayPoint> points;
    auto point = [&](int id, int x, int z, int link, const char* name)
    { points.push_back(CDemoCameraRoutes::point(id, x, GROUND_Y, z, link, name)); };
    point(HOP_CHAIN, -1000, 0, HOP_CHAIN + 1, "hop0");
    point(HOP_CHAIN + 1, 0, 0, HOP_CHAIN + 2, "hop1");
    point(HOP_CHAIN + 2, 0, 1000, -1, "hop2");
    point(SLIDE_CHAIN, 1600, 1800, SLIDE_CHAIN + 1, "slide0");
    point(SLIDE_CHAIN + 1, 1600, -200, -1, "slide1");

    // The start switches the slide's trigger on; entering its band starts the slide barrel (its activation,
    // method 0) once: the trigger goes off.
    return CDemoLevelCourse::design(course(), {hero, hop, slide, spike}, points,
                                    {CDemoLevelCourse::band(SLIDE_TRIGGER, 1000, 800, 800, 200)},
                                    {CDesignFileWriter::line(0, DESIGN_ELEMENT_TRIGGER, SLIDE_TRIGGER, 0, 0, {1})}, {},
                                    {{kSlide,
                                      {CDesignFileWriter::line(0, DESIGN_ELEMENT_ACTOR, SLIDE_BARREL_ID, 0, 0, {1}),
                                       CDesignFileWriter::line(0, DESIGN_ELEMENT_TRIGGER, SLIDE_TRIGGER, 0, 0, {0})}}});
}

bool CDemoHazards::addTo(CZipWriter& zip, std::string* error)
{
    return CDemoStage::addStageFiles(zip, "Stage" + std::to_string(STAGE), getOptions(), buildDesign(), error);
}

} // namespace content
