// The props the actor manager's reach queries read: the chest, the light puzzle's aids (the mirror's hold, the beam
// test), the rope, the floor plate and the roar's listeners.
#pragma once

#include "game/actors/CActorBase.h"
#include "game/props/CActor_Chest.h"
#include "game/props/CActor_LaserAid.h"
#include "game/props/CActor_RoarListener.h"
#include "game/props/CActor_Rope.h"
#include "game/props/CActor_SwitchTread.h"

#include "engine/core/aabbox3d.h"
#include "engine/core/vector3d.h"
