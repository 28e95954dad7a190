// The biting plant's attack boxes: a box for every frame of its time line up to 320, in the model's own space
// (the plant scales them with its model).
#pragma once

#include "game/actors/CAttackBoxHelper.h"

constexpr int PLANT_ATTACK_FRAMES = 321;
//! The frames of the bite.
constexpr int PLANT_BITE_FIRST_FRAME = 108;
constexpr int PLANT_BITE_LAST_FRAME = 129;
constexpr float PLANT_MODEL_SCALE = 1.5f;

extern const SAttackBoxTable g_PlantAttackTable;
