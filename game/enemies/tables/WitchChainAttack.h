// The chain witch's attack boxes: a row for every frame 0 to 1280 of her time line, generated from the keyframed
// path of her hand.
#pragma once

#include "game/enemies/tables/CAttackPathGenerator.h"

//! The body attack's box: the row's hand position +- 19.788 (built on first use).
const SAttackBoxTable& WitchChainAttackTable();
//! The attack choice's boxes: the same rows +- 16.49 across and +- 86.49 along the reach (built on first use).
const SAttackBoxTable& WitchChainChoiceTable();
//! Rows 0 to 2 choose attack 0; later rows draw between 0 and 1.
constexpr int WITCH_CHAIN_FIRST_ROWS = 3;
