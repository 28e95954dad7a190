// The dragon boss's constant data: its attack boxes, clips, sounds, turn rates and distances.
#pragma once

#include "game/actors/CAttackBoxHelper.h"

//! The swipes', stomp's and dive's boxes: 33 frame keys at 30 a second on the clip files' time lines.
extern const SAttackBoxTable g_DragonAttackTable;

namespace dragon_tables
{
// Clips ("Actors/Dragon/<n>.bdae").
constexpr int CLIP_IDLE = 0;
constexpr int CLIP_FIRE_AIMED = 2;
constexpr int CLIP_SWEEP_SIDE1 = 6;
constexpr int CLIP_SWEEP_SIDE0 = 7;
constexpr int CLIP_TURN_NEGATIVE = 8;
constexpr int CLIP_TURN_POSITIVE = 9;
constexpr int CLIP_SWIPE_AHEAD = 10;
constexpr int CLIP_SWIPE_POSITIVE = 11;
constexpr int CLIP_SWIPE_NEGATIVE = 12;
constexpr int CLIP_TAKE_OFF = 15;
constexpr int CLIP_FLIGHT = 16;
constexpr int CLIP_FLY_FIRE = 17;
constexpr int CLIP_LANDING = 18;
constexpr int CLIP_HURT = 19;
constexpr int CLIP_HURT_HIGH = 20;
constexpr int CLIP_RUN = 21;
constexpr int CLIP_SPRAY = 34;
//! The clips a stage-31 dragon runs through at set-up, the last staying.
constexpr int CLIP_SHOW_FIRST = 37;
constexpr int CLIP_SHOW_LAST = 40;

// Sounds.
constexpr int SOUND_FLY = 330;
constexpr int SOUND_GASP = 331;
constexpr int SOUND_INJURE = 332;
constexpr int SOUND_LASER = 333;
constexpr int SOUND_STINGOUT = 335;

// Turn rates (16-bit angle units per 1/15 s).
constexpr int RATE_SWIPE = 500;
constexpr int RATE_NORMAL = 1000;

// Distances and speeds (scene units; "f" speeds per 1/15 s, others per update).
constexpr float STOMP_REACH = 800.0f;
constexpr float SWIPE_REACH = 2000.0f;
constexpr float FLEE_REACH = 1000.0f;
constexpr float NODE_REACH = 320.0f;
constexpr float RUN_SPEED = 160.0f;
constexpr float FLIGHT_SPEED = 320.0f;
constexpr float RISE_PER_UPDATE = 200.0f;
constexpr float FLEE_DROP_PER_UPDATE = 600.0f;
constexpr float HURT_DROP_PER_UPDATE = 200.0f;
constexpr float STOMP_RISE_PER_UPDATE = 100.0f;
constexpr float STOMP_DROP_PER_UPDATE = 300.0f;
constexpr float DIVE_RISE = 200.0f;
constexpr float DIVE_DROP = 220.0f;
constexpr float GROUND_SEARCH_TOP = 65535.0f;
//! Facings within this of the hero's angle count as facing the hero.
constexpr int FACING_TOLERANCE = 0x1000;
//! A turn within this of its target is done (FlyTurn) or not worth a GroundTurn (the run).
constexpr int FLY_TURN_DONE = 999;
constexpr int RUN_TURN_TOLERANCE = 1000;

// Blows.
constexpr int DAMAGE_SWIPE = 30;
constexpr int DAMAGE_STOMP = 30;
constexpr int DAMAGE_DIVE = 40;
constexpr int DAMAGE_BURN = 10;
constexpr int PILLAR_FIREBALL_DAMAGE = 10;

// Fire.
constexpr int VOLLEY_LAST = 11;
constexpr int SWEEP_START_MS = 199;
constexpr int SPRAY_START_MS = 600;
constexpr float SPRAY_RISE = 800.0f;
constexpr float SPRAY_SPREAD = 1200.0f;
constexpr float SPRAY_STEP_RAD = 0.5235988f;
constexpr float SPRAY_FOCUS_DISTANCE = 2000.0f;
constexpr float PILLAR_HEIGHT = 1000.0f;
constexpr float PILLAR_FIREBALL_REACH = 400.0f;
constexpr float BURST_SEARCH_RISE = 4000.0f;
constexpr float GROUND_FIRE_HEIGHT = 10.0f;
constexpr float GROUND_FIRE_REACH = 200.0f;

// Bobbing of the flying dragon and its shadow.
constexpr float BOB_ACCEL = 15.0f;
constexpr float BOB_SPEED_LIMIT = 40.0f;
constexpr float SHADOW_SEARCH_RISE = 1000.0f;
constexpr float SHADOW_LIFT = 40.0f;
constexpr float SHADOW_SCALE = 6.0f;
constexpr float SHADOW_FADE_HEIGHT = 4000.0f;
constexpr float SHADOW_FADE_MAX = 0.9f;

// The body and part cylinders (kind 4, flag 0x43).
constexpr float BODY_SIZE[3] = {300.0f, 400.0f, 150.0f};
constexpr float PART_SIZE[3] = {200.0f, 400.0f, 150.0f};

// Stages and the attack countdown.
constexpr int FIRST_STAGE = 20;
constexpr int SHOW_STAGE = 31;
constexpr int COUNTDOWN_BASE = 30;
constexpr int COUNTDOWN_SPREAD = 5;

// Level types.
constexpr int CARRIED_HERO_TYPE = 193;
constexpr int STONE_TYPE = 200;
constexpr int PILLAR_TYPE = 233;
} // namespace dragon_tables
