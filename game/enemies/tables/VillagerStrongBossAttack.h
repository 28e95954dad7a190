// The villager boss's attack boxes: the club's box in every frame of its animation file, turned by the entry's angle
// and then with the facing.
#pragma once

#include "game/actors/CAttackBoxHelper.h"

//! Frames 0 to 1170 have an entry; later frames have no box.
constexpr int VILLAGER_STRONG_BOSS_ATTACK_FRAMES = 1171;
extern const SAttackBoxTable g_VillagerStrongBossAttackTable;
