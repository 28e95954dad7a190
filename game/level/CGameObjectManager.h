// The level's game objects and stage loading: a placeholder until the level subsystem lands.
#pragma once

#include "engine/core/irrTypes.h"

class CGameObject_Application;

//! Holds the flags the game flow reads; loads nothing yet, so every load is complete at once.
class CGameObjectManager
{
public:
    CGameObjectManager() = default;
    ~CGameObjectManager();

    CGameObjectManager(const CGameObjectManager&) = delete;
    CGameObjectManager& operator=(const CGameObjectManager&) = delete;

    void Initialize() {}

    //! Starts loading a stage at an entry point: records the stage and gives it a fresh level-script object.
    void StartLoad(int stage, int entry);
    //! One load step: 0 when complete, -1 while steps remain. Nothing to load yet.
    int UpdateLoadByStep() { return 0; }

    //! Set while a stage change loads step by step inside the play session.
    bool IsLoading() const { return m_bLoading; }

    //! Set when the stage's key is collected: the mini-game after the stage belongs to the story.
    irr::u8 GetStoryFlag() const { return m_bStoryFlag; }
    void SetStoryFlag(irr::u8 flag) { m_bStoryFlag = flag; }

    int GetCurrentStageID() const { return m_nCurrentStageID; }
    int GetCurrentEntry() const { return m_nCurrentEntry; }

    //! The stage's level-script object; null until a stage starts loading. Owned.
    CGameObject_Application* GetApplication() const { return m_pApplication; }

private:
    irr::u8 m_bStoryFlag = 0;
    bool m_bLoading = false;
    int m_nCurrentStageID = 0;
    int m_nCurrentEntry = 0;
    CGameObject_Application* m_pApplication = nullptr;
};
