// The melee villager's attack boxes (and the farmer's, which are the same): frames 172 to 174 strike with the
// first swing, 222 to 224 with the second.
#pragma once

#include "game/actors/CAttackBoxHelper.h"

//! Entries 0 to 2: attack 0; 3 to 5: attack 1.
extern const SAttackBoxTable g_VillagerNormalAttackTable;
//! The first entry of attack 1.
constexpr int VILLAGER_NORMAL_ATTACK1_FIRST = 3;
constexpr int VILLAGER_NORMAL_ATTACK_ENTRIES = 6;
