// The props the actor manager's reach queries read: chests, ropes, laser aids, switch treads, the prison switch and
// the trolls. Placeholders until the props land: they hold the state the queries read and record the reactions.
#pragma once

#include "game/actors/CActorBase.h"

#include "engine/core/aabbox3d.h"
#include "engine/core/vector3d.h"

class CActor_Chest : public CActorBase
{
public:
    bool IsChestActor() const override { return true; }
    float GetChestSize() const override { return m_fSize; }

    float m_fSize = 0.0f;
    //! How the hero may take it: 1 faced by the hero, 2 facing each other, 3 from behind its front, 4 always.
    int m_nApproach = 4;
    int m_nState = 0;
    irr::core::vector3df m_vFront{0, 0, 1};
};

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
