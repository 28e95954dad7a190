// The doors' and switches' constants: models, the box each door blocks with and the node it follows, clips, sounds,
// the crush blows and the status block sizes.
#pragma once

namespace door_tables
{

//! One door kind: its model, its box (width, height, depth) and the model's node the box follows.
struct SDoorKind
{
    int nType;
    const char* pModel;
    float fWidth, fHeight, fDepth;
    const char* pNode;
};

constexpr SDoorKind CASTLE_DOOR = {67, "Actors/door_anim.bdae", 700.0f, 1000.0f, 180.0f, "Dummy01"};
constexpr SDoorKind PRISON_DOOR = {113, "Actors/prison_door.bdae", 1400.0f, 1500.0f, 180.0f, "Dummy01"};
constexpr SDoorKind STONE_DOOR = {185, "Actors/stonedoor01_anim.bdae", 1000.0f, 1200.0f, 200.0f, "Dummy01"};
//! The double stone door: one box a leaf, the second following "Dummy02".
constexpr SDoorKind STONE_DOOR_DOUBLE = {188, "Actors/stonedoor02_anim.bdae", 500.0f, 1200.0f, 200.0f, "Dummy01"};
constexpr const char* STONE_DOOR_SECOND_NODE = "Dummy02";
constexpr SDoorKind SLIDING_DOOR = {245, "Actors/slidedoor_anim.bdae", 800.0f, 2000.0f, 200.0f, "Dummy01"};

//! The collision world's box geom and the flag byte the doors and the lever register with.
constexpr int GEOM_KIND_BOX = 3;
constexpr int GEOM_FLAG = 0x43;

// --- the shadows under the castle and prison doors
constexpr float SHADOW_QUERY_TOP = 65535.0f;
constexpr float SHADOW_LIFT = 20.0f;
constexpr float CASTLE_SHADOW_SCALE[3] = {8.0f, 3.0f, 1.0f};
constexpr float PRISON_SHADOW_SCALE[3] = {12.0f, 3.0f, 1.0f};

// --- the crush blows
//! The castle and prison doors' blow (to a hero taking mechanism hits) and the stone doors' (to one taking combat
//! hits).
constexpr int CRUSH_TYPE = 7;
constexpr int STONE_CRUSH_TYPE = 0;
constexpr int CRUSH_DAMAGE = 1000;

// --- the castle door: clips 0 raised, 1 waiting raised (looped), 2 closing, 3 closed, 4 opening
constexpr float CASTLE_SHOW_DISTANCE = 10000.0f;
constexpr float CASTLE_SOUND_DISTANCE = 6000.0f;
constexpr float CASTLE_SHAKE_DISTANCE = 2000.0f;
constexpr int SOUND_HEAVY_GATE_FALL = 350; // "./Sound/sfx/objects/sfx_heavy_fence_gate_fall.wav"
constexpr float HEAVY_GATE_FALL_FADE = 4.0f;
constexpr int SOUND_HEAVY_GATE_OPEN = 351; // "./Sound/sfx/objects/sfx_heavy_fence_gate_open.wav"
constexpr float HEAVY_GATE_OPEN_FADE = 1.0f;
//! The closing door's jolt: peak 10, base 0, rise 0, hold 4, fall 12 frames.
constexpr int CASTLE_SHAKE[5] = {10, 0, 0, 4, 12};

// --- the prison door: clips by state 0 opening 4, 1 open 0, 2 (unused) 1, 3 closing 2, 4 closed 3
constexpr int PRISON_CLIP[5] = {4, 0, 1, 2, 3};
//! Property 2's value for a door that starts open.
constexpr int PRISON_STARTS_OPEN = 101;
//! The script's close command.
constexpr int PRISON_CLOSE = 2;
constexpr int SOUND_LIGHT_GATE_OPEN = 356; // "./Sound/sfx/objects/sfx_light_fence_gate_slide_open.wav"

// --- the stone doors: states 1 opening, 2 open, 3 closing, 4 closed
//! Type 185's clips by clip set (1, 2, 3; set 0 plays none) and state 1 to 4.
constexpr int STONE_CLIPS[3][4] = {{1, 2, 3, 0}, {4, 5, 6, 0}, {7, 8, 9, 0}};
//! Type 188's clips by state 1 to 4.
constexpr int STONE_DOUBLE_CLIPS[4] = {3, 0, 1, 2};
constexpr int SOUND_BOULDER_ROLL = 236; // "./Sound/sfx/objects/sfx_boulder_roll_loop.wav"
//! The script's values: 1 opens (or asks to reopen while closing); above this, the time it stays open in ms.
constexpr int STONE_OPEN = 1;
constexpr int STONE_TIMED_ABOVE = 10;

// --- the sliding door: clips 0 closed; opening 1 (property 1 set) or 3; open 2 or 4
constexpr float SLIDING_SHOW_DISTANCE = 20000.0f;

// --- status blocks
//! The prison and stone doors' block.
constexpr int STATE_BLOCK_SIZE = 20;
constexpr int SLIDING_BLOCK_SIZE = 0;
constexpr int LEVER_BLOCK_SIZE = 20;

// --- the lever (114): clips 0 ready (looped), 1 pulling, 2 pulled (looped)
constexpr const char* LEVER_MODEL = "Actors/switch_anim.bdae";
constexpr float LEVER_SCALE = 0.6f;
constexpr float LEVER_BOX[3] = {100.0f, 120.0f, 150.0f};
constexpr int LEVER_HOLD_KIND = 2;
constexpr float LEVER_CHEST_SIZE = 500.0f;
//! The roar reaches the lever, and the pad offers it, while the hero is nearer than this and faces the lever.
constexpr float LEVER_ROAR_DISTANCE = 2000.0f;
constexpr int SOUND_LEVER_SWITCH = 355; // "./Sound/sfx/objects/sfx_lever_switch.wav"

// --- the floor plate (175): clips 0 coming up, 1 up (looped), 2 down (looped), 3 going down
constexpr const char* PLATE_BASE_MODEL = "Actors/switch_tread2.bdae";
constexpr const char* PLATE_MODEL = "Actors/switch_tread.bdae";
//! Half sizes of the box a hero or statue presses the plate within (bounds included).
constexpr float PLATE_REACH[3] = {250.0f, 100.0f, 250.0f};
//! The level types that press a plate: the hero and the pushed statue.
constexpr int PLATE_PRESSED_BY[2] = {1, 176};

} // namespace door_tables
