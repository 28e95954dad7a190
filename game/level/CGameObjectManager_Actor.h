// Placed-actor records of a stage (design element 0) and their container, which updates and draws the actors
// through them and holds the freeze state.
#pragma once

#include "game/level/CGameObjectBase.h"
#include "game/level/LevelRecords.h"

class CActorBase;
class CDesignReader;
class CGameObjectManager;

class CGameObject_Actor : public CGameObjectBase
{
public:
    CGameObject_Actor() : CGameObjectBase(SCRIPT_OBJECT_ACTOR) {}
    ~CGameObject_Actor() override;

    //! Reads the 56-byte record, its events and properties; negates the z of position and look-at point.
    bool LoadFromFile(CDesignReader& reader);

    void ExecuteMethod(int method, int argc, int* args) override;
    void SetMyProperty(int index, int value) override;
    int GetMyProperty(int index) override;

    //! Runs the actor with ms as its frame time when it is active.
    void Update(float ms);
    void Render();
    void METHOD_ACTIVATE(int on);

    CActorBase* m_pActor = nullptr;
    _ExportDefine_Actor m_Record = {};
    _ExportDefine_Event* m_pEvents = nullptr;
    CGameObjectManager* m_pManager = nullptr;
    int* m_pProperties = nullptr;
};

class CGameObjectManager_Actor
{
public:
    CGameObjectManager_Actor(int count, CGameObjectManager* manager);
    virtual ~CGameObjectManager_Actor();
    CGameObjectManager_Actor(const CGameObjectManager_Actor&) = delete;
    CGameObjectManager_Actor& operator=(const CGameObjectManager_Actor&) = delete;

    bool LoadFromFile(CDesignReader& reader);
    CGameObject_Actor* GetActorFromID(int id) const;
    void Update(float ms);
    void Render();
    void EnableFreeze(int on, CActorBase* actor);

    int m_nCount;
    CGameObject_Actor** m_ppObjects;
    CGameObjectManager* m_pManager;
    int m_bFreeze = 0;
    CActorBase* m_pFreezeActor = nullptr;
};
