// The decorations by level type id: the level factory makes a CActor_Deck for every id from 1 to 266 that no other
// class takes, and the actor picks its model and what it does from its row here.
#pragma once

namespace deck_table
{

//! What a decoration does beyond standing there.
enum EDeckFlag : unsigned
{
    //! The record's position z is negated once at set-up (the record's copy only; the cinematics read it).
    DECK_FIGURE = 1u << 0,
    //! Scaled uniformly by property 1 / 100 when that is above 0.
    DECK_SCALE_PERCENT = 1u << 1,
    //! Turned by the facing yaw and the look-at elevation (the forest's sun beams).
    DECK_SUN_BEAM = 1u << 2,
    //! Turned to the facing yaw while a cinematic drives it.
    DECK_CINEMATIC_YAW = 1u << 3,
    //! Its node is shown while a cinematic drives it.
    DECK_CINEMATIC_SHOWN = 1u << 4,
    //! Carries "Actors/shadow.bdae" as a child of its model.
    DECK_SHADOW = 1u << 5,
    //! Out of the camera test and shown from the start.
    DECK_SHOWN_UNCLIPPED = 1u << 6,
    //! Starts the clip the record's last int names, looped.
    DECK_RECORD_CLIP = 1u << 7,
    //! Its node faces the facing yaw instead of the record's look-at point.
    DECK_YAW_NODE = 1u << 8,
    //! Turns to the facing yaw every update it is shown.
    DECK_TURNS_TO_YAW = 1u << 9,
    //! Its node is shown every update it is shown.
    DECK_KEPT_VISIBLE = 1u << 10,
    //! Every mesh material drawn additive.
    DECK_ALL_ADD = 1u << 11,
};

//! Kinds the decoration treats on their own.
constexpr int DECK_TRUNK = 9;         //!< blocks the way until a rolling hazard smashes it
constexpr int DECK_BUTTERFLY = 23;    //!< carries a sparkle at its node "Dummy01"
constexpr int DECK_STONE_BLOCK = 40;  //!< camera tested, breaks on cinematic state 2, saved
constexpr int DECK_STONE_SHIFTED = 42;//!< its box sits 100 along -x
constexpr int DECK_DANGER_SIGN = 45;  //!< plays the clip property 1 names
constexpr int DECK_BOSS_FIGURE = 60;  //!< its visibility is the cinematics' business
constexpr int DECK_FARMER_SHADOWED = 71;
constexpr int DECK_MULE = 69;
constexpr int DECK_FENCE = 95;        //!< its box turns a further quarter turn
constexpr int DECK_DOOR = 195;
constexpr int DECK_CLIMB_WALL = 230;  //!< glows
constexpr int DECK_SPIKE_SIGN = 231;
constexpr int DECK_TROLLS = 246;      //!< turn over and over with a sound
constexpr int DECK_BARRIER = 257;     //!< a hidden box on the HUD's kill count, saved
constexpr int DECK_RETURNING = 261;   //!< saved; returns to its first place at a restore
//! The constructor's kind until the level factory sets the record's.
constexpr int DECK_DEFAULT_TYPE = 2;

//! The hero within this distance (included) shows a decoration.
constexpr float SHOW_DISTANCE = 10000.0f;
//! The trolls' turn sound plays while the hero is nearer than this.
constexpr float TROLL_SOUND_DISTANCE = 3000.0f;
constexpr int TROLL_TURN_CLIP = 4;
constexpr int SOUND_TROLL_TURN = 442; // "./Sound/sfx/enemies/sfx_enemy_troll_turn.wav"
//! The climbing wall's glow: a billboard this size this far above the wall, its alpha swinging by GLOW_STEP an
//! update between GLOW_MIN and GLOW_MAX from GLOW_START.
constexpr float GLOW_WIDTH = 1000.0f;
constexpr float GLOW_HEIGHT = 2000.0f;
constexpr float GLOW_RISE = 1200.0f;
constexpr int GLOW_MIN = 60;
constexpr int GLOW_MAX = 250;
constexpr int GLOW_START = 5;
constexpr const char* GLOW_TEXTURE = "sfx/blaze_door.tga";
constexpr const char* SHADOW_MODEL = "Actors/shadow.bdae";
constexpr const char* BUTTERFLY_NODE = "Dummy01";
//! The shadowed figures' shadow sits this far above the ground.
constexpr float SHADOW_LIFT = 30.0f;
//! The ground query under the farmer starts this high.
constexpr float GROUND_QUERY_TOP = 65535.0f;
//! The shifted stone's box centre along x.
constexpr float STONE_SHIFT_X = -100.0f;
//! The fence's further quarter turn of its box (16-bit angle).
constexpr int FENCE_BOX_TURN = 16384;

//! One kind: model, flags, geom (0 none, 3 box, 4 upright cylinder) with its three sizes, node scale (0: the
//! model's own), and the bytes of its checkpoint block.
struct SDeckKind
{
    int nType;
    const char* pModel;
    unsigned nFlags;
    int nGeomKind;
    float fGeom[3];
    float fScale[3];
};

// clang-format off
constexpr SDeckKind DECK_KINDS[] = {
    {2, "Actors/obj_forest_tree1.bdae", 0, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {3, "Actors/obj_forest_tree2.bdae", 0, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {4, "Actors/obj_forest_tree3.bdae", 0, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {5, "Actors/obj_forest_tree4.bdae", 0, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {6, "Actors/obj_forest_flower1.bdae", 0, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {9, "Actors/obj_forest_trunk1.bdae", 0, 3, {250.0f, 200.0f, 1000.0f}, {0.0f, 0.0f, 0.0f}},
    {11, "Actors/obj_forest_sunshine01.bdae", DECK_SUN_BEAM, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {12, "Actors/obj_forest_sunshine02.bdae", DECK_SUN_BEAM, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {13, "Actors/obj_forest_flower2.bdae", 0, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {14, "Actors/obj_forest_flower3.bdae", 0, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {15, "Actors/obj_forest_flower4.bdae", 0, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {16, "Actors/obj_forest_flower5.bdae", 0, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {17, "Actors/obj_forest_flower6.bdae", 0, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {18, "Actors/windmill.bdae", 0, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {20, "Actors/obj_forest_flower7.bdae", 0, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {23, "Actors/obj_forest_butterfly.bdae", 0, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {24, "Actors/obj_forest_tree5.bdae", 0, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {40, "Actors/block_stone.bdae", 0, 3, {1400.0f, 1500.0f, 400.0f}, {0.0f, 0.0f, 0.0f}},
    {42, "Actors/block_stone_1.bdae", 0, 3, {250.0f, 200.0f, 200.0f}, {0.0f, 0.0f, 0.0f}},
    {45, "Actors/danger_sign_anim.bdae", 0, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {50, "Actors/rubbit.bdae", 0, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {60, "Actors/Villager_boss_cine_anim.bdae", DECK_FIGURE | DECK_CINEMATIC_YAW | DECK_CINEMATIC_SHOWN | DECK_KEPT_VISIBLE, 0, {0.0f, 0.0f, 0.0f}, {1.2f, 1.2f, 1.2f}},
    {69, "Actors/mule_anim.bdae", DECK_FIGURE | DECK_CINEMATIC_YAW | DECK_SHADOW, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {70, "Actors/farmer_2.bdae", DECK_FIGURE | DECK_CINEMATIC_YAW | DECK_RECORD_CLIP, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {71, "Actors/farmer_3.bdae", DECK_CINEMATIC_YAW | DECK_SHADOW | DECK_RECORD_CLIP | DECK_YAW_NODE, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {72, "Actors/Swamp_tree02.bdae", 0, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {73, "Actors/Swamp_tree03.bdae", 0, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {74, "Actors/Swamp_tree04.bdae", 0, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {75, "Actors/Swamp_tree05.bdae", 0, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {76, "Actors/Swamp_tree06.bdae", 0, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {77, "Actors/field_haystack.bdae", 0, 4, {400.0f, 8000.0f, 400.0f}, {1.0f, 1.5f, 1.0f}},
    {78, "Actors/swampgrass1_anim.bdae", 0, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {79, "Actors/swampgrass2_anim.bdae", 0, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {80, "Actors/swampgrass3_anim.bdae", 0, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {81, "Actors/swampsign1.bdae", 0, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {82, "Actors/swampsign_anim.bdae", 0, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {83, "Actors/swamp_sill.bdae", 0, 3, {1100.0f, 200.0f, 300.0f}, {0.0f, 0.0f, 0.0f}},
    {84, "Actors/swamp_rathole.bdae", 0, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {91, "Actors/lotus_deck.bdae", DECK_SHOWN_UNCLIPPED, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {92, "Actors/boat_deck.bdae", DECK_SHOWN_UNCLIPPED, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {93, "Actors/obj_forest_sunshine02.bdae", DECK_SUN_BEAM, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {95, "Actors/swampfence.bdae", 0, 3, {500.0f, 3000.0f, 50.0f}, {0.0f, 0.0f, 0.0f}},
    {108, "Actors/obj_platter.bdae", 0, 3, {200.0f, 300.0f, 200.0f}, {0.0f, 0.0f, 0.0f}},
    {109, "Actors/palace_stone_1.bdae", 0, 3, {300.0f, 150.0f, 200.0f}, {0.0f, 0.0f, 0.0f}},
    {110, "Actors/palace_stone_2.bdae", 0, 3, {300.0f, 200.0f, 300.0f}, {0.0f, 0.0f, 0.0f}},
    {111, "Actors/palace_stone_3.bdae", 0, 3, {250.0f, 120.0f, 200.0f}, {0.0f, 0.0f, 0.0f}},
    {130, "Actors/obj_forest_tree8.bdae", 0, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {131, "Actors/obj_forest_tree8_anim.bdae", 0, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {132, "Actors/obj_forest_tree9.bdae", 0, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {144, "Actors/passerby1.bdae", DECK_SCALE_PERCENT, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {145, "Actors/passerby2.bdae", DECK_SCALE_PERCENT, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {146, "Actors/passerby3.bdae", DECK_SCALE_PERCENT, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {147, "Actors/passerby4.bdae", DECK_SCALE_PERCENT, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {148, "Actors/passerby5.bdae", DECK_SCALE_PERCENT, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {149, "Actors/passerby6.bdae", DECK_SCALE_PERCENT, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {150, "Actors/passerby7.bdae", DECK_SCALE_PERCENT, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {155, "Actors/street_flag1.bdae", 0, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {156, "Actors/street_flag2.bdae", 0, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {165, "Actors/light_02.bdae", 0, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {195, "Actors/door_4_anim.bdae", DECK_FIGURE | DECK_CINEMATIC_YAW | DECK_CINEMATIC_SHOWN | DECK_RECORD_CLIP | DECK_TURNS_TO_YAW, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {203, "Actors/tarvik.bdae", DECK_FIGURE | DECK_CINEMATIC_YAW, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {206, "Actors/corla_home_anim.bdae", DECK_FIGURE | DECK_CINEMATIC_YAW, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {207, "Actors/door_4.bdae", DECK_FIGURE | DECK_CINEMATIC_YAW, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {214, "Actors/zhuzi.bdae", DECK_SCALE_PERCENT, 3, {250.0f, 3000.0f, 200.0f}, {0.0f, 0.0f, 0.0f}},
    {215, "Actors/obj_leaves1.bdae", DECK_SCALE_PERCENT, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {216, "Actors/obj_leaves2.bdae", DECK_SCALE_PERCENT, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {217, "Actors/tarvik01.bdae", DECK_FIGURE | DECK_CINEMATIC_YAW, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {223, "Actors/tumbrils.bdae", DECK_FIGURE | DECK_CINEMATIC_YAW, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {226, "Actors/crystals1.bdae", 0, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {227, "Actors/crystals2.bdae", 0, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {230, "Actors/climb_wall.bdae", 0, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {231, "Actors/spike_sign.bdae", DECK_SCALE_PERCENT, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {234, "Actors/garvo_rope.bdae", DECK_FIGURE | DECK_CINEMATIC_YAW, 0, {0.0f, 0.0f, 0.0f}, {0.2f, 0.2f, 0.2f}},
    {235, "Actors/mule_roap.bdae", DECK_FIGURE | DECK_CINEMATIC_YAW, 0, {0.0f, 0.0f, 0.0f}, {1.5f, 1.5f, 1.5f}},
    {236, "Actors/tar_fire.bdae", 0, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {239, "Actors/yellow_effect2.bdae", 0, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {243, "Actors/discoball_anim.bdae", DECK_FIGURE | DECK_CINEMATIC_YAW, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {244, "Actors/enemy_corla_anim.bdae", DECK_FIGURE | DECK_CINEMATIC_YAW, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {246, "Actors/trolls_anim.bdae", DECK_FIGURE | DECK_CINEMATIC_YAW | DECK_CINEMATIC_SHOWN | DECK_TURNS_TO_YAW, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {247, "Actors/wallcandle.bdae", 0, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {248, "Actors/tar_flower.bdae", DECK_KEPT_VISIBLE, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {249, "Actors/tar_flag.bdae", DECK_KEPT_VISIBLE, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {251, "Actors/enemy_pig_anim.bdae", DECK_CINEMATIC_YAW, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {252, "Actors/enemy_pig01_anim.bdae", DECK_CINEMATIC_YAW, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {253, "Actors/enemy_pig02_anim.bdae", DECK_CINEMATIC_YAW, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {254, "Actors/worf_anim.bdae", DECK_CINEMATIC_YAW, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {255, "Actors/enemy_cat_anim.bdae", DECK_FIGURE | DECK_CINEMATIC_YAW, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {257, "Actors/obj_forest_flower7.bdae", 0, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {258, "Actors/piper_anim.bdae", DECK_FIGURE | DECK_CINEMATIC_YAW | DECK_CINEMATIC_SHOWN, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {261, "Actors/Villager_robin_anim.bdae", DECK_FIGURE | DECK_CINEMATIC_YAW | DECK_CINEMATIC_SHOWN | DECK_TURNS_TO_YAW, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {262, "Actors/tree_stump_anim.bdae", DECK_FIGURE | DECK_CINEMATIC_YAW | DECK_CINEMATIC_SHOWN, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {263, "Actors/tree_stump2_anim.bdae", DECK_FIGURE | DECK_CINEMATIC_YAW | DECK_CINEMATIC_SHOWN, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {265, "Actors/fire_2.bdae", DECK_ALL_ADD, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {266, "Actors/zhi.bdae", DECK_FIGURE | DECK_CINEMATIC_YAW, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
};
// clang-format on
constexpr int DECK_KIND_COUNT = static_cast<int>(sizeof DECK_KINDS / sizeof DECK_KINDS[0]);

//! The row of a kind, or null.
inline const SDeckKind* FindDeckKind(int type)
{
    for (const SDeckKind& kind : DECK_KINDS)
        if (kind.nType == type)
            return &kind;
    return nullptr;
}

//! The checkpoint block's bytes of a kind: the active flag of the stone block and the returning figure, the
//! barrier's flag, nothing for the others.
constexpr int BlockBytes(int type)
{
    return type == DECK_STONE_BLOCK || type == DECK_RETURNING ? 4 : type == DECK_BARRIER ? 1 : 0;
}

} // namespace deck_table
