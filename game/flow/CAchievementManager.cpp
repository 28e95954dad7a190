// The achievement manager's single instance.
#include "game/flow/CAchievementManager.h"

CAchievementManager* CAchievementManager::m_pInstance = nullptr;

CAchievementManager* CAchievementManager::GetInstance()
{
    if (!m_pInstance)
        m_pInstance = new CAchievementManager();
    return m_pInstance;
}

void CAchievementManager::Destroy()
{
    delete m_pInstance;
    m_pInstance = nullptr;
}
