// The villager boss's club path and its attack-box table.
#include "game/enemies/tables/VillagerStrongBossAttack.h"

const float g_VillagerStrongBossAttackCorners[6] = {-52.8405533f, -52.5923996f, -4.31959915f,
                                                    52.3442459f,  52.5923996f,  100.865204f};

const SAttackBoxTable& VillagerStrongBossAttackTable()
{
    static const CAttackPathGenerator generated(g_VillagerStrongBossClubPath, g_VillagerStrongBossClubPathKeys,
                                                &g_VillagerStrongBossAttackSpan, 1, g_VillagerStrongBossAttackCorners);
    return generated.GetTable();
}
