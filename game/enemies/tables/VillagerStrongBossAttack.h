// The villager boss's attack boxes: the club's box in every frame 0 to 1170 of its animation file, generated from the
// club's keyframed path, turned by the entry's angle and then with the facing.
#pragma once

#include "game/enemies/tables/CAttackPathGenerator.h"

//! Frames 0 to 1170 have an entry; later frames have no box.
constexpr int VILLAGER_STRONG_BOSS_ATTACK_FRAMES = 1171;
extern const SAttackPathKey g_VillagerStrongBossClubPath[];
extern const int g_VillagerStrongBossClubPathKeys;
extern const SAttackPathSpan g_VillagerStrongBossAttackSpan;
//! The club box's corners before the scale.
extern const float g_VillagerStrongBossAttackCorners[6];

//! The generated table (built on first use).
const SAttackBoxTable& VillagerStrongBossAttackTable();
