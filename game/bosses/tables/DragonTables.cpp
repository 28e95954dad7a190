// The dragon boss's attack-box table: rows 0-10 the sweeping swipe, 11-15 and 16-20 the two side swipes, 21-32 the
// stomp's and dive's landing.
#include "game/bosses/tables/DragonTables.h"

namespace
{
// One key a row, rising through the table with gaps between the attacks (1130 is followed by
// 1231). The row number ties a key to its centre and factors below, so a row added or taken out
// here must change in all three arrays.
const float Enemy_Dragon_ATTACK_TIME[] = {
    1120, 1121, 1122, 1123, 1124, 1125, 1126, 1127, 1128, 1129, 1130, //
    1231, 1232, 1233, 1234, 1235,                                     //
    1331, 1332, 1333, 1334, 1335,                                     //
    2105, 2106, 2107, 2108, 2109, 2110, 2111, 2112, 2113, 2114, 2115, 2116,
};

// Three floats a row, so row r starts at element 3 * r: row 11, key 1231, starts at element 33
// with -320.001. The last twelve rows share one centre.
const float Enemy_Dragon_ATTACK_POSITION[] = {
    -1021.91f, 506.451f, -1082.5f,  //
    -1021.91f, 601.586f, -1082.5f,  //
    -396.177f, 473.204f, -1222.18f, //
    148.594f,  473.204f, -1484.35f, //
    585.271f,  473.204f, -1484.35f, //
    995.255f,  473.204f, -1484.35f, //
    995.255f,  473.204f, -1056.95f, //
    995.255f,  473.204f, -810.197f, //
    995.255f,  473.204f, -810.197f, //
    995.255f,  473.204f, -810.197f, //
    995.255f,  473.204f, -810.197f, //
    -320.001f, 286.089f, 1223.66f,  //
    -223.277f, 286.089f, 1312.3f,   //
    -10.4894f, 286.089f, 1377.07f,  //
    202.296f,  286.089f, 1416.8f,   //
    299.017f,  286.089f, 1430.31f,  //
    273.38f,   286.089f, 1223.66f,  //
    204.16f,   286.089f, 1355.59f,  //
    51.8811f,  286.089f, 1447.76f,  //
    -100.396f, 286.089f, 1501.84f,  //
    -169.613f, 286.089f, 1519.5f,   //
    0.0f, 383.265f, 0.0f, 0.0f, 383.265f, 0.0f, 0.0f, 383.265f, 0.0f, 0.0f, 383.265f, 0.0f, //
    0.0f, 383.265f, 0.0f, 0.0f, 383.265f, 0.0f, 0.0f, 383.265f, 0.0f, 0.0f, 383.265f, 0.0f, //
    0.0f, 383.265f, 0.0f, 0.0f, 383.265f, 0.0f, 0.0f, 383.265f, 0.0f, 0.0f, 383.265f, 0.0f,
};

// Laid out like the centres, three factors a row. Rows 11 to 20 share one size and rows 21 to 32
// another, while the sweeping swipe changes its size as it goes.
const float Enemy_Dragon_ATTACK_SCALE[] = {
    8.33395f, 2.35311f, 1.60952f, //
    8.33395f, 3.1651f,  2.69786f, //
    6.04216f, 3.19762f, 6.72608f, //
    3.65903f, 3.19762f, 7.80701f, //
    3.65903f, 3.19762f, 7.80701f, //
    5.98339f, 3.19762f, 7.80701f, //
    8.64379f, 3.19762f, 3.73636f, //
    8.64379f, 3.19762f, 3.73636f, //
    8.64379f, 3.19762f, 3.73636f, //
    8.64379f, 3.19762f, 3.73636f, //
    8.64379f, 3.19762f, 3.73636f, //
    2.25472f, 2.25472f, 3.31908f, 2.25472f, 2.25472f, 3.31908f, 2.25472f, 2.25472f, 3.31908f, //
    2.25472f, 2.25472f, 3.31908f, 2.25472f, 2.25472f, 3.31908f,                               //
    2.25472f, 2.25472f, 3.31908f, 2.25472f, 2.25472f, 3.31908f, 2.25472f, 2.25472f, 3.31908f, //
    2.25472f, 2.25472f, 3.31908f, 2.25472f, 2.25472f, 3.31908f,                               //
    5.15363f, 6.75824f, 6.75824f, 5.15363f, 6.75824f, 6.75824f, 5.15363f, 6.75824f, 6.75824f, //
    5.15363f, 6.75824f, 6.75824f, 5.15363f, 6.75824f, 6.75824f, 5.15363f, 6.75824f, 6.75824f, //
    5.15363f, 6.75824f, 6.75824f, 5.15363f, 6.75824f, 6.75824f, 5.15363f, 6.75824f, 6.75824f, //
    5.15363f, 6.75824f, 6.75824f, 5.15363f, 6.75824f, 6.75824f, 5.15363f, 6.75824f, 6.75824f,
};

// 11 + 5 + 5 + 12 rows. It becomes the table's nCount, so the asserts below stop the build when an
// array is shorter or longer than the count a reader would walk.
constexpr int ROWS = 33;
static_assert(sizeof Enemy_Dragon_ATTACK_TIME / sizeof(float) == ROWS, "one key a row");
static_assert(sizeof Enemy_Dragon_ATTACK_POSITION / sizeof(float) == ROWS * 3, "one centre a row");
static_assert(sizeof Enemy_Dragon_ATTACK_SCALE / sizeof(float) == ROWS * 3, "one factor a row");

SAttackBoxTable MakeTable()
{
    SAttackBoxTable t;
    // The table points into the arrays above and copies nothing; they live as long as the program,
    // so the pointers stay good.
    t.pTime = Enemy_Dragon_ATTACK_TIME;
    t.nCount = ROWS;
    t.pPosition = Enemy_Dragon_ATTACK_POSITION;
    t.pScale = Enemy_Dragon_ATTACK_SCALE;
    t.fK = 117.901f;
    return t;
}
} // namespace

// The extern declaration in the header gives this const object external linkage. Nothing orders
// its set-up against static initialisers in other source files, so those must not read it.
const SAttackBoxTable g_DragonAttackTable = MakeTable();
