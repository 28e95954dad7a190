// The walking cabinet's attack boxes: eleven frames (102 to 112) of its snapping doors, a box before it whose centre
// drifts a little to the side while its size stays.
#pragma once

#include "game/actors/CAttackBoxHelper.h"

//! The frames that hold a box, the first and the count.
constexpr int CABINET_ATTACK_FIRST_FRAME = 102;
constexpr int CABINET_ATTACK_FRAMES = 11;
//! The box's half size before its scale, and how much further it reaches to the front and back.
constexpr float CABINET_ATTACK_BOUND = 68.4085f;
constexpr float CABINET_ATTACK_WIDEN_Z = 70.0f;
//! The scale of every frame's box.
constexpr float Enemy_Cabinet_ATTACK_SCALE[3] = {0.9319f, 0.4685f, 0.9319f};
//! The centres, three floats a frame.
extern const float Enemy_Cabinet_ATTACK_POSITION[CABINET_ATTACK_FRAMES * 3];

//! The table (its frames listed, its one box the scaled and widened bound); turned with the facing, at the actor's
//! own scale.
extern const SAttackBoxTable g_CabinetAttackTable;
//! Rows of the table before this one are the near snaps, always taken when they reach.
constexpr int CABINET_NEAR_ROWS = 3;
