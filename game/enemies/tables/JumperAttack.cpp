// The jumpers' body boxes.
#include "game/enemies/tables/JumperAttack.h"

namespace
{
// Gives each of the two jumpers a single fixed box, whose centre is raised by its half height so
// that it starts at height 0: the wheel's runs from 300 - 300 to 300 + 300.
const float Enemy_Wheel_ATTACK_POSITION[3] = {0.0f, 300.0f, 0.0f};
const float Enemy_Wheel_ATTACK_BOUNDING[6] = {-300.0f, -300.0f, -80.0f, 300.0f, 300.0f, 80.0f};
const float Enemy_Pumpkin_ATTACK_POSITION[3] = {0.0f, 100.0f, 0.0f};
const float Enemy_Pumpkin_ATTACK_BOUNDING[6] = {-100.0f, -100.0f, -100.0f, 100.0f, 100.0f, 100.0f};

SAttackBoxTable MakeTable(const float* position, const float* bounding)
{
    SAttackBoxTable t;
    // One row with neither frame list nor times, since the box does not depend on the animation.
    t.nCount = 1;
    t.pPosition = position;
    t.pBounding = bounding;
    return t;
}
} // namespace

const SAttackBoxTable g_WheelAttackTable = MakeTable(Enemy_Wheel_ATTACK_POSITION, Enemy_Wheel_ATTACK_BOUNDING);
const SAttackBoxTable g_PumpkinAttackTable = MakeTable(Enemy_Pumpkin_ATTACK_POSITION, Enemy_Pumpkin_ATTACK_BOUNDING);
