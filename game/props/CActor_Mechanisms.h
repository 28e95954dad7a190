// The props the actor manager's reach queries read: the laser aid (the mirror's hold) is a placeholder until it lands,
// holding the state the queries read; the rope, the floor plate and the roar's listeners are the real classes.
#pragma once

#include "game/actors/CActorBase.h"
#include "game/props/CActor_Chest.h"
#include "game/props/CActor_RoarListener.h"
#include "game/props/CActor_Rope.h"
#include "game/props/CActor_SwitchTread.h"

#include "engine/core/aabbox3d.h"
#include "engine/core/vector3d.h"

class CActor_LaserAid : public CActorBase
{
public:
    irr::core::vector3df m_vAim;
    //! A mirror (hold kind 3) is offered to the hero only while it may be turned (1), from its back side: the side
    //! its normal points away from.
    int m_nTurnable = 0;
    irr::core::vector3df m_vNormal{0, 0, 1};
};
