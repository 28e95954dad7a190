// The broom witch's hand path and her attack-box table.
#include "game/enemies/tables/WitchBesomAttack.h"

// frame, hand centre, scale, degrees, exported axis sign. The rows keep the world axes, so the hand stays on her
// vertical axis (right at every facing): it rests 250 above her over the broom; in the throw it is drawn up over her
// head (slow at first), whipped down to the release (fast, slowing into it) and back at rest by the clip's end.
const SAttackPathKey g_WitchBesomHandPath[] = {
    {0, {0.0f, 250.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, 0.0f, -1.0f},
    {WITCH_BESOM_THROW_FIRST_FRAME, {0.0f, 250.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, 0.0f, -1.0f},
    {WITCH_BESOM_THROW_RELEASE_FRAME - 4, {0.0f, 520.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, 0.0f, -1.0f,
     SAttackPathKey::EASE_IN},
    {WITCH_BESOM_THROW_RELEASE_FRAME, {0.0f, 330.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, 0.0f, -1.0f,
     SAttackPathKey::EASE_OUT},
    {WITCH_BESOM_THROW_LAST_FRAME, {0.0f, 250.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, 0.0f, -1.0f},
    {WITCH_BESOM_ATTACK_FRAMES - 1, {0.0f, 250.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, 0.0f, -1.0f},
};
const int g_WitchBesomHandPathKeys = static_cast<int>(sizeof g_WitchBesomHandPath / sizeof g_WitchBesomHandPath[0]);

const SAttackBoxTable& WitchBesomAttackTable()
{
    static const CAttackPathGenerator generated = [] {
        SAttackBoxTable shape;
        shape.fK = 15.625f;
        shape.bTurnWithFacing = false;
        const SAttackPathSpan all = {0, WITCH_BESOM_ATTACK_FRAMES - 1};
        return CAttackPathGenerator(g_WitchBesomHandPath, g_WitchBesomHandPathKeys, &all, 1, shape);
    }();
    return generated.GetTable();
}
