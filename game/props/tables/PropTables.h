// The props' constants in one place: award kinds and what they spawn, the destructible props' chip points, the props'
// sound ids and the pickups' models and reaches.
#pragma once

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

// Sound ids (the sound manager's table index) the props play.
constexpr int SOUND_GET_COIN = 294;         // "./Sound/sfx/bonus/sfx_get_coin.wav"
constexpr int SOUND_BONUS_KEY = 340;        // "./Sound/sfx/bonus/sfx_jingle_bonus_key.wav"
constexpr int SOUND_COLLECTIBLE = 341;      // "./Sound/sfx/bonus/sfx_jingle_collectible_item.wav"
constexpr int SOUND_PICK_UP_ONION = 441;    // "./Sound/sfx/bonus/sfx_pick_up_onion.wav"
constexpr int SOUND_MULE_SPEED_UP = 329;

} // namespace prop_tables
