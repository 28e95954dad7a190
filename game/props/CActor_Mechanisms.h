// The props the actor manager's reach queries read: ropes and laser aids (the mirror's hold) are placeholders until
// the props land, holding the state the queries read; the floor plate and the roar's listeners are the real classes.
#pragma once

#include "game/actors/CActorBase.h"
#include "game/props/CActor_Chest.h"
#include "game/props/CActor_RoarListener.h"
#include "game/props/CActor_SwitchTread.h"

#include "engine/core/aabbox3d.h"
#include "engine/core/vector3d.h"

class CActor_Rope : public CActorBase
{
public:
    bool IsSwingActor() const override { return true; }
    bool IsRopeSwingActor() const override { return true; }
    float GetSwingSize() const override { return m_fSize; }

    float m_fSize = 0.0f;
    irr::core::vector3df m_vTop;
    irr::core::vector3df m_vBottom;
    //! Where the hero grabs the rope, written by the swing query.
    irr::core::vector3df m_vGrab;
};

class CActor_LaserAid : public CActorBase
{
public:
    irr::core::vector3df m_vAim;
    //! A mirror (hold kind 3) is offered to the hero only while it may be turned (1), from its back side: the side
    //! its normal points away from.
    int m_nTurnable = 0;
    irr::core::vector3df m_vNormal{0, 0, 1};
};
