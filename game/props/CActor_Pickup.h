// The pickups the actor manager hands to the hero: coins, the heart family and gifts.
#pragma once

#include "game/props/CActor_Bonus.h"
#include "game/props/CActor_Gift.h"
#include "game/props/CActor_Heart.h"
