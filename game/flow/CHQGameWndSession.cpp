#include "game/flow/CHQGameWndSession.h"

#include "game/flow/CGame.h"
#include "game/flow/CGamePlay.h"
#include "game/hud/HUD.h"
#include "game/input/CGamePad.h"
#include "game/input/CPad.h"
#include "game/system/CIrrDevice.h"

CHQGameWndSession::CHQGameWndSession()
    : m_pFileSystem(CIrrDevice::GetFileSystem()), m_pDriver(CIrrDevice::GetVideoDriver()),
      m_pSceneManager(CIrrDevice::GetSceneManager()), m_pDevice(CIrrDevice::GetIrrlichtDevice()),
      m_pGUIEnvironment(CIrrDevice::GetGUIEnvironment()), m_pGame(CGame::GetGame())
{
    static unsigned int s_nLastSerial = 0;
    m_nSerial = ++s_nLastSerial;
    m_pAIManager = m_pGame ? m_pGame->GetAIManager() : nullptr;
}

void CHQGameWndSession::StartSession()
{
    m_nExitCode = 0;
    m_bLoading = true;
    m_nLoadingStep = 0;
}

void CHQGameWndSession::StopGameWndSession(unsigned int exitCode)
{
    m_bDone = true;
    m_nExitCode = static_cast<int>(exitCode);
}

bool CHQGameWndSession::LoadingLoop()
{
    bool complete = false;
    switch (m_nLoadingStep)
    {
    case 0:
        complete = InitiaState();
        break;
    case 1:
        complete = InitiaTexture();
        break;
    case 2:
        complete = InitiaMeshData();
        break;
    case 3:
        complete = InitiaOthers();
        break;
    case 4:
        complete = InitiaMatrix();
        break;
    case 5:
        complete = InitiaSound();
        break;
    case 6:
        m_bLoading = false;
        InitiaFinished();
        complete = true;
        break;
    default:
        break;
    }
    if (complete)
        ++m_nLoadingStep;
    DrawLoadingBar();
    return m_bDone;
}

bool CHQGameWndSession::MainRenderLoop()
{
    const bool inPlay = m_pGame && m_pGame->GetState() == GAMESTATE_GAMEPLAY && !m_bLoading;
    CGamePlay* play = inPlay ? m_pGame->GetGamePlay() : nullptr;
    if (play)
    {
        if (play->GetHUD())
            play->GetHUD()->UpdatePadEvent();
        if (play->GetGamePad())
            play->GetGamePad()->Update();
    }
    if (m_pGame && m_pGame->GetPad())
        m_pGame->GetPad()->UpdateKeyStatus();
    ++m_nFrameCount;
    RenderPrivateData();
    if (play && play->GetHUD())
        play->GetHUD()->Update();
    return m_bDone;
}
