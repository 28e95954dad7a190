// The sound waves' and their emitter's constants: the four looks, boxes, the blow and the emitter's ring.
#pragma once

struct SProjectileTable;

namespace sound_wave_tables
{

//! One look of a wave: its model, its scale (as loaded when not given) and whether it is drawn adding.
struct SWaveVariant
{
    const char* szModel;
    bool bScaled;
    float aScale[3];
    bool bAdditive;
};

constexpr int WAVE_VARIANTS = 4;
//! The witch enemy's ground bolt, which hits nothing and ends at a distance.
constexpr int WAVE_GROUND_BOLT = 3;
constexpr SWaveVariant WAVE_VARIANT_ROWS[WAVE_VARIANTS] = {
    {"Actors/eff_light.bdae", true, {5.0f, 5.0f, 5.0f}, true},
    {"Actors/eff_fire.bdae", true, {5.0f, 5.0f, 5.0f}, true},
    {"Actors/witchlight.bdae", false, {1.0f, 1.0f, 1.0f}, false},
    {"Actors/eff_light2.bdae", true, {3.0f, 3.0f, 1.0f}, true},
};

//! Variants 0 to 2 reach this far about the position on every axis; the ground bolt's box lies this many
//! velocity-lengths behind it and reaches WAVE_BOLT_REACH.
constexpr float WAVE_REACH = 140.0f;
constexpr float WAVE_BOLT_BEHIND = 300.0f;
constexpr float WAVE_BOLT_REACH = 70.0f;
constexpr int WAVE_DAMAGE = 10;
//! The ground bolt ends this many times its ground-effect distance out.
constexpr float WAVE_BOLT_END_FACTOR = 1.5f;

//! The wave: its blow (the look is the variant's).
const SProjectileTable& SoundWaveTable();

// --- the emitter
//! A ring of this many waves, this many degrees apart, pushed out at this speed (units per ms) about the emitter's
//! direction, spinning about it at this rate (radians per ms) and living this long (ms).
constexpr int EMITTER_RING = 12;
constexpr float EMITTER_RING_DEGREES = 30.0f;
constexpr float EMITTER_RING_SPEED = 0.5f;
constexpr float EMITTER_SPIN_RATE = 0.00031415926f;
constexpr int EMITTER_WAVE_LIFETIME = 10000;

//! The emitter: no model.
const SProjectileTable& WaveEmitterTable();

} // namespace sound_wave_tables
