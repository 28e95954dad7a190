// The biting plant's attack boxes: a box for every frame of its time line up to 320, in the model's own space (the
// plant scales them with its model), generated from the head's keyframed path.
#pragma once

#include "game/enemies/tables/CAttackPathGenerator.h"

constexpr float PLANT_MODEL_SCALE = 1.5f;

//! The head box's corners.
extern const float g_PlantAttackCorners[6];

//! The generated table (built on first use).
const SAttackBoxTable& PlantAttackTable();
