// The help and about screen.
#include "game/menu/CGameMenu_Info.h"

#include "game/flow/CGame.h"
#include "game/flow/CHQGameWndSession.h"
#include "game/input/CMouseEventManager.h"
#include "game/menu/CGameMenuItem.h"
#include "game/menu/CMenuCredits.h"
#include "game/sprite/ASprite.h"
#include "game/sprite/StringManager.h"

namespace
{
// The texts of the first four entries; the share entry is a picture.
const int ENTRY_TEXT[4] = {1129, 1027, 1128, 1037};
constexpr int ENTRY_TEXT_X = 76;
} // namespace

CGameMenu_Info::CGameMenu_Info(CHQGameWndSession* session) : CGameMenuBase(session)
{
}

CGameMenu_Info::~CGameMenu_Info()
{
    Release();
}

void CGameMenu_Info::Initialize()
{
    if (m_pGame)
    {
        // The returned sprites are not kept here; the drawing methods ask for the menu bank again
        // each time.
        m_pGame->GetSprite(menu_common::BANK_MENU);
        m_pGame->GetSprite(menu_common::BANK_HUD);
        m_pStringManager = m_pGame->GetStringManager();
        // The counter lives in the game object and outlasts this screen, so it is reset to keep a
        // half-entered sequence from continuing on the next visit.
        m_pGame->SetGestureCounter(0);
    }
    // Must come before the items are set up, since CentreIn below uses the entry rectangles.
    InitRect();
    InitMenuItem(4, 0, FONT_ENTRY);
    for (int i = 0; i < 4; ++i)
    {
        CGameMenuItem* item = GetMenuItem(i);
        item->m_nStringID = ENTRY_TEXT[i];
        item->m_nX = ENTRY_TEXT_X;
        item->CentreIn(m_rEntry[i]);
    }
    m_bHelp = m_bCredits = false;
}

void CGameMenu_Info::InitRect()
{
    using irr::core::rect;
    m_rEntry[0] = rect<int>(0, 62, 134, 100);
    m_rEntry[1] = rect<int>(0, 101, 134, 136);
    m_rEntry[2] = rect<int>(0, 137, 134, 170);
    m_rEntry[3] = rect<int>(0, 171, 134, 203);
    m_rEntry[4] = rect<int>(0, 204, 134, 238);
    m_rBack = rect<int>(0, 280, 41, 320);
    m_rDrag = rect<int>(145, 81, 469, 313);
    // The two tap zones of the gesture, in the left and right parts of the top edge. They do not
    // overlap.
    m_rZone[0] = rect<int>(0, 0, 70, 50);
    m_rZone[1] = rect<int>(380, 0, 480, 50);
}

// Passing -1 clears the selection. Entry 4 has no text item, so selecting it leaves every item in
// the plain font, and only the background picture in Render shows it.
void CGameMenu_Info::Select(int entry)
{
    m_nSelect = entry;
    for (int i = 0; i < GetMenuItemCount(); ++i)
        if (CGameMenuItem* item = GetMenuItem(i))
            item->m_nFont = i == entry ? FONT_SELECTED : FONT_ENTRY;
}

int CGameMenu_Info::Update()
{
    // A switch the front end refused (a screen it cannot open) leaves the from value as it was.
    if (m_nReturnTo >= 0 && !m_bChangeMenu)
    {
        // Opening the achievements screen overwrote the from value with this screen's own number.
        // Unless it is put back after a refused switch, Back would lead to this screen again.
        m_nFromMenu = m_nReturnTo;
        m_nReturnTo = -1;
    }
    // An open page does not block the entries: UpdatePadEvent runs in every call, so the player
    // can go straight from help to credits.
    if (m_bHelp)
        UpdateHelp();
    if (m_bCredits)
        UpdateCredits();
    return UpdatePadEvent();
}

void CGameMenu_Info::UpdateHelp()
{
    if (m_Help.Update(m_pGame ? m_pGame->GetMouseEventManager() : nullptr))
        PlaySound(MENU_SOUND_BROWSE);
}

// Scrolls the credits by finger or, when no finger holds them, by themselves. The position is
// wrapped at the end in both cases.
void CGameMenu_Info::UpdateCredits()
{
    const CMouseEventManager* touches = m_pGame ? m_pGame->GetMouseEventManager() : nullptr;
    if (touches)
    {
        if (const STouchEvent* e = touches->isRegionClicked(&m_rDrag))
        {
            m_bDragging = true;
            m_pDragTouch = e->pTouch;
            // Kept in layout units, like the scroll position, so that later differences can be
            // added to it directly.
            m_nDragY = CMouseEventManager::ToLayout(e->x, e->y).Y;
        }
        if (m_bDragging)
        {
            // Every move of the finger this frame, in order.
            for (int i = 0; i < touches->GetEventCount(); ++i)
            {
                const STouchEvent* e = touches->GetEvent(i);
                if (e->pTouch != m_pDragTouch || e->nType != TOUCH_EVENT_MOVE)
                    continue;
                const int y = CMouseEventManager::ToLayout(e->x, e->y).Y;
                // Adds the step since the last event. A drag from 200 to 190 and then 185 adds -10
                // and -5, in total -15.
                m_fScroll += static_cast<float>(y - m_nDragY);
                m_nDragY = y;
            }
            // Checked after the moves, so movement reported in the same frame as the release still
            // counts.
            if (touches->isUnClicked(m_pDragTouch))
            {
                m_bDragging = false;
                m_pDragTouch = nullptr;
            }
        }
    }
    // The text moves on by one unit per update if IsSixtyMsFrames holds and by half a unit
    // otherwise. It stands still under a resting finger.
    if (!m_bDragging)
        m_fScroll -= CMenuCredits::IsSixtyMsFrames(m_pGame) ? 1.f : 0.5f;
    m_fScroll = CMenuCredits::Wrap(m_fScroll, m_fCreditsEnd);
}

// Advances a tap sequence over the two zones and flips the cheat flag when it is complete. Any
// wrong tap starts it over, and that tap is not counted as a first step. The game pointer must be
// set, which the caller ensures by having a touch manager.
void CGameMenu_Info::UpdateGesture(const STouchEvent* touch)
{
    const irr::core::position2d<int> p = CMouseEventManager::ToLayout(touch->x, touch->y);
    const int progress = m_pGame->GetGestureCounter();
    const bool inZone[2] = {m_rZone[0].isPointInside(p), m_rZone[1].isPointInside(p)};
    // Turns the expected character into a zone index: '1' gives 0 and '2' gives 1. Only these two
    // may appear in GESTURE, as inZone has two elements. Once the sequence is complete the result
    // is -1, so the next tap only resets the counter, and a full new sequence is needed to flip
    // the flag back.
    const int want = progress < GESTURE_LENGTH ? GESTURE[progress] - '1' : -1;
    if (want < 0 || !inZone[want] || inZone[1 - want])
    {
        m_pGame->SetGestureCounter(0);
        return;
    }
    m_pGame->SetGestureCounter(progress + 1);
    if (progress + 1 == GESTURE_LENGTH)
        m_pGame->SetCheatFlag(m_pGame->GetCheatFlag() ? 0 : 1);
}

int CGameMenu_Info::UpdatePadEvent()
{
    const CMouseEventManager* touches = m_pGame ? m_pGame->GetMouseEventManager() : nullptr;
    if (!touches)
        return 0;
    // Every tap is offered to the gesture, including those on buttons, so pressing an entry resets
    // the sequence.
    if (const STouchEvent* e = touches->isClicked())
        UpdateGesture(e);
    for (int i = 0; i < ENTRY_COUNT; ++i)
        if (const STouchEvent* e = touches->isRegionClicked(&m_rEntry[i]))
        {
            Select(i);
            m_pTouch = e->pTouch;
        }
    if (const STouchEvent* e = touches->isRegionClicked(&m_rBack))
    {
        m_bBackPressed = true;
        m_pTouch = e->pTouch;
    }
    if (m_pTouch && touches->isMoved(m_pTouch))
    {
        int hit = -1;
        // The loop may replace m_pTouch, so the touch followed at the start is kept for all the
        // tests.
        const void* follow = m_pTouch;
        for (int i = 0; i < ENTRY_COUNT; ++i)
            if (const STouchEvent* e = touches->isRegionMoved(&m_rEntry[i], follow))
            {
                hit = i;
                m_pTouch = e->pTouch;
            }
        // If the finger is over no entry, hit is still -1 and the highlight goes out.
        Select(hit);
        m_bBackPressed = false;
        if (const STouchEvent* e = touches->isRegionMoved(&m_rBack))
        {
            m_bBackPressed = true;
            m_pTouch = e->pTouch;
        }
    }
    if (!m_pTouch || !touches->isUnClicked(m_pTouch))
        return 0;
    // Each release ends the following, so that a later touch that begins outside every button runs nothing.
    const void* touch = m_pTouch;
    m_pTouch = nullptr;
    m_bBackPressed = false;
    auto released = [&](const irr::core::rect<int>& r) { return touches->isRegionUnClicked(&r, touch) != nullptr; };
    if (released(m_rEntry[0]))
    {
        PlaySound(MENU_SOUND_CONFIRM);
        // Saved before SetFromMenu replaces it, so that Update can restore it if the switch does
        // not happen.
        m_nReturnTo = m_nFromMenu;
        SetFromMenu(GAMEMENU_INFO);
        ChangeMenu(GAMEMENU_ACHIEVEMENT);
        return 1;
    }
    if (released(m_rEntry[1]))
    {
        PlaySound(MENU_SOUND_CONFIRM);
        // Help and credits share the same area, so opening one closes the other.
        m_bCredits = false;
        m_bHelp = true;
        m_Help.Open();
        return 0;
    }
    if (released(m_rEntry[2]))
    {
        PlaySound(MENU_SOUND_CONFIRM);
        m_bHelp = false;
        m_bCredits = true;
        // Each opening restarts the text from the top and drops any old drag. The end position is
        // worked out once here and then used by every Wrap call.
        m_fScroll = CREDITS_START;
        m_fCreditsEnd = CMenuCredits::End(m_pStringManager, CMenuCredits::INFO);
        m_bDragging = false;
        m_pDragTouch = nullptr;
        return 0;
    }
    if (released(m_rEntry[3]) || released(m_rEntry[4]))
    {
        PlaySound(MENU_SOUND_CONFIRM);
        // Ending the session is the last thing the screen does.
        m_pSession->StopGameWndSession(released(m_rEntry[3]) ? EXIT_MORE_GAMES : EXIT_SHARE);
        return 0;
    }
    if (released(m_rBack))
    {
        // Returns to whichever screen opened this one, as recorded in the from value.
        ChangeMenu(m_nFromMenu);
        PlaySound(MENU_SOUND_BACK);
        return 1;
    }
    return 0;
}

void CGameMenu_Info::Render()
{
    if (!m_bShow || !m_pGame)
        return;
    ASprite* menu = m_pGame->GetSprite(menu_common::BANK_MENU);
    // Picture 121 has no entry lit; the next five belong to the entries, so entry 4 uses 122 + 4 =
    // 126.
    if (menu)
        menu->PaintFrame(m_nSelect < 0 ? 121 : 122 + m_nSelect, 0, 320);
    if (m_pStringManager)
    {
        // The only sign to the player that the gesture has worked.
        if (m_pGame->GetCheatFlag())
            m_pStringManager->DrawString(0, L"cheat opened", 240, 20, 1);
        m_pStringManager->DrawString(0, 1151, 60, 30, 4);
    }
    if (menu)
        menu->PaintFrame(m_bBackPressed ? 70 : 69, 0, 320);
    RenderMenuItem();
    if (menu)
        menu->PaintFrame(102, 9, 242);
    // The open page is drawn after the menu so that it lies on top.
    if (m_bCredits)
        RenderAbout();
    if (m_bHelp)
        RenderHelp();
}

void CGameMenu_Info::RenderHelp()
{
    m_Help.Render(m_pGame, m_pStringManager);
}

// Borrows the backdrop picture and position of the help pages, and draws it first so that the
// scrolling text appears over it.
void CGameMenu_Info::RenderAbout()
{
    if (ASprite* menu = m_pGame ? m_pGame->GetSprite(menu_common::BANK_MENU) : nullptr)
        menu->PaintFrame(CMenuHelpPages::INFO.BackFrame, CMenuHelpPages::INFO.Back.X, CMenuHelpPages::INFO.Back.Y);
    CMenuCredits::Render(m_pGame, m_pStringManager, CMenuCredits::INFO, m_fScroll);
}

void CGameMenu_Info::Release()
{
    CGameMenuBase::Release();
}
