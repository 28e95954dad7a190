// The witch's attack-box table.
#include "game/enemies/tables/WitchAttack.h"

namespace
{
// Places the same box on two separate runs of frames, five rows and then six, through parallel
// arrays joined into one table. The frames 111 to 119 between them have no row, so a row's frame
// must be read from the list and not counted from the first.
const int Enemy_Witch_ATTACK_FRAMES[WITCH_ATTACK_ENTRIES] = {106, 107, 108, 109, 110, 120, 121, 122, 123, 124, 125};
const float Enemy_Witch_ATTACK_POSITION[WITCH_ATTACK_ENTRIES * 3] = {
    -3.39905f, 181.345f, 333.082f, -3.39905f, 181.345f, 333.082f, -3.39905f, 181.345f, 333.082f,
    -3.39905f, 181.345f, 333.082f, -3.39905f, 181.345f, 333.082f, -3.39905f, 181.345f, 333.082f,
    -3.39905f, 181.345f, 333.082f, -3.39905f, 181.345f, 333.082f, -3.39905f, 181.345f, 333.082f,
    -3.39905f, 181.345f, 333.082f, -3.39905f, 181.345f, 333.082f,
};
// Three equal factors a row keep the box a cube. With the half size set below, half a side is
// 33.02745 × 7.1014, about 234.5.
const float Enemy_Witch_ATTACK_SCALE[WITCH_ATTACK_ENTRIES * 3] = {
    7.1014f, 7.1014f, 7.1014f, 7.1014f, 7.1014f, 7.1014f, 7.1014f, 7.1014f, 7.1014f, 7.1014f, 7.1014f,
    7.1014f, 7.1014f, 7.1014f, 7.1014f, 7.1014f, 7.1014f, 7.1014f, 7.1014f, 7.1014f, 7.1014f, 7.1014f,
    7.1014f, 7.1014f, 7.1014f, 7.1014f, 7.1014f, 7.1014f, 7.1014f, 7.1014f, 7.1014f, 7.1014f, 7.1014f,
};

SAttackBoxTable MakeWitchTable()
{
    SAttackBoxTable t;
    t.pFrames = Enemy_Witch_ATTACK_FRAMES;
    t.nCount = WITCH_ATTACK_ENTRIES;
    t.pPosition = Enemy_Witch_ATTACK_POSITION;
    t.pScale = Enemy_Witch_ATTACK_SCALE;
    // Half a side is 1.5 × 22.0183 scale units.
    t.fK = 1.5f * 22.0183f;
    return t;
}
} // namespace

const SAttackBoxTable g_WitchAttackTable = MakeWitchTable();
