// The walking cabinet's attack-box table.
#include "game/enemies/tables/CabinetAttack.h"

namespace
{
// Describes a box that keeps its size while its centre drifts, as parallel arrays joined into one
// table. Entry i of the frame list belongs to floats 3i to 3i + 2 of the centres, so both must
// keep the same order and length.
const int CABINET_FRAMES[CABINET_ATTACK_FRAMES] = {102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112};
} // namespace

const float Enemy_Cabinet_ATTACK_POSITION[CABINET_ATTACK_FRAMES * 3] = {
    7.25990f, 174.322f, 176.49900f, //
    6.84001f, 174.322f, 176.62920f, //
    6.42012f, 174.322f, 176.75940f, //
    6.00023f, 174.322f, 176.88960f, //
    5.58034f, 174.322f, 177.01980f, //
    5.16045f, 174.322f, 177.15000f, //
    4.74056f, 174.322f, 177.28020f, //
    4.32067f, 174.322f, 177.41040f, //
    3.90078f, 174.322f, 177.54060f, //
    3.48089f, 174.322f, 177.67080f, //
    3.06100f, 174.322f, 177.80100f, //
};

namespace
{
// Every frame has the same scale: the bound times the scale, with z reaching further, is one box for them all.
const float CABINET_BOUNDING[6] = {
    -CABINET_ATTACK_BOUND * Enemy_Cabinet_ATTACK_SCALE[0],
    -CABINET_ATTACK_BOUND* Enemy_Cabinet_ATTACK_SCALE[1],
    -CABINET_ATTACK_BOUND* Enemy_Cabinet_ATTACK_SCALE[2] - CABINET_ATTACK_WIDEN_Z,
    CABINET_ATTACK_BOUND* Enemy_Cabinet_ATTACK_SCALE[0],
    CABINET_ATTACK_BOUND* Enemy_Cabinet_ATTACK_SCALE[1],
    CABINET_ATTACK_BOUND* Enemy_Cabinet_ATTACK_SCALE[2] + CABINET_ATTACK_WIDEN_Z,
};

SAttackBoxTable MakeCabinetTable()
{
    SAttackBoxTable t;
    t.pFrames = CABINET_FRAMES;
    t.nCount = CABINET_ATTACK_FRAMES;
    t.pPosition = Enemy_Cabinet_ATTACK_POSITION;
    // The scale is already in these corners: x is 68.4085 × 0.9319, about 63.75, and z is that
    // plus 70, about 133.75. pScale is therefore left unset; filling it too would scale the box
    // twice.
    t.pBounding = CABINET_BOUNDING;
    return t;
}
} // namespace

// Filled by a function call, so static initialisers in other files must not count on it being
// ready.
const SAttackBoxTable g_CabinetAttackTable = MakeCabinetTable();
