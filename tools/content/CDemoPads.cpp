// The bounce pads', the oil slick's and the light ball's models and their stage.
#include "tools/content/CDemoPads.h"

#include "tools/content/CDemoPropStage.h"
#include "tools/content/CDemoStage.h"

namespace content
{

namespace
{

using V = std::array<float, 3>;
using Box = CDemoDoors::SBox;

//! A hold: the parts stay where they are.
CDemoDoors::SClip padHold(const std::string& name, const std::vector<V>& at)
{
    return {name, 1000, at, at};
}

//! A pad: a fixed frame and a cushion (the part "cushion") at rest at `rest`, which the bounce clip springs up from
//! `pressed`.
CDemoDoors::SModel pad(const std::string& name, const std::array<uint8_t, 3>& key, std::vector<Box> frame,
                       std::vector<Box> cushion, const V& rest, const V& pressed)
{
    return {"Actors/" + name + ".bdae",
            "Actors/" + name + ".tga",
            key,
            {{"frame", std::move(frame), {{0, 0, 0}}}},
            {{"cushion", std::move(cushion), rest}},
            false,
            {padHold("idle", {rest}), {"bounce", CDemoPads::BOUNCE_MS, {pressed}, {rest}}}};
}

//! A bumper of half width w and height h: a drum whose top springs back up.
CDemoDoors::SModel bumper(int n, float w, float h, const std::array<uint8_t, 3>& key)
{
    const float drum = h * 0.6f;
    return pad("bumper_" + std::to_string(n), key,
               {{{{-w, 0, -w}}, {{w, drum, w}}}, {{{-w - 20, 0, -w - 20}}, {{w + 20, 40, w + 20}}}},
               {{{{-w + 20, 0, -w + 20}}, {{w - 20, h - drum, w - 20}}}, {{{-w / 3, h - drum, -w / 3}}, {{w / 3, h - drum + 20, w / 3}}}},
               {{0, drum, 0}}, {{0, drum * 0.55f, 0}});
}

} // namespace

const std::vector<CDemoDoors::SModel>& CDemoPads::models()
{
    static const std::vector<CDemoDoors::SModel> all = [] {
        std::vector<CDemoDoors::SModel> m = {
            // Four bumpers, each in its own shade of red to orange, sized to their boxes.
            bumper(1, 175, 300, {{214, 52, 48}}),
            bumper(2, 175, 400, {{226, 96, 40}}),
            bumper(3, 200, 500, {{232, 132, 36}}),
            bumper(4, 175, 420, {{198, 40, 92}}),
            // The chair: four legs and a back, its seat springs.
            pad("obj_chair_anim", {{136, 84, 168}},
                {{{{-125, 0, -75}}, {{-105, 130, -55}}},
                 {{{105, 0, -75}}, {{125, 130, -55}}},
                 {{{-125, 0, 55}}, {{-105, 130, 75}}},
                 {{{105, 0, 55}}, {{125, 130, 75}}},
                 {{{-125, 130, 55}}, {{125, 300, 75}}}},
                {{{{-125, 0, -75}}, {{125, 40, 55}}}}, {{0, 130, 0}}, {{0, 90, 0}}),
            // The couch: a plinth, arms and a back, its cushions spring.
            pad("obj_couch_anim", {{70, 50, 130}},
                {{{{-250, 0, -125}}, {{250, 60, 125}}},
                 {{{-250, 60, -125}}, {{-200, 130, 125}}},
                 {{{200, 60, -125}}, {{250, 130, 125}}},
                 {{{-250, 60, 80}}, {{250, 160, 125}}}},
                {{{{-195, 0, -120}}, {{-5, 40, 78}}}, {{{5, 0, -120}}, {{195, 40, 78}}}}, {{0, 60, 0}}, {{0, 25, 0}}),
            // The springy pole: two posts and the pole between them, which bends down and whips back.
            pad("pole", {{112, 176, 54}},
                {{{{-40, 0, -270}}, {{40, 30, -230}}}, {{{-40, 0, 230}}, {{40, 30, 270}}}},
                {{{{-30, -15, -250}}, {{30, 15, 250}}}}, {{0, 15, 0}}, {{0, -20, 0}}),
            // The bouncing leaves: a stalk and four broad leaves pressed down and flung up (drawn at the big kind's
            // size; the small kind is scaled down).
            pad("bounceleaves_anim", {{64, 168, 84}},
                {{{{-80, 0, -80}}, {{80, 1500, 80}}}},
                {{{{-875, -40, -180}}, {{-80, 40, 180}}},
                 {{{80, -40, -180}}, {{875, 40, 180}}},
                 {{{-180, -40, -875}}, {{180, 40, -80}}},
                 {{{-180, -40, 80}}, {{180, 40, 875}}}},
                {{0, 1500, 0}}, {{0, 1100, 0}}),
        };
        // The oil slick: a dark puddle with a sheen, flat on the ground (half size 130).
        m.push_back({"Actors/oil.bdae",
                     "Actors/oil.tga",
                     {{44, 38, 60}},
                     {{"slick",
                       {{{{-130, 0, -130}}, {{130, 6, 130}}}, {{{-60, 6, -40}}, {{40, 10, 50}}}},
                       {{0, 0, 0}}}},
                     {},
                     false,
                     {}});
        // The light ball: a glowing core in a shell of four plates (the cylinder's 300 x 700 about its centre);
        // the burst flings the plates apart and drops the core.
        const V west{{-100, 0, 0}}, east{{100, 0, 0}}, north{{0, 0, -100}}, south{{0, 0, 100}}, core{{0, 0, 0}};
        const std::vector<Box> plateX = {{{{-40, -320, -110}}, {{40, 320, 110}}}};
        const std::vector<Box> plateZ = {{{{-110, -320, -40}}, {{110, 320, 40}}}};
        m.push_back({"Actors/light_ball.bdae",
                     "Actors/light_ball.tga",
                     {{250, 236, 140}},
                     {},
                     {{"core", {{{{-70, -250, -70}}, {{70, 250, 70}}}}, core},
                      {"west", plateX, west},
                      {"east", plateX, east},
                      {"north", plateZ, north},
                      {"south", plateZ, south}},
                     false,
                     {padHold("whole", {core, west, east, north, south}),
                      {"burst",
                       BURST_MS,
                       {core, west, east, north, south},
                       {{{0, -600, 0}}, {{-900, 200, 0}}, {{900, 200, 0}}, {{0, 200, -900}}, {{0, 200, 900}}}}}});
        return m;
    }();
    return all;
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoPads::getFiles()
{
    return CDemoDoors::filesOf(models());
}

SStageOptions CDemoPads::getOptions()
{
    return CDemoPropStage::flatOptions(STAGE, GROUND_Y);
}

std::vector<uint8_t> CDemoPads::buildDesign()
{
    auto standing = [](int id, int type, const int (&at)[2], std::vector<int32_t> properties)
    { return CDemoPropStage::standing(id, type, at, GROUND_Y, std::move(properties)); };
    // The chair is set off by a touch too (property 1 is 0), the couch only by standing on it; the ball's hit
    // points and scale, the slick's scale, the wall's width and height.
    return CDemoPropStage::design({CDemoPropStage::hero(0, -1700, GROUND_Y),
                                   standing(BUMPER_ID, 54, BUMPER_AT, {}),
                                   standing(CHAIR_ID, 142, CHAIR_AT, {0, 0}),
                                   standing(COUCH_ID, 143, COUCH_AT, {0, 1}),
                                   standing(POLE_ID, 154, POLE_AT, {}),
                                   standing(LEAVES_ID, 237, LEAVES_AT, {}),
                                   standing(BALL_ID, 191, BALL_AT, {1, 100}),
                                   standing(OIL_ID, 121, OIL_AT, {0, 100}),
                                   standing(WALL_ID, 106, WALL_AT, {0, WALL_SIZE[0], WALL_SIZE[1]})});
}

bool CDemoPads::addTo(CZipWriter& zip, std::string* error)
{
    return CDemoStage::addStageFiles(zip, "Stage" + std::to_string(STAGE), getOptions(), buildDesign(), error);
}

} // namespace content
