// The timed and way-point platforms' constants: models, collision boxes (half sizes, as the collision world takes
// them), speeds and the lengths of their runs.
#pragma once

namespace platform_tables
{

// --- the way-point platform
constexpr const char* PLATFORM_MODEL = "Actors/platform.bdae";
//! The clip it plays in every state.
constexpr int PLATFORM_CLIP = 1;
constexpr float PLATFORM_BOX[3] = {400.0f, 300.0f, 500.0f};
//! The box hangs this far below the platform's place, so that its top is the deck.
constexpr float PLATFORM_BOX_DROP = 300.0f;
constexpr int PLATFORM_MAX_WAY_POINTS = 16;
//! A way point's wait is counted in 1/30 s.
constexpr float PLATFORM_WAIT_UNIT_MS = 33.333332f;
//! A leg ends when less than this many steps remain: the last move lands exactly on the way point.
constexpr float PLATFORM_ARRIVAL_STEPS = 1.1f;
//! The shadow's ground query starts this far below the deck; the shadow is drawn at this scale.
constexpr float PLATFORM_SHADOW_DROP = 100.0f;
constexpr float PLATFORM_SHADOW_SCALE = 3.0f;
//! Route nodes within this distance of the hero are the platform's for the view test.
constexpr float PLATFORM_VIEW_REACH = 90000.0f;
constexpr int PLATFORM_BLOCK_BYTES = 20;

// --- the up-down box
constexpr const char* UPDOWN_MODEL = "Actors/box_02.bdae";
constexpr float UPDOWN_BOX[3] = {360.0f, 1200.0f, 360.0f};
//! How far it rises above its base, which lies this far below its placed position.
constexpr int UPDOWN_RISE = 1200;
//! Its timer counts this much an update whatever the frame period.
constexpr int UPDOWN_TIMER_STEP = 60;

// --- the sliding plank, by kind 1 to 4 (kinds 2 and 4 wait for a script before each run)
struct SPlankKind
{
    const char* pModel;
    float fBox[3];
    //! The length of a run; the one of the plank set up last serves all planks.
    int nLength;
    bool bWaitsForScript;
};
constexpr SPlankKind PLANK_KINDS[4] = {
    {"Actors/bat.bdae", {300.0f, 50.0f, 560.0f}, 800, false},
    {"Actors/bat.bdae", {300.0f, 50.0f, 560.0f}, 800, true},
    {"Actors/bat2.bdae", {700.0f, 200.0f, 1200.0f}, 1600, false},
    {"Actors/bat2.bdae", {700.0f, 200.0f, 1200.0f}, 1600, true},
};
//! Where the box is made, from the plank's place, before it follows the model's node.
constexpr float PLANK_BOX_OFFSET[3] = {-150.0f, 50.0f, 230.0f};
constexpr const char* PLANK_NODE = "Dummy01";
constexpr int PLANK_BOX_FLAG = 3;

// --- the sinking board
constexpr const char* BOARD_MODEL = "Actors/board3.bdae";
constexpr const char* BOARD_SAND_MODEL = "Actors/sand_effect1.bdae";
constexpr float BOARD_BOX[3] = {340.0f, 40.0f, 400.0f};
constexpr float BOARD_BOX_OFFSET_Z = 65.0f;
//! The sand rises this far ahead of the board.
constexpr float BOARD_SAND_REACH = 350.0f;
//! How long it takes to sink (ms).
constexpr int BOARD_SINK_MS = 1000;
//! Its clips: afloat, sunk, sinking.
constexpr int BOARD_CLIP_AFLOAT = 0;
constexpr int BOARD_CLIP_SUNK = 1;
constexpr int BOARD_CLIP_SINKING = 3;

} // namespace platform_tables
