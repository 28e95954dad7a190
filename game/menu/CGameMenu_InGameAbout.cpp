// The ending screen.
#include "game/menu/CGameMenu_InGameAbout.h"

#include "game/flow/CAchievementManager.h"
#include "game/flow/CGame.h"
#include "game/flow/CHQGameWndSession.h"
#include "game/flow/SettingsLayout.h"
#include "game/input/CMouseEventManager.h"
#include "game/menu/CMenuCredits.h"
#include "game/sprite/StringManager.h"

// Runs the ending. Opening it completes the achievements for the difficulty played; after that
// each Render moves the credits on, reads the touches and draws the text with a blinking prompt.
// CMenuCredits does the layout and the scroll step, while this class keeps the position, the end
// and the time shown. Once a tap has been accepted, Update returns 1 and Render must leave without
// touching the screen.
CGameMenu_InGameAbout::CGameMenu_InGameAbout(CHQGameWndSession* session) : CGameMenuBase(session)
{
}

CGameMenu_InGameAbout::~CGameMenu_InGameAbout()
{
    Release();
}

void CGameMenu_InGameAbout::Initialize()
{
    m_pStringManager = m_pGame ? m_pGame->GetStringManager() : nullptr;
    m_fScroll = 100.f;
    // The end is worked out from the string manager, so that has to be fetched first.
    m_fEnd = CMenuCredits::End(m_pStringManager, CMenuCredits::ENDING);
    m_nTimer = 0;
    m_nPrompt = 0;
    m_pTouch = nullptr;
    // The ending awards by the difficulty played: 10 for any, 11 as well for the hardest.
    const int difficulty = m_pGame ? m_pGame->GetSettingInt(SETTING_DIFFICULTY) : -1;
    if (difficulty >= 0 && difficulty <= 2)
        CAchievementManager::GetInstance()->Complete(ACHIEVEMENT_INGAME_ABOUT);
    if (difficulty == 2)
        CAchievementManager::GetInstance()->Complete(ACHIEVEMENT_INGAME_ABOUT_HARD);
}

int CGameMenu_InGameAbout::Update()
{
    m_fScroll = CMenuCredits::Step(m_fScroll, CMenuCredits::IsSixtyMsFrames(m_pGame), m_fEnd);
    return UpdatePadEvent();
}

int CGameMenu_InGameAbout::UpdatePadEvent()
{
    const CMouseEventManager* touches = m_pGame ? m_pGame->GetMouseEventManager() : nullptr;
    if (!touches)
        return 0;
    if (const STouchEvent* e = touches->isClicked())
        m_pTouch = e->pTouch;
    // Only the release is held to the time limit: a finger put down early and lifted after 2000 ms
    // still counts. One lifted too early does nothing, and the next press replaces it.
    if (!m_pTouch || !touches->isUnClicked(m_pTouch) || m_nTimer <= TAP_AFTER_MS)
        return 0;
    m_pTouch = nullptr;
    // Saved at once, with the ending's awards: a later start's title must not offer to continue a finished game.
    m_pGame->SetSettingByte(SETTING_MAIN_MENU_FLAG, 1);
    m_pGame->SaveSetting();
    PlaySound(MENU_SOUND_CONFIRM);
    // Ending the session is the last thing the screen does.
    m_pSession->StopGameWndSession(1);
    return 1;
}

void CGameMenu_InGameAbout::RenderAbout()
{
    m_nLastEntryY = CMenuCredits::Render(m_pGame, m_pStringManager, CMenuCredits::ENDING, m_fScroll);
}

void CGameMenu_InGameAbout::Render()
{
    if (Update() == 1)
        return;
    DrawBackGround(172);
    RenderAbout();
    const bool sixty = CMenuCredits::IsSixtyMsFrames(m_pGame);
    // The counter runs 0 to 22 with the slower frames (12 shown, 11 hidden) and 0 to 45 otherwise
    // (23 and 23). At 66 or 33 ms a frame, both cycles last 1518 ms.
    if (m_pStringManager && m_nPrompt <= (sixty ? 11 : 22))
    {
        // The spacing belongs to the font, so it is put back for the other texts drawn with font
        // 4.
        const int spacing = m_pStringManager->GetFontLineSpace(4);
        m_pStringManager->SetFontLineSpace(4, 4);
        m_pStringManager->DrawString(4, 1057, 240, 280, 1, false, 0, 255, 0, 80, 80);
        m_pStringManager->SetFontLineSpace(4, spacing);
    }
    if (++m_nPrompt > (sixty ? 22 : 45))
        m_nPrompt = 0;
    // Adds 66 or 33 by integer division, and stops once 50000 is reached so that the counter
    // cannot overflow.
    if (m_nTimer <= 49999)
        m_nTimer += sixty ? 1000 / 15 : 1000 / 30;
}
