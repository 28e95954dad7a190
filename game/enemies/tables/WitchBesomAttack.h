// The broom witch's box: one centre per frame of her animation file (frames 0 to 1840), in world axes, 15.625 to
// each side, generated from the keyframed path of her throwing hand; it places where her apples start.
#pragma once

#include "game/enemies/tables/CAttackPathGenerator.h"

//! Every frame 0 to 1840 (built on first use).
const SAttackBoxTable& WitchBesomAttackTable();
