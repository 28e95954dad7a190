// The skeleton defender's attack boxes: its shield on every frame 0 to 1390 of its time line (1391 entries),
// generated from the shield's path with the x scale widened by the model's scale. No state of the defender strikes
// with them: it hurts by its flame and answers blows with the block.
#pragma once

#include "game/enemies/tables/CAttackPathGenerator.h"

//! The generated table (built on first use).
const SAttackBoxTable& SkeletonDefenderAttackTable();
