// The melee villager's attack-box table.
#include "game/enemies/tables/VillagerNormalAttack.h"

namespace
{
const int Villager_Normal_ATTACK_FRAMES[] = {172, 173, 174, 222, 223, 224};
const float Villager_Normal_ATTACK_POSITION[] = {
    0.0f, 149.766f, 309.048f, 0.0f, 149.766f, 309.048f, 0.0f, 149.766f, 309.048f,
    0.0f, 184.387f, 265.871f, 0.0f, 184.387f, 265.871f, 0.0f, 184.387f, 265.871f,
};
const float Villager_Normal_ATTACK_SCALE[] = {
    1.0352f, 1.0352f, 1.0352f, 1.0352f, 1.0352f, 1.0352f, 1.0352f, 1.0352f, 1.0352f,
    0.8024f, 0.8024f, 0.8024f, 0.8024f, 0.8024f, 0.8024f, 0.8024f, 0.8024f, 0.8024f,
};

SAttackBoxTable MakeTable()
{
    SAttackBoxTable t;
    t.pFrames = Villager_Normal_ATTACK_FRAMES;
    t.nCount = 6;
    t.pPosition = Villager_Normal_ATTACK_POSITION;
    t.pScale = Villager_Normal_ATTACK_SCALE;
    t.fK = 53.8316f;
    return t;
}
} // namespace

const SAttackBoxTable g_VillagerNormalAttackTable = MakeTable();
