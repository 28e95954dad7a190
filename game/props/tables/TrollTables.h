// The captive trolls, the ally heroine, the falling chandelier and the troll cage: models, sizes, distances, clip
// numbers, sounds and block sizes.
#pragma once

namespace troll_tables
{

// --- the trolls (186)
constexpr const char* TROLL_MODEL = "Actors/trolls01_anim.bdae";
//! The upright cylinder: radius, half height while it stands and waits (the hero reaches the hands) and while it
//! rests or walks (too high to jump over).
constexpr float TROLL_GEOM_RADIUS = 270.0f;
constexpr float TROLL_GEOM_LOW = 470.0f;
constexpr float TROLL_GEOM_HIGH = 1000.0f;
constexpr int TROLL_GEOM_FLAG = 3;
//! Kinds (property 1).
constexpr int TROLL_KIND_WALKER = 0;
constexpr int TROLL_KIND_THROWER = 1;
constexpr int TROLL_KIND_DECORATION = 10;
constexpr int TROLL_KIND_SCRIPTED = 11;
//! The clip a decoration troll loops.
constexpr int TROLL_DECORATION_CLIP = 7;
//! A walk step of an update (not scaled by the frame time), and how near the walked distance must come to A-B.
constexpr float TROLL_WALK_STEP = 60.0f;
constexpr float TROLL_ARRIVAL = 100.0f;
//! A turn step and the reach within which the turn snaps to its target (16-bit angles).
constexpr int TROLL_TURN_STEP = 1000;
//! ms without work before a walker goes home.
constexpr float TROLL_IDLE_LIMIT = 10000.0f;
//! The roar's reach and the pad's offer; the hero's nearness that makes a waiting troll reach out.
constexpr float TROLL_ROAR_DISTANCE = 1500.0f;
constexpr float TROLL_NEAR_DISTANCE = 1000.0f;
//! A waiting hero is lifted onto the hands before the throw; the launch factors on the frame mode's jump speed.
constexpr float TROLL_LIFT = 500.0f;
constexpr float TROLL_THROW_FACTOR_MODE1 = 2.3f;
constexpr float TROLL_THROW_FACTOR_MODE0 = 2.0f;
//! The kind-11 block: 0, the state, x, y, z.
constexpr int TROLL_BLOCK_SIZE = 20;
constexpr int TROLL_CLIP_COUNT = 10;

// --- the heroine (194)
constexpr const char* CORLA_MODEL = "Actors/actor_corla_anim.bdae";
constexpr const char* CORLA_ROPE_TEXTURE = "Actors/rope.tga";
constexpr const char* CORLA_HAND = "Bip01_L_Hand";
constexpr float CORLA_GEOM_RADIUS = 150.0f;
constexpr float CORLA_GEOM_HALF_HEIGHT = 400.0f;
constexpr int CORLA_GEOM_FLAG = 0x43;
//! The dragon whose stones she throws and the carried hero she throws them to.
constexpr int CORLA_DRAGON_TYPE = 198;
constexpr int CORLA_HERO_TYPE = 193;
//! Updates between throws: 2.7 s in either frame mode.
constexpr int CORLA_THROW_UPDATES_MODE1 = 90;
constexpr int CORLA_THROW_UPDATES_MODE0 = 45;
//! ms of the throw clip before the stone leaves her hand; the stone's scale in the hand and in flight.
constexpr int CORLA_RELEASE_MS = 300;
constexpr float CORLA_STONE_SCALE = 0.2f;
constexpr int CORLA_CLIP_STAND = 0;
constexpr int CORLA_CLIP_THROW = 11;
constexpr int CORLA_CLIP_COUNT = 12;

// --- the chandelier (168) and the cage (264)
constexpr float FALL_GRAVITY = 0.0032666668f;
constexpr const char* FALL_DUMMY = "Dummy01";
constexpr int FALL_GEOM_FLAG = 3;
constexpr int FALL_ATTACK_TYPE = 7;
constexpr int FALL_BLOCK_SIZE = 20;
//! The landing dust: jump smoke of type 2 at (x, y + 150, z - 10).
constexpr int FALL_SMOKE_TYPE = 2;
constexpr float FALL_SMOKE_RISE = 150.0f;
constexpr float FALL_SMOKE_BACK = 10.0f;

constexpr const char* CHANDELIER_MODEL = "Actors/obj_droplight05.bdae";
//! Its box (full sizes) made 20 above its position; the world height below which it has landed.
constexpr float CHANDELIER_BOX[3] = {200.0f, 100.0f, 300.0f};
constexpr float CHANDELIER_BOX_RISE = 20.0f;
constexpr float CHANDELIER_FLOOR = 50.0f;
constexpr int CHANDELIER_DAMAGE = 20;
//! Blinks: one each time more than this many ms have passed, gone after the eleventh.
constexpr int CHANDELIER_BLINK_MS = 500;
constexpr int CHANDELIER_BLINKS = 10;
constexpr int SOUND_CHANDELIER_FALL = 406;

constexpr const char* CAGE_MODEL = "Actors/cage.bdae";
//! The captive's model by variant (0 freed, 1 handed to the script), the cage's scale and the captive's inside.
constexpr const char* CAGE_TROLL_MODEL[2] = {"Actors/trolls_anim.bdae", "Actors/trolls01_anim.bdae"};
constexpr float CAGE_SCALE[2] = {6.0f, 8.0f};
constexpr float CAGE_TROLL_SCALE[2] = {0.1f, 0.13f};
constexpr int CAGE_TROLL_CLIP[2] = {2, 0};
//! The freed troll's scale and its turning clip.
constexpr float CAGE_FREED_SCALE = 0.7f;
constexpr int CAGE_FREED_CLIP = 4;
constexpr float CAGE_BOX[3] = {120.0f, 200.0f, 120.0f};
constexpr float CAGE_BOX_RISE = 100.0f;
constexpr int CAGE_DAMAGE = 10;
//! Coins thrown on landing.
constexpr int CAGE_COINS = 3;
//! The ground query's top.
constexpr float CAGE_GROUND_TOP = 65535.0f;
constexpr float CAGE_TURN_SOUND_RANGE = 3000.0f;
constexpr int SOUND_CAGE_FALL = 432;
constexpr int SOUND_CAGE_LAND = 407;
constexpr int SOUND_CAGE_TROLL_TURN = 442;

} // namespace troll_tables
