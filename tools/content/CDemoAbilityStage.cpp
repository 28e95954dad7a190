// The hero's abilities stage: its ground, its route and its design.
#include "tools/content/CDemoAbilityStage.h"

#include "tools/content/CDemoCameraRoutes.h"
#include "tools/content/CDemoPlatforms.h"
#include "tools/content/CDemoPropStage.h"
#include "tools/content/CDemoStage.h"

#include "game/props/tables/PropTables.h"

#include <utility>

namespace content
{

namespace
{
SStageClearing clearing(int i0, int j0, int i1, int j1, int height)
{
    SStageClearing c;
    c.I0 = i0;
    c.J0 = j0;
    c.I1 = i1;
    c.J1 = j1;
    c.Height = height;
    return c;
}

//! A box trigger filling a chasm's tiles from 100 under its floor to 200 below the ground: a fall into it kills, a
//! jump over it does not.
_ExportDefine_Trigger pitTrigger(int id, int i0, int j0, int i1, int j1)
{
    using S = CDemoAbilityStage;
    _ExportDefine_Trigger t = {};
    t.ID = id;
    t.Shape = 2;
    t.Pos[0] = S::ORIGIN + (i0 + i1 + 1) * S::TILE / 2;
    t.Pos[1] = (S::CHASM_FLOOR - 100 - 200) / 2;
    t.Pos[2] = S::ORIGIN + (j0 + j1 + 1) * S::TILE / 2;
    t.Size[0] = (i1 - i0 + 1) * S::TILE;
    t.Size[1] = -200 - (S::CHASM_FLOOR - 100);
    t.Size[2] = (j1 - j0 + 1) * S::TILE;
    return t;
}
} // namespace

SStageOptions CDemoAbilityStage::getOptions()
{
    SStageOptions options = CDemoStage::baseOptions();
    options.TilesX = options.TilesZ = TILES;
    options.TileSize = TILE;
    options.Seed = static_cast<uint32_t>(STAGE);
    // The first clearing a tile lies in wins: the bridge before its chasm, the ledge before the cliff and its chasm,
    // everything else level, firm ground.
    const int last = TILES - 2;
    std::vector<SStageClearing>& c = options.Clearings;
    c.push_back(clearing(BEAM_I, CHASM_J0, BEAM_I, CHASM_J1, 0));
    c.push_back(clearing(1, CHASM_J0, last, CHASM_J1, CHASM_FLOOR));
    c.push_back(clearing(LEDGE_I, LEDGE_J0, LEDGE_I, LEDGE_J1, 0));
    c.push_back(clearing(LEDGE_I - 3, LEDGE_J0, LEDGE_I - 1, LEDGE_J1, CHASM_FLOOR));
    c.push_back(clearing(LEDGE_I + 1, LEDGE_J0 - 2, last, LEDGE_J1 + 2, CLIFF_Y));
    c.push_back(clearing(TERRACE_I0, SLOPE_J0, TERRACE_I1, SLOPE_J1, TERRACE_Y));
    SStageClearing slope = clearing(TERRACE_I1 + 1, SLOPE_J0, SLOPE_I1, SLOPE_J1, TERRACE_Y);
    slope.Slope = true;
    slope.SlopeTo = 0;
    slope.Group = 1; // ice
    c.push_back(slope);
    c.push_back(clearing(POOL_I0, POOL_J0, POOL_I1, POOL_J1, POOL_Y));
    c.push_back(clearing(1, 1, last, last, 0));
    return options;
}

namespace
{
//! A node of the ability stage's route: where it lies (x, height, z) and its flags.
struct SAbilityRouteNode
{
    int X, Y, Z, Flags;
};

std::vector<SAbilityRouteNode> abilityRoute()
{
    using S = CDemoAbilityStage;
    const int ledgeSouth = S::ORIGIN + S::LEDGE_J0 * S::TILE, ledgeNorth = S::ORIGIN + (S::LEDGE_J1 + 1) * S::TILE;
    const int balance = S::FLAG_BALANCE, ledge = S::FLAG_LEDGE;
    // The yard, the bridge (both ends flagged, level with the bridge), the field, the ledge (its nodes flagged as a
    // side view, its ends also as a balance section) and the pool.
    return {
        {S::BEAM_X, 200, S::ORIGIN + 2 * S::TILE, 0},
        {S::BEAM_X, 200, S::BEAM_START_Z - 700, 0},
        {S::BEAM_X, 0, S::BEAM_START_Z, balance},
        {S::BEAM_X, 0, S::BEAM_END_Z, balance},
        {S::BEAM_X, 200, 300, 0},
        {S::LEDGE_X, 0, ledgeSouth - 200, ledge},
        {S::LEDGE_X, 0, ledgeSouth + 200, ledge | balance},
        {S::LEDGE_X, 0, ledgeNorth - 200, ledge | balance},
        {S::LEDGE_X, 0, ledgeNorth + 400, ledge},
        {S::TROLL_AT[0], 200, S::TROLL_AT[1] - 300, 0},
    };
}
} // namespace

CDemoLevelCourse::SCourse CDemoAbilityStage::course()
{
    CDemoLevelCourse::SCourse c;
    c.Stage = STAGE;
    c.Next = NEXT_STAGE;
    for (const SAbilityRouteNode& n : abilityRoute())
        c.Route.push_back({{n.X, n.Z}});
    c.Checkpoints = {CHECKPOINT};
    c.End = {{c.Route.back()[0], c.Route.back()[1], END_HALF[0], END_HALF[1]}};
    c.Key = true;
    c.EndScript = PIT_SCRIPT + 1;
    return c;
}

std::vector<SDesignWayPoint> CDemoAbilityStage::buildRoute()
{
    std::vector<SDesignWayPoint> points = CDemoLevelCourse::route(course());
    const std::vector<SAbilityRouteNode> nodes = abilityRoute();
    for (size_t k = 0; k < points.size(); ++k)
    {
        points[k].Record.Pos[1] = nodes[k].Y;
        points[k].Record.Flags = nodes[k].Flags;
    }
    return points;
}

std::vector<uint8_t> CDemoAbilityStage::buildDesign()
{
    const CDemoLevelCourse::SCourse c = course();
    SDesignActor hero = CDemoLevelCourse::hero(c, HERO_AT[1] - c.Route[0][1]);
    hero.Events.push_back({3, BRIDGE_PIT_TRIGGER, PIT_SCRIPT, 1});
    hero.Events.push_back({3, LEDGE_PIT_TRIGGER, PIT_SCRIPT, 1});
    auto standing = [](int id, int type, const int (&at)[2], std::vector<int32_t> properties)
    { return CDemoPropStage::standing(id, type, at, 0, std::move(properties)); };
    // The statue: its push distance; the mirror: (unused), turnable; the chest: (unused) then award, count pairs;
    // the rope: kind 0 (a plain rope) on its two way points; the wall: (unused), width, height; the raft: (unused),
    // (unused), stroke; the troll: (unused), kind 10 (standing captive).
    SDesignActor rope = standing(ROPE_ID, 162, {ROPE_X, ROPE_Z[0]}, {0, 0, 0});
    rope.Record.WayPoint[0] = ROPE_WAY;
    rope.Record.WayPoint[1] = -1;
    SDesignActor raft = CDemoPlatforms::placed(RAFT_ID, 151, RAFT_AT, {0, 0, RAFT_STROKE});
    raft.Record.LookAt[0] = RAFT_AT[0];
    raft.Record.LookAt[2] = RAFT_AT[2] + 1000;
    SDesignActor wall = standing(WALL_ID, 106, WALL_AT, {0, WALL_WIDTH, WALL_HEIGHT});
    std::vector<SDesignActor> actors = {hero,
                                        standing(STATUE_ID, 176, STATUE_AT, {5}),
                                        standing(MIRROR_ID, 136, MIRROR_AT, {0, 1}),
                                        standing(CHEST_ID, 35, CHEST_AT,
                                                 {0, AWARD_BONUS_COIN, CHEST_COINS, AWARD_BONUS_HEALTH, 1}),
                                        rope,
                                        standing(RING_ID, 105, RING_AT, {}),
                                        wall,
                                        raft,
                                        standing(TROLL_ID, 186, TROLL_AT, {0, 10}),
                                        standing(SWITCH_ID, 114, SWITCH_AT, {})};
    for (int k = 0; k < COIN_COUNT; ++k)
        actors.push_back(CDemoStage::placedActor(FIRST_COIN_ID + k, 10, BEAM_X, COIN_FIRST_Z + COIN_STEP * k));

    // A rope's way points lie ROPE_Y below where it hangs.
    const std::vector<SDesignWayPoint> ropeWay = {
        CDemoCameraRoutes::point(ROPE_WAY, ROPE_X, ROPE_Y - 1000, ROPE_Z[0], ROPE_WAY + 1, "rope"),
        CDemoCameraRoutes::point(ROPE_WAY + 1, ROPE_X, ROPE_Y - 1000, ROPE_Z[1], -1, "rope")};
    return CDemoLevelCourse::designOn(
        c, buildRoute(), actors, ropeWay,
        {pitTrigger(BRIDGE_PIT_TRIGGER, 1, CHASM_J0, TILES - 2, CHASM_J1),
         pitTrigger(LEDGE_PIT_TRIGGER, LEDGE_I - 3, LEDGE_J0, LEDGE_I - 1, LEDGE_J1)},
        {}, {},
        {{PIT_SCRIPT, {CDesignFileWriter::line(0, 0, 0, 8, 0, {0})}}}); // the hero's hit points to 0
}

bool CDemoAbilityStage::addTo(CZipWriter& zip, std::string* error)
{
    return CDemoStage::addStageFiles(zip, "Stage" + std::to_string(STAGE), getOptions(), buildDesign(), error);
}

} // namespace content
