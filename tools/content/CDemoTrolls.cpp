// The trolls', the heroine's, the chandelier's and the cage's models, their sounds and their stage.
#include "tools/content/CDemoTrolls.h"

#include "tools/content/CDemoCameraRoutes.h"
#include "tools/content/CDemoPropStage.h"
#include "tools/content/CDemoStage.h"
#include "tools/content/CSoundGenerator.h"
#include "tools/content/CWavWriter.h"

namespace content
{

namespace
{

using V = std::array<float, 3>;
using Box = CDemoDoors::SBox;
using Clip = CDemoDoors::SClip;

//! A pose of the troll: where its head and its left and right hands are.
struct STrollPose
{
    V Head, Left, Right;
};

const STrollPose SITTING = {{{0, 600, 40}}, {{-250, 560, 60}}, {{250, 560, 60}}};
const STrollPose STANDING = {{{0, 750, 0}}, {{-250, 720, 0}}, {{250, 720, 0}}};
const STrollPose HANDS_OUT = {{{0, 740, 30}}, {{-110, 520, 300}}, {{110, 520, 300}}};
const STrollPose THROWN_UP = {{{0, 780, 0}}, {{-110, 1050, 150}}, {{110, 1050, 150}}};

Clip trollClip(const char* name, int state, const STrollPose& from, const STrollPose& to)
{
    return {name, CDemoTrolls::TROLL_CLIPS[state], {from.Head, from.Left, from.Right}, {to.Head, to.Left, to.Right}};
}

//! The big troll, facing +z: two thick legs and a broad body, a head and two long arms ending in the hands the
//! hero stands on.
CDemoDoors::SModel troll()
{
    const std::vector<Box> arm = {{{{-55, -260, -55}}, {{55, 0, 55}}}, {{{-80, -330, -60}}, {{80, -260, 90}}}};
    STrollPose swingA = STANDING, swingB = STANDING, scratch = STANDING, turned = STANDING, lifted = HANDS_OUT;
    swingA.Left[2] = 120;
    swingA.Right[2] = -120;
    swingB.Left[2] = -120;
    swingB.Right[2] = 120;
    scratch.Left = {{-200, 900, 60}};
    turned.Head = {{40, 760, 20}};
    lifted.Left[1] = lifted.Right[1] = 560;
    STrollPose breathing = SITTING;
    breathing.Head[1] = 585;
    return {"Actors/trolls01_anim.bdae",
            "Actors/trolls01_anim.tga",
            {{96, 140, 70}},
            {{"body",
              {{{{-170, 0, -80}}, {{-40, 360, 80}}},
               {{{40, 0, -80}}, {{170, 360, 80}}},
               {{{-230, 360, -140}}, {{230, 760, 140}}},
               {{{-150, 400, 140}}, {{150, 640, 180}}}},
              {{0, 0, 0}}}},
            {{"head", {{{{-100, 0, -90}}, {{100, 170, 110}}}, {{{-30, 60, 110}}, {{30, 110, 150}}}}, STANDING.Head},
             {"Bip01_L_Hand", arm, STANDING.Left},
             {"Bip01_R_Hand", arm, STANDING.Right}},
            false,
            {trollClip("rest", 0, SITTING, breathing),
             trollClip("roused", 1, SITTING, STANDING),
             trollClip("walk", 2, swingA, swingB),
             trollClip("wait", 3, STANDING, turned),
             trollClip("hands_out", 4, HANDS_OUT, lifted),
             trollClip("throw", 5, HANDS_OUT, THROWN_UP),
             trollClip("roused_back", 6, STANDING, turned),
             trollClip("wait2", 7, STANDING, scratch),
             trollClip("sit_down", 8, STANDING, SITTING),
             trollClip("reach_out", 9, STANDING, HANDS_OUT)}};
}

//! The heroine, facing +z: legs under a long dress, her body, head and two arms; the left one ("Bip01_L_Hand")
//! swings back over her shoulder and forward in the throw.
CDemoDoors::SModel heroine()
{
    const V head{{0, 780, 0}}, left{{-130, 740, 0}}, right{{130, 740, 0}};
    const std::vector<Box> arm = {{{{-28, -230, -28}}, {{28, 0, 28}}}};
    std::vector<Clip> clips;
    // Her standing clip bobs the head; the ten between are small gestures of the right arm; the last is the throw.
    clips.push_back({"stand", 1000, {head, left, right}, {{{0, 770, 0}}, left, right}});
    for (int i = 1; i <= 10; ++i)
    {
        const float lift = 40.0f * static_cast<float>(i);
        clips.push_back({"gesture" + std::to_string(i), 1000, {head, left, right}, {head, left, {{130, 740 + lift, 60}}}});
    }
    clips.push_back({"throw", CDemoTrolls::HEROINE_THROW_MS, {head, {{-130, 960, -140}}, right},
                     {head, {{-130, 700, 260}}, right}});
    return {"Actors/actor_corla_anim.bdae",
            "Actors/actor_corla_anim.tga",
            {{214, 88, 160}},
            {{"body",
              {{{{-150, 0, -110}}, {{150, 450, 110}}}, {{{-110, 450, -70}}, {{110, 760, 70}}}},
              {{0, 0, 0}}}},
            {{"head", {{{{-70, 0, -70}}, {{70, 150, 80}}}}, head},
             {"Bip01_L_Hand", arm, left},
             {"Bip01_R_Hand", arm, right}},
            false,
            clips};
}

//! The chandelier: a chain up to the ceiling and, on "Dummy01", a ring of iron with six candles that sways and
//! crashes down.
CDemoDoors::SModel chandelier()
{
    std::vector<Box> ring = {{{{-200, -20, -200}}, {{200, 20, -170}}},
                             {{{-200, -20, 170}}, {{200, 20, 200}}},
                             {{{-200, -20, -170}}, {{-170, 20, 170}}},
                             {{{170, -20, -170}}, {{200, 20, 170}}},
                             {{{-12, -20, -12}}, {{12, 300, 12}}}};
    for (int i = 0; i < 6; ++i)
    {
        const float x = (i % 3 - 1) * 170.0f;
        const float z = i < 3 ? -185.0f : 185.0f;
        ring.push_back({{{x - 12, 20, z - 12}}, {{x + 12, 90, z + 12}}});
    }
    return {"Actors/obj_droplight05.bdae",
            "Actors/obj_droplight05.tga",
            {{230, 190, 70}},
            {{"chain", {{{{-8, 300, -8}}, {{8, 900, 8}}}}, {{0, 0, 0}}}},
            {{"Dummy01", ring, {{0, 0, 0}}}},
            false,
            {{"sway", 1200, {{{-30, 0, 0}}}, {{{30, 0, 0}}}}, {"crash", CDemoTrolls::CRASH_MS, {{{0, 0, 0}}}, {{{0, -60, 0}}}}}};
}

//! The cage (drawn small: placed at scale 6 or 8): a floor on "Dummy01" that holds the troll, four corner bars
//! and a roof; the crash flings the bars apart and lifts the roof off.
CDemoDoors::SModel cage()
{
    const std::vector<Box> bar = {{{{-2, 0, -2}}, {{2, 45, 2}}}, {{{-2, 20, -2}}, {{22, 23, 2}}}};
    const V c0{{-20, 0, -20}}, c1{{20, 0, -20}}, c2{{20, 0, 20}}, c3{{-20, 0, 20}}, floor{{0, 0, 0}};
    return {"Actors/cage.bdae",
            "Actors/cage.tga",
            {{150, 120, 90}},
            {},
            {{"Dummy01", {{{{-22, -3, -22}}, {{22, 0, 22}}}}, floor},
             {"bar1", bar, c0},
             {"bar2", bar, c1},
             {"bar3", bar, c2},
             {"bar4", bar, c3},
             {"roof", {{{{-23, 45, -23}}, {{23, 49, 23}}}}, floor}},
            false,
            {{"sway", 1200, {floor, c0, c1, c2, c3, floor}, {floor, c0, c1, c2, c3, {{0, 1, 0}}}},
             {"crash",
              CDemoTrolls::CRASH_MS,
              {floor, c0, c1, c2, c3, floor},
              {floor, {{-50, -4, -50}}, {{50, -4, -50}}, {{50, -4, 50}}, {{-50, -4, 50}}, {{10, 25, 0}}}}}};
}

} // namespace

const std::vector<CDemoDoors::SModel>& CDemoTrolls::models()
{
    static const std::vector<CDemoDoors::SModel> all = {troll(), heroine(), chandelier(), cage()};
    return all;
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoTrolls::getFiles()
{
    return CDemoDoors::filesOf(models());
}

std::vector<CDemoBundle::SEntry> CDemoTrolls::getSounds(int rate)
{
    std::vector<CDemoBundle::SEntry> entries;
    auto add = [&](const std::string& name, const std::vector<int16_t>& samples)
    { entries.push_back({"Sound/sfx/objects/" + name + ".wav", CWavWriter::pcm16File(samples, 1, rate)}); };
    // Something heavy let go: a chain's rattle over a falling whistle.
    std::vector<int16_t> fall = CSoundGenerator::sweep(900.0, 300.0, 0.6, rate, 0.35, 1.5);
    CSoundGenerator::mixInto(fall, CSoundGenerator::burst(3200.0, 0.3, rate, 406u, 0.3, 6.0));
    add("sfx_mechanism_fall", fall);
    // The crash on the ground: a low thud under splintering.
    std::vector<int16_t> crash = CSoundGenerator::sweep(160.0, 60.0, 0.5, rate, 0.6, 4.0);
    CSoundGenerator::mixInto(crash, CSoundGenerator::burst(2200.0, 0.4, rate, 407u, 0.45, 5.0));
    add("sfx_mechanism_fall_2", crash);
    // The cage's bolt cracking loose: a sharp crack and a creak.
    std::vector<int16_t> crack = CSoundGenerator::burst(4000.0, 0.08, rate, 432u, 0.55, 18.0);
    const std::vector<int16_t> creak = CSoundGenerator::sweep(420.0, 260.0, 0.35, rate, 0.35, 2.0);
    crack.insert(crack.end(), creak.begin(), creak.end());
    add("sfx_mechanism_frangiblegrenade", crack);
    return entries;
}

CDemoLevelCourse::SCourse CDemoTrolls::course()
{
    return CDemoPropStage::course(STAGE, NEXT_STAGE, false, CDemoLevelCourse::END_SCRIPT);
}

SStageOptions CDemoTrolls::getOptions()
{
    return CDemoPropStage::courseOptions(STAGE, GROUND_Y);
}

std::vector<uint8_t> CDemoTrolls::buildDesign()
{
    auto standing = [](int id, int type, const int (&at)[2], std::vector<int32_t> properties)
    { return CDemoPropStage::standing(id, type, at, GROUND_Y, std::move(properties)); };
    auto hanging = [&](int id, int type, const int (&at)[2], int y, std::vector<int32_t> properties)
    {
        SDesignActor a = standing(id, type, at, std::move(properties));
        a.Record.Pos[1] = a.Record.LookAt[1] = y;
        return a;
    };
    // The walker rests at its second way point (A), whose link is B.
    SDesignActor walker = standing(WALKER_ID, 186, WALKER_A, {0, 0});
    walker.Record.WayPoint[1] = WAYPOINT_A;
    // The heroine looks towards the hero's start.
    SDesignActor corla = standing(HEROINE_ID, 194, HEROINE_AT, {0});
    corla.Record.LookAt[2] = HEROINE_AT[1] - 100;
    const CDemoLevelCourse::SCourse c = course();
    return CDemoLevelCourse::design(
        c,
        {CDemoLevelCourse::hero(c, CDemoPropStage::HERO_LEAD), walker, standing(THROWER_ID, 186, THROWER_AT, {0, 1}),
         standing(DECORATION_ID, 186, DECORATION_AT, {0, 10}), standing(SCRIPTED_ID, 186, SCRIPTED_AT, {0, 11}),
         hanging(CHANDELIER_ID, 168, CHANDELIER_AT, CHANDELIER_Y, {0}), hanging(CAGE_ID, 264, CAGE_AT, CAGE_Y, {0, 0}),
         corla, hanging(SCRIPT_CAGE_ID, 264, SCRIPT_CAGE_AT, CAGE_Y, {0, 1})},
        {CDemoCameraRoutes::point(WAYPOINT_A, WALKER_A[0], GROUND_Y, WALKER_A[1], WAYPOINT_B, "troll_rest"),
         CDemoCameraRoutes::point(WAYPOINT_B, WALKER_B[0], GROUND_Y, WALKER_B[1], -1, "troll_throw")});
}

bool CDemoTrolls::addTo(CZipWriter& zip, std::string* error)
{
    return CDemoStage::addStageFiles(zip, "Stage" + std::to_string(STAGE), getOptions(), buildDesign(), error);
}

} // namespace content
