// The broom witch's box: one centre per frame of her animation file (frames 0 to 1840), in world axes, 15.625 to
// each side, generated from the keyframed path of her throwing hand; it places where her apples start.
#pragma once

#include "game/enemies/tables/CAttackPathGenerator.h"

constexpr int WITCH_BESOM_ATTACK_FRAMES = 1841;
//! Her throw clip on the time line (clip 4, 4100 to 5000 ms) in frames, and the frame of the release at 500 ms.
constexpr int WITCH_BESOM_THROW_FIRST_FRAME = 123;
constexpr int WITCH_BESOM_THROW_RELEASE_FRAME = 138;
constexpr int WITCH_BESOM_THROW_LAST_FRAME = 150;
extern const SAttackPathKey g_WitchBesomHandPath[];
extern const int g_WitchBesomHandPathKeys;
//! Every frame 0 to 1840 (built on first use).
const SAttackBoxTable& WitchBesomAttackTable();
