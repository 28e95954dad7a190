// The skeletons' blade paths and their attack-box tables.
#include "game/enemies/tables/SkeletonBladeAttack.h"

#include "game/enemies/tables/SkeletonBladePaths.h"

namespace
{
// Builds one blade table per skeleton on its first request; the two differ only in their keys and
// half size.
CAttackPathGenerator SkeletonBladeTable(const SAttackPathKey* keys, int keyCount, float half)
{
    SAttackBoxTable shape;
    shape.fK = half;
    // The unnamed result is constructed directly in the caller's static. A named local would need
    // the deleted copy constructor, and its table would point into the local.
    return CAttackPathGenerator(keys, keyCount, &g_SkeletonBladeRows, 1, shape);
}
} // namespace

const SAttackBoxTable& SkeletonSworderAttackTable()
{
    static const CAttackPathGenerator generated =
        SkeletonBladeTable(g_SkeletonSwordPath, g_SkeletonSwordPathKeys, SWORDER_BLADE_HALF);
    return generated.GetTable();
}

const SAttackBoxTable& SkeletonRogueAttackTable()
{
    static const CAttackPathGenerator generated =
        SkeletonBladeTable(g_SkeletonDaggerPath, g_SkeletonDaggerPathKeys, ROGUE_BLADE_HALF);
    return generated.GetTable();
}
