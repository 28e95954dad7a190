// The strong villager's weapon path and its attack-box table.
#include "game/enemies/tables/VillagerStrongAttack.h"

// frame, centre, scale, degrees, exported axis sign. Frames 90 to 106 sweep the club across the front while the
// villager charges; 400 to 473 wind it round from the shoulder and 474 to 515 bring it back (the swing in place).
const SAttackPathKey g_VillagerStrongWeaponPath[] = {
    {90, {0.0f, 239.26f, 20.55f}, {0.816f, 0.81f, 2.477f}, -0.075f, -1.0f},
    {98, {70.0f, 222.0f, 120.0f}, {0.85f, 0.84f, 2.6f}, -90.0f, -1.0f},
    {106, {10.0f, 205.0f, 170.0f}, {0.9f, 0.86f, 2.7f}, -180.0f, -1.0f},
    {400, {0.0f, 239.26f, 20.55f}, {0.816f, 0.81f, 2.477f}, -0.075f, -1.0f},
    {440, {90.0f, 230.0f, 110.0f}, {0.9f, 0.86f, 2.7f}, -120.0f, -1.0f},
    {473, {40.0f, 215.0f, 160.0f}, {0.95f, 0.9f, 2.8f}, -239.4f, -1.0f},
    {474, {38.0f, 215.0f, 158.0f}, {0.95f, 0.9f, 2.8f}, -236.0f, 1.0f},
    {515, {0.0f, 239.26f, 20.55f}, {0.816f, 0.81f, 2.477f}, -0.075f, 1.0f},
};
const int g_VillagerStrongWeaponPathKeys =
    static_cast<int>(sizeof g_VillagerStrongWeaponPath / sizeof g_VillagerStrongWeaponPath[0]);

const SAttackPathSpan g_VillagerStrongAttackSpans[] = {{90, 106}, {400, 515}};
const int g_VillagerStrongAttackSpanCount = 2;

const float g_VillagerStrongAttackCorners[6] = {-52.8406f, -52.5924f, -4.3196f, 52.3442f, 52.5924f, 100.865f};

const SAttackBoxTable& VillagerStrongAttackTable()
{
    static const CAttackPathGenerator generated(g_VillagerStrongWeaponPath, g_VillagerStrongWeaponPathKeys,
                                                g_VillagerStrongAttackSpans, g_VillagerStrongAttackSpanCount,
                                                g_VillagerStrongAttackCorners);
    return generated.GetTable();
}
