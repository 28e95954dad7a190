// The falling stones', the birds', the particle decorations', the breaking cart's and the falling trunk's constants:
// models, boxes (half sizes, as the collision world takes them), clips, distances and hits.
#pragma once

namespace fall_tables
{

// --- the falling stone (spawn id 202) and its emitter (level type 201)
constexpr int DROP_STONE_SPAWN_ID = 202;
constexpr const char* DROP_STONE_MODEL = "Actors/drop_stone5_anim.bdae";
constexpr float DROP_STONE_NODE_SCALE[3] = {1.2f, 1.5f, 1.2f};
//! Its box: half sizes, where it is first put (before the stone has a place) and its flag byte.
constexpr float DROP_STONE_BOX[3] = {250.0f, 120.0f, 250.0f};
constexpr float DROP_STONE_BOX_FIRST_OFFSET[3] = {100.0f, 0.0f, 10.0f};
constexpr int DROP_STONE_BOX_FLAG = 3;
//! The fall: gravity (units per ms squared) straight down from rest.
constexpr float DROP_STONE_GRAVITY = 0.0049f;
//! The facing drawn for each stone.
constexpr int DROP_STONE_FACING_MIN = 3000;
constexpr int DROP_STONE_FACING_MAX = 65535;
//! The ground is looked for from this height; the stone comes to rest this far above it; the shadow lies there too.
constexpr float DROP_STONE_PROBE_TOP = 65535.0f;
constexpr float DROP_STONE_REST_ABOVE = 10.0f;
//! Without the ground test the stone is gone once it has fallen this far.
constexpr float DROP_STONE_BOTTOMLESS_DROP = 12000.0f;
//! The shadow's uniform scale when the fall starts and its growth each update.
constexpr float DROP_STONE_SHADOW_START = 0.6f;
constexpr float DROP_STONE_SHADOW_GROWTH = 0.1f;
//! The hit on the hero, falling and landing.
constexpr int DROP_STONE_HIT_TYPE = 0;
constexpr int DROP_STONE_DAMAGE = 10;
//! Clips: resting, landing (once), crumbling (once).
constexpr int DROP_STONE_CLIP_REST = 0;
constexpr int DROP_STONE_CLIP_LAND = 1;
constexpr int DROP_STONE_CLIP_GONE = 2;
//! The landing smoke's type.
constexpr int DROP_STONE_SMOKE_TYPE = 2;
//! The emitter's property 2 that turns the ground test off.
constexpr int DROP_EMITTER_BOTTOMLESS = 100;

// --- the birds (level types 49 and 89)
struct SBirdKind
{
    int nType;
    const char* pModel;
};
constexpr SBirdKind BIRD_KINDS[2] = {
    {49, "Actors/obj_forest_bird_anim.bdae"},
    {89, "Actors/swampbird.bdae"},
};
//! Squared distances to the hero's body point: taking off within, settling beyond.
constexpr float BIRD_TAKE_OFF_D2 = 1000000.0f;
constexpr float BIRD_SETTLE_D2 = 9000000.0f;
//! The take-off clip runs slowed to this.
constexpr float BIRD_TAKE_OFF_SCALE = 0.2f;
constexpr int BIRD_CLIP_REST = 0;
constexpr int BIRD_CLIP_TAKE_OFF = 1;
constexpr int SOUND_BIRDS_TAKE_OFF = 342;

// --- the particle decorations
constexpr float SMOKE2_DIRECTION_Y = 0.3f;
constexpr float CATKINS_DIRECTION_Y = 0.2f;
//! The leaves (level type 222) fall instead of rising.
constexpr int CATKINS_LEAVES_TYPE = 222;
constexpr const char* CATKINS_TEXTURE = "sfx/particle_catkins.tga";
constexpr const char* LEAF_TEXTURES[2] = {"sfx/particle_leafa.tga", "sfx/particle_leafb.tga"};
//! The colour variant by level type (the leaves keep their textures' colours).
struct SCatkinsKind
{
    int nType;
    int nColour;
};
constexpr SCatkinsKind CATKINS_KINDS[3] = {{218, 0}, {224, 1}, {256, 2}};
//! The catkins run only on the device's platform code 2.
constexpr int CATKINS_PLATFORM_CODE = 2;
constexpr const char* FOUNTAIN_TEXTURE = "sfx/funtain_gold.tga";
//! The fountain's strength below this counts as this.
constexpr float FOUNTAIN_LEAST_STRENGTH = 1.0f;

// --- the breaking cart (level type 183)
constexpr const char* TROLLEY_MODEL = "Actors/obj_forest_cart.bdae";
constexpr float TROLLEY_BOX[3] = {250.0f, 250.0f, 250.0f};
constexpr int TROLLEY_BOX_FLAG = 3;
constexpr int TROLLEY_HIT_TYPE = 12;
constexpr int TROLLEY_DAMAGE = 10;

// --- the falling trunk (level type 39)
constexpr const char* TRUNK_MODEL = "Actors/push_trunk.bdae";
constexpr const char* TRUNK_HEAD_NODE = "DummyHead";
constexpr const char* TRUNK_TAIL_NODE = "DummyTail";
constexpr int TRUNK_BOX_FLAG = 0x43;
//! Its box once down (half sizes) and where that box sits from the trunk's place.
constexpr float TRUNK_FALLEN_BOX[3] = {800.0f, 100.0f, 150.0f};
constexpr float TRUNK_FALLEN_OFFSET[3] = {800.0f, 100.0f, 150.0f};
//! The hero is under the falling trunk within these of its middle: across it and in its fall's plane.
constexpr float TRUNK_REACH_ACROSS = 250.0f;
constexpr float TRUNK_REACH_PLANE = 300.0f;
constexpr int TRUNK_HIT_TYPE = 0;
constexpr int TRUNK_DAMAGE = 10;
//! Clips: standing (looped), falling (once), lying (looped).
constexpr int TRUNK_CLIP_STAND = 0;
constexpr int TRUNK_CLIP_FALL = 1;
constexpr int TRUNK_CLIP_DOWN = 2;

} // namespace fall_tables
