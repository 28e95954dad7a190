// The strong villager's attack boxes: generated from its weapon path over frames 90 to 106 and 400 to 515 (133
// entries); the content builder moves the weapon node along the same keys.
#pragma once

#include "game/enemies/tables/CAttackPathGenerator.h"

constexpr int VILLAGER_STRONG_ATTACK_ENTRIES = 133;

//! The generated table (built on first use).
const SAttackBoxTable& VillagerStrongAttackTable();
