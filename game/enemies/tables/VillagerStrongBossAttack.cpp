// The villager boss's club path and its attack-box table.
#include "game/enemies/tables/VillagerStrongBossAttack.h"

// frame, centre, scale, degrees, exported axis sign. Frames 0 and 100 are the club's measured boxes: raised over the
// shoulder, then swung round; from 100 on it sweeps on with a key every 60 frames to the animation's last frame.
const SAttackPathKey g_VillagerStrongBossClubPath[] = {
    {0, {0.0f, 312.047f, -82.9847f}, {0.788818f, 0.783322f, 0.487657f}, 0.0f, -1.0f},
    {100, {-12.0624f, 312.047f, -21.708f}, {1.14751f, 1.13952f, 3.48293f}, -224.807f, -1.0f},
    {160, {14.5f, 312.047f, -48.0f}, {1.14751f, 1.13952f, 2.6f}, -135.0f, -1.0f},
    {220, {-12.0624f, 312.047f, -21.708f}, {1.14751f, 1.13952f, 3.48293f}, -224.807f, -1.0f},
    {280, {14.5f, 312.047f, -48.0f}, {1.14751f, 1.13952f, 2.6f}, -135.0f, -1.0f},
    {340, {-12.0624f, 312.047f, -21.708f}, {1.14751f, 1.13952f, 3.48293f}, -224.807f, -1.0f},
    {400, {14.5f, 312.047f, -48.0f}, {1.14751f, 1.13952f, 2.6f}, -135.0f, -1.0f},
    {460, {-12.0624f, 312.047f, -21.708f}, {1.14751f, 1.13952f, 3.48293f}, -224.807f, -1.0f},
    {520, {14.5f, 312.047f, -48.0f}, {1.14751f, 1.13952f, 2.6f}, -135.0f, -1.0f},
    {580, {-12.0624f, 312.047f, -21.708f}, {1.14751f, 1.13952f, 3.48293f}, -224.807f, -1.0f},
    {640, {14.5f, 312.047f, -48.0f}, {1.14751f, 1.13952f, 2.6f}, -135.0f, -1.0f},
    {700, {-12.0624f, 312.047f, -21.708f}, {1.14751f, 1.13952f, 3.48293f}, -224.807f, -1.0f},
    {760, {14.5f, 312.047f, -48.0f}, {1.14751f, 1.13952f, 2.6f}, -135.0f, -1.0f},
    {820, {-12.0624f, 312.047f, -21.708f}, {1.14751f, 1.13952f, 3.48293f}, -224.807f, -1.0f},
    {880, {14.5f, 312.047f, -48.0f}, {1.14751f, 1.13952f, 2.6f}, -135.0f, -1.0f},
    {940, {-12.0624f, 312.047f, -21.708f}, {1.14751f, 1.13952f, 3.48293f}, -224.807f, -1.0f},
    {1000, {14.5f, 312.047f, -48.0f}, {1.14751f, 1.13952f, 2.6f}, -135.0f, -1.0f},
    {1060, {-12.0624f, 312.047f, -21.708f}, {1.14751f, 1.13952f, 3.48293f}, -224.807f, -1.0f},
    {1120, {14.5f, 312.047f, -48.0f}, {1.14751f, 1.13952f, 2.6f}, -135.0f, -1.0f},
    {1170, {-12.0624f, 312.047f, -21.708f}, {1.14751f, 1.13952f, 3.48293f}, -224.807f, -1.0f},
};
const int g_VillagerStrongBossClubPathKeys =
    static_cast<int>(sizeof g_VillagerStrongBossClubPath / sizeof g_VillagerStrongBossClubPath[0]);

const SAttackPathSpan g_VillagerStrongBossAttackSpan = {0, VILLAGER_STRONG_BOSS_ATTACK_FRAMES - 1};

const float g_VillagerStrongBossAttackCorners[6] = {-52.8405533f, -52.5923996f, -4.31959915f,
                                                    52.3442459f,  52.5923996f,  100.865204f};

const SAttackBoxTable& VillagerStrongBossAttackTable()
{
    static const CAttackPathGenerator generated = []
    {
        SAttackBoxTable shape;
        shape.pBounding = g_VillagerStrongBossAttackCorners;
        // The boss's entries turn in the facing's sense.
        shape.bRotateAlongFacing = true;
        return CAttackPathGenerator(g_VillagerStrongBossClubPath, g_VillagerStrongBossClubPathKeys,
                                    &g_VillagerStrongBossAttackSpan, 1, shape);
    }();
    return generated.GetTable();
}
