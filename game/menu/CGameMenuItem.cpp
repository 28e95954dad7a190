// A menu screen's line of text.
#include "game/menu/CGameMenuItem.h"

#include "game/flow/CGame.h"
#include "game/sprite/StringManager.h"

CGameMenuItem::CGameMenuItem(CGameMenuBase* owner)
    : m_pOwner(owner), m_pStringManager(CGame::GetGame() ? CGame::GetGame()->GetStringManager() : nullptr)
{
}

void CGameMenuItem::Draw()
{
    if (m_pStringManager)
        m_pStringManager->DrawString(m_nFont, m_nStringID, m_nX, m_nY + 13, 3, false, 0, 255, 0, m_nScale, m_nScale);
}
