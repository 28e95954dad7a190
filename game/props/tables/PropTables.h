// The props' constants in one place: award kinds and what they spawn, the destructible props' chip points, the props'
// sound ids and the pickups' models and reaches.
#pragma once

#include "engine/core/vector3d.h"

//! The award kind that CActor_Bonus::CreateAwardBouns takes and that props, enemies and chests keep in their
//! properties; any other value scatters nothing.
enum AWARD_BONUS_TYPE
{
    AWARD_BONUS_COIN = 0,
    AWARD_BONUS_HEALTH = 1,
    AWARD_BONUS_GIFT = 2,
    AWARD_BONUS_LIFE = 3,
};

namespace prop_tables
{

//! The spawn id of each award kind, by kind.
constexpr int AWARD_SPAWN_ID[4] = {10, 31, 32, 44};
constexpr int AWARD_KIND_COUNT = 4;

//! Where a destructible prop's hit chips fly, from its position, by level type id; the wood pile takes the hit
//! point's z.
struct SDestroyChipPoint
{
    int nType;
    float fX, fY, fZ;
    bool bHitZ;
};
constexpr SDestroyChipPoint DESTROY_CHIP_POINTS[] = {
    {8, 0.0f, 450.0f, 0.0f, true},    // wood pile
    {28, 0.0f, 300.0f, 0.0f, false},  // crate
    {7, 0.0f, 250.0f, 100.0f, false}, // cart
};

//! The updates a hit prop shakes for unless its kind says otherwise.
constexpr int DEFAULT_SHAKE_UPDATES = 6;

//! The heart family's kinds by level type id: model, scale (0 keeps the model's size), reach and flight target.
struct SHeartKind
{
    int nType;
    const char* pModel;
    float fScale;
};
constexpr SHeartKind HEART_KINDS[] = {
    {31, "Actors/extralife_anim.bdae", 0.0f}, // health heart
    {44, "Actors/life.bdae", 0.0f},           // extra life
    {172, "Actors/bread.bdae", 1.8f},         // bread
    {173, nullptr, 0.0f},                     // letter: LETTER_MODELS by property 1
    {196, "Actors/obj_key.bdae", 5.8f},       // key
};
//! The letters e, i and o by property 1.
constexpr const char* LETTER_MODELS[3] = {"Actors/e.bdae", "Actors/i.bdae", "Actors/o.bdae"};

//! The breakable props by level type id: model, box geom (width, height, depth), the geom's shift along x from the
//! model, the updates a hit shakes them, whether hit points below 1 start at 1, the clip they start with (-1 none)
//! and whether it loops.
struct SBreakableKind
{
    int nType;
    const char* pModel;
    float fWidth, fHeight, fDepth;
    float fGeomShiftX;
    int nShakeUpdates;
    bool bAtLeastOneHP;
    int nStartClip;
    bool bStartLoop;
};
constexpr SBreakableKind BREAKABLE_KINDS[] = {
    {7, "Actors/obj_forest_cart.bdae", 250.0f, 250.0f, 250.0f, 0.0f, 6, false, 0, true}, // forest cart
    {58, "Actors/obj_village_cart1.bdae", 300.0f, 300.0f, 200.0f, -100.0f, 6, false, 0, true}, // melon cart
    {59, "Actors/obj_village_cart2.bdae", 300.0f, 300.0f, 200.0f, 0.0f, 6, false, 0, true}, // fruit cart
    {8, "Actors/obj_forest_wood.bdae", 200.0f, 400.0f, 550.0f, 0.0f, 6, true, 0, true}, // wood pile
    {127, "Actors/Statue_anim.bdae", 250.0f, 900.0f, 250.0f, 0.0f, 5, true, 0, true}, // statue
    {128, "Actors/obj_vase_01.bdae", 100.0f, 5500.0f, 100.0f, 0.0f, 5, true, 0, true}, // vase
    {129, "Actors/obj_vase_02.bdae", 100.0f, 5500.0f, 100.0f, 0.0f, 5, true, 0, true}, // vase
    {163, "Actors/palace_stone_4_anim.bdae", 800.0f, 1200.0f, 200.0f, 0.0f, 6, false, 2, false}, // slate
    {36, "Actors/hanging_bridge.bdae", 700.0f, 40.0f, 400.0f, 0.0f, 6, false, -1, false}, // bridge plank
    {176, "Actors/Statue_anim.bdae", 250.0f, 900.0f, 250.0f, 0.0f, 0, false, 0, true}, // pushed statue
};
//! Where the carts' and the slate's chips fly from their position.
constexpr irr::core::vector3df CART_CHIP_OFFSET(0.0f, 250.0f, 100.0f);
//! The statue's box once broken: rubble.
constexpr float STATUE_RUBBLE_BOX = 250.0f;
//! The plank's geom sits this far from its position, turned with the plank.
constexpr float PLANK_GEOM_OFFSET[3] = {100.0f, 0.0f, -200.0f};
//! A fallen plank's geom drops this far below it, out of reach.
constexpr float PLANK_FALLEN_DROP = 10000.0f;
//! The pushed statue slides from this height down onto the ground.
constexpr float PUSHED_STATUE_TOP = 5000.0f;
//! The reach within which the hero may push the statue (its chest size).
constexpr float PUSHED_STATUE_REACH = 700.0f;
//! The hero's hold kind of a prop pushed about.
constexpr int HOLD_KIND_PUSH = 4;
//! The stage totals' int that counts the gifts placed in the stage.
constexpr int STAGE_TOTAL_GIFTS = 3;
//! The stage results' int that counts the gifts found in the stage.
constexpr int STAGE_RESULT_GIFTS = 3;
//! The stages that hide a gift set; completing every one completes the gifts' achievement.
constexpr int STAGEID_GIFT[19] = {0, 1, 4, 5, 8, 9, 10, 11, 12, 13, 15, 16, 17, 23, 25, 27, 28, 29, 30};
//! The achievement of all the gift sets.
constexpr int ACHIEVEMENT_ALL_GIFTS = 6;

//! The gift: its model (clip 0 resting, clip 1 thrown), how high above its record it floats, and its reaches by
//! collect mode (placed, scattered).
constexpr const char* GIFT_MODEL = "Actors/gift_anim.bdae";
constexpr float GIFT_LIFT = 200.0f;
//! The gift's shadow looks for the ground from this height down.
constexpr float GIFT_SHADOW_TOP = 65535.0f;
//! The hero's gift ring: one clip played over its length around the hero.
constexpr const char* GIFT_RING_MODEL = "Actors/HP_effect.bdae";
//! The kind of ring (its particle's texture flag) the hero shows for gifts and keys.
constexpr int GIFT_RING_KIND = 1;

//! The chest: its model and scale, its box geom, the reach it offers itself within (twice this), its hint, how far
//! away it is still shown, and the opening clip's moment of the burst.
constexpr const char* CHEST_MODEL = "Actors/chest_anim.bdae";
constexpr const char* CHEST_HINT_MODEL = "Actors/chest_hint.bdae";
constexpr float CHEST_SCALE = 0.2f;
constexpr float CHEST_BOX[3] = {200.0f, 180.0f, 200.0f};
constexpr float CHEST_SIZE = 500.0f;
constexpr float CHEST_HINT_LIFT = 20.0f;
constexpr float CHEST_SHOWN_WITHIN = 10000.0f;
constexpr int CHEST_BURST_MS = 666;
//! The shake clip's lift and landing sounds play this long after the clip's start and its half.
constexpr int CHEST_SOUND_DELAY_MS = 30;
//! The hero's hold kind of a chest.
constexpr int HOLD_KIND_CHEST = 1;

//! The hazards on the destructible base: the burning barrel that rolls along way points and the spiked log.
struct SHazardKind
{
    int nType;
    const char* pModel;
    //! The box geom's sizes before the record's scale.
    float fWidth, fHeight, fDepth;
    //! The property holding the scale in hundredths.
    int nScaleProperty;
};
constexpr SHazardKind FIRE_BARREL = {124, "Actors/fire_barrel.bdae", 150.0f, 150.0f, 150.0f, 2};
constexpr SHazardKind SPIKE = {164, "Actors/spike2.bdae", 700.0f, 180.0f, 70.0f, 1};
//! The fire barrel's flame plane, drawn additively.
constexpr const char* FIRE_BARREL_FLAME_NODE = "Plane07";
constexpr int MATERIAL_TRANS_ADD = 13;
//! The fire barrel's speed along a leg: units per update straight, per 66.67 ms of frame time hopping.
constexpr float FIRE_BARREL_SPEED = 60.0f;
//! Beyond this distance from the hero the fire barrel's rolling loop stops.
constexpr float FIRE_BARREL_SOUND_RANGE = 20000.0f;
//! A hazard's touch: what it does to the hero, and the blow it then deals itself.
constexpr int HAZARD_TOUCH_DAMAGE = 10;
constexpr int HAZARD_SELF_HIT_DAMAGE = 100;
//! The spike's reach: the hero's ground point nearer than this, within this far along its facing, at most this high
//! above it.
constexpr float SPIKE_REACH = 820.0f;
constexpr int SPIKE_SIDE_REACH = 199;
constexpr int SPIKE_HEIGHT_REACH = 89;
//! The spike's be-attack box lies this far inside its geom's box on every side.
constexpr float SPIKE_BOX_INSET = 50.0f;
//! Status blocks: the fire barrel's word and padding, the spike's word and position.
constexpr int FIRE_BARREL_BLOCK_SIZE = 32;
constexpr int SPIKE_BLOCK_SIZE = 16;

// Sound ids (the sound manager's table index) the props play.
constexpr int SOUND_GET_COIN = 294;         // "./Sound/sfx/bonus/sfx_get_coin.wav"
constexpr int SOUND_BONUS_KEY = 340;        // "./Sound/sfx/bonus/sfx_jingle_bonus_key.wav"
constexpr int SOUND_COLLECTIBLE = 341;      // "./Sound/sfx/bonus/sfx_jingle_collectible_item.wav"
constexpr int SOUND_PICK_UP_ONION = 441;    // "./Sound/sfx/bonus/sfx_pick_up_onion.wav"
constexpr int SOUND_MULE_SPEED_UP = 329;
constexpr int SOUND_BREAK_WOOD_BOX = 339;   // "./Sound/sfx/bonus/sfx_break_wood_box.wav"
constexpr int SOUND_BREAK_STATUE = 410;     // "./Sound/sfx/bonus/sfx_bonus_statue_2.wav"
constexpr int SOUND_BREAK_VASE = 411;       // "./Sound/sfx/bonus/sfx_bonus_vase_2.wav"
constexpr int SOUND_BOUNCE = 377;           // "./Sound/sfx/main_character/interaction/sfx_garvo_bounce.wav"
constexpr int SOUND_BOUNCE_ATTACK = 276;    // "./Sound/sfx/main_character/fight/sfx_garvo_bounce_attk.wav"
constexpr int SOUND_BRIDGE_BREAK_1 = 360;   // "./Sound/sfx/objects/sfx_wood_bridge_break_1.wav"
constexpr int SOUND_BRIDGE_BREAK_2 = 361;   // "./Sound/sfx/objects/sfx_wood_bridge_break_2.wav"
constexpr int SOUND_FIRE_ROLL_LOOP = 363;   // "./Sound/sfx/objects/sfx_wood_carriage_fire_roll_loop.wav"
constexpr int SOUND_CHEST_UP = 438;         // "./Sound/sfx/main_character/interaction/sfx_chest_up.wav"
constexpr int SOUND_CHEST_DOWN = 439;       // "./Sound/sfx/main_character/interaction/sfx_chest_down.wav"

} // namespace prop_tables
