// The thrown stone, the dropped rake and the pumpkin chips: their spawn ids, looks and the numbers their flights
// and landings use.
#pragma once

struct SProjectileTable;

namespace thrown_tables
{

constexpr int SPAWN_STONE = 9999;
constexpr int SPAWN_RAKE = 9998;
constexpr int SPAWN_CHIPS = 9997;

//! The stone aims this far above its target, so that the arc comes down on the body, not the feet.
constexpr float STONE_AIM_RISE = 200.0f;
//! The speed argument of the aim solver (it plays no part in the arc).
constexpr float STONE_AIM_SPEED = 500.0f;
constexpr float STONE_GRAVITY = 0.0098f;
//! Projectiles come to rest this far above the ground.
constexpr float REST_ABOVE_GROUND = 10.0f;
//! A landed stone lies this many updates, blinking over the last ones, then goes.
constexpr int STONE_LIE_UPDATES = 30;
constexpr int STONE_BLINK_FROM = 16;
//! While blinking the stone shows when the landed count mod BLINK_PERIOD is above BLINK_SHOWN_ABOVE.
constexpr int STONE_BLINK_PERIOD = 6;
constexpr int STONE_BLINK_SHOWN_ABOVE = 3;

//! The rake falls from this speed, faster by RAKE_PULL an update, never faster than RAKE_FASTEST (units an
//! update, not scaled by the frame time).
constexpr float RAKE_FIRST_SPEED = -50.0f;
constexpr float RAKE_PULL = 10.0f;
constexpr float RAKE_FASTEST = -180.0f;
//! The rake's landing clip, played once.
constexpr int RAKE_LAND_CLIP = 1;
//! The chips' burst clip, played once.
constexpr int CHIPS_CLIP = 0;

const SProjectileTable& StoneTable();
const SProjectileTable& RakeTable();
const SProjectileTable& ChipsTable();

} // namespace thrown_tables
