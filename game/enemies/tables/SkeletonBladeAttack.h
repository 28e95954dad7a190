// The sword skeleton's and the rogue's attack boxes: a row for every frame 0 to 1280 of their time lines, generated
// from the keyframed paths of their blades.
#pragma once

#include "game/enemies/tables/CAttackPathGenerator.h"

//! The sword's box: the row's blade centre +- 20.9513 times its scale (built on first use).
const SAttackBoxTable& SkeletonSworderAttackTable();
//! The dagger's box: the row's blade centre +- 15.968 times its scale (built on first use).
const SAttackBoxTable& SkeletonRogueAttackTable();
