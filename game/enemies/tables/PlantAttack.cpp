// The biting plant's head path and its attack-box table.
#include "game/enemies/tables/PlantAttack.h"

const float g_PlantAttackCorners[6] = {-40.5671f, -40.5671f, -40.5671f, 40.5671f, 40.5671f, 40.5671f};

const SAttackBoxTable& PlantAttackTable()
{
    static const CAttackPathGenerator generated(g_PlantHeadPath, g_PlantHeadPathKeys, &g_PlantAttackSpan, 1,
                                                g_PlantAttackCorners);
    return generated.GetTable();
}
