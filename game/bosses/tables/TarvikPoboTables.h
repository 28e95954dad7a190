// The final boss's constant data: clips, sounds, spawn ids, the summon table, the body box and parts, the timings of
// its phases and the throws.
#pragma once

namespace tarvik_tables
{
// Clips of "Actors/enemy_goose_anim.bdae".
constexpr int CLIP_FLY = 0;
constexpr int CLIP_FLY_ALT = 1;
constexpr int CLIP_EGG = 2;
constexpr int CLIP_MAGIC_BALL = 3;
constexpr int CLIP_LOCKED = 4;
constexpr int CLIP_HURT = 5;
constexpr int CLIP_DIE = 6;
constexpr int CLIP_FEATHER = 17;
constexpr int CLIP_CAST = 18;
constexpr int CLIP_BIG_LIGHT = 19;

// Sounds.
constexpr int SOUND_DEATH = 297;
constexpr int SOUND_BLACK_HOLE = 336;
constexpr int MUSIC_FIGHT = 404;
constexpr int SOUND_MAGIC_BALL = 449;
constexpr int SOUND_THROW_EGG = 450;
constexpr int SOUND_THROW_FEATHER = 451;
constexpr int SOUND_WING = 452;
constexpr int SOUND_HURT = 453;
constexpr int SOUND_LOCKED = 454;
constexpr int SOUND_BIG_LIGHT = 456;
constexpr int SOUND_LAUGH = 457;

// Run-time actors.
constexpr int SPAWN_FEATHER = 10000;
constexpr int SPAWN_BOLT = 10001;
constexpr int SPAWN_RING = 10002;
constexpr int SPAWN_BLACK_BALL = 10003;
constexpr int SPAWN_BLACK_HOLE = 10004;
constexpr int SPAWN_CASTER = 10005;
constexpr int SPAWN_EGG = 208;
constexpr int SPAWN_CHAIN = 213;
constexpr int SPAWN_WITCH = 66;
constexpr int SPAWN_BESOM_WITCH = 103;
constexpr int SPAWN_CHAIN_WITCH = 104;

// The chain's state that no longer holds the field.
constexpr int CHAIN_SPENT_STATE = 7;
// The caster's hidden state, the hole's growing and paused states, the bolts' reset state.
constexpr int CASTER_HIDDEN_STATE = 4;
constexpr int HOLE_GROW_STATE = 1;
constexpr int HOLE_PAUSE_STATE = 5;
constexpr int BOLT_RESET_STATE = 6;
// The hero's wait state.
constexpr int HERO_WAIT_STATE = 1;

//! How many actors a summons makes: by phase (rows) and the summon counter mod 4 (column 3 makes nothing).
extern const int SUMMON_TABLE[3][4];

// Body box (geometry kind 3) and the part cylinders (kind 4).
constexpr float BODY_SIZE[3] = {100.0f, 200.0f, 100.0f};
constexpr float BODY_RISE = 300.0f;
constexpr float PART_SIZE[3] = {200.0f, 100.0f, 450.0f};
constexpr const char* BONE_LEFT_HAND = "Bip02_L_Hand";
constexpr const char* BONE_RIGHT_HAND = "Bip02_R_Hand";
constexpr const char* BONE_PELVIS = "Bip02_Pelvis";
constexpr const char* BONE_SPINE = "Bip01_Spine";

// Timings, ms.
constexpr float EGG_INTERVAL_A = 5000.0f;
constexpr float EGG_INTERVAL_B = 2000.0f;
constexpr float BALL_STEP_WAIT = 1000.0f;
constexpr float PHASE0_PAUSE = 10000.0f;
constexpr float PHASE_START_WAIT = 5000.0f;
constexpr float PHASE2_STEP_WAIT = 3000.0f;
constexpr float MAGIC_BALL_AT = 1000.0f;
constexpr float SUMMON_AT = 4000.0f;
constexpr float WATCH_INTERVAL = 6000.0f;
constexpr float ZOOM_PAUSE = 5000.0f;
constexpr float BIG_LIGHT_WAIT = 4000.0f;
constexpr float DESCEND_STEP = 200.0f;
constexpr float DESCEND_PAUSE = 500.0f;
constexpr float GROUNDED_TIME = 4000.0f;
constexpr float LOCK_RELEASE = 4000.0f;
constexpr float WING_SOUND_AT = 20.0f;
constexpr int CAST_DURATION = 2000;
constexpr int RING_CAST_DURATION = 5000;

// Heights and speeds.
constexpr float DESCEND_SPEED = 60.0f;
constexpr float DIE_SPEED = 80.0f;
constexpr float GROUND_CLEARANCE = 50.0f;
constexpr float GROUND_SEARCH_FROM = 65535.0f;
constexpr float BUTTERFLY_RISE = 200.0f;
constexpr float SHADOW_SCALE = 1.5f;

// Throws.
constexpr float EGG_START_DROP = 100.0f;
constexpr float FIRST_EGG_DELAY = 100.0f;
constexpr float MADE_EGG_DELAY = 180.0f;
constexpr float MADE_EGG_DELAY_STEP = 80.0f;
constexpr int FEATHER_YAW_A = 81919;
constexpr int FEATHER_YAW_B = 114687;

// Script methods.
constexpr int HERO_HIT_DAMAGE = 10;
constexpr int BLOW_DAMAGE_STRONG = 50;
constexpr int BLOW_DAMAGE_WEAK = 30;
constexpr float BOMB_BALL_SIZE = 10.0f;
} // namespace tarvik_tables
