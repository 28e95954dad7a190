// Triggers of a stage (design element 3): shaped regions that report an actor entering or leaving them.
#pragma once

#include "game/level/CGameObjectBase.h"
#include "game/level/LevelRecords.h"

#include "engine/core/vector3d.h"

class CDesignReader;
class CGameObject_Actor;

class CGameObject_Trigger : public CGameObjectBase
{
public:
    CGameObject_Trigger() : CGameObjectBase(SCRIPT_OBJECT_TRIGGER) {}

    void ExecuteMethod(int method, int argc, int* args) override;
    bool IsPointInTrigger(const irr::core::vector3df* p) const;
    //! Event 1: current inside and previous outside; event 2: the reverse; false while disabled.
    bool IsActorEventTriggered(const irr::core::vector3df* current, const irr::core::vector3df* previous,
                               int event) const;
    bool IsActorEventTriggered(CGameObject_Actor* object, int event) const;

    _ExportDefine_Trigger m_Record = {};
};

class CGameObjectManager_Trigger
{
public:
    explicit CGameObjectManager_Trigger(int count);
    virtual ~CGameObjectManager_Trigger();
    CGameObjectManager_Trigger(const CGameObjectManager_Trigger&) = delete;
    CGameObjectManager_Trigger& operator=(const CGameObjectManager_Trigger&) = delete;

    bool LoadFromFile(CDesignReader& reader);
    CGameObject_Trigger* GetTriggerFromID(int id) const;

    int m_nCount;
    CGameObject_Trigger** m_ppTriggers;
};
