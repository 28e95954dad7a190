// The boats' and the lotus leaf's models, sounds and stage.
#include "tools/content/CDemoBoats.h"

#include "tools/content/CBdaeAnimationWriter.h"
#include "tools/content/CDemoCameraRoutes.h"
#include "tools/content/CDemoPlatforms.h"
#include "tools/content/CDemoPropStage.h"
#include "tools/content/CDemoStage.h"
#include "tools/content/CSoundGenerator.h"
#include "tools/content/CWavWriter.h"

#include "game/level/LevelRecords.h"

#include <array>

namespace content
{

namespace
{

//! Key colours: the tarred red-brown boat, the lily green leaf.
constexpr std::array<uint8_t, 3> BOAT_KEY = {{150, 70, 45}};
constexpr std::array<uint8_t, 3> LOTUS_KEY = {{70, 170, 80}};

using SPart = CDemoPlatforms::SPart;
using V = std::array<float, 3>;

std::vector<uint8_t> wav(const std::vector<int16_t>& samples, int rate)
{
    return CWavWriter::pcm16File(samples, 1, rate);
}

//! A splash: a burst of water noise over a short falling thump.
std::vector<int16_t> splash(double cutoff, double seconds, int rate, uint32_t seed)
{
    std::vector<int16_t> s = CSoundGenerator::burst(cutoff, seconds, rate, seed, 0.45, 6.0);
    CSoundGenerator::mixInto(s, CSoundGenerator::sweep(180.0, 90.0, 0.12, rate, 0.4, 8.0));
    return s;
}

SDesignActor lookingNorth(int id, int type, const int (&at)[2], std::vector<int32_t> properties)
{
    return CDemoPropStage::standing(id, type, at, CDemoBoats::GROUND_Y, std::move(properties));
}

} // namespace

std::vector<uint8_t> CDemoBoats::buildBoat()
{
    // The hull fills the deck's box (half sides 500, 200, 1200 about "Dummy01"), the bow at -z (the way the game turns
    // the model onto its heading), with gunwales, a thwart and a bow post; all under "Dummy01", so the clips carry
    // the drawn deck with the box.
    const std::vector<SPart> parts = {
        {"Dummy01", {{0, 0, 0}},
         {{{{-460, -200, -1100}}, {{460, 150, 1100}}},
          {{{-500, 150, -1200}}, {{500, 200, 1200}}},
          {{{-500, 200, -1200}}, {{-440, 260, 1200}}},
          {{{440, 200, -1200}}, {{500, 260, 1200}}},
          {{{-440, 200, 150}}, {{440, 240, 300}}},
          {{{-60, 200, -1200}}, {{60, 480, -1080}}},
          {{{-30, 200, 1080}}, {{30, 380, 1160}}}}},
    };
    const int a = BOAT_CLIPS[0], b = a + 10, c = b + BOAT_CLIPS[1];
    // Clip 0 bobs gently; clip 1 dips and leans under a landing and comes back level.
    CBdaeAnimationWriter animation;
    animation.Animations.push_back(
        {{CBdaeAnimationWriter::vectorChannel(
             "Dummy01", 1, {0, a / 2, a, b, b + BOAT_CLIPS[1] / 3, b + 2 * BOAT_CLIPS[1] / 3, c},
             std::vector<V>{{{0, 0, 0}}, {{0, -10, 0}}, {{0, 0, 0}}, {{0, 0, 0}}, {{ROCK_LEAN, -ROCK_DIP, 0}},
                            {{-ROCK_LEAN / 2, 10, 0}}, {{0, 0, 0}}})},
         {},
         {}});
    animation.Clips = {{"bob", 0, a}, {"rock", b, c}};
    return CDemoPlatforms::buildParts("boat", parts, animation);
}

std::vector<uint8_t> CDemoBoats::buildLotus()
{
    // A round pad of crossed slabs (its cylinder's top 100 above its place) with a notch of a vein ridge and a bud.
    const std::vector<SPart> parts = {
        {"leaf", {{0, 0, 0}},
         {{{{-500, 60, -170}}, {{500, 100, 170}}},
          {{{-170, 60, -500}}, {{170, 100, 500}}},
          {{{-360, 60, -360}}, {{360, 100, 360}}},
          {{{-20, 100, -450}}, {{20, 110, 0}}},
          {{{250, 100, 200}}, {{330, 200, 280}}}}},
    };
    const int* l = LOTUS_CLIPS;
    const int s0 = 0, s1 = s0 + l[0] + 10, s2 = s1 + l[1] + 10, s3 = s2 + l[2] + 10;
    const float sag = -LOTUS_SAG;
    // 0 idles on the ripples; 1 sags; 2 holds low, bobbing; 3 springs back past level and settles.
    CBdaeAnimationWriter animation;
    animation.Animations.push_back(
        {{CBdaeAnimationWriter::vectorChannel(
             "leaf", 1,
             {s0, s0 + l[0] / 2, s0 + l[0], s1, s1 + l[1], s2, s2 + l[2] / 2, s2 + l[2], s3, s3 + l[3] / 2,
              s3 + l[3]},
             std::vector<V>{{{0, 0, 0}}, {{0, 8, 0}}, {{0, 0, 0}}, {{0, 0, 0}}, {{0, sag, 0}}, {{0, sag, 0}},
                            {{0, sag + 10, 0}}, {{0, sag, 0}}, {{0, sag, 0}}, {{0, 20, 0}}, {{0, 0, 0}}})},
         {},
         {}});
    animation.Clips = {
        {"idle", s0, s0 + l[0]}, {"sag", s1, s1 + l[1]}, {"hold", s2, s2 + l[2]}, {"spring", s3, s3 + l[3]}};
    return CDemoPlatforms::buildParts("lotus", parts, animation);
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoBoats::getFiles()
{
    return {{"Actors/boat.bdae", buildBoat()},
            {"Actors/boat.tga", CDemoPlatforms::seamedTexture(BOAT_KEY)},
            {"Actors/lotus.bdae", buildLotus()},
            {"Actors/lotus.tga", CDemoPlatforms::seamedTexture(LOTUS_KEY)}};
}

std::vector<CDemoBundle::SEntry> CDemoBoats::getSounds(int rate)
{
    const std::string objects = "Sound/sfx/objects/";
    // The water loop: a soft band of noise, no fade, so that it joins end to start.
    return {{objects + "sfx_jump_boat_1.wav", wav(splash(1400.0, 0.35, rate, 352u), rate)},
            {objects + "sfx_jump_boat_2.wav", wav(splash(1100.0, 0.4, rate, 353u), rate)},
            {"Sound/sfx/ambiances/sfx_amb_running_water_medium_loop.wav",
             wav(CSoundGenerator::burst(2200.0, 2.0, rate, 374u, 0.25, 0.0), rate)}};
}

std::vector<int32_t> CDemoBoats::boatProperties(int kind)
{
    return {0, kind, kind == FERRY_BOAT ? FERRY_SPEED : 0};
}

SStageOptions CDemoBoats::getOptions()
{
    return CDemoPropStage::flatOptions(STAGE, GROUND_Y);
}

std::vector<uint8_t> CDemoBoats::buildDesign()
{
    // The ferry's place is its route's start.
    SDesignActor ferry = lookingNorth(FERRY_ID, 90, FERRY_ROUTE[0], boatProperties(FERRY_BOAT));
    ferry.Record.WayPoint[0] = FERRY_CHAIN;
    SDesignElement actors;
    actors.Type = DESIGN_ELEMENT_ACTOR;
    actors.Actors = {CDemoPropStage::hero(0, -1700, GROUND_Y),
                     lookingNorth(ROCKING_ID, 90, ROCKING_AT, boatProperties(ROCKING_BOAT)), ferry,
                     lookingNorth(FIXED_ID, 90, FIXED_AT, boatProperties(FIXED_BOAT)),
                     lookingNorth(LOTUS_ID, 19, LOTUS_AT, {0})};

    SDesignElement points;
    points.Type = DESIGN_ELEMENT_WAYPOINT;
    points.WayPoints = CDemoCameraRoutes::build();
    const char* names[3] = {"ferry0", "ferry1", "ferry2"};
    for (int i = 0; i < 3; ++i)
        points.WayPoints.push_back(CDemoCameraRoutes::point(FERRY_CHAIN + i, FERRY_ROUTE[i][0], GROUND_Y,
                                                            FERRY_ROUTE[i][1], i < 2 ? FERRY_CHAIN + i + 1 : -1,
                                                            names[i]));
    enum
    {
        kStart,
        kEntry0
    };
    SDesignElement scripts;
    scripts.Type = DESIGN_ELEMENT_SCRIPT;
    scripts.Scripts = {{kStart, {}}, {kEntry0, {CDesignFileWriter::line(0, DESIGN_ELEMENT_APPLICATION, 0, 4, 2, {1})}}};
    return CDesignFileWriter::write({actors, points, CDemoStage::applicationOf(kStart, kEntry0), scripts});
}

bool CDemoBoats::addTo(CZipWriter& zip, std::string* error)
{
    return CDemoStage::addStageFiles(zip, "Stage" + std::to_string(STAGE), getOptions(), buildDesign(), error);
}

} // namespace content
