#include "game/flow/GameZOR.h"

#include "game/audio/CVazManager.h"
#include "game/flow/CGame.h"

bool GameZOR::InitiaState()
{
    if (m_pGame && m_pGame->GetVazManager())
        m_pGame->GetVazManager()->StopMusic();
    return true;
}
