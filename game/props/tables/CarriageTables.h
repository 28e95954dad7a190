// The rolling barrel's and the carriages' constants: models, collision boxes (half sizes, as the collision world
// takes them), reaches, the small carriages' flight and the sound ids.
#pragma once

namespace carriage_tables
{

// --- the rolling barrel and its emitter
constexpr const char* ROLL_BARREL_MODEL = "Actors/roll_barrel.bdae";
constexpr const char* ROLL_BARREL_BONUS_MODEL = "Actors/roll_barrel_bonus.bdae";
constexpr const char* ROLL_BARREL_EFFECT_MODEL = "Actors/barrel_effect.bdae";
constexpr int ROLL_BARREL_SPAWN_ID = 9994;
//! The box's half size at scale 1; the attack boxes lie this much inside it (times the scale) on every side.
constexpr float ROLL_BARREL_BOX = 200.0f;
constexpr float ROLL_BARREL_BOX_INSET = 50.0f;
//! The barrel rolls this high over its way; its glow sits this far under it.
constexpr float ROLL_BARREL_LIFT = 120.0f;
constexpr float ROLL_BARREL_EFFECT_DROP = 300.0f;
//! Radians of roll per ms rolled.
constexpr float ROLL_BARREL_ROLL_PER_MS = 0.005f;
//! The blow a barrel deals itself at the end of its way or after hitting the hero, and the one it takes when the
//! hero stands on it.
constexpr int ROLL_BARREL_SELF_DAMAGE = 100;
constexpr float ROLL_BARREL_BREAK_SOUND_RANGE = 3000.0f;
constexpr float ROLL_BARREL_LOOP_RANGE = 8000.0f;
//! The emitter's interval unit in ms.
constexpr float ROLL_EMITTER_INTERVAL_UNIT = 66.666664f;
//! The route nodes within this reach of the hero are the barrel's for the view test.
constexpr float ROLL_BARREL_VIEW_REACH = 90000.0f;

constexpr int SOUND_BARREL_BREAK_1 = 367;
constexpr int SOUND_BARREL_BREAK_2 = 368;
constexpr int SOUND_BARREL_ROLL_LOOP = 371;
//! A draw from 0 to 100 above this plays the second break sound.
constexpr int BREAK_SOUND_DRAW_ABOVE = 49;

// --- the bouncing carriage
constexpr const char* CARRIAGE_MODEL = "Actors/carriage2_anim.bdae";
constexpr const char* CARRIAGE_BROKEN_MODEL = "Actors/carriagebroken.bdae";
constexpr const char* CARRIAGE_HINT_MODEL = "Actors/chest_hint.bdae";
constexpr const char* CARRIAGE_BOUNCE_MODEL = "Actors/carriage2_effect.bdae";
constexpr float CARRIAGE_BOX = 300.0f;
constexpr float CARRIAGE_HINT_SCALE = 1.5f;
//! The touch box reaches this far beyond the collision box; a hero running into it is lifted this much.
constexpr float CARRIAGE_TOUCH_GROW = 200.0f;
constexpr float CARRIAGE_TOUCH_LIFT = 800.0f;
constexpr float CARRIAGE_BOUNCE_EFFECT_RISE = 700.0f;
//! The launch: the hero's jump speed times these in frame modes 0 and 1.
constexpr float CARRIAGE_LAUNCH_MODE0 = 1.8f;
constexpr float CARRIAGE_LAUNCH_MODE1 = 2.2f;
constexpr int CARRIAGE_BLOCK_SIZE = 8;
constexpr int SOUND_CARRIAGE_SPRING = 328;

// --- the crash carriage and its small carriages
constexpr const char* CRASH_CARRIAGE_MODEL = "Actors/carriage_anim.bdae";
constexpr const char* SMALL_CARRIAGE_MODEL = "Actors/small_carriage.bdae";
constexpr int SMALL_CARRIAGE_SPAWN_ID = 9992;
constexpr float CRASH_CARRIAGE_BOX[3] = {200.0f, 600.0f, 200.0f};
constexpr float CRASH_CARRIAGE_TOUCH_GROW = 50.0f;
constexpr int CRASH_CARRIAGE_DAMAGE = 10;
//! The small carriages leave this high over the crash carriage.
constexpr float SMALL_CARRIAGE_START_RISE = 200.0f;
constexpr float SMALL_CARRIAGE_REACH = 200.0f;
constexpr int SMALL_CARRIAGE_DAMAGE = 10;
constexpr float SMALL_CARRIAGE_GRAVITY = 0.00098f;
constexpr float SMALL_CARRIAGE_AIM_SPREAD = 50.0f;
constexpr float SMALL_CARRIAGE_AIM_SPEED = 500.0f;
//! A thrown one lands once it falls to this height over the target and bursts this high over it.
constexpr float SMALL_CARRIAGE_LAND_ABOVE = 10.0f;
constexpr float SMALL_CARRIAGE_BURST_ABOVE = 200.0f;
//! A rolled one rolls at this speed (units a ms) and bursts this near the target.
constexpr float SMALL_CARRIAGE_ROLL_SPEED = 1.0f;
constexpr float SMALL_CARRIAGE_BURST_REACH = 420.0f;

} // namespace carriage_tables
