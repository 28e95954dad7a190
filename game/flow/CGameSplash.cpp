#include "game/flow/CGameSplash.h"

#include "game/audio/CVazManager.h"
#include "game/flow/CGame.h"
#include "game/flow/MoviePlayer.h"
#include "game/input/CMouseEventManager.h"
#include "game/menu/CGameMenu_Language.h"
#include "game/sprite/ASprite.h"
#include "game/sprite/StringManager.h"
#include "game/system/CDevice.h"
#include "game/system/CIrrDevice.h"
#include "game/system/GameAllocator.h"

#include "engine/os/Timer.h"

#include <cctype>
#include <initializer_list>

namespace
{
constexpr int SPRITE_TITLE = 44;
constexpr int SPRITE_LOGO = 45;
constexpr int SPRITE_TITLE_LOGOS = 11;
constexpr int SOUND_TAP = 288;
constexpr int MUSIC_FRONTEND = 311;

int nowMs()
{
    return static_cast<int>(irr::os::Timer::getRealTime());
}

// "4.3.1" -> 43: the system version as a number of major and minor digits.
int firmwareNumber(const char* firmware)
{
    int major = 0, minor = 0;
    const char* p = firmware;
    while (p && std::isdigit(static_cast<unsigned char>(*p)))
        major = major * 10 + (*p++ - '0');
    if (p && *p == '.' && std::isdigit(static_cast<unsigned char>(p[1])))
        minor = p[1] - '0';
    return major * 10 + minor;
}
} // namespace

CGameSplash::CGameSplash()
{
    if (m_pGame)
    {
        m_pLogo = m_pGame->GetSprite(SPRITE_LOGO);
        if (m_pLogo)
            m_pLogo->NearestImage();
    }
}

CGameSplash::~CGameSplash()
{
    delete m_pLanguageMenu;
    if (m_pGame)
    {
        m_pGame->UnLoadSprite(SPRITE_TITLE);
        m_pGame->UnLoadSprite(SPRITE_LOGO);
        m_pGame->UnLoadSprite(SPRITE_TITLE_LOGOS);
    }
}

bool CGameSplash::InitiaState()
{
    m_pStringManager = m_pGame ? m_pGame->GetStringManager() : nullptr;
    m_nPhase = PHASE_LOGO;
    StopMovie(); // the intro movie's player
    return true;
}

bool CGameSplash::InitiaTexture()
{
    if (m_pGame)
        m_pGame->OnInitializeDelayInGameSplashStep1();
    return true;
}

bool CGameSplash::InitiaMeshData()
{
    if (m_pGame)
    {
        m_pGame->OnInitializeDelayInGameSplashStep2();
        m_pGame->OnInitializeDelayInGameSplashStep2_1();
    }
    return true;
}

bool CGameSplash::InitiaOthers()
{
    return true;
}

bool CGameSplash::InitiaMatrix()
{
    if (m_pGame)
        m_pGame->OnInitializeDelayInGameSplashStep3();
    return true;
}

bool CGameSplash::InitiaSound()
{
    return true;
}

void CGameSplash::InitiaFinished()
{
    m_nSplashClock = 0;
    m_nPreviousTime = nowMs();
}

void CGameSplash::DrawLoadingBar()
{
    // The loading steps show the logo's picture already, so that the intro runs straight into it.
    CIrrDevice::BeginScene2D();
    CIrrDevice::FillScreen(0xFFFFFFFFu);
    if (m_pLogo)
        m_pLogo->PaintFrame(2, 0, 198, 0);
    CIrrDevice::EndScene2D();
}

void CGameSplash::RenderBackGround()
{
    switch (m_nPhase)
    {
    case PHASE_LOGO:
        CIrrDevice::FillScreen(0xFFFFFFFFu);
        if (m_pLogo)
            m_pLogo->PaintFrame(2, 0, 198, 0);
        break;
    case PHASE_BLACK:
        CIrrDevice::FillScreen(0xFF000000u);
        break;
    case PHASE_TITLE:
    case PHASE_LANGUAGE:
    {
        if (m_pTitle)
            m_pTitle->PaintFrame(0, 0, 0, 0);
        if (m_nPhase == PHASE_TITLE && m_pGame)
        {
            static const int kLogoY[8] = {225, 250, 214, 223, 231, 241, 231, 201};
            const int language = m_pStringManager ? m_pStringManager->GetLanguage() : 0;
            ASprite* logos = m_pGame->GetSprite(SPRITE_TITLE_LOGOS);
            if (logos && language >= 0 && language < 8)
                logos->PaintFrame(language, language == 7 ? 141 : 132, kLogoY[language], 1);
        }
        break;
    }
    default:
        break;
    }
}

void CGameSplash::RenderPrivateData()
{
    CIrrDevice::BeginScene2D();
    RenderBackGround();
    if (m_nPhase == PHASE_LANGUAGE && m_pLanguageMenu)
        m_pLanguageMenu->Render();
    if (m_nPhase == PHASE_TITLE && m_nBlinkCounter <= 14 && m_pStringManager)
        m_pStringManager->DrawString(9, 1057, 240, 85, 1);
    CIrrDevice::EndScene2D();
    if (!m_pGame || !m_pGame->IsPaused())
        Update();
}

void CGameSplash::RequestStoryMovie()
{
    CDevice* device = m_pGame ? m_pGame->GetDevice() : nullptr;
    const int firmware = device ? firmwareNumber(device->GetFirmware()) : 0;
    startMovie(0, firmware > 50 ? 2 : 0);
    m_nPhase = PHASE_TITLE;
}

void CGameSplash::Update()
{
    const int now = nowMs();
    int dt = now - m_nPreviousTime;
    if (dt > MAX_FRAME_MS)
        dt = MAX_FRAME_MS;
    m_nPreviousTime = now;
    m_nSplashClock += dt;

    if (m_bTapped)
        StopGameWndSession(1);

    switch (m_nPhase)
    {
    case PHASE_LOGO:
        if (m_nSplashClock > LOGO_TIME_MS)
            m_nPhase = PHASE_BLACK;
        if (!m_bPreloaded && m_pGame)
        {
            m_bPreloaded = true;
            m_pTitle = m_pGame->GetSprite(SPRITE_TITLE);
            if (m_pTitle)
                m_pTitle->NearestImage();
            for (int index = 33; index <= 43; ++index)
                m_pGame->LoadSprite(index);
            for (int index : {4, 5, 1})
                m_pGame->LoadSprite(index);
        }
        break;
    case PHASE_BLACK:
        if (++m_nBlackFrames == 2)
        {
            CDevice* device = m_pGame ? m_pGame->GetDevice() : nullptr;
            const bool unsettled = m_pGame && m_pGame->GetLanguageFollowsSystem() != 0;
            if (device && device->IsUnknownLanguage() && unsettled)
            {
                m_pLanguageMenu = GAME_NEW CGameMenu_Language(this);
                m_pLanguageMenu->Initialize();
                m_nPhase = PHASE_LANGUAGE;
            }
            else
            {
                RequestStoryMovie();
            }
        }
        break;
    case PHASE_TITLE:
        if (m_pGame && m_pGame->GetVazManager())
            m_pGame->GetVazManager()->PlayMusic(MUSIC_FRONTEND, true, 0);
        if (++m_nBlinkCounter >= 30)
            m_nBlinkCounter = 0;
        break;
    case PHASE_LANGUAGE:
        if (m_pLanguageMenu && m_pLanguageMenu->Update() == 1)
        {
            RequestStoryMovie();
            delete m_pLanguageMenu;
            m_pLanguageMenu = nullptr;
        }
        break;
    default:
        break;
    }

    if (m_nPhase == PHASE_TITLE && m_pGame && m_pGame->GetMouseEventManager())
    {
        CMouseEventManager* events = m_pGame->GetMouseEventManager();
        if (const STouchEvent* began = events->isClicked())
            m_pTapTouch = began->pTouch;
        if (m_pTapTouch && events->isUnClicked(m_pTapTouch))
        {
            m_pTapTouch = nullptr;
            m_bTapped = true;
            if (m_pGame->GetVazManager())
                m_pGame->GetVazManager()->PlaySound(SOUND_TAP);
        }
    }
}
