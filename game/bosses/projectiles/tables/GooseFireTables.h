// The goose turret's and its line fire stones' constants: models, nodes, clips, the fan, the range, the shots' speed
// and reach, the boxes and blows.
#pragma once

#include "game/bosses/projectiles/CActor_Projectile.h"

namespace goose_tables
{

// --- the turret (level type 170)
constexpr int GOOSE_TYPE = 170;
//! The statue's body hit centre and its muzzle.
constexpr const char* GOOSE_BODY_NODE = "Dummy01";
constexpr const char* GOOSE_MUZZLE_NODE = "Dummy02";
//! The statue's clip in every state (looping while it cools or waits, once as it fires).
constexpr int GOOSE_CLIP = 1;
//! The sound of a shot, played on a channel of its own.
constexpr int GOOSE_SHOT_SOUND = 398;
//! Property 1 is the shot period in 1/15 s, property 2 the fan size (at least 1).
constexpr int GOOSE_PERIOD_PROPERTY = 1;
constexpr int GOOSE_FAN_PROPERTY = 2;
//! The hero within this (3D) wakes the turret and keeps it firing.
constexpr float GOOSE_RANGE = 18000.0f;
//! The fan turns toward a hero strictly within this of the base direction (radians, pi / 3).
constexpr float GOOSE_TURN_LIMIT = 1.0471976f;
//! The fan's step (radians, pi / 8, 22.5 degrees).
constexpr float GOOSE_FAN_STEP = 0.39269908f;
//! A shot aims this far along its direction.
constexpr float GOOSE_SHOT_REACH = 10000.0f;
//! The body's hit box: half sides about the body node; bale fire, 10.
constexpr float GOOSE_BODY_HALF = 40.0f;
constexpr int GOOSE_BODY_HIT = ATTACK_TYPE_BALE_FIRE;
constexpr int GOOSE_BODY_DAMAGE = 10;

inline const SProjectileTable GOOSE_TABLE = [] {
    SProjectileTable t;
    t.szModel = "Actors/goose.bdae";
    t.nHitType = GOOSE_BODY_HIT;
    t.nDamage = GOOSE_BODY_DAMAGE;
    return t;
}();

// --- the line fire stone (spawn id 9985)
constexpr int LINE_STONE_SPAWN_ID = 9985;
//! Straight at this speed (units a ms).
constexpr float LINE_STONE_SPEED = 2.0f;
//! The fire tail streams back along the flight at this fraction of the direction.
constexpr float LINE_STONE_TAIL = -0.3f;

inline const SProjectileTable LINE_STONE_TABLE = [] {
    SProjectileTable t;
    t.szModel = "Actors/laveball.bdae";
    t.bAdditive = true;
    t.vBoxMin = {-100.0f, -100.0f, -100.0f};
    t.vBoxMax = {100.0f, 100.0f, 100.0f};
    t.nHitType = ATTACK_TYPE_NORMAL;
    t.nDamage = 10;
    return t;
}();

} // namespace goose_tables
