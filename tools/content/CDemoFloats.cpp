// The floating boards' and raft's models and their stage.
#include "tools/content/CDemoFloats.h"

#include "tools/content/CDemoCameraRoutes.h"
#include "tools/content/CDemoPlatforms.h"
#include "tools/content/CDemoPropStage.h"
#include "tools/content/CDemoStage.h"

#include "game/props/tables/FloatTables.h"

#include <array>
#include <cmath>

namespace content
{

namespace
{

using SPart = CDemoPlatforms::SPart;

//! Key colours: the narrow board's pale pine, the wide board's painted teal, the raft's sun-bleached bamboo.
constexpr std::array<uint8_t, 3> BOARD_KEY = {{205, 175, 115}};
constexpr std::array<uint8_t, 3> WIDE_BOARD_KEY = {{60, 135, 150}};
constexpr std::array<uint8_t, 3> RAFT_KEY = {{180, 165, 85}};

//! A tilt about the x axis by degrees.
std::array<float, 4> pitch(float degrees)
{
    const double half = degrees * 3.14159265358979323846 / 360.0;
    return {{static_cast<float>(std::sin(half)), 0.0f, 0.0f, static_cast<float>(std::cos(half))}};
}

//! A turn about the vertical axis by degrees.
std::array<float, 4> yaw(float degrees)
{
    const double half = degrees * 3.14159265358979323846 / 360.0;
    return {{0.0f, static_cast<float>(std::sin(half)), 0.0f, static_cast<float>(std::cos(half))}};
}

} // namespace

std::vector<uint8_t> CDemoFloats::buildBoard(bool wide)
{
    // The box in the model's units (the node is scaled 2.5 across): the wide board's box lies 100 east of its place.
    const float_tables::SBoardKind& kind = float_tables::BOARD_KINDS[wide ? 1 : 0];
    const float hx = kind.fBox[0] / 2.5f, hy = kind.fBox[1], hz = kind.fBox[2] / 2.5f, cx = kind.fBoxShiftX / 2.5f;
    // Five planks with thin gaps, two cleats underneath; the deck rocks on its clip.
    SPart deck{"deck", {{cx, 0, 0}}, {}};
    const float plank = 2.0f * hx / 5.0f;
    for (int i = 0; i < 5; ++i)
    {
        const float x0 = -hx + plank * static_cast<float>(i);
        deck.Boxes.push_back({{{x0 + 2, hy - 20, -hz}}, {{x0 + plank - 2, hy, hz}}});
    }
    deck.Boxes.push_back({{{-hx, -hy, -hz + 20}}, {{hx, hy - 20, -hz + 50}}});
    deck.Boxes.push_back({{{-hx, -hy, hz - 50}}, {{hx, hy - 20, hz - 20}}});
    CBdaeAnimationWriter animation;
    animation.Animations.push_back(
        {{CBdaeAnimationWriter::rotationChannel("deck", {0, BOARD_CLIP_MS / 4, BOARD_CLIP_MS * 3 / 4, BOARD_CLIP_MS},
                                                {pitch(0), pitch(3), pitch(-3), pitch(0)})},
         {},
         {}});
    animation.Clips = {{"rock", 0, BOARD_CLIP_MS}};
    return CDemoPlatforms::buildParts(wide ? "board2" : "board1", {deck}, animation);
}

std::vector<uint8_t> CDemoFloats::buildRaft()
{
    // Its box in the model's units (the node is scaled 2): logs along the long side, two lashing bars across.
    // Looking north its box keeps its sides: 400 across, 800 along the look.
    const float hx = 400.0f / 2.0f, hy = 80.0f / 2.0f, hz = 800.0f / 2.0f;
    SPart logs{"logs", {{0, 0, 0}}, {}};
    const int count = 6;
    const float log = 2.0f * hx / static_cast<float>(count);
    for (int i = 0; i < count; ++i)
    {
        const float x0 = -hx + log * static_cast<float>(i);
        logs.Boxes.push_back({{{x0 + 3, -hy, -hz + (i % 2) * 15.0f}}, {{x0 + log - 3, hy - 8, hz - (i % 2) * 15.0f}}});
    }
    logs.Boxes.push_back({{{-hx - 6, hy - 8, -hz * 0.6f}}, {{hx + 6, hy, -hz * 0.6f + 20}}});
    logs.Boxes.push_back({{{-hx - 6, hy - 8, hz * 0.6f - 20}}, {{hx + 6, hy, hz * 0.6f}}});
    logs.Boxes.push_back({{{-8, hy, hz * 0.5f - 8}}, {{8, hy + 260, hz * 0.5f + 8}}});
    SPart pennant{"pennant", {{8, hy + 250, hz * 0.5f}}, {{{{0, -60, -3}}, {{120, 0, 3}}}}};
    CBdaeAnimationWriter animation;
    animation.Animations.push_back(
        {{CBdaeAnimationWriter::rotationChannel("pennant", {0, RAFT_CLIP_MS / 4, RAFT_CLIP_MS * 3 / 4, RAFT_CLIP_MS},
                                                {yaw(0), yaw(30), yaw(-30), yaw(0)})},
         {},
         {}});
    animation.Clips = {{"flutter", 0, RAFT_CLIP_MS}};
    return CDemoPlatforms::buildParts("raft", {logs, pennant}, animation);
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoFloats::getFiles()
{
    return {{"Actors/board1.bdae", buildBoard(false)},
            {"Actors/board1.tga", CDemoPlatforms::seamedTexture(BOARD_KEY)},
            {"Actors/board2.bdae", buildBoard(true)},
            {"Actors/board2.tga", CDemoPlatforms::seamedTexture(WIDE_BOARD_KEY)},
            {"Actors/raft.bdae", buildRaft()},
            {"Actors/raft.tga", CDemoPlatforms::seamedTexture(RAFT_KEY)}};
}

std::vector<int32_t> CDemoFloats::boardProperties(bool wide)
{
    return {0, wide ? 0 : 1, DRIFT_SPEED};
}

std::vector<int32_t> CDemoFloats::emitterProperties()
{
    return {0, EMITTER[0], EMITTER[1], EMITTER[2]};
}

SStageOptions CDemoFloats::getOptions()
{
    return CDemoPropStage::flatOptions(STAGE, GROUND_Y);
}

std::vector<uint8_t> CDemoFloats::buildDesign()
{
    // The boards' place is their first way point. The raft: (unused), (unused), its stroke.
    const int boardAt[3] = {BOARD_FROM[0], FLOAT_Y, BOARD_FROM[1]};
    SDesignActor board = CDemoPlatforms::placed(BOARD_ID, 139, boardAt, boardProperties(false));
    board.Record.WayPoint[0] = BOARD_CHAIN;
    const int wideAt[3] = {WIDE_FROM[0], FLOAT_Y, WIDE_FROM[1]};
    SDesignActor wide = CDemoPlatforms::placed(WIDE_BOARD_ID, 140, wideAt, boardProperties(true));
    wide.Record.WayPoint[0] = WIDE_CHAIN;
    const int emitterAt[3] = {EMITTER_FROM[0], FLOAT_Y, EMITTER_FROM[1]};
    SDesignActor emitter = CDemoPlatforms::placed(EMITTER_ID, 141, emitterAt, emitterProperties());
    emitter.Record.WayPoint[0] = EMITTER_CHAIN;
    SDesignActor raft = CDemoPlatforms::placed(RAFT_ID, 151, RAFT_AT, {0, 0, RAFT_STROKE});
    raft.Record.LookAt[0] = RAFT_AT[0];
    raft.Record.LookAt[2] = RAFT_AT[2] + 1000;

    std::vector<SDesignWayPoint> points;
    auto chain = [&](int id, const int (&from)[2], const int (&to)[2], const char* name)
    {
        points.push_back(CDemoCameraRoutes::point(id, from[0], FLOAT_Y, from[1], id + 1, name));
        points.push_back(CDemoCameraRoutes::point(id + 1, to[0], FLOAT_Y, to[1], -1, name));
    };
    chain(BOARD_CHAIN, BOARD_FROM, BOARD_TO, "drift");
    chain(WIDE_CHAIN, WIDE_FROM, WIDE_TO, "wide");
    chain(EMITTER_CHAIN, EMITTER_FROM, EMITTER_TO, "spawn");
    // The entry starts the spawner.
    return CDemoPropStage::design({CDemoPropStage::hero(0, -1600, GROUND_Y), board, wide, emitter, raft},
                                  {CDesignFileWriter::line(0, DESIGN_ELEMENT_ACTOR, EMITTER_ID, 0, 0, {1})}, points);
}

bool CDemoFloats::addTo(CZipWriter& zip, std::string* error)
{
    return CDemoStage::addStageFiles(zip, "Stage" + std::to_string(STAGE), getOptions(), buildDesign(), error);
}

} // namespace content
