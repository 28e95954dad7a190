// The second walking plant (level type 98): the same as the first in every way but its level type.
#pragma once

#include "game/enemies/CEnemy_Wood.h"

class CEnemy_Wood2 : public CEnemy_Wood
{
};
