// The villager boss's attack boxes: the club's box in every frame 0 to 1170 of its animation file, generated from the
// club's keyframed path, turned by the entry's angle and then with the facing.
#pragma once

#include "game/enemies/tables/CAttackPathGenerator.h"

//! The generated table (built on first use).
const SAttackBoxTable& VillagerStrongBossAttackTable();
