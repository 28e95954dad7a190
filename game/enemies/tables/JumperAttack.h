// The jumpers' body boxes, the same in every frame: the wheel's 600 wide across its travel, 160 deep and 600 high;
// the pumpkin's 200 on every side. Both stand on the body's height.
#pragma once

#include "game/actors/CAttackBoxHelper.h"

//! Turned by the facing plus a quarter turn more than the other enemies' boxes.
extern const SAttackBoxTable g_WheelAttackTable;
extern const SAttackBoxTable g_PumpkinAttackTable;
