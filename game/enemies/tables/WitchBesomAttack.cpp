// The broom witch's hand path and her attack-box table.
#include "game/enemies/tables/WitchBesomAttack.h"

// Builds the hand's box rows once, on the first call, and returns that same table afterwards.
const SAttackBoxTable& WitchBesomAttackTable()
{
    static const CAttackPathGenerator generated = [] {
        SAttackBoxTable shape;
        shape.fK = 15.625f;
        shape.bTurnWithFacing = false;
        // A local is enough here: the constructor reads the spans only while it runs.
        const SAttackPathSpan all = {0, WITCH_BESOM_ATTACK_FRAMES - 1};
        return CAttackPathGenerator(g_WitchBesomHandPath, g_WitchBesomHandPathKeys, &all, 1, shape);
    }();
    return generated.GetTable();
}
