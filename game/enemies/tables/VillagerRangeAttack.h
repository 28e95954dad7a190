// The ranged villager's release box: frames 147 to 149 of its throw.
#pragma once

#include "game/actors/CAttackBoxHelper.h"

extern const SAttackBoxTable g_VillagerRangeAttackTable;
