/*
 * Raises g_bTouchMoreGarvo and copies the current language when constructed, stops the music at
 * start-up, then marks the session done on the first rendered frame that finds the flag down.
 */
#include "game/flow/CGameMoreGarvo.h"

#include "game/audio/CVazManager.h"
#include "game/flow/CGame.h"
#include "game/sprite/StringManager.h"

bool g_bTouchMoreGarvo = false;
int moreGarvoLanguageNumber = 0;

CGameMoreGarvo::CGameMoreGarvo()
{
    g_bTouchMoreGarvo = true;
    if (m_pGame && m_pGame->GetStringManager())
        moreGarvoLanguageNumber = m_pGame->GetStringManager()->GetLanguage();
}

bool CGameMoreGarvo::InitiaState()
{
    if (m_pGame && m_pGame->GetVazManager())
        m_pGame->GetVazManager()->StopMusic();
    return true;
}

void CGameMoreGarvo::RenderPrivateData()
{
    if (!g_bTouchMoreGarvo)
        m_bDone = true;
}
