// The witch's melee box: frames 106 to 110 and 120 to 125 of her animation file strike, whatever her state.
#pragma once

#include "game/actors/CAttackBoxHelper.h"

extern const SAttackBoxTable g_WitchAttackTable;
constexpr int WITCH_ATTACK_ENTRIES = 11;
