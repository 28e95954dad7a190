// The floating boards', their spawner's and the raft's constants: models, boxes (half sizes, as the collision world
// takes them), the bobbing, the sinking and the paddling.
#pragma once

namespace float_tables
{

// --- the bobbing every floating prop starts with
constexpr float FLOAT_BOB_AMPLITUDE = 60.0f;
constexpr int FLOAT_BOB_PERIOD_MS = 3000;
//! The start phase is drawn from 0 to this (ms), so that boards side by side do not bob in step.
constexpr int FLOAT_BOB_PHASE_MAX = 3000;
//! A sinking prop drops this far an update, for this many updates, then is gone.
constexpr float FLOAT_SINK_STEP = 200.0f;
constexpr int FLOAT_SINK_UPDATES = 10;
//! A collision box's flag byte.
constexpr int FLOAT_BOX_FLAG = 0x43;

// --- the drifting board, by level type
struct SBoardKind
{
    int nType;
    const char* pModel;
    float fBox[3];
    //! The box sits this far further along x than the board's place.
    float fBoxShiftX;
};
constexpr SBoardKind BOARD_KINDS[2] = {
    {139, "Actors/board1.bdae", {425.0f, 40.0f, 375.0f}, 0.0f},
    {140, "Actors/board2.bdae", {425.0f, 40.0f, 325.0f}, 100.0f},
};
constexpr float BOARD_NODE_SCALE[3] = {2.5f, 1.0f, 2.5f};
//! The drift's trace mode: once along the chain, ending at its last way point.
constexpr int BOARD_TRACE_MODE = 0;
//! A hip attack on a settled board pushes it down so hard.
constexpr float BOARD_PUSH_DIRECTION[3] = {0.0f, -1.0f, 0.0f};
constexpr int BOARD_PUSH_POWER = 12;
//! While the hero is nearer than this, a water wave rises this often (ms) this far behind the board.
constexpr float BOARD_WAVE_REACH = 4000.0f;
constexpr int BOARD_WAVE_MS = 1000;
constexpr float BOARD_WAVE_BEHIND = 300.0f;
constexpr float BOARD_WAVE_SCALE[3] = {8.0f, 1.0f, 8.0f};
constexpr float BOARD_WAVE_TIMELINE_SPEED = 0.1f;
//! The board's clip, looped while it floats.
constexpr int BOARD_CLIP = 0;

// --- the spawner: property 1 picks the kind of board
constexpr int EMITTER_ONLY_WIDE = 1;
constexpr int EMITTER_EITHER = 2;
//! With either kind, a draw from 0 to 100 above this gives the wide board (140).
constexpr int EMITTER_DRAW_MAX = 100;
constexpr int EMITTER_DRAW_WIDE_ABOVE = 49;

// --- the raft
constexpr const char* RAFT_MODEL = "Actors/raft.bdae";
constexpr float RAFT_NODE_SCALE = 2.0f;
//! It floats this far above its placed position.
constexpr float RAFT_LIFT = 100.0f;
constexpr float RAFT_DRIFT_SPEED = 0.3f;
//! The hero paddles from further than this share of the raft's width from its long axis.
constexpr float RAFT_PADDLE_WIDTH_SHARE = 3.0f;
//! Its box is turned a quarter turn further than its facing.
constexpr float RAFT_BOX_TURN = 90.0f;
//! A paddle push that moves a copy of the position no further than this on every axis means it is stuck.
constexpr float RAFT_STUCK_EPSILON = 0.000001f;
constexpr int RAFT_CLIP = 0;

} // namespace float_tables
