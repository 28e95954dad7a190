// The sound manager's process-wide instance.
#include "game/audio/CVazManager.h"

CVazManager* CVazManager::m_pVaz = nullptr;

CVazManager::CVazManager()
{
    m_pVaz = this;
}

CVazManager::~CVazManager()
{
    if (m_pVaz == this)
        m_pVaz = nullptr;
}

void CVazManager::Init()
{
    m_bInitialized = true;
}
