// The lightning bolts' and the flash circle's constants: models, sizes, speeds, timings, blows and the sound.
#pragma once

struct SProjectileTable;

namespace flash_ele_tables
{

// --- the bolt
//! Its three models: the warning mark, the bolt (800 units long along its +z axis) and the splash on the ground.
constexpr const char* FLASH_HINT_MODEL = "Actors/chest_hint2.bdae";
constexpr const char* FLASH_BOLT_MODEL = "Actors/eff_light2.bdae";
constexpr const char* FLASH_GROUND_MODEL = "Actors/eff_light_d.bdae";
constexpr float FLASH_BOLT_LENGTH = 800.0f;
constexpr float FLASH_HINT_SCALE = 0.5f;
constexpr float FLASH_GROUND_SCALE = 3.0f;
//! A strike at the hero falls from this high above where he stood when its warning began.
constexpr float FLASH_HERO_HEAD_RISE = 4000.0f;
//! The head sinks (falling) or rises (rising bolt) this much a 1/15 s.
constexpr float FLASH_FALL_STEP = 600.0f;
constexpr float FLASH_RISE_STEP = 100.0f;
//! A rising bolt's head starts this far below where it was given.
constexpr float FLASH_RISING_DROP = 200.0f;
//! The splash starts once the bolt's lower end is this close above the ground.
constexpr float FLASH_GROUND_REACH = 50.0f;
//! Thickness: a strike at the hero, a ring bolt's first strike after its set-up, its later strikes; a rising bolt's
//! scale.
constexpr float FLASH_HERO_THICKNESS = 4.0f;
constexpr float FLASH_RING_FIRST_THICKNESS = 4.0f;
constexpr float FLASH_RING_THICKNESS = 5.0f;
constexpr float FLASH_RISING_SCALE[3] = {3.0f, 1.0f, 3.0f};
//! The bolt's clip plays this much faster than written.
constexpr float FLASH_BOLT_CLIP_SPEED = 2.0f;
//! The strike at the hero hurts by its segment; ring and rising bolts hurt a hero within this much horizontally.
constexpr int FLASH_HERO_DAMAGE = 10;
constexpr float FLASH_RING_REACH = 300.0f;
constexpr int FLASH_RING_DAMAGE = 30;
//! The splash's sparks (the butterfly particle's kind).
constexpr int FLASH_SPARK_KIND = 3;
//! The strike's sound.
constexpr int FLASH_SOUND = 448;

//! The bolt: its blow; it has no model of its own (its three are effect models).
const SProjectileTable& FlashEleTable();

// --- the circle
constexpr int CIRCLE_RING_BOLTS = 16;
constexpr const char* CIRCLE_MARKER_MODEL = "Actors/chest_hint.bdae";
constexpr float CIRCLE_MARKER_SCALE[3] = {1.5f, 1.0f, 1.5f};
//! The outer ring stands this much beyond the inner at its set-up, turned by CIRCLE_OUTER_START_DEGREES; each
//! ring's bolts stand CIRCLE_STEP_DEGREES apart.
constexpr float CIRCLE_OUTER_OFFSET = 500.0f;
constexpr float CIRCLE_OUTER_START_DEGREES = 60.0f;
constexpr float CIRCLE_STEP_DEGREES = 22.0f;
//! Each firing strikes this much farther out than the last.
constexpr float CIRCLE_FIRING_STEP = 400.0f;
//! Heads above the struck points at the set-up, and where a firing puts them.
constexpr float CIRCLE_INNER_HEAD_RISE = 2000.0f;
constexpr float CIRCLE_OUTER_HEAD_RISE = 3000.0f;
constexpr float CIRCLE_FIRING_HEAD_RISE = 2000.0f;
//! Waits and warnings (ms) of the inner and the outer ring.
constexpr float CIRCLE_INNER_MS = 500.0f;
constexpr float CIRCLE_OUTER_MS = 600.0f;
//! The circle goes idle once the inner ring has fired more often than this.
constexpr int CIRCLE_INNER_FIRINGS = 4;
//! The sound plays this often at the set-up and at each firing.
constexpr int CIRCLE_SETUP_SOUNDS = 3;
constexpr int CIRCLE_FIRING_SOUNDS = 2;

//! The circle: no model of its own.
const SProjectileTable& EleCircleTable();

} // namespace flash_ele_tables
