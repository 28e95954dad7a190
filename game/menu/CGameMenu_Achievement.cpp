// Achievements screen of the front end.
#include "game/menu/CGameMenu_Achievement.h"

#include "game/flow/CAchievementManager.h"
#include "game/flow/CGame.h"
#include "game/input/CMouseEventManager.h"
#include "game/sprite/ASprite.h"
#include "game/sprite/StringManager.h"

#include "engine/os/Printer.h"

#include <cwchar>

namespace
{
// Shows one achievement at a time, with picture, title, page text and number, and steps through
// them in a ring. The index is what input and drawing share: UpdatePadEvent changes it when a
// touch is lifted over an arrow, and GetPictureFrame and RenderText read it. The pressed flags set
// by the same touches choose what Render highlights. Update runs only the touch handling, not the
// base's animation steps, so the screen is left through a ChangeMenu request.
constexpr int BANK_ACHIEVEMENT = 8;
constexpr int HEADER_STRING = 1129;
constexpr int LANGUAGE_JAPANESE = 6;
} // namespace

CGameMenu_Achievement::CGameMenu_Achievement(CHQGameWndSession* session) : CGameMenuBase(session)
{
    using irr::core::rect;
    // The three zones do not overlap, so a single touch point can hit one button at most.
    m_rLeft = rect<int>(117, 112, 203, 183);
    m_rRight = rect<int>(376, 112, 463, 187);
    m_rBack = rect<int>(10, 257, 78, 313);
}

// Nothing of its own to release: the banks stay in the game's cache.
CGameMenu_Achievement::~CGameMenu_Achievement() = default;

void CGameMenu_Achievement::Initialize()
{
    if (!m_pGame)
        return;
    // The base's Initialize is not called; it would only run InitRect, and the zones are already
    // set in the constructor. The font is loaded here because RenderText draws with it.
    m_pMenuSprite = m_pGame->GetSprite(menu_common::BANK_MENU);
    m_pAchievementSprite = m_pGame->GetSprite(BANK_ACHIEVEMENT);
    m_pStringManager = m_pGame->GetStringManager();
    if (m_pStringManager)
        m_pStringManager->LoadFont(FONT_TEXT);
}

int CGameMenu_Achievement::GetPictureFrame() const
{
    // The range is tested before the manager is asked. An earned achievement's picture has the
    // same frame number as its index, so bank and achievement order must agree.
    if (m_nIndex < 0 || m_nIndex >= COUNT)
        return NOT_EARNED_FRAME;
    return CAchievementManager::GetInstance()->IsCompleted(m_nIndex) ? m_nIndex : NOT_EARNED_FRAME;
}

int CGameMenu_Achievement::TextLineSpace(int language)
{
    return language == LANGUAGE_JAPANESE ? 0 : 5;
}

int CGameMenu_Achievement::Update()
{
    return UpdatePadEvent();
}

int CGameMenu_Achievement::UpdatePadEvent()
{
    const CMouseEventManager* touches = m_pGame ? m_pGame->GetMouseEventManager() : nullptr;
    if (!touches)
        return 0;
    // These tests are independent: if several buttons are touched in one frame, each lights up,
    // and the last one hit supplies the touch followed from then on.
    if (const STouchEvent* e = touches->isRegionClicked(&m_rLeft))
    {
        m_bLeftPressed = true;
        m_pTouch = e->pTouch;
    }
    if (const STouchEvent* e = touches->isRegionClicked(&m_rRight))
    {
        m_bRightPressed = true;
        m_pTouch = e->pTouch;
    }
    if (const STouchEvent* e = touches->isRegionClicked(&m_rBack))
    {
        m_bBackPressed = true;
        m_pTouch = e->pTouch;
    }
    // Sliding onto an arrow lights it and puts the other out, so a drag from one to the other
    // moves the highlight along.
    if (const STouchEvent* e = touches->isRegionMoved(&m_rLeft))
    {
        m_bLeftPressed = true;
        m_bRightPressed = false;
        m_pTouch = e->pTouch;
    }
    else if (const STouchEvent* e = touches->isRegionMoved(&m_rRight))
    {
        m_bRightPressed = true;
        m_bLeftPressed = false;
        m_pTouch = e->pTouch;
    }
    if (const STouchEvent* e = touches->isRegionMoved(&m_rBack))
        m_pTouch = e->pTouch;
    // Back is lit only while the moving finger is over it; a finger that rests leaves the flag as
    // it was.
    if (m_pTouch && touches->isMoved(m_pTouch))
        m_bBackPressed = touches->isRegionMoved(&m_rBack, m_pTouch) != nullptr;

    // Actions wait for the followed touch to be lifted, so a player can slide off a button to
    // cancel it.
    if (!m_pTouch || !touches->isUnClicked(m_pTouch))
        return 0;
    m_bBackPressed = false;
    const void* touch = m_pTouch;
    if (touches->isRegionUnClicked(&m_rLeft, touch))
    {
        // Wraps at the start: from index 0 the step would give -1, so it goes to COUNT - 1. The
        // right arrow does the reverse, from COUNT - 1 to 0.
        m_nIndex = m_nIndex - 1 < 0 ? COUNT - 1 : m_nIndex - 1;
        m_pTouch = nullptr;
        m_bLeftPressed = false;
        PlaySound(MENU_SOUND_BROWSE);
        return 1;
    }
    if (touches->isRegionUnClicked(&m_rRight, touch))
    {
        m_nIndex = m_nIndex + 1 > COUNT - 1 ? 0 : m_nIndex + 1;
        m_pTouch = nullptr;
        m_bRightPressed = false;
        PlaySound(MENU_SOUND_BROWSE);
        return 1;
    }
    if (touches->isRegionUnClicked(&m_rBack, touch))
    {
        m_pTouch = nullptr;
        PlaySound(MENU_SOUND_BACK);
        ChangeMenu(GAMEMENU_INFO);
        m_nFromMenu = 0;
        return 1;
    }
    // Lifted outside every button: the highlights go out and the index stays.
    m_bLeftPressed = m_bRightPressed = false;
    return 0;
}

void CGameMenu_Achievement::DrawMenuFrame(int frame, int x, int y, int flags)
{
    if (m_pMenuSprite)
        m_pMenuSprite->PaintFrame(frame, x, y, flags);
}

void CGameMenu_Achievement::Render()
{
    // Drawn from back to front, so the order matters: the picture lies over the first frame, and
    // the highlights and text come last.
    DrawMenuFrame(91, 0, 320);
    if (m_pAchievementSprite)
        m_pAchievementSprite->PaintFrame(GetPictureFrame(), 271, 118);
    DrawMenuFrame(m_bBackPressed ? 70 : 69, 0, 320);
    if (m_bLeftPressed)
        DrawMenuFrame(129, 184, 167, 7);
    if (m_bRightPressed)
        DrawMenuFrame(129, 402, 131, 4);
    RenderText();
    if (m_pStringManager)
        m_pStringManager->DrawString(0, HEADER_STRING, 20, 30, 0);
}

void CGameMenu_Achievement::RenderText()
{
    if (!m_pStringManager)
        return;
    // The line space belongs to the font in the shared string manager, so it is saved here and put
    // back after the page; otherwise other text in this font would inherit it.
    const int spacing = m_pStringManager->GetFontLineSpace(FONT_TEXT);
    m_pStringManager->SetFontLineSpace(FONT_TEXT, TextLineSpace(m_pStringManager->GetLanguage()));
    // Titles and pages are two runs of string ids in achievement order, so index 2 reads
    // TITLE_FIRST + 2 and PAGE_FIRST + 2.
    m_pStringManager->DrawString(FONT_TEXT, TITLE_FIRST + m_nIndex, 297, 187, 1);
    m_pStringManager->DrawPage(FONT_TEXT, PAGE_FIRST + m_nIndex, 297, 270, 3, PAGE_WIDTH);
    m_pStringManager->SetFontLineSpace(FONT_TEXT, spacing);
    // Twelve characters hold any 32-bit int with its sign and terminator. The number shown counts
    // from 1, so index 0 reads "1".
    wchar_t number[12];
    std::swprintf(number, 12, L"%d", m_nIndex + 1);
    m_pStringManager->DrawString(m_pStringManager->IsAsianLanguage() ? 3 : 1, number, 445, 315, 10);
}
