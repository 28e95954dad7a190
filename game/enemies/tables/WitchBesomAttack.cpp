// The broom witch's attack-box table.
#include "game/enemies/tables/WitchBesomAttack.h"

#include <array>

namespace
{
// Plain data until the keyframed weapon-path generator beside these tables fills the rows frame by frame: every
// frame holds the hand above the broom, 250 over her position (the rows keep the world axes, so only a centre on
// her vertical axis is right at every facing).
constexpr float WITCH_BESOM_HAND[3] = {0.0f, 250.0f, 0.0f};

std::array<float, WITCH_BESOM_ATTACK_FRAMES * 3> Enemy_WitchBesom_ATTACK_POSITION = [] {
    std::array<float, WITCH_BESOM_ATTACK_FRAMES * 3> rows{};
    for (int i = 0; i < WITCH_BESOM_ATTACK_FRAMES; ++i)
        for (int a = 0; a < 3; ++a)
            rows[3 * i + a] = WITCH_BESOM_HAND[a];
    return rows;
}();

SAttackBoxTable MakeTable()
{
    SAttackBoxTable t;
    t.nCount = WITCH_BESOM_ATTACK_FRAMES;
    t.pPosition = Enemy_WitchBesom_ATTACK_POSITION.data();
    t.fK = 15.625f;
    t.bTurnWithFacing = false;
    return t;
}
} // namespace

const SAttackBoxTable g_WitchBesomAttackTable = MakeTable();
