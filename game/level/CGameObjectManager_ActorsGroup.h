// Actor groups of a stage (design element 1): a group runs its event script once when none of its members is
// active any more.
#pragma once

#include "game/level/CGameObjectBase.h"
#include "game/level/LevelRecords.h"

class CDesignReader;
class CGameObjectManager;

class CGameObject_ActorsGroup : public CGameObjectBase
{
public:
    CGameObject_ActorsGroup() : CGameObjectBase(SCRIPT_OBJECT_GROUP) {}

    void ExecuteMethod(int method, int argc, int* args) override;
    void Update();
    //! Runs the script of the first event of kind 1.
    void RunEvent();

    int m_bDone = 0;
    _ExportDefine_ActorsGroup m_Record = {};
    CGameObjectManager* m_pManager = nullptr;
};

class CGameObjectManager_ActorsGroup
{
public:
    CGameObjectManager_ActorsGroup(int count, CGameObjectManager* manager);
    virtual ~CGameObjectManager_ActorsGroup();
    CGameObjectManager_ActorsGroup(const CGameObjectManager_ActorsGroup&) = delete;
    CGameObjectManager_ActorsGroup& operator=(const CGameObjectManager_ActorsGroup&) = delete;

    //! Stores each group at its id; a group with an id outside the container, a second group with one id, or more
    //! than 32 members or events is dropped with a log line.
    bool LoadFromFile(CDesignReader& reader);
    CGameObject_ActorsGroup* GetActorsGroupFromID(int id) const;
    void Update();

    int m_nCount;
    CGameObject_ActorsGroup** m_ppGroups;
    CGameObjectManager* m_pManager;
};
