// The game over screen.
#include "game/menu/CGameMenu_GameOver.h"

#include "game/audio/CVazManager.h"
#include "game/flow/CGame.h"
#include "game/flow/CGamePlay.h"
#include "game/flow/SettingsLayout.h"
#include "game/input/CMouseEventManager.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"
#include "game/level/CGameObjectManager.h"
#include "game/sprite/ASprite.h"
#include "game/sprite/StringManager.h"

#include <cstdlib>

namespace
{
constexpr int MUSIC_LOSE = 305;
constexpr int FONT_NORMAL = 7;
constexpr int FONT_PRESSED = 8;
constexpr int TEXT_YES = 1116, TEXT_NO = 1117;
} // namespace

CGameMenu_GameOver::CGameMenu_GameOver(CHQGameWndSession* session) : CGameMenuBase(session)
{
}

CGameMenu_GameOver::~CGameMenu_GameOver()
{
    Release();
}

// The value rises and falls evenly over 2000: a timer of 500 gives 500 * 255 / 1000 = 127, 1000
// gives 255, 1500 gives 127 again and 2000 gives 0. Beyond 2000 the product turns negative and is
// held at 0.
int CGameMenu_GameOver::MessageAlpha(int timer)
{
    const int alpha = (1000 - std::abs(1000 - timer)) * 255 / 1000;
    return alpha < 0 ? 0 : alpha;
}

// A value outside 0 to 2, negative ones included, also gives 2 lives.
int CGameMenu_GameOver::LivesForDifficulty(int difficulty)
{
    return difficulty == 0 ? 5 : difficulty == 1 ? 4 : 2;
}

void CGameMenu_GameOver::InitRect()
{
    m_rYes = irr::core::rect<int>(105, 162, 214, 216);
    m_rNo = irr::core::rect<int>(273, 162, 387, 216);
}

void CGameMenu_GameOver::Initialize()
{
    InitRect();
    // Added after InitRect, whose rectangles they use, and in the order of ITEM_YES and ITEM_NO,
    // by which Render draws them.
    AddLabel(TEXT_YES, m_rYes);
    AddLabel(TEXT_NO, m_rNo);
    if (m_pGame)
    {
        m_pStringManager = m_pGame->GetStringManager();
        m_pMenuSprite = m_pGame->GetSprite(1);
    }
    m_nYesFont = m_nNoFont = FONT_NORMAL;
    if (m_pGame && m_pGame->GetVazManager())
        m_pGame->GetVazManager()->PlayMusic(MUSIC_LOSE, false);
    CAIManager* ai = m_pGame ? m_pGame->GetAIManager() : nullptr;
    // Called as the screen opens, so it does not wait for the player's answer.
    if (ai && ai->GetActorsManager())
        ai->GetActorsManager()->SaveStatusToFile();
    m_nState = STATE_MESSAGE;
    m_nTimer = 0;
    m_pTouch = nullptr;
}

int CGameMenu_GameOver::Update()
{
    return UpdatePadEvent();
}

// Both answers call LoadStatus(1) before they part. NO then stops the session; YES clears the
// coins, sets the lives from the difficulty (setting 1 gives 4), leaves the menu and requests the
// stage to play. m_pGame is used without a test because UpdatePadEvent gets here only with a game.
void CGameMenu_GameOver::Answer(bool yes)
{
    PlaySound(MENU_SOUND_CONFIRM);
    CAIManager* ai = m_pGame ? m_pGame->GetAIManager() : nullptr;
    CGameObjectManager* objects = ai ? ai->GetGameObjectManager() : nullptr;
    if (objects)
        objects->LoadStatus(1);
    if (!yes)
    {
        m_pSession->StopGameWndSession(1);
        return;
    }
    m_pGame->SetSettingInt(SETTING_COINS, 0);
    m_pGame->SetSettingInt(SETTING_LIVES, LivesForDifficulty(m_pGame->GetSettingInt(SETTING_DIFFICULTY)));
    Exit();
    if (objects)
        objects->SetLoadScene(m_pGame->GetStageToPlay(), 0, true);
}

int CGameMenu_GameOver::UpdatePadEvent()
{
    const CMouseEventManager* touches = m_pGame ? m_pGame->GetMouseEventManager() : nullptr;
    // Touches during the message are ignored and their finger is not remembered, so lifting it
    // later answers nothing: the question needs a fresh press.
    if (m_nState != STATE_QUESTION || !touches)
        return 0;
    if (const STouchEvent* e = touches->isRegionClicked(&m_rYes))
    {
        m_nYesFont = FONT_PRESSED;
        m_pTouch = e->pTouch;
    }
    if (const STouchEvent* e = touches->isRegionClicked(&m_rNo))
    {
        m_nNoFont = FONT_PRESSED;
        m_pTouch = e->pTouch;
    }
    // The highlight follows the finger from one answer to the other and stays where it was while
    // the finger is over neither. A press on YES that slides to NO and lifts there answers NO.
    if (m_pTouch && touches->isMoved(m_pTouch))
    {
        if (touches->isRegionMoved(&m_rYes, m_pTouch))
        {
            m_nYesFont = FONT_PRESSED;
            m_nNoFont = FONT_NORMAL;
        }
        else if (touches->isRegionMoved(&m_rNo, m_pTouch))
        {
            m_nYesFont = FONT_NORMAL;
            m_nNoFont = FONT_PRESSED;
        }
    }
    if (!m_pTouch || !touches->isUnClicked(m_pTouch))
        return 0;
    const void* touch = m_pTouch;
    m_pTouch = nullptr;
    m_nYesFont = m_nNoFont = FONT_NORMAL;
    // The answer may end the session: nothing of the screen is touched afterwards.
    if (touches->isRegionUnClicked(&m_rYes, touch))
        Answer(true);
    else if (touches->isRegionUnClicked(&m_rNo, touch))
        Answer(false);
    return 0;
}

void CGameMenu_GameOver::Render()
{
    DrawBackGround(172);
    Update();
    if (m_nState == STATE_MESSAGE)
    {
        if (m_pStringManager)
            m_pStringManager->DrawString(11, 1040, 240, 160, 1, false, 0, MessageAlpha(m_nTimer));
        const CGamePlay* play = static_cast<const CGamePlay*>(m_pSession);
        m_nTimer += play ? play->GetFrameTime() : 0;
        // By 2000 the fade has run out. The question, and with it the touch handling, starts with
        // the next Render.
        if (m_nTimer >= MESSAGE_MS)
            m_nState = STATE_QUESTION;
    }
    else
    {
        if (m_pStringManager)
            m_pStringManager->DrawPage(9, 1147, 240, 100, 1, 400);
        if (m_pMenuSprite)
        {
            // One picture serves both answers, drawn twice 170 apart; their rectangles start 168
            // apart, at 105 and 273.
            m_pMenuSprite->PaintFrame(46, -260, 230);
            m_pMenuSprite->PaintFrame(46, -90, 230);
        }
        DrawMenuItem(ITEM_YES, m_nYesFont);
        DrawMenuItem(ITEM_NO, m_nNoFont);
    }
    ++m_nTimer;
}
