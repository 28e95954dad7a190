// The traps' constants: the chain ball, the spears, the rotating shields and the fire dragon (models, sizes, reaches,
// sound ids, block sizes).
#pragma once

namespace trap_tables
{

// --- chain ball
constexpr const char* CHAIN_BALL_MODEL = "Actors/ironball.bdae";
constexpr const char* CHAIN_BALL_RED_MODEL = "Actors/ironball_red.bdae";
constexpr int CHAIN_BALL_RED_TYPE = 197;
constexpr const char* CHAIN_TEXTURE = "Actors/Chains.tga";
constexpr int CHAIN_WIDTH = 20;
constexpr float CHAIN_BALL_SCALE = 0.8f;
constexpr float CHAIN_BALL_SHADOW_SCALE = 1.5f;
//! Half size of the ball's hit box on every axis, and its blow.
constexpr float CHAIN_BALL_REACH = 150.0f;
constexpr int CHAIN_BALL_DAMAGE = 20;
//! The swing's turning-point replay of the loop is heard only this near.
constexpr float CHAIN_BALL_TURN_SOUND_RANGE = 3000.0f;
constexpr int SOUND_CHAIN_BALL_SWING = 238; // "./Sound/sfx/objects/sfx_giant_mace_swing.wav"
constexpr const char* RED_TRAIL_TEXTURE = "sfx/red_trace.tga";
//! The red ball's trail: width, delay, length, spacing; its point 100 along the motion and 50 up.
constexpr int RED_TRAIL_WIDTH = 700;
constexpr int RED_TRAIL_DELAY = 0;
constexpr int RED_TRAIL_LENGTH = 24;
constexpr float RED_TRAIL_SPACING = 40.0f;
constexpr float RED_TRAIL_LEAD = 100.0f;
constexpr float RED_TRAIL_RISE = 50.0f;
//! Circle speeds are given in degrees per 10 ms: x pi / 1800 gives radians per ms.
constexpr float CIRCLE_SPEED_UNIT = 3.14159265f / 1800.0f;

// --- long spear (178 to 181)
struct SSpearKind
{
    int nType;
    const char* pModel;
    float fGeomX, fGeomY, fGeomZ; //!< box geom size
    float fOffsetX, fOffsetY;     //!< geom centre from the position
    int nAxis;                    //!< 0 x, 1 y
    int nThrustEnd;               //!< the offset the thrust goes to
    int nReturnEnd;               //!< the offset the return goes to
    float fBoxLo, fBoxHi;         //!< the hit box along the axis from the position
};
constexpr SSpearKind SPEAR_KINDS[4] = {
    {178, "Actors/obj_spear_l.bdae", 1000.0f, 50.0f, 50.0f, 1000.0f, 0.0f, 0, 1700, 300, 0.0f, 2000.0f},
    {179, "Actors/obj_spear_r.bdae", 1000.0f, 50.0f, 50.0f, -1000.0f, 0.0f, 0, 300, 1700, -2000.0f, 0.0f},
    {180, "Actors/obj_spear_t.bdae", 50.0f, 1000.0f, 50.0f, 0.0f, 1000.0f, 1, 300, 1700, 0.0f, 2000.0f},
    {181, "Actors/obj_spear_b.bdae", 50.0f, 1000.0f, 50.0f, 0.0f, -1000.0f, 1, 1700, 300, -2000.0f, 0.0f},
};
//! The hit box's half size across the axis.
constexpr float SPEAR_HALF_WIDTH = 50.0f;
//! Timer units an update (not the frame time).
constexpr int SPEAR_TIMER_STEP = 60;
//! A script command opens the way only above this.
constexpr int SPEAR_TRIGGER_LEAST = 100;
constexpr float SPEAR_SPEED_UNIT = 66.666664f;
constexpr float SPEAR_SOUND_RANGE = 3000.0f;
constexpr int SPEAR_DAMAGE = 10;
constexpr int SOUND_SPEAR = 434; // "./Sound/sfx/objects/sfx_mechanism_spear.wav"

// --- short spear (192)
constexpr const char* SHORT_SPEAR_MODEL = "Actors/obj_spear01.bdae";
constexpr const char* SHORT_SPEAR_EFFECT_DOWN = "Actors/spear_effect.bdae";
constexpr const char* SHORT_SPEAR_EFFECT = "Actors/spear_effect1.bdae";
//! Units a ms, the reach, the hit line's length.
constexpr float SHORT_SPEAR_SPEED = 2.0f;
constexpr float SHORT_SPEAR_REACH = 450.0f;
constexpr float SHORT_SPEAR_LINE = 900.0f;
//! The flash shows this long at full reach and sits 100 past the point.
constexpr float SHORT_SPEAR_FLASH_MS = 300.0f;
constexpr float SHORT_SPEAR_FLASH_OFFSET = 100.0f;
//! Slanted spears' hit box half sizes.
constexpr float SHORT_SPEAR_BOX_X = 80.0f;
constexpr float SHORT_SPEAR_BOX_Y = 50.0f;
//! The hero is hit within 200 across, once the point passes 400 over his feet.
constexpr float SHORT_SPEAR_HIT_RANGE = 200.0f;
constexpr float SHORT_SPEAR_HIT_RISE = 400.0f;
constexpr int SOUND_SHORT_SPEAR_IN = 445;  // "./Sound/sfx/objects/sfx_mechanism_spear_in.wav"
constexpr int SOUND_SHORT_SPEAR_OUT = 446; // "./Sound/sfx/objects/sfx_mechanism_spear_out.wav"

// --- rotating shields (117)
constexpr const char* SHIELD1_MODEL = "Actors/shield1.bdae";
constexpr const char* SHIELD3_MODEL = "Actors/shield3.bdae";
constexpr const char* SHIELD_DUMMIES[3] = {"Dummy01", "Dummy02", "Dummy03"};
constexpr const char* SHIELD_TRAIL_TEXTURE = "sfx/bule_trace.tga";
constexpr float SHIELD_SCALE = 1.5f;
constexpr float SHIELD_GEOM_X = 150.0f;
constexpr float SHIELD_GEOM_Y = 220.0f;
constexpr float SHIELD_GEOM_Z = 150.0f;
//! Pauses (ms) with and without a way point; degrees a turn with one blade and with three.
constexpr float SHIELD_PAUSE_MOVING = 10.0f;
constexpr float SHIELD_PAUSE_STILL = 1200.0f;
constexpr int SHIELD_TURN_ONE = 180;
constexpr int SHIELD_TURN_THREE = 90;
//! The step: int(time turning x speed / 2000) degrees.
constexpr float SHIELD_TURN_DIVISOR = 2000.0f;
//! The trail point sits this far out along the blade.
constexpr float SHIELD_TRAIL_FRACTION = 0.9f;
constexpr int SHIELD_ATTACK_TYPE = 7;
constexpr int SHIELD_DAMAGE = 10;
constexpr int SHIELD_BLOCK_SIZE = 20;
constexpr int SOUND_SHIELD_LOOP = 359; // "./Sound/sfx/objects/sfx_rotor_blade_mechanism_loop.wav"

// --- fire dragon (260)
constexpr const char* DRAGON_MODEL = "Actors/Dragon.bdae";
//! Half sizes of its box; the smoke interval (ms); the distance it is shown within.
constexpr float DRAGON_REACH_X = 1500.0f;
constexpr float DRAGON_REACH_Y = 1000.0f;
constexpr float DRAGON_REACH_Z = 1000.0f;
constexpr int DRAGON_SMOKE_MS = 300;
constexpr float DRAGON_SHOWN_WITHIN = 15000.0f;
constexpr int DRAGON_ATTACK_TYPE = 1;
constexpr int DRAGON_DAMAGE = 100000;
//! Clips: 0 idle, 4 flying roar, 5 breathing at the end.
constexpr int DRAGON_CLIP_IDLE = 0;
constexpr int DRAGON_CLIP_FLY = 4;
constexpr int DRAGON_CLIP_DONE = 5;
constexpr int DRAGON_BLOCK_SIZE = 0;
constexpr int SOUND_DRAGON_GASP = 331;  // "./Sound/sfx/enemies/sfx_enemy_dragon_gasp.wav"
constexpr int SOUND_DRAGON_SNARL = 334; // "./Sound/sfx/enemies/sfx_enemy_dragon_snarl.wav"

} // namespace trap_tables
