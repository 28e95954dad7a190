// The arc-flying projectiles' kind tables (fire brand, apple, lava stone, fireball, the lava-stone emitter) and the
// numbers of their rules: gravities, landing, blinking, blows, timings and the models they load.
#pragma once

struct SProjectileTable;

namespace parabola_tables
{

// --- spawn ids and level types
constexpr int SPAWN_FIRE_BRAND = 9984;
constexpr int SPAWN_FIRE_STONE = 9986;
constexpr int SPAWN_APPLE = 9990;
constexpr int SPAWN_FIRE_BALL = 9991;
constexpr int TYPE_FIRE_STONE_EMITTER = 190;

// --- the arc
//! The gravity every kind aims with first (and the motion's unless the kind says otherwise).
constexpr float AIM_GRAVITY = 0.0098f;
//! The apple falls and aims again with twice that.
constexpr float APPLE_GRAVITY = 0.0196f;
//! A landed projectile rests this far above its target's height.
constexpr float LAND_ABOVE_TARGET = 10.0f;
//! A blinking projectile is gone once its timer passes this (ms); it shows while the timer modulo the period is
//! above the hidden part.
constexpr float BLINK_MS = 3000.0f;
constexpr float BLINK_PERIOD_MS = 600.0f;
constexpr float BLINK_HIDDEN_MS = 300.0f;

// --- the apple
constexpr const char* APPLE_EFFECT_MODEL = "Actors/witch_apple_effect.bdae";
//! The landing effect's scale on the older, weaker devices.
constexpr float APPLE_EFFECT_SMALL_SCALE = 0.5f;
//! The landing effect's blow, every update while the hero is in the apple's box.
constexpr int APPLE_EFFECT_HIT_TYPE = 8;
constexpr int APPLE_EFFECT_DAMAGE = 10;

// --- the lava stone
//! The fire tail streams behind the stone along this share of its unit direction.
constexpr float STONE_TAIL_BACK = -0.6f;
constexpr int STONE_SOUND = 372;
constexpr float STONE_SOUND_RANGE = 3000.0f;
//! Other actors it reaches in flight take this blow.
constexpr int STONE_OTHERS_HIT_TYPE = 11;
constexpr int STONE_OTHERS_DAMAGE = 20;
//! Landed: harmless up to the grace, then one blow on a hero within the reach, gone after the end.
constexpr float STONE_LANDED_GRACE_MS = 100.0f;
constexpr float STONE_LANDED_END_MS = 1000.0f;
constexpr float STONE_LANDED_REACH = 500.0f;
constexpr int STONE_LANDED_DAMAGE = 20;

// --- the lava-stone emitter's properties
constexpr int EMITTER_PROPERTY_SPEED = 1;   //!< launch speed x 10
constexpr int EMITTER_PROPERTY_GRAVITY = 2; //!< gravity x 10000
constexpr int EMITTER_PROPERTY_PERIOD = 3;  //!< ms between throws
constexpr int EMITTER_PROPERTY_SIZE = 4;    //!< stone size in percent
constexpr float EMITTER_SPEED_UNIT = 0.1f;
constexpr float EMITTER_GRAVITY_UNIT = 10000.0f;
constexpr float EMITTER_SIZE_UNIT = 100.0f;

// --- the fireball's line of flames
constexpr int FIRE_BALL_FLAMES = 5;
//! The line starts this far ahead of the thrower toward the target; each step it grows this far.
constexpr float FIRE_BALL_AHEAD = 500.0f;
constexpr float FIRE_BALL_STEP = 200.0f;
//! A step lasts until its timer (whole ms) passes this; the dying flames linger this long (ms).
constexpr int FIRE_BALL_STEP_MS = 99;
constexpr float FIRE_BALL_END_MS = 3000.0f;
constexpr float FIRE_BALL_MODEL_SCALE = 3.0f;
//! The flames' jet, straight up.
constexpr float FIRE_BALL_FLAME_RISE = 0.5f;
//! A flame's blow on the hero and on other actors; actors of the two level types are spared.
constexpr int FIRE_BALL_HERO_HIT_TYPE = 14;
constexpr int FIRE_BALL_OTHERS_HIT_TYPE = 11;
constexpr int FIRE_BALL_DAMAGE = 20;
constexpr int FIRE_BALL_SPARED_TYPE_1 = 220;
constexpr int FIRE_BALL_SPARED_TYPE_2 = 161;

// --- the kind tables
extern const SProjectileTable FIRE_BRAND;
extern const SProjectileTable APPLE;
extern const SProjectileTable FIRE_STONE;
extern const SProjectileTable FIRE_BALL;
//! The emitter: no model, no trail.
extern const SProjectileTable FIRE_STONE_EMITTER;

} // namespace parabola_tables
