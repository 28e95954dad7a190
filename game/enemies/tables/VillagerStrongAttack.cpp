// The strong villager's weapon path and its attack-box table.
#include "game/enemies/tables/VillagerStrongAttack.h"

const SAttackBoxTable& VillagerStrongAttackTable()
{
    static const CAttackPathGenerator generated(g_VillagerStrongWeaponPath, g_VillagerStrongWeaponPathKeys,
                                                g_VillagerStrongAttackSpans, g_VillagerStrongAttackSpanCount,
                                                g_VillagerStrongAttackCorners);
    return generated.GetTable();
}
