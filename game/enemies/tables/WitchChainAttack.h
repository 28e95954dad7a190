// The chain witch's attack boxes: a row for every frame 0 to 1280 of her time line.
#pragma once

#include "game/actors/CAttackBoxHelper.h"

constexpr int WITCH_CHAIN_ATTACK_ROWS = 1281;
//! The body attack's box: the row's hand position +- 19.788.
extern const SAttackBoxTable g_WitchChainAttackTable;
//! The attack choice's boxes: the same rows +- 16.49 across and +- 86.49 along the reach.
extern const SAttackBoxTable g_WitchChainChoiceTable;
//! Rows 0 to 2 choose attack 0; later rows draw between 0 and 1.
constexpr int WITCH_CHAIN_FIRST_ROWS = 3;
