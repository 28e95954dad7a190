// The wheels' and staircase's models and their stage.
#include "tools/content/CDemoWheels.h"

#include "tools/content/CDemoCameraRoutes.h"
#include "tools/content/CDemoPlatforms.h"
#include "tools/content/CDemoPropStage.h"
#include "tools/content/CDemoStage.h"

#include "game/props/tables/PlatformTables.h"

#include <array>
#include <cmath>

namespace content
{

namespace
{

using SPart = CDemoPlatforms::SPart;
using platform_tables::SWheelKind;

//! Key colours: the water wheel's mossy green, the small wheel's brick red, the staircase's sandstone.
constexpr std::array<uint8_t, 3> BIG_WHEEL_KEY = {{70, 140, 70}};
constexpr std::array<uint8_t, 3> SMALL_WHEEL_KEY = {{175, 70, 55}};
constexpr std::array<uint8_t, 3> STAIR_KEY = {{200, 170, 120}};

//! A turn about the vertical axis by degrees, as the engine's nodes take it (+x towards +z).
std::array<float, 4> yawTurn(float degrees)
{
    const double half = degrees * 3.14159265358979323846 / 360.0;
    return {{0.0f, static_cast<float>(std::sin(half)), 0.0f, static_cast<float>(std::cos(half))}};
}

SDesignActor lookingTo(int id, int type, const int (&at)[3], const int (&look)[2], std::vector<int32_t> properties)
{
    SDesignActor a = CDemoPlatforms::placed(id, type, at, std::move(properties));
    a.Record.LookAt[0] = at[0] + look[0];
    a.Record.LookAt[2] = at[2] + look[1];
    return a;
}

} // namespace

std::vector<uint8_t> CDemoWheels::buildWheel(bool big)
{
    const SWheelKind& kind = platform_tables::WHEEL_KINDS[big ? 0 : 1];
    const float hx = kind.fArmBox[0], hy = kind.fArmBox[1], hz = kind.fArmBox[2], r = kind.fRadius;
    const float hub = big ? 420.0f : 260.0f;
    std::vector<SPart> parts = {
        {"hub", {{0, 0, 0}}, {{{{-hub, -hy, -hub}}, {{hub, hy, hub}}}, {{{-40, hy, -40}}, {{40, hy + 500, 40}}}}},
        {"pennant", {{40, hy + 500, 0}}, {{{{0, -140, -6}}, {{260, 0, 6}}}}},
    };
    // Arm k is a stretch of the rim: its centre lies at angle -(its angle offset) - 90 in the model (+x towards +z),
    // its length across the radius turned by the box's turn, as the collision world turns its box (a box made at
    // rotation 0 keeps its sides swapped under a quarter turn); a spoke runs back to the hub under it.
    for (int k = 0; k < platform_tables::WHEEL_ARMS; ++k)
    {
        const double off = kind.fArmAngle[k] * 3.14159265358979323846 / 180.0;
        const float dx = static_cast<float>(-std::sin(off)), dz = static_cast<float>(-std::cos(off));
        SPart arm;
        arm.Node = "arm" + std::to_string(k);
        arm.At = {{r * dx, 0.0f, r * dz}};
        arm.Turn = yawTurn(90.0f - kind.fArmTurn[k]);
        arm.Boxes = {{{{-hx, -hy, -hz}}, {{hx, hy, hz}}},
                     {{{-hx - 20, hy - 40, -hz - 20}}, {{hx + 20, hy, hz + 20}}},
                     {{{-50, -80, -(r - hub)}}, {{50, 80, -hz}}}};
        parts.push_back(arm);
    }
    if (big)
        parts.push_back({"Dummy01", {{WAVE_NODE_AT[0], WAVE_NODE_AT[1], WAVE_NODE_AT[2]}},
                         {{{{-hub + 60, -60, -hub + 60}}, {{hub - 60, 0, hub - 60}}}}});
    CBdaeAnimationWriter animation;
    animation.Animations.push_back(
        {{CBdaeAnimationWriter::rotationChannel("pennant", {0, WHEEL_CLIP_MS / 4, WHEEL_CLIP_MS * 3 / 4, WHEEL_CLIP_MS},
                                                {yawTurn(0), yawTurn(25), yawTurn(-25), yawTurn(0)})},
         {},
         {}});
    animation.Clips = {{"flutter", 0, WHEEL_CLIP_MS}};
    return CDemoPlatforms::buildParts(big ? "circle1" : "circle2", parts, animation);
}

std::vector<uint8_t> CDemoWheels::buildStairBox()
{
    // Its collision box: half sides 180 and the whole climb (1185) about its place; a cap stone proud on top.
    const float h = static_cast<float>(platform_tables::STAIR_RISE), w = platform_tables::STAIR_BOX_HALF;
    const std::vector<SPart> parts = {
        {"pillar", {{0, 0, 0}}, {{{{-w, -h, -w}}, {{w, h - 30, w}}}, {{{-w - 15, h - 30, -w - 15}}, {{w + 15, h, w + 15}}}}},
    };
    return CDemoPlatforms::buildParts("box", parts, CBdaeAnimationWriter());
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoWheels::getFiles()
{
    return {{"Actors/circle1.bdae", buildWheel(true)},
            {"Actors/circle1.tga", CDemoPlatforms::seamedTexture(BIG_WHEEL_KEY)},
            {"Actors/circle2.bdae", buildWheel(false)},
            {"Actors/circle2.tga", CDemoPlatforms::seamedTexture(SMALL_WHEEL_KEY)},
            {"Actors/box.bdae", buildStairBox()},
            {"Actors/box.tga", CDemoPlatforms::seamedTexture(STAIR_KEY)}};
}

std::vector<int32_t> CDemoWheels::wheelProperties(int spin)
{
    return {0, spin};
}

std::vector<int32_t> CDemoWheels::stairProperties(const int (&stair)[4])
{
    return {0, 0, 0, stair[0], stair[1], stair[2], stair[3]};
}

SStageOptions CDemoWheels::getOptions()
{
    SStageOptions options = CDemoStage::baseOptions();
    options.Seed = static_cast<uint32_t>(STAGE);
    options.TilesX = 48;
    options.TilesZ = 40;
    SStageClearing ground;
    ground.I0 = ground.J0 = 0;
    ground.I1 = options.TilesX - 1;
    ground.J1 = options.TilesZ - 1;
    ground.Height = GROUND_Y;
    options.Clearings.push_back(ground);
    return options;
}

std::vector<uint8_t> CDemoWheels::buildDesign()
{
    enum
    {
        kStart,
        kEntry0
    };
    // The hero starts on the ground clear of every arm's sweep.
    SDesignActor hero = CDemoPropStage::hero(0, 3600, GROUND_Y);
    SDesignElement actors;
    actors.Type = DESIGN_ELEMENT_ACTOR;
    actors.Actors = {hero,
                     lookingTo(BIG_WHEEL_ID, 115, BIG_WHEEL_AT, BIG_WHEEL_LOOK, wheelProperties(BIG_WHEEL_SPIN)),
                     lookingTo(SMALL_WHEEL_ID, 123, SMALL_WHEEL_AT, SMALL_WHEEL_LOOK, wheelProperties(SMALL_WHEEL_SPIN)),
                     lookingTo(STAIR_ID, 118, STAIR_AT, STAIR_LOOK, stairProperties(STAIR)),
                     lookingTo(LOOP_STAIR_ID, 118, LOOP_STAIR_AT, LOOP_STAIR_LOOK, stairProperties(LOOP_STAIR))};

    SDesignElement points;
    points.Type = DESIGN_ELEMENT_WAYPOINT;
    points.WayPoints = CDemoCameraRoutes::build();

    SDesignElement scripts;
    scripts.Type = DESIGN_ELEMENT_SCRIPT;
    scripts.Scripts = {{kStart, {}}, {kEntry0, {CDesignFileWriter::line(0, DESIGN_ELEMENT_APPLICATION, 0, 4, 2, {1})}}};
    return CDesignFileWriter::write({actors, points, CDemoStage::applicationOf(kStart, kEntry0), scripts});
}

bool CDemoWheels::addTo(CZipWriter& zip, std::string* error)
{
    return CDemoStage::addStageFiles(zip, "Stage" + std::to_string(STAGE), getOptions(), buildDesign(), error);
}

} // namespace content
