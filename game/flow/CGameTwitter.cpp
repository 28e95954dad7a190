#include "game/flow/CGameTwitter.h"

#include "game/audio/CVazManager.h"
#include "game/flow/CGame.h"
#include "game/sprite/StringManager.h"

bool g_bTouchTwitter = false;
int languageSelectedNumber = 0;

CGameTwitter::CGameTwitter()
{
    g_bTouchTwitter = true;
    if (m_pGame && m_pGame->GetStringManager())
        languageSelectedNumber = m_pGame->GetStringManager()->GetLanguage();
}

bool CGameTwitter::InitiaState()
{
    if (m_pGame && m_pGame->GetVazManager())
        m_pGame->GetVazManager()->StopMusic();
    return true;
}

void CGameTwitter::RenderPrivateData()
{
    if (!g_bTouchTwitter)
        m_bDone = true;
}
