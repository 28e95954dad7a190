// The bounce barrels and crates by level type id, and the speed boost's reach: their differences as data.
#pragma once

#include "game/props/tables/PropTables.h"

namespace prop_tables
{

//! One kind of bounce barrel: its level type id, its kind number, model, box geom (width, height, depth), how far
//! above the position the geom's centre sits, and the sound a bounce plays (-1 none).
struct SBarrelKind
{
    int nType;
    int nKind;
    const char* pModel;
    float fWidth, fHeight, fDepth;
    float fGeomRise;
    int nBounceSound;
};

enum EBarrelKind
{
    BARREL_KIND_BARREL = 0,
    BARREL_KIND_ARROW = 1,
    BARREL_KIND_CRATE = 2,
    BARREL_KIND_BALLOON = 3,
};

constexpr SBarrelKind BARREL_KINDS[] = {
    {28, BARREL_KIND_BARREL, "Actors/barrel.bdae", 200.0f, 300.0f, 200.0f, 0.0f, -1},
    {43, BARREL_KIND_ARROW, "Actors/barrel_arrow.bdae", 200.0f, 300.0f, 200.0f, 0.0f, SOUND_BOUNCE_ATTACK},
    {47, BARREL_KIND_CRATE, "Actors/crate.bdae", 200.0f, 180.0f, 200.0f, 90.0f, -1},
    {68, BARREL_KIND_BALLOON, "Actors/crate.bdae", 200.0f, 180.0f, 200.0f, 180.0f, SOUND_BOUNCE},
};

//! The balloon a balloon crate floats under: clip 0 floats (looped), clip 1 flies off at a tenth of its speed.
constexpr const char* BALLOON_MODEL = "Actors/ballon.bdae";
constexpr float BALLOON_FLY_SPEED = 0.1f;

//! The barrels' clips: 0 idle, 1 the squash of a bounce, 2 the balloon crate's floating.
constexpr int BARREL_CLIP_IDLE = 0;
constexpr int BARREL_CLIP_SQUASH = 1;
constexpr int BARREL_CLIP_FLOAT = 2;

//! What a barrel hits itself with after its last award.
constexpr int BARREL_SELF_HIT_DAMAGE = 100;
//! The hero's box top more than this above a balloon crate's underside disarms its hit from below.
constexpr float BALLOON_DISARM_DEPTH = -100.0f;
//! The chips of a hit fly from this far above a barrel's position.
constexpr float BARREL_CHIP_RISE = 300.0f;
//! The balloon crate's shadow is looked for from this far below it, and lies this far above the ground.
constexpr float BALLOON_SHADOW_DROP = 100.0f;

//! The speed boost: its model, and the half side of the cube about its position in which the hero takes it.
constexpr const char* BOOST_MODEL = "Actors/add_speed.bdae";
constexpr float BOOST_REACH = 200.0f;
//! What the hero is told to accelerate by.
constexpr int BOOST_ACCELERATE = 10;

} // namespace prop_tables
