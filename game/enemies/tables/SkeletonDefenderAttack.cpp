// The skeleton defender's shield path and its attack-box table.
#include "game/enemies/tables/SkeletonDefenderAttack.h"

namespace
{
//! The shield's keys with the x scale widened as the table's rows are.
std::vector<SAttackPathKey> WidenedShieldPath()
{
    std::vector<SAttackPathKey> keys(g_SkeletonDefenderShieldPath,
                                     g_SkeletonDefenderShieldPath + g_SkeletonDefenderShieldPathKeys);
    for (SAttackPathKey& key : keys)
        key.aScale[0] *= SKELETON_DEFENDER_X_SCALE;
    return keys;
}
} // namespace

const SAttackBoxTable& SkeletonDefenderAttackTable()
{
    static const std::vector<SAttackPathKey> keys = WidenedShieldPath();
    static const CAttackPathGenerator generated = [] {
        SAttackBoxTable shape;
        shape.fK = SKELETON_DEFENDER_SHIELD_HALF;
        return CAttackPathGenerator(keys.data(), static_cast<int>(keys.size()), &g_SkeletonDefenderAttackSpan, 1,
                                    shape);
    }();
    return generated.GetTable();
}
