#include "tools/content/CDemoEnemiesCabinet.h"

#include "tools/content/CDemoHeroPoses.h"
#include "tools/content/CSoundGenerator.h"
#include "tools/content/CWavWriter.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace content
{

namespace
{

using Models = CDemoEnemyModels;
using SBox = CDemoBreakables::SBox;
using SBreakablePose = CDemoBreakables::SPose;
using Quat = std::array<float, 4>;

constexpr float kHousePi = 3.14159265358979f;
constexpr float kHouseDegree = kHousePi / 180.0f;

SBox HouseBox(float x0, float y0, float z0, float x1, float y1, float z1, int cell)
{
    return {{{x0, y0, z0}}, {{x1, y1, z1}}, cell};
}

//! A turn of degrees about axis 0 (x), 1 (y) or 2 (z). About y a positive turn carries +x toward +z; about x it
//! carries -y toward +z (a leg swings its foot forward, a body tips its top back); about z it carries +y toward +x.
Quat HouseTurn(int axis, float degrees)
{
    const float a = degrees * kHouseDegree;
    return CDemoHeroPoses::turn(axis == 0 ? 1.0f : 0.0f, axis == 1 ? 1.0f : 0.0f, axis == 2 ? 1.0f : 0.0f, a);
}

float Cycle(float t, float cycles)
{
    return std::sin(2.0f * kHousePi * cycles * t);
}

//! 0 before from, 1 after to, straight between.
float Ramp(float t, float from, float to)
{
    return std::clamp((t - from) / (to - from), 0.0f, 1.0f);
}

// ---- the cabinet ----

enum ECabinetPart
{
    CP_BODY,
    CP_DOOR_L,
    CP_DOOR_R,
    CP_LEG_FL,
    CP_LEG_FR,
    CP_LEG_BL,
    CP_LEG_BR
};

enum ECabinetClip
{
    CC_STAND,
    CC_WALK,
    CC_SNAP,
    CC_HURT,
    CC_SHAKE,
    CC_COLLAPSE,
    CC_SPIN
};

//! Palette cells: the painted wood, the dark wood of the frame and legs, the whites of the eyes, black.
enum ECabinetCell
{
    CELL_PAINT,
    CELL_WOOD,
    CELL_WHITE,
    CELL_BLACK
};

std::vector<CDemoBreakables::SPart> CabinetParts()
{
    std::vector<SBox> carcass = {
        HouseBox(-80, 0, -55, 80, 190, 50, CELL_PAINT),   // the carcass
        HouseBox(-82, 0, 50, -76, 190, 54, CELL_WOOD),    // the front's stiles
        HouseBox(76, 0, 50, 82, 190, 54, CELL_WOOD),      //
        HouseBox(-88, 190, -62, 88, 204, 58, CELL_WOOD),  // cornice
        HouseBox(-60, 204, -45, 60, 222, 35, CELL_PAINT), // crest
        HouseBox(-84, -6, -58, 84, 4, 54, CELL_WOOD),     // plinth
        HouseBox(-72, 8, 50, 72, 38, 55, CELL_PAINT),     // drawer
        HouseBox(-14, 19, 55, 14, 27, 61, CELL_BLACK),    // its handle
        HouseBox(-56, 150, 50, -18, 182, 55, CELL_WHITE), // eyes above the doors
        HouseBox(-44, 156, 55, -28, 172, 58, CELL_BLACK), //
        HouseBox(18, 150, 50, 56, 182, 55, CELL_WHITE),   //
        HouseBox(28, 156, 55, 44, 172, 58, CELL_BLACK),   //
        HouseBox(-58, 184, 50, -16, 190, 57, CELL_WOOD),  // brows
        HouseBox(16, 184, 50, 58, 190, 57, CELL_WOOD),    //
    };
    const auto leg = [](const char* name, float x, float z) -> CDemoBreakables::SPart
    {
        return {name,
                CP_BODY,
                {{x, 0, z}},
                {HouseBox(-10, -62, -10, 10, 4, 10, CELL_WOOD), HouseBox(-13, -70, -8, 13, -62, 16, CELL_WOOD)},
                {}};
    };
    return {
        {"body", -1, {{0, 70, 0}}, carcass, {}},
        // The doors hang on the front's outer edges and swing outward.
        {"doorL",
         CP_BODY,
         {{-76, 42, 52}},
         {HouseBox(0, 0, 0, 76, 104, 5, CELL_PAINT), HouseBox(10, 12, 4, 66, 92, 11, CELL_WOOD),
          HouseBox(60, 48, 11, 70, 58, 18, CELL_BLACK)},
         {}},
        {"doorR",
         CP_BODY,
         {{76, 42, 52}},
         {HouseBox(-76, 0, 0, 0, 104, 5, CELL_PAINT), HouseBox(-66, 12, 4, -10, 92, 11, CELL_WOOD),
          HouseBox(-70, 48, 11, -60, 58, 18, CELL_BLACK)},
         {}},
        leg("legFL", -56, 32),
        leg("legFR", 56, 32),
        leg("legBL", -56, -34),
        leg("legBR", 56, -34),
    };
}

//! How far the doors stand open in a clip (degrees, both the same way out).
float DoorOpening(int clip, float t)
{
    switch (clip)
    {
    case CC_STAND:
        return 4.0f * (1.0f - std::cos(2.0f * kHousePi * t)) / 2.0f;
    case CC_SNAP:
        // Ajar, flung wide open over the snap, slammed at its end.
        return t < 0.5f ? 6.0f + 104.0f * Ramp(t, 0.25f, 0.5f) : 110.0f * (1.0f - Ramp(t, 0.85f, 1.0f));
    case CC_HURT:
        return 20.0f * std::sin(kHousePi * t);
    case CC_SHAKE:
        return 40.0f * std::fabs(Cycle(t, 2.0f));
    case CC_COLLAPSE:
        return 120.0f * Ramp(t, 0.0f, 0.3f);
    case CC_SPIN:
        return 70.0f;
    default:
        return 0.0f;
    }
}

//! A leg's swing (degrees, foot forward): the front-left and back-right legs step together, the others against them.
float LegSwing(int part, int clip, float t)
{
    const float side = part == CP_LEG_FL || part == CP_LEG_BR ? 1.0f : -1.0f;
    switch (clip)
    {
    case CC_WALK:
        return 25.0f * side * Cycle(t, 1.0f);
    case CC_SPIN:
        return 35.0f * side * Cycle(t, 2.0f);
    case CC_COLLAPSE:
        // The legs give way: the front ones kick forward, the back ones back.
        return (part == CP_LEG_FL || part == CP_LEG_FR ? 30.0f : -30.0f) * Ramp(t, 0.2f, 0.6f);
    default:
        return 0.0f;
    }
}

SBreakablePose CabinetMotion(int part, int clip, float t)
{
    SBreakablePose pose;
    if (part == CP_DOOR_L || part == CP_DOOR_R)
    {
        pose.Turn = HouseTurn(1, (part == CP_DOOR_L ? 1.0f : -1.0f) * DoorOpening(clip, t));
        return pose;
    }
    if (part != CP_BODY)
    {
        pose.Turn = HouseTurn(0, LegSwing(part, clip, t));
        return pose;
    }
    switch (clip)
    {
    case CC_STAND:
        pose.Move = {{0.0f, 2.0f * Cycle(t, 1.0f), 0.0f}};
        break;
    case CC_WALK:
        pose.Move = {{0.0f, 4.0f * std::fabs(Cycle(t, 1.0f)), 0.0f}};
        pose.Turn = HouseTurn(2, 4.0f * Cycle(t, 1.0f));
        break;
    case CC_SNAP:
        pose.Turn = HouseTurn(0, -10.0f * std::sin(kHousePi * Ramp(t, 0.25f, 1.0f)));
        break;
    case CC_HURT:
        pose.Move = {{0.0f, 12.0f * std::sin(kHousePi * t), 0.0f}};
        pose.Turn = HouseTurn(0, 15.0f * std::sin(kHousePi * t));
        break;
    case CC_SHAKE:
        pose.Turn = HouseTurn(2, 5.0f * Cycle(t, 2.0f));
        break;
    case CC_COLLAPSE:
    {
        const float fall = Ramp(t, 0.2f, 1.0f);
        pose.Move = {{0.0f, -50.0f * fall * fall, 0.0f}};
        pose.Turn = HouseTurn(0, 80.0f * fall * fall);
        break;
    }
    case CC_SPIN:
        pose.Move = {{0.0f, 6.0f * std::fabs(Cycle(t, 2.0f)), 0.0f}};
        pose.Turn = HouseTurn(1, 360.0f * t);
        break;
    default:
        break;
    }
    return pose;
}

// ---- the scissors ----

enum EScissorPart
{
    SP_PIVOT,
    SP_BLADE_A,
    SP_BLADE_B
};

//! One blade along +y from the pivot with its handle's ring below on side (-1: -x), in its own layer of z.
CDemoBreakables::SPart ScissorBlade(const char* name, float side, float z0, float z1)
{
    const auto box = [side, z0, z1](float x0, float y0, float x1, float y1, int cell)
    { return HouseBox(std::min(side * x0, side * x1), y0, z0, std::max(side * x0, side * x1), y1, z1, cell); };
    return {name,
            SP_PIVOT,
            {{0, 0, 0}},
            {box(-70, 0, 50, 1900, 1),      // the blade
             box(-40, 1900, 20, 2100, 1),   // its point
             box(-60, -500, 40, 0, 2),      // the shank
             box(460, -1040, 40, -960, 0),  // the ring: bottom, top, outer and inner sides
             box(460, -580, 40, -500, 0),   //
             box(460, -1040, 380, -500, 0), //
             box(120, -1040, 40, -500, 0)},
            {}};
}

std::vector<CDemoBreakables::SPart> ScissorParts()
{
    return {
        {"pivot", -1, {{0, 0, 0}}, {HouseBox(-50, -50, -60, 50, 50, 60, 3)}, {}},
        ScissorBlade("bladeA", 1.0f, -25.0f, 0.0f),
        ScissorBlade("bladeB", -1.0f, 0.0f, 25.0f),
    };
}

SBreakablePose ScissorMotion(int part, int /*clip*/, float t)
{
    SBreakablePose pose;
    // The pair spins about its flight once a loop and snips twice.
    if (part == SP_PIVOT)
        pose.Turn = HouseTurn(1, 360.0f * t);
    else
        pose.Turn = HouseTurn(2, (part == SP_BLADE_A ? -1.0f : 1.0f) * 6.0f * (1.0f + std::cos(4.0f * kHousePi * t)));
    return pose;
}

// ---- sounds ----

using HouseSamples = std::vector<int16_t>;

//! A wooden knock: a low falling thud over a short rattle.
HouseSamples Knock(double low, double seconds, int rate, uint32_t seed)
{
    HouseSamples s = CSoundGenerator::sweep(low, low / 2.5, seconds, rate, 0.55, 5.0);
    CSoundGenerator::mixInto(s, CSoundGenerator::burst(1600.0, seconds * 0.6, rate, seed, 0.35, 7.0));
    return s;
}

//! b mixed into a from at seconds in.
void MixAt(HouseSamples& a, const HouseSamples& b, double seconds, int rate)
{
    HouseSamples later(static_cast<size_t>(seconds * rate), 0);
    later.insert(later.end(), b.begin(), b.end());
    CSoundGenerator::mixInto(a, later);
}

//! A kind on the villagers' plain body, dressed with what it wears and holding what its right hand holds.
CDemoEnemyModels::SKind DressedVillager(const char* file, const char* texture, std::array<uint8_t, 3> key, float scale,
                                        std::vector<Models::SClip> clips, const std::vector<Models::SPart>& worn,
                                        std::vector<Models::SPart> held)
{
    Models::SKind kind;
    kind.File = file;
    kind.Texture = texture;
    kind.Key = key;
    kind.Plan = Models::EP_OWN;
    kind.Scale = {{scale, scale, scale}};
    kind.Clips = std::move(clips);
    kind.Body = Models::villagerBody(1.1f, 1.0f);
    kind.Body.insert(kind.Body.end(), worn.begin(), worn.end());
    kind.Held = std::move(held);
    return kind;
}

} // namespace

const CDemoEnemyModels::SKind& CDemoEnemiesCabinet::cook()
{
    // A cook in a rose coat and tall hat (the whites are the bone skeletons' colour), a dark apron and neckerchief, a
    // moustache and a cleaver in the right hand.
    static const Models::SKind kind = DressedVillager(
        "Actors/cook_anim.bdae", "Actors/cook.tga", {{255, 175, 195}}, 0.22f,
        {{Models::P_IDLE, 1600},
         {Models::P_WALK, 1000},
         {Models::P_DASH, 700},
         {Models::P_JAB, 800},
         {Models::P_FLAIL, 800}},
        {
            {2, false, {{0, 1975, 0}}, {{180, 45, 180}}, Models::BAND_KEY},    // the hat's band
            {2, true, {{0, 2150, 0}}, {{230, 170, 230}}, Models::BAND_KEY},    // and its puff
            {2, false, {{0, 1748, 172}}, {{80, 14, 14}}, Models::BAND_DETAIL}, // moustache
            {1, true, {{0, 1600, 60}}, {{150, 50, 120}}, Models::BAND_DETAIL}, // neckerchief
            {1, false, {{0, 1000, 195}}, {{190, 260, 12}}, Models::BAND_DARK}, // apron
        },
        {
            {8, false, {{-830, 1550, 110}}, {{22, 22, 100}}, Models::BAND_DETAIL}, // the cleaver's handle
            {8, false, {{-830, 1600, 300}}, {{10, 120, 110}}, Models::BAND_KEY},   // and blade
        });
    return kind;
}

const CDemoEnemyModels::SKind& CDemoEnemiesCabinet::cleaner()
{
    // A cleaner in bright aqua overalls and headscarf, a dark apron, a mop in the right hand.
    static const Models::SKind kind =
        DressedVillager("Actors/cleaner_anim.bdae", "Actors/cleaner.tga", {{0, 220, 255}}, 0.21f,
                        {{Models::P_IDLE, 1600}, {Models::P_FLAIL, 800}},
                        {
                            {2, true, {{0, 1900, -40}}, {{180, 110, 175}}, Models::BAND_KEY},  // headscarf
                            {2, true, {{0, 1850, -200}}, {{50, 50, 40}}, Models::BAND_KEY},    // its knot
                            {1, false, {{0, 1000, 195}}, {{190, 260, 12}}, Models::BAND_DARK}, // apron
                        },
                        {
                            {8, false, {{-830, 1150, 150}}, {{20, 750, 20}}, Models::BAND_DETAIL}, // the mop's handle
                            {8, true, {{-830, 300, 150}}, {{150, 130, 150}}, Models::BAND_DARK},   // and its wet head
                        });
    return kind;
}

const CDemoBreakables::SModel& CDemoEnemiesCabinet::cabinet()
{
    static const CDemoBreakables::SModel model = {
        "Actors/cabinet_anim.bdae",
        "Actors/cabinet_anim.tga",
        {{{{60, 130, 110}}, {{78, 50, 32}}, {{240, 236, 220}}, {{24, 20, 20}}}},
        CabinetParts(),
        // The snap's doors stand wide from 51% to 85% of it: over the attack frames 102 to 112 of the timeline.
        {{"stand", 1600},
         {"walk", 1200},
         {"snap", 1100},
         {"hurt", 600},
         {"shake", 800},
         {"collapse", 1200},
         {"spin", 1000}},
        CabinetMotion,
        false,
    };
    return model;
}

const CDemoBreakables::SModel& CDemoEnemiesCabinet::scissors()
{
    static const CDemoBreakables::SModel model = {
        "Actors/scissors.bdae",
        "Actors/scissors.tga",
        {{{{210, 40, 50}}, {{205, 210, 220}}, {{120, 125, 135}}, {{30, 30, 34}}}},
        ScissorParts(),
        {{"snip", 400}},
        ScissorMotion,
        false,
    };
    return model;
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoEnemiesCabinet::getFiles()
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    for (const Models::SKind* kind : {&cook(), &cleaner()})
    {
        files.push_back({kind->File, Models::build(*kind)});
        files.push_back({kind->Texture, Models::buildTexture(*kind)});
    }
    for (const CDemoBreakables::SModel* model : {&cabinet(), &scissors()})
    {
        files.push_back({model->File, CDemoBreakables::build(*model)});
        files.push_back({model->Texture, CDemoBreakables::buildTexture(*model)});
    }
    return files;
}

std::vector<CDemoBundle::SEntry> CDemoEnemiesCabinet::getSounds(int rate)
{
    // The walk: two wooden steps; the collapse: planks clattering down over a long crash.
    HouseSamples walk = Knock(200.0, 0.14, rate, 395u);
    MixAt(walk, Knock(170.0, 0.14, rate, 3950u), 0.22, rate);
    HouseSamples collapse = CSoundGenerator::burst(1100.0, 0.9, rate, 388u, 0.45, 3.0);
    CSoundGenerator::mixInto(collapse, CSoundGenerator::sweep(150.0, 45.0, 0.8, rate, 0.5, 3.0));
    for (int i = 0; i < 3; ++i)
        MixAt(collapse, Knock(240.0 - 40.0 * i, 0.12, rate, 3880u + static_cast<uint32_t>(i)), 0.15 + 0.2 * i, rate);
    const std::string enemies = "Sound/sfx/enemies/";
    return {{enemies + "sfx_enemy_furniture.wav", CWavWriter::pcm16File(walk, 1, rate)},
            {enemies + "sfx_enemy_furniture_3.wav", CWavWriter::pcm16File(collapse, 1, rate)}};
}

} // namespace content
