// The flying hero's apples: the model, the hand it waits in, its sizes, speed, homing turn, life, box and blow.
#pragma once

#include "game/bosses/projectiles/CActor_Projectile.h"

namespace fly_apple_tables
{

//! The flying hero keeps this many apples and throws them in turn.
constexpr int FLY_APPLES = 8;
//! The hero's bone the apple waits under, and its scale there and in flight.
constexpr const char* FLY_APPLE_HAND_NODE = "Bip01_R_Hand";
constexpr float FLY_APPLE_HAND_SCALE = 15.0f;
constexpr float FLY_APPLE_FLY_SCALE = 10.0f;
//! Units a 1/15 s, and the roll: a quarter turn for every this much flown.
constexpr float FLY_APPLE_SPEED = 800.0f;
//! A homing apple turns at most this far toward its target a 1/15 s (radians).
constexpr float FLY_APPLE_HOMING_TURN = 0.04f;
//! A miss is gone once its flight time exceeds this (ms).
constexpr float FLY_APPLE_LIFE = 4000.0f;
//! The hit sound (on a channel of its own).
constexpr int FLY_APPLE_HIT_SOUND = 277;

inline const SProjectileTable FLY_APPLE_TABLE = [] {
    SProjectileTable t;
    t.szModel = "Actors/ball_s.bdae";
    t.fScale = FLY_APPLE_FLY_SCALE;
    t.vBoxMin = {-400.0f, -400.0f, -400.0f};
    t.vBoxMax = {400.0f, 400.0f, 400.0f};
    t.nHitType = ATTACK_TYPE_NORMAL;
    t.nDamage = 30;
    return t;
}();

} // namespace fly_apple_tables
