// The broom witch's box: one centre per frame of her animation file (frames 0 to 1840), in world axes, 15.625 to
// each side; it places where her apples start.
#pragma once

#include "game/actors/CAttackBoxHelper.h"

extern const SAttackBoxTable g_WitchBesomAttackTable;
constexpr int WITCH_BESOM_ATTACK_FRAMES = 1841;
