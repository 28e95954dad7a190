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

// --- the rotating wheel, by level type
struct SWheelKind
{
    int nType;
    const char* pModel;
    float fArmBox[3];
    //! The arms' distance from the hub.
    float fRadius;
    //! Each arm's angle from the record's heading, and its box's turn, in degrees.
    float fArmAngle[3];
    float fArmTurn[3];
};
constexpr SWheelKind WHEEL_KINDS[2] = {
    {115, "Actors/circle1.bdae", {800.0f, 300.0f, 300.0f}, 2250.0f, {180.0f, 145.0f, 215.0f}, {95.0f, 60.0f, 130.0f}},
    {123, "Actors/circle2.bdae", {400.0f, 300.0f, 300.0f}, 1100.0f, {180.0f, 145.0f, 215.0f}, {90.0f, 55.0f, 125.0f}},
};
constexpr int WHEEL_ARMS = 3;
//! The arms are boxes (geom kind 3) with this flag byte.
constexpr int WHEEL_ARM_KIND = 3;
constexpr int WHEEL_ARM_FLAG = 0x43;
//! It spins about the downward axis, so that a positive angle turns +x towards -z.
constexpr float WHEEL_AXIS[3] = {0.0f, -1.0f, 0.0f};
//! The big wheel stirs a yellow wave this often (ms), this far below its node, at this scale.
constexpr int WHEEL_WAVE_TYPE = 115;
constexpr int WHEEL_WAVE_MS = 300;
constexpr float WHEEL_WAVE_DROP = 120.0f;
constexpr float WHEEL_WAVE_SCALE = 5.0f;
constexpr const char* WHEEL_WAVE_NODE = "Dummy01";
//! Radians to degrees, as the heading is taken.
constexpr float WHEEL_DEGREES_PER_RADIAN = 57.295776f;

// --- the rising and falling staircase
constexpr const char* STAIR_MODEL = "Actors/box.bdae";
constexpr int STAIR_MAX_BOXES = 6;
//! The height all the steps together climb; one step is this over the box count (integer division).
constexpr int STAIR_RISE = 1185;
//! The boxes stand this far apart along the look direction, the first one this far from the group.
constexpr float STAIR_SPACING = 310.0f;
//! A box's half width and depth; its half height is the whole climb.
constexpr float STAIR_BOX_HALF = 180.0f;
constexpr int STAIR_BOX_KIND = 3;
constexpr int STAIR_BOX_FLAG = 0x43;

} // namespace platform_tables
