// The melee villager's attack-box table.
#include "game/enemies/tables/VillagerNormalAttack.h"

#include "game/enemies/tables/AttackPaths.h"

namespace
{
// Joins two blows of three frames each into one table of parallel arrays, in which row i takes
// frame i and floats 3i to 3i + 2 of centre and scale. Rows 0 to 2 must stay the first blow, as
// the header's entry numbers split the table there.
const int Villager_Normal_ATTACK_FRAMES[] = {172, 173, 174, 222, 223, 224};
// Each blow's three frames strike about its centre.
constexpr const float* BLOW_0 = g_VillagerNormalBlowCentres[0];
constexpr const float* BLOW_1 = g_VillagerNormalBlowCentres[1];
const float Villager_Normal_ATTACK_POSITION[] = {
    BLOW_0[0], BLOW_0[1], BLOW_0[2], BLOW_0[0], BLOW_0[1], BLOW_0[2], BLOW_0[0], BLOW_0[1], BLOW_0[2],
    BLOW_1[0], BLOW_1[1], BLOW_1[2], BLOW_1[0], BLOW_1[1], BLOW_1[2], BLOW_1[0], BLOW_1[1], BLOW_1[2],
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
    // Half size before the row's scale: 53.8316 × 1.0352 is about 55.73 for the first blow, and
    // 53.8316 × 0.8024 about 43.19 for the second.
    t.fK = 53.8316f;
    return t;
}
} // namespace

const SAttackBoxTable g_VillagerNormalAttackTable = MakeTable();
