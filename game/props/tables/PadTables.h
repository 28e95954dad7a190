// The bounce pads, the oil slick and the light ball: models, sizes, jump factors and reaches by level type id.
#pragma once

namespace prop_tables
{

//! How a pad fires besides the hero standing on it.
enum PAD_TRIGGER
{
    PAD_TRIGGER_STAND = 0, //!< only the hero standing on it
    PAD_TRIGGER_TOUCH = 1, //!< also a touch of the hero's box, when property 1 is 0 (chair, couch)
    PAD_TRIGGER_NEAR = 2,  //!< also the hero's last ground point within the reach (the leaves)
};

//! A bounce pad kind: model, node scale, collision box (width x height x depth, kind 3), the box's shift from the
//! position along x and z, the factor on the hero's standard jump speed, the trigger and its reach, and whether the
//! bounce leaves the hero's air time as it is.
struct SPadKind
{
    int nType;
    const char* pModel;
    float fScale;
    float fWidth, fHeight, fDepth;
    float fShiftX, fShiftZ;
    float fJumpFactor;
    PAD_TRIGGER eTrigger;
    float fReach;
    bool bKeepsAirTime;
};
constexpr SPadKind PAD_KINDS[] = {
    {54, "Actors/bumper_1.bdae", 1.0f, 350, 300, 350, 0, 0, 1.8f, PAD_TRIGGER_STAND, 0, false},
    {55, "Actors/bumper_2.bdae", 1.0f, 350, 400, 350, 0, 0, 1.8f, PAD_TRIGGER_STAND, 0, false},
    {56, "Actors/bumper_3.bdae", 1.0f, 400, 500, 400, 0, 0, 1.8f, PAD_TRIGGER_STAND, 0, false},
    {57, "Actors/bumper_4.bdae", 1.0f, 350, 420, 350, 0, 0, 1.8f, PAD_TRIGGER_STAND, 0, false},
    {142, "Actors/obj_chair_anim.bdae", 1.5f, 375, 300, 225, 0, 0, 2.0f, PAD_TRIGGER_TOUCH, 0, false},
    {143, "Actors/obj_couch_anim.bdae", 1.0f, 500, 160, 250, -100, -100, 2.0f, PAD_TRIGGER_TOUCH, 0, false},
    {154, "Actors/pole.bdae", 1.0f, 80, 30, 500, 0, 0, 1.8f, PAD_TRIGGER_STAND, 0, false},
    {237, "Actors/bounceleaves_anim.bdae", 0.2f, 350, 420, 350, 0, 0, 3.2f, PAD_TRIGGER_NEAR, 600, true},
    {240, "Actors/bounceleaves_anim.bdae", 1.0f, 1750, 2100, 1750, 0, 0, 6.0f, PAD_TRIGGER_NEAR, 3000, true},
};

//! The pads' clips: 0 idle (looped), 1 the bounce.
constexpr int PAD_CLIP_IDLE = 0;
constexpr int PAD_CLIP_BOUNCE = 1;
//! The bounce's sound.
constexpr int SOUND_PAD_BOUNCE = 377;

//! The oil slick: model and the half size of its box at scale 1 (across x and z) and its half height.
constexpr const char* OIL_MODEL = "Actors/oil.bdae";
constexpr float OIL_HALF_SIZE = 130.0f;
constexpr float OIL_HALF_HEIGHT = 10.0f;

//! The light ball: model, its lift above the record's place and its cylinder's sizes at scale 1, the blow it deals,
//! its scale before it is set up, and its clips (0 whole, 1 the burst).
constexpr const char* BUBBLE_MODEL = "Actors/light_ball.bdae";
constexpr float BUBBLE_LIFT = 340.0f;
constexpr float BUBBLE_WIDTH = 300.0f;
constexpr float BUBBLE_HEIGHT = 700.0f;
constexpr float BUBBLE_DEPTH = 300.0f;
constexpr int BUBBLE_DAMAGE = 10;
constexpr float BUBBLE_UNSET_SCALE = 2.4f;
constexpr int BUBBLE_CLIP_WHOLE = 0;
constexpr int BUBBLE_CLIP_BURST = 1;

//! The climb wall: its geom's depth, and how far short of each side its climbable edge ends.
constexpr float CLIMB_WALL_DEPTH = 100.0f;
constexpr float CLIMB_WALL_EDGE_INSET = 100.0f;

//! The quick-time reactor: the script method that starts or cancels, the cancel's argument, and the event keys of
//! its success and failure scripts.
constexpr int QTE_METHOD = 8;
constexpr int QTE_CANCEL = -1;
constexpr int QTE_EVENT_SUCCESS = 9;
constexpr int QTE_EVENT_FAIL = 10;

} // namespace prop_tables
