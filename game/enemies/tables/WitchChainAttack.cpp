// The chain witch's hand path and her attack-box tables.
#include "game/enemies/tables/WitchChainAttack.h"

// frame, hand centre, scale, degrees, exported axis sign. The hand rests at its hold; in the body attack it reaches
// out from frame 1190 to its peak at 1220 (fast at first, slowing into the peak) and is drawn back by 1250.
const SAttackPathKey g_WitchChainHandPath[] = {
    {0, {-38.5f, 318.0f, 42.0f}, {1.0f, 1.0f, 1.0f}, 0.0f, -1.0f},
    {1190, {-38.5f, 318.0f, 42.0f}, {1.0f, 1.0f, 1.0f}, 0.0f, -1.0f},
    {1220, {0.0f, 210.0f, 262.0f}, {1.0f, 1.0f, 1.0f}, 0.0f, -1.0f, SAttackPathKey::EASE_OUT},
    {1250, {-38.5f, 318.0f, 42.0f}, {1.0f, 1.0f, 1.0f}, 0.0f, -1.0f, SAttackPathKey::EASE_IN},
    {WITCH_CHAIN_ATTACK_ROWS - 1, {-38.5f, 318.0f, 42.0f}, {1.0f, 1.0f, 1.0f}, 0.0f, -1.0f},
};
const int g_WitchChainHandPathKeys = static_cast<int>(sizeof g_WitchChainHandPath / sizeof g_WitchChainHandPath[0]);

const SAttackPathSpan g_WitchChainAttackSpan = {0, WITCH_CHAIN_ATTACK_ROWS - 1};

namespace
{
// The attack choice's box: 70 more along the reach than across.
const float WITCH_CHAIN_CHOICE_BOUNDING[6] = {-16.49f, -16.49f, -86.49f, 16.49f, 16.49f, 86.49f};

CAttackPathGenerator WitchChainTable(bool choice)
{
    SAttackBoxTable shape;
    if (choice)
        shape.pBounding = WITCH_CHAIN_CHOICE_BOUNDING;
    else
        shape.fK = 19.788f;
    return CAttackPathGenerator(g_WitchChainHandPath, g_WitchChainHandPathKeys, &g_WitchChainAttackSpan, 1, shape);
}
} // namespace

const SAttackBoxTable& WitchChainAttackTable()
{
    static const CAttackPathGenerator generated = WitchChainTable(false);
    return generated.GetTable();
}

const SAttackBoxTable& WitchChainChoiceTable()
{
    static const CAttackPathGenerator generated = WitchChainTable(true);
    return generated.GetTable();
}
