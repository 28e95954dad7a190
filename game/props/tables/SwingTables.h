// The constants of the hanging props (the swing points and the rope) and of the small hazards (the fire vent, the
// candlestick and the swinging flag): models, sounds, boxes, and the pendulum's and the rope wave's numbers for each
// frame mode (index 0: 60 ms updates, index 1: 30 ms updates).
#pragma once

namespace swing_tables
{

// --- swing points (105 ring, 112 hanging lamp, 152 vine, 228 leaves)
constexpr int TYPE_LAMP = 112;
constexpr int TYPE_VINE = 152;
constexpr int TYPE_LEAVES = 228;
constexpr const char* MODEL_RING = "Actors/rings.bdae";
constexpr const char* MODEL_LAMP = "Actors/obj_droplight2.bdae";
constexpr const char* MODEL_VINE = "Actors/vines.bdae";
constexpr const char* MODEL_LEAVES = "Actors/obj_leaves3.bdae";
//! The hero's node the hanging hands follow.
constexpr const char* HAND_NODE = "weapon01";

constexpr float SWING_LENGTH = 1000.0f;
constexpr float SWING_SIZE = 100.0f;
//! The hero's update reports the swing point to the game within this distance.
constexpr float SWING_MEET_DISTANCE = 4000.0f;
//! The swing angle's bounds and the rest test's bounds on angle and speed.
constexpr float SWING_ANGLE_LIMIT = 1.2f;
constexpr float SWING_REST = 0.005f;
//! base = peak angle / 50, kept within these.
constexpr float SWING_BASE_DIVISOR = 50.0f;
constexpr float SWING_BASE_MIN = 0.001f;
constexpr float SWING_BASE_MAX = 0.02f;
//! The idle sway's speed when the prop comes back to idle.
constexpr float SWING_SWAY_START = 0.015f;
//! A new swing's peak angle.
constexpr float SWING_START_PEAK = 1.0f;
//! The hanging hero: the ground query starts this far above his height in the air, and he hangs this far below his
//! hands.
constexpr float SWING_GROUND_QUERY_RISE = 1650.0f;
constexpr float SWING_HERO_DROP = 550.0f;
//! The hero's speed into the jump when no ground is found below: the swing angle times this.
constexpr float SWING_LET_GO_SPEED = 100.0f;

//! The pendulum by frame mode.
struct SPendulum
{
    float fSwayStep;      //!< the idle sway's change of speed an update
    float fPumpAlong;     //!< a pump's change while the swing still moves outward
    float fPumpBack;      //!< a pump's change once it moves back
    float fBaseDivisor;   //!< the pull back towards the centre is base / this
    float fSpeedLimit;    //!< |angular speed| at most this
    float fPeakDivisor;   //!< a crossing without pumping adds |peak| / this against the swing
    float fGrabSpeed;     //!< the angular speed a swing starts with
};
constexpr SPendulum PENDULUM[2] = {
    {0.003f, 0.01f, 0.02f, 1.0f, 0.15f, 50.0f, 0.08f}, // 60 ms updates
    {0.001f, 0.004f, 0.008f, 2.2f, 0.1f, 100.0f, 0.04f}, // 30 ms updates
};

//! The leaves' clips by the swing angle: c = int(angle x 10 / (pi / 3)); clip 21 below -10, 10 above 10, 11 - c
//! for -10 .. -1, c otherwise.
constexpr float LEAVES_CLIP_STEP = 1.0471976f;
constexpr int LEAVES_CLIP_COUNT = 22;

// Sounds.
constexpr int SOUND_LAMP_BIG = 346;
constexpr int SOUND_LAMP_MEDIUM = 347;
constexpr int SOUND_LAMP_SMALL = 348;
constexpr int SOUND_GRAB = 422;
constexpr int SOUND_RELEASE = 423;
constexpr int SOUND_HANG_UP = 424;
constexpr int SOUND_HANG_DOWN = 425;
constexpr int SOUND_SWING_UP = 427;
constexpr int SOUND_SWING_DOWN = 428;
//! The lamp's crossing sound by |angular speed|: the first whose bound is passed; none at or below the last.
constexpr float LAMP_BIG_ABOVE = 0.1f;
constexpr float LAMP_MEDIUM_ABOVE = 0.08f;
constexpr float LAMP_SMALL_ABOVE = 0.06f;
//! The held swing's voice on a crossing above this |angular speed|.
constexpr float HELD_VOICE_ABOVE = 0.06f;

// --- the rope (162)
constexpr const char* ROPE_TEXTURE = "Actors/rope.tga";
constexpr const char* ROPE_TEXTURE_2 = "Actors/rope2.tga";
constexpr float ROPE_SIZE = 200.0f;
//! Both ends stand this far above their way points.
constexpr float ROPE_END_RISE = 1000.0f;
//! The sag of a held rope and the wave's first half range.
constexpr float ROPE_HELD_SAG = 160.0f;
constexpr float ROPE_WAVE_AMPLITUDE = 40.0f;
//! Each turn of the wave lowers its half range by this.
constexpr float ROPE_WAVE_DECAY = 5.0f;
//! The ribbons: half width, the ends drawn past the way points, the texture's length.
constexpr float ROPE_HALF_WIDTH = 20.0f;
constexpr float ROPE_END_OVERHANG = 200.0f;
constexpr float ROPE_TEXTURE_LENGTH = 200.0f;

//! The rope wave by frame mode.
struct SRopeWave
{
    float fStateStep;    //!< the step a new state starts with
    float fShakeDivisor; //!< a shake's step is amplitude / this ...
    float fShakeMax;     //!< ... within [2, this]
    float fTurnFactor;   //!< a turn's step is amplitude x this ...
    float fTurnMax;      //!< ... within [2, this]
};
constexpr float ROPE_STEP_MIN = 2.0f;
constexpr SRopeWave ROPE_WAVE[2] = {
    {26.666666f, 1.5f, 40.0f, 0.5f, 30.0f}, // 60 ms updates
    {13.333333f, 3.0f, 20.0f, 0.25f, 15.0f}, // 30 ms updates
};

// --- the fire vent (138)
constexpr const char* MODEL_FIRE_HOLE = "Actors/keng.bdae";
constexpr int SOUND_FIRE_HOLE = 431;
constexpr float FIRE_HOLE_SOUND_RANGE = 3000.0f;
//! The pause between bursts is this many pause units (ms).
constexpr int FIRE_HOLE_PAUSE_UNITS = 3;

// --- the candlestick (166) and the swinging flag (167)
constexpr const char* MODEL_CANDLE = "Actors/candlestick.bdae";
constexpr const char* MODEL_FLAG = "Actors/flag_anim.bdae";
//! The node whose place inside the model the boxes are set from.
constexpr const char* BOX_NODE = "Dummy01";
//! The candlestick's blocking box: its centre above the position, its size.
constexpr float CANDLE_GEOM_RISE = 550.0f;
constexpr float CANDLE_GEOM_SIZE[3] = {200.0f, 100.0f, 100.0f};
constexpr int CANDLE_GEOM_FLAG = 3;
constexpr int CANDLE_HIT_TYPE = 7;
constexpr int CANDLE_HIT_DAMAGE = 10;
//! The attack boxes around the node's place: min offsets, then max offsets.
constexpr float CANDLE_BOX[6] = {-160.0f, -70.0f, -50.0f, 160.0f, 140.0f, 50.0f};
constexpr float FLAG_BOX[6] = {-90.0f, -1200.0f, -30.0f, 90.0f, 700.0f, 30.0f};
constexpr float FLAG_SCALE[3] = {1.7f, 1.87f, 1.7f};

} // namespace swing_tables
