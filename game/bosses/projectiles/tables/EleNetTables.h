// The electric net's and the witch's lava ball's constants: models, sizes, timings and blows.
#pragma once

struct SProjectileTable;

namespace ele_net_tables
{

// --- the electric net
//! The bolt every beam and the net's own charge bolt are drawn with: 800 units long along its +z axis.
constexpr const char* NET_BOLT_MODEL = "Actors/eff_light2.bdae";
constexpr float NET_BOLT_LENGTH = 800.0f;
//! Beams and the charge bolt are this thick (their x and y scale).
constexpr float NET_BOLT_THICKNESS = 2.0f;
//! The chain of posts is followed until this many are taken; beams have room for NET_BEAMS, which the posts of
//! NET_POSTS_FITTING fill best (n x (n - 3) beams for n posts).
constexpr int NET_CHAIN_POSTS = 16;
constexpr int NET_BEAMS = 64;
constexpr int NET_POSTS_FITTING = 9;
//! The charge point is the charger raised this much; the charge lasts past this long (ms) after the last one.
constexpr float NET_CHARGE_RISE = 1500.0f;
constexpr int NET_CHARGE_MS = 500;
//! A charged net burns past this long (ms), and on while the hero is within NET_HERO_NEAR of it.
constexpr int NET_BURN_MS = 10000;
constexpr float NET_HERO_NEAR = 1000.0f;
//! A beam's blow.
constexpr int NET_BEAM_DAMAGE = 10;

//! The net: its bolt, drawn adding, clip 0 looping.
const SProjectileTable& EleNetTable();

// --- the lava ball
constexpr const char* LAVA_BALL_MODEL = "Actors/laveball.bdae";
//! Its attack box reaches this far on every axis.
constexpr float LAVA_BALL_REACH = 140.0f;
constexpr int LAVA_BALL_DAMAGE = 10;

//! The ball: drawn adding, clip 0 looping, its box and blow.
const SProjectileTable& LavaBallTable();

} // namespace ele_net_tables
