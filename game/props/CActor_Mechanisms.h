// The props the actor manager's reach queries read: laser aids (the mirror's hold), switch treads, the prison switch and
// the trolls. Placeholders until the props land: they hold the state the queries read and record the reactions.
#pragma once

#include "game/actors/CActorBase.h"
#include "game/props/CActor_Chest.h"
#include "game/props/CActor_Rope.h"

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

class CActor_SwitchTread : public CActorBase
{
public:
    const irr::core::aabbox3df& GetTriggerBox() const { return m_TriggerBox; }

    irr::core::aabbox3df m_TriggerBox;
};

//! The prison switch (114) and the trolls (186) react to the hero's roar.
class CActor_RoarListener : public CActorBase
{
public:
    void ProcessHeorRoar() { ++m_nRoars; }

    int m_nRoars = 0;
};
