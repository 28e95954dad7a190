// The title menu of the front end.
#include "game/menu/CGameMenu_Main.h"

#include "game/flow/CGame.h"
#include "game/flow/CGameSelect.h"
#include "game/input/CMouseEventManager.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"
#include "game/level/CGameObjectManager.h"
#include "game/menu/CGameMenuItem.h"
#include "game/sprite/ASprite.h"
#include "game/sprite/ASpriteInstance.h"
#include "game/sprite/StringManager.h"
#include "game/system/GameAllocator.h"

#include <vector>

namespace
{
// The checkpoint's stage id sits at file offset 28, the sixth int of the saved status.
constexpr int SAVED_STATUS_STAGE = 5;

struct SItemPlace
{
    int string, font;
};
// The texts sit on their buttons' middles; Help's lies off screen, its button being a picture in the frame.
constexpr int HELP_TEXT_X = -360;
constexpr int HELP_TEXT_Y = 242;
// Indexed by button, not by menu item. Help's string does not follow on from the others, so
// InitMenuItem sets string and font from this table after the base method has run.
const SItemPlace ITEMS[CGameMenu_Main::BUTTON_COUNT] = {
    {1032, 7}, {1033, 7}, {1034, 7}, {1035, 3}, {1036, 3}, {1148, 7},
};
// Highlight frames of bank 1 and their positions, by button; the last row is the menu frame.
const int HIGHLIGHT[CGameMenu_Main::BUTTON_COUNT + 1][2][3] = {
    {{21, 0, 322}, {0, 0, 0}},      {{22, 0, 319}, {21, 0, 322}},   {{23, 0, 319}, {23, 0, 304}},
    {{25, -2, 318}, {25, -1, 318}}, {{24, -2, 319}, {24, -1, 319}}, {{26, 0, 317}, {26, -1, 317}},
    {{0, 0, 320}, {31, 0, 320}},
};
// Click flash positions by button, with and without Continue.
const int CLICK_POS[CGameMenu_Main::BUTTON_COUNT][2][2] = {
    {{-140, 152}, {-140, 152}}, {{-136, 194}, {-136, 158}}, {{-136, 222}, {-136, 206}},
    {{-146, 265}, {-146, 260}}, {{0, 0}, {0, 0}},           {{-60, 265}, {-60, 260}},
};
} // namespace

CGameMenu_Main::CGameMenu_Main(CHQGameWndSession* session) : CGameMenuBase(session)
{
}

CGameMenu_Main::~CGameMenu_Main()
{
    Release();
}

// The bytes are read just to learn whether ReadCheckpointFile succeeds and are then dropped;
// CarryOutChoice loads the status anew when Continue is chosen.
bool CGameMenu_Main::IsCheckpointValid()
{
    std::vector<unsigned char> bytes;
    return CActorsManager::ReadCheckpointFile(bytes);
}

void CGameMenu_Main::Initialize()
{
    const bool noGame = m_pGame && m_pGame->GetSettingByte(SETTING_MAIN_MENU_FLAG) != 0;
    if (!noGame)
    {
        m_bContinue = IsCheckpointValid();
        // A game in progress without its checkpoint cannot be continued: treat it as none (in memory only).
        if (!m_bContinue && m_pGame)
            m_pGame->SetSettingByte(SETTING_MAIN_MENU_FLAG, 1);
    }
    // Rectangles, item count, texts and bar animations all depend on m_bContinue, so it must be
    // settled before this point. InitMenuItem in turn places its texts on the rectangles set here.
    InitRect();
    m_pStringManager = m_pGame ? m_pGame->GetStringManager() : nullptr;
    m_nItemCount = m_bContinue ? 6 : 5;
    InitMenuItem(m_nItemCount, 1032, 3);
    m_pMenuSprite = m_pGame ? m_pGame->GetSprite(BANK_MENU) : nullptr;
    m_pMoreGameSprite = m_pGame ? m_pGame->GetSprite(BANK_MOREGAME) : nullptr;
    m_pClick = GAME_NEW ASpriteInstance(m_pMenuSprite);
    InitMenuAnim();
    m_YesNo.Reset(2, m_rYesNo, nullptr);
    m_YesNo.PlaceLabels(1116);
    m_Diff.Reset(3, m_rDiff, &m_rBack);
    m_Diff.PlaceLabels(1064);
    m_bConfirmOpen = false;
    m_nDialogPhase = 0;
}

void CGameMenu_Main::InitRect()
{
    using irr::core::rect;
    if (m_bContinue)
    {
        m_rButton[BUTTON_CONTINUE] = RefRect(247, 231, 774, 315);
        m_rButton[BUTTON_NEWGAME] = RefRect(256, 325, 760, 379);
        m_rButton[BUTTON_SELECTLEVEL] = RefRect(256, 391, 775, 445);
    }
    else
    {
        m_rButton[BUTTON_CONTINUE] = rect<int>(1, 1, 0, 0); // never hit
        m_rButton[BUTTON_NEWGAME] = RefRect(257, 241, 784, 325);
        m_rButton[BUTTON_SELECTLEVEL] = RefRect(266, 345, 780, 399);
    }
    m_rButton[BUTTON_OPTIONS] = RefRect(441, 461, 619, 541);
    m_rButton[BUTTON_ONLINE] = RefRect(243, 453, 427, 542);
    m_rButton[BUTTON_HELP] = RefRect(631, 461, 737, 543);
    m_rCorner = rect<int>(386, 1, 479, 68);
    m_rYesNo[0] = rect<int>(105, 152, 214, 206);
    m_rYesNo[1] = rect<int>(273, 152, 387, 206);
    m_rDiff[0] = rect<int>(40, 152, 172, 206);
    m_rDiff[1] = rect<int>(173, 152, 311, 206);
    m_rDiff[2] = rect<int>(312, 152, 449, 206);
    m_rBack = rect<int>(0, 262, 60, 320);
}

// Items are numbered without gaps, while buttons keep fixed numbers. Without Continue, item 0
// stands for button 1, New Game; with it the two numbers agree.
void CGameMenu_Main::InitMenuItem(int count, int firstString, int font)
{
    CGameMenuBase::InitMenuItem(count, firstString, font);
    for (int i = 0; i < count; ++i)
    {
        const int button = m_bContinue ? i : i + 1;
        const SItemPlace& place = ITEMS[button];
        CGameMenuItem* item = GetMenuItem(i);
        item->m_nStringID = place.string;
        item->m_nFont = place.font;
        if (button == BUTTON_HELP)
        {
            item->m_nX = HELP_TEXT_X;
            item->m_nY = HELP_TEXT_Y;
        }
        else
            item->PlaceOn(m_rButton[button]);
    }
}

// Frees the old instances first, because CarryOutChoice calls this again on a screen already in
// use. Animations 0 and 1 open and close the bar with Continue, 3 and 4 without it. State 1 makes
// Update play the opening.
void CGameMenu_Main::InitMenuAnim()
{
    delete m_pBarOpen;
    delete m_pBarClose;
    m_pBarOpen = GAME_NEW ASpriteInstance(m_pMenuSprite);
    m_pBarClose = GAME_NEW ASpriteInstance(m_pMenuSprite);
    m_pBarOpen->StartAnim(m_pMenuSprite, m_bContinue ? 0 : 3, 0, 320, 0);
    m_pBarClose->StartAnim(m_pMenuSprite, m_bContinue ? 1 : 4, 0, 320, 0);
    m_nBarState = 1;
}

int CGameMenu_Main::GetHighlightedButton() const
{
    if (m_nSelect < 0)
        return -1;
    return m_bContinue ? m_nSelect : m_nSelect + 1;
}

// Takes a button number and stores an item index. Without Continue, button 3 becomes item 2, and
// -1, no selection, becomes -2, which is why both values are accepted as none. The fonts go back
// to normal first (3 for options and online, 7 for the rest), so no more than one text has a
// highlight font, 5 or 8. An index past the last item changes nothing.
void CGameMenu_Main::SetSelectedIndex(int index, bool)
{
    if (!m_bContinue)
        --index;
    if (index >= m_nItemCount)
        return;
    const int options = m_bContinue ? BUTTON_OPTIONS : BUTTON_OPTIONS - 1;
    const int online = options + 1;
    for (int i = 0; i < m_nItemCount; ++i)
        if (CGameMenuItem* item = GetMenuItem(i))
            item->m_nFont = (i == options || i == online) ? 3 : 7;
    if (index == -1 || index == -2)
    {
        m_nSelect = index;
        return;
    }
    if (index < 0)
        return;
    if (CGameMenuItem* item = GetMenuItem(index))
        item->m_nFont = (index == options || index == online) ? 5 : 8;
    m_nSelect = index;
}

// One animation serves the menu and its dialogs, so a click is dropped while another runs. The
// flags differ in effect: a menu click blocks the menu's touches and holds back the dialogs, while
// a dialog click is passed on to the open choice box.
void CGameMenu_Main::StartClick(int x, int y, bool dialog)
{
    if (m_bMenuClick || m_bDialogClick || !m_pClick)
        return;
    m_pClick->StartAnim(m_pMenuSprite, menu_common::CLICK_ANIM, x, y, 0);
    (dialog ? m_bDialogClick : m_bMenuClick) = true;
}

// Returns 1 when a choice is made; what was chosen stays in m_nSelect and m_bCatalogChosen until
// the bar has closed. Continue, New Game, Select Level, Options and Online need the release and
// the highlight on the same button. Touches are ignored while the bar closes or a menu click runs,
// so they cannot change the selection meanwhile.
int CGameMenu_Main::UpdatePadEvent()
{
    if (m_nBarState == 2 || m_bMenuClick || !m_pGame)
        return 0;
    const CMouseEventManager* touches = m_pGame->GetMouseEventManager();
    if (!touches)
        return 0;
    const int first = m_bContinue ? BUTTON_CONTINUE : BUTTON_NEWGAME;

    for (int b = first; b < BUTTON_COUNT; ++b)
        if (const STouchEvent* e = touches->isRegionClicked(&m_rButton[b]))
        {
            SetSelectedIndex(b, false);
            m_pTouch = e->pTouch;
        }
    if (const STouchEvent* e = touches->isRegionClicked(&m_rCorner))
    {
        m_bCornerPressed = true;
        m_pTouch = e->pTouch;
    }

    bool movedOnButton = false;
    // The moving touch becomes the followed one, so a finger that came down elsewhere and slides
    // onto a button can choose it too.
    for (int b = first; b < BUTTON_COUNT; ++b)
        if (const STouchEvent* e = touches->isRegionMoved(&m_rButton[b]))
        {
            SetSelectedIndex(b, false);
            m_pTouch = e->pTouch;
            movedOnButton = true;
        }
    if (const STouchEvent* e = touches->isRegionMoved(&m_rCorner))
    {
        SetSelectedIndex(-1, false);
        m_bCornerPressed = true;
        m_pTouch = e->pTouch;
        movedOnButton = true;
    }
    // A highlighted button and a lit corner exclude each other, and the button wins.
    if (m_nSelect >= 0)
        m_bCornerPressed = false;
    if (!movedOnButton && m_pTouch && touches->isMoved(m_pTouch))
    {
        SetSelectedIndex(-1, false);
        m_bCornerPressed = false;
    }

    if (!m_pTouch || !touches->isUnClicked(m_pTouch))
        return 0;
    const void* touch = m_pTouch;
    m_pTouch = nullptr;
    const int highlighted = GetHighlightedButton();
    const int column = m_bContinue ? 0 : 1;
    auto releasedOn = [&](int b) { return touches->isRegionUnClicked(&m_rButton[b], touch) != nullptr; };

    if (m_bContinue && releasedOn(BUTTON_CONTINUE) && highlighted == BUTTON_CONTINUE)
    {
        StartClick(CLICK_POS[BUTTON_CONTINUE][0][0], CLICK_POS[BUTTON_CONTINUE][0][1], false);
        PlaySound(MENU_SOUND_CONFIRM);
        SetSelectedIndex(BUTTON_CONTINUE, false);
        return 1;
    }
    if (releasedOn(BUTTON_NEWGAME) && highlighted == BUTTON_NEWGAME)
    {
        StartClick(CLICK_POS[BUTTON_NEWGAME][column][0], CLICK_POS[BUTTON_NEWGAME][column][1], false);
        PlaySound(MENU_SOUND_CONFIRM);
        SetSelectedIndex(-1, false);
        // With no game in progress there is nothing to confirm: the highlight is put back, the bar
        // closes at once, and CarryOutChoice later finds New Game in m_nSelect. Otherwise the
        // yes/no box opens and the bar stays as it is. Both ways return 0, so no pending choice is
        // set.
        if (m_pGame->GetSettingByte(SETTING_MAIN_MENU_FLAG) != 0)
        {
            SetSelectedIndex(BUTTON_NEWGAME, false);
            m_nBarState = 2;
        }
        else
        {
            m_bConfirmOpen = true;
            m_YesNo.Reset(2, m_rYesNo, nullptr);
        }
        return 0;
    }
    for (int b : {BUTTON_SELECTLEVEL, BUTTON_OPTIONS})
        if (releasedOn(b) && highlighted == b)
        {
            StartClick(CLICK_POS[b][column][0], CLICK_POS[b][column][1], false);
            PlaySound(MENU_SOUND_CONFIRM);
            return 1;
        }
    if (releasedOn(BUTTON_HELP))
    {
        StartClick(CLICK_POS[BUTTON_HELP][column][0], CLICK_POS[BUTTON_HELP][column][1], false);
        PlaySound(MENU_SOUND_CONFIRM);
        return 1;
    }
    if (releasedOn(BUTTON_ONLINE) && highlighted == BUTTON_ONLINE)
    {
        PlaySound(MENU_SOUND_CONFIRM);
        return 1;
    }
    if (touches->isRegionUnClicked(&m_rCorner, touch))
    {
        PlaySound(MENU_SOUND_CONFIRM);
        m_bCatalogChosen = true;
        return 1;
    }
    SetSelectedIndex(-1, false);
    m_bCornerPressed = false;
    return 0;
}

// Gives 1 for the first button, -1 for any other report and 0 while nothing is decided.
int CGameMenu_Main::UpdateYESNO()
{
    CMenuChoiceBox::SEvent event;
    m_YesNo.Update(m_pGame ? m_pGame->GetMouseEventManager() : nullptr, m_bDialogClick, event);
    if (event.report)
        return event.report == 1 ? 1 : -1;
    if (event.released)
    {
        PlaySound(MENU_SOUND_CONFIRM);
        StartClick(event.released == 1 ? -225 : -40, 209, true);
    }
    return 0;
}

int CGameMenu_Main::UpdateDiff()
{
    static const int clickX[3] = {-282, -140, -5};
    CMenuChoiceBox::SEvent event;
    m_Diff.Update(m_pGame ? m_pGame->GetMouseEventManager() : nullptr, m_bDialogClick, event);
    if (event.report)
        return event.report;
    if (event.released)
    {
        PlaySound(MENU_SOUND_CONFIRM);
        StartClick(clickX[event.released - 1], 209, true);
    }
    else if (event.back)
    {
        PlaySound(MENU_SOUND_BACK);
        m_pTouch = nullptr;
        // Going back puts the bar straight into its open state, without the opening animation. The
        // dialog phase must return to 0 as well; left at 2 it would keep later choices from being
        // carried out.
        m_nBarState = 0;
        SetSelectedIndex(-1, false);
        m_nDialogPhase = 0;
        m_bDiffOpen = false;
    }
    return 0;
}

void CGameMenu_Main::StartNewGame(int choice)
{
    const int difficulty = choice - 1;
    m_pGame->SetSettingInt(SETTING_DIFFICULTY, difficulty);
    m_pGame->SetSettingInt(SETTING_LIVES, menu_common::LIVES_BY_DIFFICULTY[difficulty]);
    m_bDiffOpen = false;
    m_pGame->SetSettingByte(SETTING_MAIN_MENU_FLAG, 0);
    m_pGame->SetSettingInt(SETTING_CURRENT_STAGE, 0);
    m_pGame->SetSettingInt(SETTING_COINS, 0);
    // Progress is kept per difficulty in entries 4 apart: choice 3 is difficulty 2 and reads the
    // entry at base + 8. The levels reached earlier at that difficulty therefore stay open in the
    // new game.
    m_pGame->SetSettingInt(SETTING_FURTHEST_LEVEL,
                           m_pGame->GetSettingInt(SETTING_FURTHEST_LEVEL_BY_DIFFICULTY + 4 * difficulty));
    m_pGame->SaveSetting();
    m_pGame->SetStageToPlay(0, 0);
    CAIManager* ai = m_pGame->GetAIManager();
    if (ai && ai->GetGameObjectManager())
        ai->GetGameObjectManager()->m_nLoadStage = 0;
    m_pSession->StopGameWndSession(1);
    if (ai && ai->GetActorsManager())
        ai->GetActorsManager()->DeleteStatusFile();
}

// The bar state is 1 while opening, 0 when open and 2 while closing. An ordinary choice goes from
// the touch handling into m_bChoicePending, waits for the flash, starts the closing bar and ends
// in CarryOutChoice. Once the menu flash is over, an open dialog returns early on every path, so
// the menu beneath it gets no touches.
int CGameMenu_Main::Update()
{
    if (m_bMenuClick || m_bDialogClick)
    {
        m_pClick->Update();
        if (m_pClick->IsAnimOver())
            m_bMenuClick = m_bDialogClick = false;
    }
    if (m_bConfirmOpen && !m_bMenuClick)
    {
        const int answer = UpdateYESNO();
        if (answer == -1)
        {
            m_bConfirmOpen = false;
            return 0;
        }
        if (answer == 1)
        {
            m_bConfirmOpen = false;
            m_bDiffOpen = true;
            m_Diff.Reset(3, m_rDiff, &m_rBack);
            m_nDialogPhase = 2;
            return 1;
        }
        return 0;
    }
    if (m_bDiffOpen && !m_bMenuClick)
    {
        const int choice = UpdateDiff();
        if (choice >= 1 && choice <= 3)
        {
            StartNewGame(choice);
            return 1;
        }
        return 0;
    }
    // Checked before the touches: with the state already 2, UpdatePadEvent ignores this call's
    // input and the stored selection stays as chosen.
    if (m_bChoicePending && !m_bMenuClick)
    {
        m_bChoicePending = false;
        m_nBarState = 2;
    }
    if (UpdatePadEvent() != 0 && m_nBarState == 0)
    {
        m_bChoicePending = true;
        return 0;
    }
    if (m_nBarState == 1)
    {
        m_pBarOpen->Update();
        if (m_pBarOpen->IsAnimOver())
            m_nBarState = 0;
        return 0;
    }
    // New Game without a game in progress starts the flash and the closing bar together, so the
    // bar may finish while the flash still holds back the difficulty box. The phase, by then 2,
    // keeps CarryOutChoice from running again in those frames.
    if (m_nBarState == 2 && m_nDialogPhase == 0)
    {
        m_pBarClose->Update();
        if (m_pBarClose->IsAnimOver())
            return CarryOutChoice();
    }
    return 0;
}

// Turns the stored item back into a button. Without Continue, item 0 becomes button 1, and a
// cleared selection, stored as -2, becomes -1 and reaches the default case, where the corner flag
// decides.
int CGameMenu_Main::CarryOutChoice()
{
    int choice = m_nSelect;
    if (!m_bContinue)
    {
        if (choice == -1)
            return CornerCheck();
        ++choice;
    }
    CAIManager* ai = m_pGame->GetAIManager();
    CGameObjectManager* objects = ai ? ai->GetGameObjectManager() : nullptr;
    switch (choice)
    {
    case BUTTON_CONTINUE:
    {
        m_pSession->StopGameWndSession(1);
        CActorsManager* actors = ai ? ai->GetActorsManager() : nullptr;
        // The stage from the saved status goes to the game, the settings and the object manager
        // alike. If loading fails, all three keep the values they had.
        if (actors && actors->LoadStatusFromFile(0))
        {
            const int stage = actors->m_aSavedStatus[SAVED_STATUS_STAGE];
            m_pGame->SetStageToPlay(stage, 0);
            m_pGame->SetSettingInt(SETTING_CURRENT_STAGE, stage);
            if (objects)
                objects->m_nLoadStage = stage;
        }
        m_pGame->SetStartMode(1);
        // The stage about to load restores the checkpoint file instead of writing a new one.
        m_pGame->SetCheckpointResumeMode(1);
        return 1;
    }
    // Reached when no game is in progress; otherwise Update opens the difficulty box after a yes.
    // The session goes on, and StartNewGame ends it once a difficulty is picked.
    case BUTTON_NEWGAME:
        m_pGame->SetSettingInt(SETTING_CURRENT_STAGE, 0);
        m_pGame->SaveSetting();
        m_bDiffOpen = true;
        m_Diff.Reset(3, m_rDiff, &m_rBack);
        m_nDialogPhase = 2;
        m_pGame->SetStartMode(0);
        m_pGame->SetCheckpointResumeMode(2);
        return 1;
    case BUTTON_SELECTLEVEL:
        m_pGame->SetStartMode(2);
        m_pGame->SetCheckpointResumeMode(2);
        // Replaces this screen: nothing of it may be touched after the call.
        static_cast<CGameSelect*>(m_pSession)->EnterMenu(GAMEMENU_LOADLEVEL, -1);
        return 1;
    case BUTTON_OPTIONS:
    case BUTTON_HELP:
        // Members are still written after ChangeMenu, so this case relies on the screen existing
        // when the call returns, unlike the level select case above.
        ChangeMenu(choice == BUTTON_OPTIONS ? GAMEMENU_OPTION : GAMEMENU_INFO);
        m_nFromMenu = GAMEMENU_MAIN;
        // Should the session refuse the switch, the bar opens again and the menu stays usable.
        SetSelectedIndex(-1, false);
        InitMenuAnim();
        return 1;
    case BUTTON_ONLINE:
        m_pSession->StopGameWndSession(8);
        return CornerCheck();
    default:
        return CornerCheck();
    }
}

// The flag is cleared so that the corner's exit is requested once. The result is 0 either way.
int CGameMenu_Main::CornerCheck()
{
    if (m_bCatalogChosen)
    {
        m_pSession->StopGameWndSession(6);
        m_bCatalogChosen = false;
    }
    return 0;
}

void CGameMenu_Main::DrawFrame(int frame, int x, int y, int scale)
{
    if (!m_pMenuSprite)
        return;
    // PaintFrame is given no scale, so at any size other than 100 the frame is painted module by
    // module, scaled alike in both directions.
    if (scale == 100)
        m_pMenuSprite->PaintFrame(frame, x, y);
    else
        for (int i = 0; i < m_pMenuSprite->GetFModules(frame); ++i)
            m_pMenuSprite->PaintFModule(frame, i, x, y, 0, 0, 0, 255, 0, scale, scale);
}

// A moving bar stands in for the whole menu, and once closed nothing of the menu is drawn. When it
// is open, the highlight is painted before the menu frame and lies under it: Options without
// Continue takes row 3, column 1, which is frame 25 at (-1, 318). Dialogs wait for the menu flash
// to end, and the flash itself is drawn last, over everything.
void CGameMenu_Main::Render()
{
    if (m_nBarState == 1)
        m_pBarOpen->Draw();
    else if (m_nBarState == 2)
    {
        if (!m_pBarClose->IsAnimOver())
            m_pBarClose->Draw();
    }
    else
    {
        const int column = m_bContinue ? 0 : 1;
        const int highlighted = GetHighlightedButton();
        if (highlighted >= 0 && highlighted < BUTTON_COUNT)
        {
            const int* h = HIGHLIGHT[highlighted][column];
            DrawFrame(h[0], h[1], h[2]);
        }
        const int* menuFrame = HIGHLIGHT[BUTTON_COUNT][column];
        DrawFrame(menuFrame[0], menuFrame[1], menuFrame[2]);
        RenderMenuItem();
        DrawFrame(120, 315, 255, 80);
        if (m_bCornerPressed)
            DrawFrame(106, 0, 320);
        if (m_pMoreGameSprite && m_pStringManager)
            m_pMoreGameSprite->PaintFrame(m_pStringManager->GetLanguage(), 478, 3);
    }
    if (m_bConfirmOpen && !m_bMenuClick)
        RenderYESNO();
    if (m_bDiffOpen && !m_bMenuClick)
        RenderDiff();
    if (m_bMenuClick || m_bDialogClick)
        m_pClick->Draw();
}

void CGameMenu_Main::RenderYESNO()
{
    DrawBackGround(210);
    if (m_pStringManager)
        m_pStringManager->DrawPage(9, 1125, 240, 90, 1, 400);
    DrawFrame(46, -260, 220);
    DrawFrame(46, -90, 220);
    m_YesNo.DrawLabels();
}

void CGameMenu_Main::RenderDiff()
{
    DrawBackGround(192);
    if (m_pStringManager)
        m_pStringManager->DrawPage(9, 1071, 240, menu_common::DIFFICULTY_HEADING_Y, 1, 400);
    DrawFrame(m_Diff.IsBackPressed() ? 70 : 69, 0, 310);
    // These frames stand 140 apart by fixed numbers, while the texts and touches of m_Diff follow
    // m_rDiff, so the two have to be moved together.
    for (int x : {-320, -180, -40})
        DrawFrame(133, x, 220);
    m_Diff.DrawLabels();
}

void CGameMenu_Main::Release()
{
    CGameMenuBase::Release();
    delete m_pBarOpen;
    delete m_pBarClose;
    delete m_pClick;
    m_pBarOpen = m_pBarClose = m_pClick = nullptr;
    if (m_pGame)
    {
        const int code = m_pSession ? m_pSession->GetExitCode() : 0;
        // The menu bank is unloaded here when the session is done with exit code 6 or 8. In other
        // cases, such as a switch to another menu or the start of a stage, this method leaves it
        // loaded. The pointer is cleared so that the second run, from the destructor, does not
        // unload it again.
        if (m_pSession && m_pSession->IsDone() && (code == 8 || code == 6) && m_pMenuSprite)
        {
            m_pGame->UnLoadSprite(BANK_MENU);
            m_pMenuSprite = nullptr;
        }
        if (m_pMoreGameSprite)
            m_pGame->UnLoadSprite(BANK_MOREGAME);
        m_pMoreGameSprite = nullptr;
    }
}
