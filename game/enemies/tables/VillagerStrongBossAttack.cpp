// The villager boss's club path and its attack-box table.
#include "game/enemies/tables/VillagerStrongBossAttack.h"

const SAttackBoxTable& VillagerStrongBossAttackTable()
{
    static const CAttackPathGenerator generated(g_VillagerStrongBossClubPath, g_VillagerStrongBossClubPathKeys,
                                                &g_VillagerStrongBossAttackSpan, 1, g_VillagerStrongBossAttackCorners);
    return generated.GetTable();
}
