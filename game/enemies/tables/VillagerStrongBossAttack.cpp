// The villager boss's club path and its attack-box table.
#include "game/enemies/tables/VillagerStrongBossAttack.h"

const SAttackBoxTable& VillagerStrongBossAttackTable()
{
    static const CAttackPathGenerator generated = []
    {
        SAttackBoxTable shape;
        shape.pBounding = g_VillagerStrongBossAttackCorners;
        shape.bRotateAlongFacing = g_VillagerStrongBossClubTurnsAlongFacing;
        return CAttackPathGenerator(g_VillagerStrongBossClubPath, g_VillagerStrongBossClubPathKeys,
                                    &g_VillagerStrongBossAttackSpan, 1, shape);
    }();
    return generated.GetTable();
}
