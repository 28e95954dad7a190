// The final boss's dark magic: the casting witches' and the black balls' constants (models, heights, speeds, sizes,
// timings, the blow and the sound).
#pragma once

struct SProjectileTable;

namespace black_magic_tables
{

// --- the casting witch
constexpr const char* CASTER_MODEL = "Actors/flywitch_anim.bdae";
constexpr float CASTER_SCALE = 1.5f;
//! Clips: hovering (looping) and casting (once).
constexpr int CASTER_CLIP_HOVER = 3;
constexpr int CASTER_CLIP_CAST = 4;
//! She waits this far above her way point, and drops (and climbs back) this far, this much a 1/15 s.
constexpr float CASTER_PARK_HEIGHT = 2100.0f;
constexpr float CASTER_DROP = 1200.0f;
constexpr float CASTER_STEP = 80.0f;
//! The spell leaves this far into the casting clip.
constexpr int CASTER_SPELL_MS = 500;
//! Her body: an upright cylinder of this radius and half height.
constexpr float CASTER_BODY = 250.0f;
constexpr int CASTER_BODY_FLAG = 3;
//! The bolts of the boss's pool that a bolt spell sends, each waiting its own time (ms), falling from 1000 above
//! the hero after a warning of 1000 ms.
constexpr int CASTER_BOLTS = 4;
constexpr float CASTER_BOLT_WAIT[CASTER_BOLTS] = {1000.0f, 1800.0f, 2500.0f, 3000.0f};
constexpr float CASTER_BOLT_RISE = 1000.0f;
constexpr float CASTER_BOLT_WARN = 1000.0f;
//! The ring spell's first radius.
constexpr float CASTER_RING_RADIUS = 300.0f;
//! The sound of appearing balls.
constexpr int BALL_APPEAR_SOUND = 449;

// --- the black ball
constexpr const char* BALL_MODEL = "Actors/black_ball_effect.bdae";
//! It is dropped this far above the point given and lands this far above the ground.
constexpr float BALL_DROP_HEIGHT = 1600.0f;
constexpr float BALL_LAND_HEIGHT = 200.0f;
//! Falling a 1/15 s: a normal ball, the bomb.
constexpr float BALL_FALL_STEP = 80.0f;
constexpr float BOMB_FALL_STEP = 20.0f;
//! Scales: the start of a normal ball and of the bomb, the largest a normal ball grows to (the bomb's start is its
//! largest), and the growth a 1/15 s.
constexpr float BALL_START_SCALE = 0.9f;
constexpr float BOMB_SCALE = 1.5f;
constexpr float BALL_FULL_SCALE = 2.5f;
constexpr float BALL_GROW_STEP = 0.06f;
//! Rolling: units an update toward the hero, the shrink a 1/15 s, and the scale it is gone below.
constexpr float BALL_ROLL_SPEED = 35.0f;
constexpr float BALL_ROLL_SHRINK = 0.015f;
constexpr float BALL_ROLL_END_SCALE = 0.5f;
//! After a hit: the shrink a 1/15 s and the scale it is gone below.
constexpr float BALL_HIT_SHRINK = 0.05f;
constexpr float BALL_HIT_END_SCALE = 0.7f;
//! A pausing ball rolls again after this long (ms).
constexpr float BALL_PAUSE_MS = 1500.0f;
//! Its body at full size: an upright cylinder of this radius and half height.
constexpr float BALL_BODY = 250.0f;
constexpr int BALL_BODY_FLAG = 3;
//! The blow on the hero.
constexpr int BALL_HIT_TYPE = 0;
constexpr int BALL_DAMAGE = 10;
//! The bomb's burst: the lava-bomb sprite's clip speed and scale.
constexpr float BOMB_BURST_CLIP_SPEED = 1.2f;
constexpr float BOMB_BURST_SCALE = 1.8f;

//! The level type of the final boss, whose texture the bomb burns and whose pool the spells use.
constexpr int FINAL_BOSS_TYPE = 205;
//! Spawn ids.
constexpr int BALL_SPAWN_ID = 10003;

const SProjectileTable& CasterTable();
const SProjectileTable& BallTable();

} // namespace black_magic_tables
