// The boat's and the lotus leaf's constants: models, collision sizes (half sizes, as the collision world takes them),
// clips, timings and sound ids.
#pragma once

namespace boat_tables
{

// --- the boat
constexpr const char* BOAT_MODEL = "Actors/boat.bdae";
//! The deck's box, placed at the model's node and turned with the heading.
constexpr float BOAT_BOX[3] = {500.0f, 200.0f, 1200.0f};
constexpr const char* BOAT_ANCHOR_NODE = "Dummy01";
//! Property 1: 1 makes a ferry, 2 a fixed boat, anything else a rocking boat.
constexpr int BOAT_PROPERTY_FERRY = 1;
constexpr int BOAT_PROPERTY_FIXED = 2;
//! The rocking clip, played slowed down to this timeline speed.
constexpr int BOAT_CLIP_ROCK = 1;
constexpr float BOAT_ROCK_SPEED = 0.15f;
//! A ferry sets sail this long (ms) after the hero lands on it.
constexpr int BOAT_SAIL_DELAY_MS = 4000;
//! The trace's mode, and how far (ms) it is run ahead at set-up for the first heading.
constexpr int BOAT_TRACE_MODE = 3;
constexpr int BOAT_TRACE_LOOKAHEAD_MS = 60;
//! The hero's boarding sounds (one of the two by a draw of 0 to 100: up to BOARD_DRAW_LOW the first) and the water
//! loop while he is aboard.
constexpr int BOAT_SOUND_BOARD_LOW = 353;
constexpr int BOAT_SOUND_BOARD_HIGH = 352;
constexpr int BOAT_BOARD_DRAW_LOW = 49;
constexpr int BOAT_SOUND_WATER_LOOP = 374;
//! Radians to 16-bit angle units, as the passenger is turned.
constexpr float BOAT_ANGLE_UNITS_PER_RADIAN = 10430.378f;

// --- the lotus leaf
constexpr const char* LOTUS_MODEL = "Actors/lotus.bdae";
//! Its upright cylinder (geom kind 4).
constexpr float LOTUS_CYLINDER[3] = {500.0f, 100.0f, 300.0f};
constexpr int LOTUS_GEOM_KIND = 4;
//! Its clips: idle, sagging, holding low, springing back.
constexpr int LOTUS_CLIP_IDLE = 0;
constexpr int LOTUS_CLIP_SAG = 1;
constexpr int LOTUS_CLIP_HOLD = 2;
constexpr int LOTUS_CLIP_SPRING = 3;

} // namespace boat_tables
