/*
 * Defines the summon counts once for the files including the header.
 */
#include "game/bosses/tables/TarvikPoboTables.h"

namespace tarvik_tables
{
const int SUMMON_TABLE[3][4] = {
    {2, 2, 1, 0},
    {3, 3, 1, 0},
    {1, 1, 1, 0},
};
} // namespace tarvik_tables
