/*
 * Silences the music on entry and succeeds even without an audio manager.
 */
#include "game/flow/CGameQMLive.h"

#include "game/audio/CVazManager.h"
#include "game/flow/CGame.h"

bool CGameQMLive::InitiaState()
{
    if (m_pGame && m_pGame->GetVazManager())
        m_pGame->GetVazManager()->StopMusic();
    return true;
}
