// The fire bottle (a burning oil lamp) and the placed emitter that throws it: spawn id, level type, looks and the
// numbers of the throw, the break and the fire running along its way points.
#pragma once

struct SProjectileTable;

namespace fire_bottle_tables
{

constexpr int SPAWN_FIRE_BOTTLE = 9996;
constexpr int LEVEL_TYPE_EMITTER = 86;

//! The emitter's property holding the throw period in fifteenths of a second.
constexpr int PROPERTY_PERIOD = 1;
//! Milliseconds a fifteenth of a second (periods and fire steps are counted in them).
constexpr float FIFTEENTH_MS = 66.666664f;

//! The lamp's aim is jittered by up to this on each axis.
constexpr float AIM_JITTER = 50.0f;
constexpr float AIM_SPEED = 500.0f;
constexpr float GRAVITY = 0.0098f;
//! The lamp breaks once it comes down to BREAK_ABOVE over its target's height and rests BROKEN_ABOVE over it.
constexpr float BREAK_ABOVE = 10.0f;
constexpr float BROKEN_ABOVE = 30.0f;
//! The ribbon follows this far above the lamp.
constexpr float TRAIL_RISE = 120.0f;

//! The fire's path holds at most this many way points; a longer chain is cut.
constexpr int MAX_TRACE_POINTS = 16;
//! The fire crosses each whole TRACE_STEP units of a segment in one fifteenth of a second.
constexpr int TRACE_STEP = 100;

//! The lamp's clip while it flies, looping.
constexpr int FLY_CLIP = 0;
constexpr const char* SHATTER_MODEL = "Actors/oil_lamp_destroy.bdae";

const SProjectileTable& FireBottleTable();
//! The emitter has no model and hurts nothing itself.
const SProjectileTable& EmitterTable();

} // namespace fire_bottle_tables
