// The strong villager's weapon path and its attack-box table.
#include "game/enemies/tables/VillagerStrongAttack.h"

const float g_VillagerStrongAttackCorners[6] = {-52.8406f, -52.5924f, -4.3196f, 52.3442f, 52.5924f, 100.865f};

const SAttackBoxTable& VillagerStrongAttackTable()
{
    static const CAttackPathGenerator generated(g_VillagerStrongWeaponPath, g_VillagerStrongWeaponPathKeys,
                                                g_VillagerStrongAttackSpans, g_VillagerStrongAttackSpanCount,
                                                g_VillagerStrongAttackCorners);
    return generated.GetTable();
}
