// The chain witch's hand path and her attack-box tables.
#include "game/enemies/tables/WitchChainAttack.h"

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
