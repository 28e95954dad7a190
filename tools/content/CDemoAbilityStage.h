// The hero's abilities stage of the demo bundle: a course of the ordinary hero over generated, textured ground under
// a sky, walked from south to north along its camera route: a yard with a pushable statue, a turnable mirror and a
// prison switch, a rock bridge over a deadly chasm (a balance section of the route), coins and a chest past it, a
// field with a rope and a ring, a climbing wall up to a terrace whose icy slope runs back down, a wall ledge over a
// second chasm (a ledge section), and a sunken pool with a raft beside a captive troll.
#pragma once

#include "tools/content/CDemoLevelCourse.h"
#include "tools/content/CDesignFileWriter.h"
#include "tools/content/CStageGenerator.h"

#include <cstdint>
#include <string>
#include <vector>

namespace content
{

class CZipWriter;

class CDemoAbilityStage
{
public:
    //! A stage of level 9's row that no level's first stage is: the all-levels state's stage grid reaches it.
    static constexpr int STAGE = 2;
    //! Tiles of 200 along each side; tile i spans x from ORIGIN + 200 i (the same along z for j).
    static constexpr int TILES = 31;
    static constexpr int TILE = 200;
    static constexpr int ORIGIN = -TILES * TILE / 2;
    //! The hero starts in the yard, facing the bridge.
    static constexpr int HERO_AT[2] = {0, -1700};

    //! The yard's props: the statue (type 176, pushed along a side) and the mirror (136); the chest (35: CHEST_COINS
    //! coins and a heart) waits on the route past the bridge's coins.
    static constexpr int STATUE_ID = 1;
    static constexpr int STATUE_AT[2] = {-1500, -2400};
    static constexpr int MIRROR_ID = 2;
    static constexpr int MIRROR_AT[2] = {1500, -2400};
    static constexpr int CHEST_ID = 3;
    static constexpr int CHEST_AT[2] = {0, 900};
    static constexpr int CHEST_COINS = 3;

    //! The rock bridge: tile column BEAM_I across the chasm's rows CHASM_J0..CHASM_J1, level with the ground; the
    //! chasm CHASM_FLOOR deep over tiles 1..TILES-2.
    static constexpr int BEAM_I = 15;
    static constexpr int CHASM_J0 = 9;
    static constexpr int CHASM_J1 = 10;
    static constexpr int CHASM_FLOOR = -600;
    static constexpr int BEAM_X = ORIGIN + BEAM_I * TILE + TILE / 2;
    static constexpr int BEAM_START_Z = ORIGIN + CHASM_J0 * TILE;
    static constexpr int BEAM_END_Z = ORIGIN + (CHASM_J1 + 1) * TILE;

    //! The rope (162) hangs ROPE_Y high from (ROPE_X, ROPE_Z[0]) to (ROPE_X, ROPE_Z[1]); the ring (105) 1000 above
    //! its place.
    static constexpr int ROPE_ID = 4;
    static constexpr int ROPE_X = -700;
    static constexpr int ROPE_Z[2] = {-300, 500};
    static constexpr int ROPE_Y = 1000;
    static constexpr int RING_ID = 5;
    static constexpr int RING_AT[2] = {900, 300};

    //! The terrace (tiles TERRACE_I0..TERRACE_I1 by SLOPE_J0..SLOPE_J1, TERRACE_Y high) and the ice slope east of it
    //! (tiles TERRACE_I1 + 1..SLOPE_I1), falling from TERRACE_Y to the field; the climbing wall (106) stands against
    //! the terrace's south face.
    static constexpr int TERRACE_I0 = 1;
    static constexpr int TERRACE_I1 = 3;
    static constexpr int SLOPE_I1 = 9;
    static constexpr int SLOPE_J0 = 18;
    static constexpr int SLOPE_J1 = 25;
    static constexpr int TERRACE_Y = 800;
    static constexpr int WALL_ID = 6;
    static constexpr int WALL_AT[2] = {ORIGIN + 2 * TILE + TILE / 2, ORIGIN + SLOPE_J0 * TILE - 40};
    static constexpr int WALL_WIDTH = 400;
    static constexpr int WALL_HEIGHT = 1100;

    //! The ledge: tile column LEDGE_I from LEDGE_J0 to LEDGE_J1 at ground height, a cliff CLIFF_Y high east of it and a
    //! chasm of CHASM_FLOOR west of it (tiles LEDGE_I - 3..LEDGE_I - 1).
    static constexpr int LEDGE_I = 25;
    static constexpr int LEDGE_J0 = 16;
    static constexpr int LEDGE_J1 = 24;
    static constexpr int CLIFF_Y = 1500;
    static constexpr int LEDGE_X = ORIGIN + LEDGE_I * TILE + TILE / 2;

    //! The pool (tiles POOL_I0..POOL_I1 by POOL_J0..POOL_J1, POOL_Y deep) with the raft (151, stroke RAFT_STROKE)
    //! looking north and the captive troll (186, a decoration) beside it; the prison switch (114) in the yard.
    static constexpr int POOL_I0 = 10;
    static constexpr int POOL_I1 = 14;
    static constexpr int POOL_J0 = 24;
    static constexpr int POOL_J1 = 28;
    static constexpr int POOL_Y = -200;
    static constexpr int RAFT_ID = 7;
    static constexpr int RAFT_AT[3] = {-600, POOL_Y, 2200};
    static constexpr int RAFT_STROKE = 15;
    static constexpr int TROLL_ID = 8;
    static constexpr int TROLL_AT[2] = {700, 2600};
    static constexpr int SWITCH_ID = 9;
    static constexpr int SWITCH_AT[2] = {-800, -1700};

    //! Coins (type 10) along the route past the bridge, COIN_STEP apart from COIN_FIRST_Z: only the bridge leads
    //! to them.
    static constexpr int FIRST_COIN_ID = 10;
    static constexpr int COIN_COUNT = 3;
    static constexpr int COIN_FIRST_Z = BEAM_END_Z + 300;
    static constexpr int COIN_STEP = 150;

    //! The camera route's way points (ids 0..ROUTE_COUNT - 1), then the rope's two.
    static constexpr int ROUTE_COUNT = 10;
    static constexpr int ROPE_WAY = ROUTE_COUNT;
    //! Route flags: a balance section's nodes, and a ledge's (a side view).
    static constexpr int FLAG_BALANCE = 0x20;
    static constexpr int FLAG_LEDGE = 0x1;
    //! The deadly boxes' trigger ids: the bridge's chasm and the ledge's.
    static constexpr int BRIDGE_PIT_TRIGGER = 0;
    static constexpr int LEDGE_PIT_TRIGGER = 1;

    //! The script a fall into a chasm runs; the end band's follows it.
    static constexpr int PIT_SCRIPT = 2;
    //! Level 9's last stage: the route's field node is its checkpoint, the key lies where the ledge's route ends and
    //! the end band across the way at the pool, leading to level 10.
    static constexpr int CHECKPOINT = 4;
    static constexpr int NEXT_STAGE = 15;
    static constexpr int END_HALF[2] = {200, 600};
    static CDemoLevelCourse::SCourse course();
    static SStageOptions getOptions();
    //! The course's route with its nodes' heights and flags.
    static std::vector<SDesignWayPoint> buildRoute();
    static std::vector<uint8_t> buildDesign();
    //! Adds the stage's files under "Stage/Stage2/"; false with a reason in error.
    static bool addTo(CZipWriter& zip, std::string* error = nullptr);
};

} // namespace content
