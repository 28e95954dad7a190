// Mini-game select of the front end.
#include "game/menu/CGameMenu_MiniGame.h"

#include "game/audio/CVazManager.h"
#include "game/flow/CGame.h"
#include "game/flow/CHQGameWndSession.h"
#include "game/input/CMouseEventManager.h"
#include "game/sprite/ASprite.h"
#include "game/sprite/StringManager.h"

#include "engine/os/Printer.h"

#include <cstdio>

namespace
{
// The slides are frames 0 to 2 of this bank, in slide order, and the lock is frame 3, so a slide's
// index is also its frame number.
constexpr int BANK_MINIGAME = 7;
// Names lie in consecutive strings, the slide index being added to this id: slide 2 is named by
// string 1088.
constexpr int MINIGAME_NAME_FIRST_STRING = 1086;
constexpr int MINIGAME_NAME_FONT = menu_common::FONT_SLIDE_NAME;
constexpr int PLAY_STRING = 1085;
constexpr int MINIGAME_HEADER_STRING = 1070;
//! Exit codes of the front end that start Basketball, Dancing and Archery.
constexpr int EXIT_CODES[CGameMenu_MiniGame::SLIDE_COUNT] = {3, 4, 5};
constexpr int EXIT_CODE_OTHER = 2;
} // namespace

CGameMenu_MiniGame::CGameMenu_MiniGame(CHQGameWndSession* session) : CGameMenuBase(session)
{
    m_nSelect = 0;
}

CGameMenu_MiniGame::~CGameMenu_MiniGame()
{
    Release();
}

// The sprites and strings are fetched first because MeasureName needs the string manager, and
// InitRect runs before AddLabel because the label is placed on m_rPlay. Without a game the
// rectangles and the label are still set up, and the name counts as zero wide.
void CGameMenu_MiniGame::Initialize()
{
    if (m_pGame)
    {
        m_pStringManager = m_pGame->GetStringManager();
        m_pMenuSprite = m_pGame->GetSprite(menu_common::BANK_MENU);
        m_pMiniGameSprite = m_pGame->GetSprite(BANK_MINIGAME);
        const int unlocked = m_pGame->GetSettingInt(SETTING_MINIGAME_LEVEL);
        if (unlocked < 0 || unlocked > SLIDE_COUNT)
        {
            // Only compared, never an index: a broken file just opens none or all of them.
            char line[80];
            std::snprintf(line, sizeof line, "mini-game select: unlocked mini-games %d outside 0..%d", unlocked,
                          SLIDE_COUNT);
            irr::os::Printer::log(line, irr::ELL_WARNING);
        }
    }
    InitRect();
    AddLabel(PLAY_STRING, m_rPlay);
    MeasureName();
}

void CGameMenu_MiniGame::InitRect()
{
    using irr::core::rect;
    m_rLeft = rect<int>(0, 145, 62, 225);
    m_rRight = rect<int>(419, 117, 480, 200);
    m_rBack = rect<int>(0, 262, 60, 320);
    m_rPlay = rect<int>(360, 248, 480, 320);
}

// The setting is read again on each call. With an unlocked count of 2, slides 0 and 1 pass and
// slide 2 needs the cheat flag; without a game no slide passes.
bool CGameMenu_MiniGame::IsPlayable(int index) const
{
    if (!m_pGame)
        return false;
    return index < m_pGame->GetSettingInt(SETTING_MINIGAME_LEVEL) || m_pGame->GetCheatFlag() != 0;
}

// Slides 0, 1 and 2 give 3, 4 and 5; an index outside the table gives 2 instead of reading past
// its ends.
int CGameMenu_MiniGame::ExitCodeOf(int index)
{
    return index >= 0 && index < SLIDE_COUNT ? EXIT_CODES[index] : EXIT_CODE_OTHER;
}

void CGameMenu_MiniGame::SetNameWidth(int width)
{
    m_bTitleScrolling = false;
    if (width <= NAME_BOX_WIDTH)
        return;
    // The range is half the excess width plus a margin of 10 on either side of zero. A name 350
    // wide in the box of 310 scrolls from -30 to 30, starting at -30 and rising.
    m_nTitleMin = (NAME_BOX_WIDTH - width) / 2 - 10;
    m_nTitleMax = (width - NAME_BOX_WIDTH) / 2 + 10;
    m_nTitlePos = m_nTitleMin;
    m_bTitleIncreasing = true;
    m_bTitleScrolling = true;
}

// Has to run whenever m_nSelect changes, or the new name would scroll through the old name's
// range. A missing font or string gives width 0, which turns the scrolling off.
void CGameMenu_MiniGame::MeasureName()
{
    ASprite* font = m_pStringManager ? m_pStringManager->LoadFont(MINIGAME_NAME_FONT) : nullptr;
    const wchar_t* name =
        m_pStringManager ? m_pStringManager->GetString(MINIGAME_NAME_FIRST_STRING + m_nSelect) : nullptr;
    SetNameWidth(font && name ? font->GetStringSize(name, 0, -1) : 0);
}

void CGameMenu_MiniGame::StepNameScroll()
{
    if (!m_bTitleScrolling)
        return;
    m_nTitlePos += m_bTitleIncreasing ? 1 : -1;
    if (m_nTitlePos >= m_nTitleMax)
        m_bTitleIncreasing = false;
    else if (m_nTitlePos <= m_nTitleMin)
        m_bTitleIncreasing = true;
}

void CGameMenu_MiniGame::MoveSlide(bool forward)
{
    // When Move refuses, no slide has started, so neither the sound nor a new measurement is due.
    // Move is given m_nSelect and the last valid index, 2.
    if (!m_Slides.Move(m_nSelect, SLIDE_COUNT - 1, forward))
        return;
    PlaySound(MENU_SOUND_BROWSE);
    MeasureName();
}

void CGameMenu_MiniGame::MoveSlide_Right()
{
    MoveSlide(true);
}

void CGameMenu_MiniGame::MoveSlide_Left()
{
    MoveSlide(false);
}

int CGameMenu_MiniGame::Update()
{
    return UpdatePadEvent();
}

// Takes a touch through press, move and release: a press remembers the finger in m_pTouch, a move
// updates the pressed pictures, and the release carries out the action. Returns 1 when the screen
// is being left and 0 otherwise; Render draws nothing after a 1.
int CGameMenu_MiniGame::UpdatePadEvent()
{
    const CMouseEventManager* touches = m_pGame ? m_pGame->GetMouseEventManager() : nullptr;
    if (!touches)
        return 0;
    const bool playable = IsPlayable(m_nSelect);
    struct SButton
    {
        irr::core::rect<int>* r;
        bool* pressed;
    };
    SButton buttons[] = {{&m_rLeft, &m_bLeftPressed},
                         {&m_rRight, &m_bRightPressed},
                         {&m_rBack, &m_bBackPressed},
                         {&m_rPlay, &m_bPlayPressed}};
    for (SButton& b : buttons)
    {
        // A locked slide's Play button takes no press, so a finger landing there is not remembered
        // on its account.
        if (b.r == &m_rPlay && !playable)
            continue;
        if (const STouchEvent* e = touches->isRegionClicked(b.r))
        {
            *b.pressed = true;
            m_pTouch = e->pTouch;
        }
    }
    const int swipe = m_Slides.TrackSwipe(touches);
    if (swipe < 0)
        MoveSlide_Left();
    else if (swipe > 0)
        MoveSlide_Right();

    // The pressed flags follow the remembered finger: sliding off a button releases its picture
    // and sliding onto another presses that one. Play stays unpressed on a locked slide.
    if (m_pTouch && touches->isMoved(m_pTouch))
        for (SButton& b : buttons)
            *b.pressed = (b.r != &m_rPlay || playable) && touches->isRegionMoved(b.r, m_pTouch) != nullptr;

    if (!m_pTouch || !touches->isUnClicked(m_pTouch))
        return 0;
    // The member is cleared before the branches below return, so that a finished touch is not
    // handled again; the local copy still identifies the finger for the region tests.
    const void* touch = m_pTouch;
    m_pTouch = nullptr;
    m_bPlayPressed = m_bBackPressed = false;
    // The button under the finger as it lifts decides the action, not the one where the touch
    // began. Lifting outside all four buttons does nothing.
    if (touches->isRegionUnClicked(&m_rLeft, touch))
    {
        m_bLeftPressed = false;
        MoveSlide_Left();
        return 0;
    }
    if (touches->isRegionUnClicked(&m_rRight, touch))
    {
        m_bRightPressed = false;
        MoveSlide_Right();
        return 0;
    }
    if (touches->isRegionUnClicked(&m_rBack, touch))
    {
        PlaySound(MENU_SOUND_BACK);
        ChangeMenu(GAMEMENU_OPTION);
        return 1;
    }
    if (playable && touches->isRegionUnClicked(&m_rPlay, touch))
    {
        // The session ends with the mini-game's exit code; the screen is deleted with it later, not now.
        m_pSession->StopGameWndSession(static_cast<unsigned>(ExitCodeOf(m_nSelect)));
        if (m_pGame->GetVazManager())
            m_pGame->GetVazManager()->StopMusic();
        PlaySound(MENU_SOUND_CONFIRM);
        return 1;
    }
    return 0;
}

void CGameMenu_MiniGame::DrawMenuFrame(int frame, int x, int y)
{
    if (m_pMenuSprite)
        m_pMenuSprite->PaintFrame(frame, x, y);
}

// An index outside 0 to 2 paints nothing, which also keeps the lock in frame 3 from being drawn as
// a slide.
void CGameMenu_MiniGame::DrawSlide(int index, int x)
{
    if (m_pMiniGameSprite && index >= 0 && index < SLIDE_COUNT)
        m_pMiniGameSprite->PaintFrame(index, x, SLIDE_Y);
}

void CGameMenu_MiniGame::Render()
{
    // The front end ran Update already: touches are handled twice a frame, as the level select's are not.
    if (Update() != 0)
        return;
    // Settling does not measure the name again: it was measured when the slide started.
    m_Slides.Draw(m_nSelect, [this](int index, int x) { DrawSlide(index, x); });
    if (IsPlayable(m_nSelect))
    {
        DrawMenuFrame(15, 0, 320);
        DrawMenuItem(ITEM_PLAY, m_bPlayPressed ? 8 : 7);
    }
    else
    {
        // The dimming has to come after the slide to cover it, and before the lock, arrows, Back
        // and name, which are painted over it.
        DrawBackGround(LOCKED_DIM);
        DrawMenuFrame(128, 0, 320);
        if (m_pMiniGameSprite)
            m_pMiniGameSprite->PaintFrame(LOCK_FRAME, 400, 300);
    }
    // The arrows show only where there is a neighbour: slide 0 has no left arrow and slide 2 has
    // no right one.
    if (m_nSelect > 0)
        DrawMenuFrame(m_bLeftPressed ? 17 : 16, 0, 320);
    if (m_nSelect < SLIDE_COUNT - 1)
        DrawMenuFrame(m_bRightPressed ? 19 : 18, 0, 320);
    DrawMenuFrame(m_bBackPressed ? 70 : 69, 0, 310);
    RenderName();
    if (m_pStringManager)
        m_pStringManager->DrawString(0, MINIGAME_HEADER_STRING, 20, 30, 0);
}

void CGameMenu_MiniGame::RenderName()
{
    // Drawing comes before the step, so a newly measured name is seen once at its starting
    // position.
    DrawSlideName(MINIGAME_NAME_FIRST_STRING + m_nSelect, m_bTitleScrolling, m_nTitlePos);
    StepNameScroll();
}

// The sprites and the string manager were obtained from the game and are not deleted here.
void CGameMenu_MiniGame::Release()
{
    CGameMenuBase::Release();
}
