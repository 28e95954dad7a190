// The ranged villager's attack-box table.
#include "game/enemies/tables/VillagerRangeAttack.h"

namespace
{
// Holds one unmoving box for three consecutive frames, with the same centre and scale repeated so
// that each frame has its own row.
const int Villager_Range_ATTACK_FRAMES[] = {147, 148, 149};
const float Villager_Range_ATTACK_POSITION[] = {
    0.0f, 209.462f, 285.631f, 0.0f, 209.462f, 285.631f, 0.0f, 209.462f, 285.631f,
};
const float Villager_Range_ATTACK_SCALE[] = {
    2.5287f, 2.5287f, 2.5287f, 2.5287f, 2.5287f, 2.5287f, 2.5287f, 2.5287f, 2.5287f,
};

SAttackBoxTable MakeVillagerRangeTable()
{
    SAttackBoxTable t;
    t.pFrames = Villager_Range_ATTACK_FRAMES;
    t.nCount = 3;
    t.pPosition = Villager_Range_ATTACK_POSITION;
    t.pScale = Villager_Range_ATTACK_SCALE;
    // Multiplied by the row's scale this gives the half side: 24.9649 × 2.5287, about 63.13.
    t.fK = 24.9649f;
    return t;
}
} // namespace

const SAttackBoxTable g_VillagerRangeAttackTable = MakeVillagerRangeTable();
