// The whirlwind's and the witch light's constants: models, sizes, boxes, blows, the light's glide, life and effects.
#pragma once

#include "game/bosses/projectiles/CActor_Projectile.h"

namespace wind_light_tables
{

// --- the whirlwind (spawn id 9983)
constexpr int WHIRLWIND_SPAWN_ID = 9983;
//! The knock a whirlwind gives.
constexpr int WHIRLWIND_HIT_TYPE = 10;
//! The trace move's trip: once along the chain, smoothly.
constexpr int WHIRLWIND_TRIP = 0;

inline const SProjectileTable WHIRLWIND_TABLE = [] {
    SProjectileTable t;
    t.szModel = "Actors/wind.bdae";
    t.fScale = 2.5f;
    t.vBoxMin = {-250.0f, -250.0f, -250.0f};
    t.vBoxMax = {250.0f, 1000.0f, 250.0f};
    t.nHitType = WHIRLWIND_HIT_TYPE;
    t.nDamage = 10;
    return t;
}();

// --- the witch light (spawn id 9995)
constexpr int WITCH_LIGHT_SPAWN_ID = 9995;
//! Level glide a step (units an update, unscaled) and the height it keeps over the ground.
constexpr float WITCH_LIGHT_STEP = 60.0f;
constexpr float WITCH_LIGHT_HOVER = 10.0f;
//! Its life (ms); its size falls with it.
constexpr float WITCH_LIGHT_LIFE = 2500.0f;
//! The scatter of its aim: x and z within +-50, y 0 to 30.
constexpr int WITCH_LIGHT_SCATTER_XZ = 50;
constexpr int WITCH_LIGHT_SCATTER_Y = 30;
//! The glow's kind, texture and upward drift.
constexpr int WITCH_LIGHT_PARTICLE_TYPE = 1;
constexpr const char* WITCH_LIGHT_PARTICLE_TEXTURE = "sfx/particle_light.tga";
constexpr float WITCH_LIGHT_PARTICLE_RISE = 0.31f;

inline const SProjectileTable WITCH_LIGHT_TABLE = [] {
    SProjectileTable t;
    t.szModel = "Actors/witchlight.bdae";
    t.vBoxMin = {-80.0f, 0.0f, -80.0f};
    t.vBoxMax = {80.0f, 80.0f, 80.0f};
    t.nTrail = SProjectileTable::TRAIL_STRONG_BOSS_HIT;
    t.szTrailTexture = "sfx/reds_trace.tga";
    t.nHitType = ATTACK_TYPE_NORMAL;
    t.nDamage = 10;
    return t;
}();

} // namespace wind_light_tables
