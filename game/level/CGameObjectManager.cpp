// The level's game objects: what the placeholder keeps of a stage load.
#include "game/level/CGameObjectManager.h"

#include "game/level/CGameObject_Application.h"

CGameObjectManager::~CGameObjectManager()
{
    delete m_pApplication;
}

void CGameObjectManager::StartLoad(int stage, int entry)
{
    m_nCurrentStageID = stage;
    m_nCurrentEntry = entry;
    delete m_pApplication;
    m_pApplication = new CGameObject_Application();
}
