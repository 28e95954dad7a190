// The in-game options screen.
#include "game/menu/CGameMenu_InGameOption.h"

#include "game/audio/CVazManager.h"
#include "game/flow/CGame.h"
#include "game/flow/CHQGameWndSession.h"
#include "game/input/CGamePad.h"
#include "game/input/CMouseEventManager.h"
#include "game/menu/MenuSettings.h"
#include "game/sprite/ASprite.h"
#include "game/sprite/ASpriteInstance.h"
#include "game/sprite/StringManager.h"
#include "game/system/GameAllocator.h"

namespace
{
// Both text tables are read by index with the TAB and CHOICE values, so their order must follow
// those enums.
const int IGO_TAB_TEXT[CGameMenu_InGameOption::TAB_COUNT] = {1072, 1073, 1082};
const int IGO_CHOICE_TEXT[CGameMenu_InGameOption::CHOICE_COUNT] = {1113, 1114, 1111};
// Rows of the language grid. Each row starts one unit below the end of the row above (112, then
// 113), so no two rows share an edge. The highlight has its own y values because its picture is
// not drawn at the row's top.
const int ROW_TOP[4] = {63, 113, 163, 214};
const int ROW_BOTTOM[4] = {112, 162, 213, 364};
const int ROW_HIGHLIGHT_Y[4] = {38, 90, 139, 194};
//! Panel animations: opening and closing, in play and in a mini-game.
const int PANEL_ANIM[2][2] = {{15, 16}, {28, 29}};
} // namespace

CGameMenu_InGameOption::CGameMenu_InGameOption(CHQGameWndSession* session) : CGameMenuBase(session)
{
}

// The panel instance is created by Initialize and owned by this screen, so it is freed here and
// not in Release. Deleting it is harmless if Initialize never ran, since the pointer starts as
// null.
CGameMenu_InGameOption::~CGameMenu_InGameOption()
{
    Release();
    delete m_pPanel;
    m_pPanel = nullptr;
}

void CGameMenu_InGameOption::Initialize()
{
    // Read before InitRect, which lays out the tabs by this flag. GetPanelAnim, FindTab and the
    // drawing code rely on it later.
    m_bMiniGame = m_pGame && m_pGame->GetState() == GAMESTATE_MINIGAME;
    InitRect();
    // The order of these two loops fixes the item numbers: tabs take 0 to 2 and choices start at
    // ITEM_CHOICE, so CHOICE_CUSTOMIZE is item 3 + 2 = 5. The Controls label is added in a
    // mini-game too, which keeps that numbering the same in both modes.
    for (int t = 0; t < TAB_COUNT; ++t)
        AddLabel(IGO_TAB_TEXT[t], m_rTab[t]);
    for (int c = 0; c < CHOICE_COUNT; ++c)
        AddLabel(IGO_CHOICE_TEXT[c], m_rChoice[c]);
    m_Sound.Init(m_pGame, true);
    if (m_pGame)
    {
        m_pStringManager = m_pGame->GetStringManager();
        m_pMenuSprite = m_pGame->GetSprite(menu_common::BANK_MENU);
        if (m_pMenuSprite)
            m_pMenuSprite->NearestImage();
        m_pFlagSprite = m_pGame->GetSprite(menu_common::BANK_FLAGS);
        m_pHudSprite = m_pGame->GetSprite(menu_common::BANK_HUD);
    }
    m_pPanel = GAME_NEW ASpriteInstance(m_pMenuSprite);
    // Needs the panel, the menu sprite and the mini-game flag, since it starts the opening
    // animation at once.
    EnterState(IGM_OPENING);
    for (int& font : m_nTabFont)
        font = menu_common::FONT_PLAIN;
    for (int& font : m_nChoiceFont)
        font = menu_common::FONT_PLAIN;
}

void CGameMenu_InGameOption::InitRect()
{
    using irr::core::rect;
    // Without the Controls tab, Language moves up to close the gap, starting at 100 instead of
    // 133.
    if (m_bMiniGame)
    {
        m_rTab[TAB_SOUND] = rect<int>(0, 62, 226, 99);
        m_rTab[TAB_CONTROLS] = rect<int>(-1, -1, -1, -1); // not offered
        m_rTab[TAB_LANGUAGE] = rect<int>(0, 100, 226, 133);
    }
    else
    {
        m_rTab[TAB_SOUND] = rect<int>(0, 62, 226, 97);
        m_rTab[TAB_CONTROLS] = rect<int>(0, 98, 226, 132);
        m_rTab[TAB_LANGUAGE] = rect<int>(0, 133, 226, 165);
    }
    m_rChoice[CHOICE_STICK] = rect<int>(263, 59, 442, 98);
    m_rChoice[CHOICE_PAD] = rect<int>(263, 99, 442, 130);
    m_rChoice[CHOICE_CUSTOMIZE] = rect<int>(263, 131, 442, 165);
    // Cells run down the left column first, then the right: c / 4 is the column and c % 4 the row.
    // Cell 5 is column 1, row 1, giving the rectangle (330, 113, 420, 162).
    for (int c = 0; c < CELL_COUNT; ++c)
    {
        const int left = c / 4 == 0 ? 245 : 330, right = c / 4 == 0 ? 329 : 420;
        m_rCell[c] = rect<int>(left, ROW_TOP[c % 4], right, ROW_BOTTOM[c % 4]);
    }
    m_rBack = rect<int>(0, 280, 62, 320);
}

void CGameMenu_InGameOption::Release()
{
    CGameMenuBase::Release();
}

// Picks by mode and by whether the screen is closing; every other state gets the opening
// animation. Closing in a mini-game reads PANEL_ANIM[1][1], which is 29.
int CGameMenu_InGameOption::GetPanelAnim() const
{
    return PANEL_ANIM[m_bMiniGame ? 1 : 0][m_nState == IGM_CLOSING ? 1 : 0];
}

void CGameMenu_InGameOption::EnterState(int state)
{
    // Stored first, because GetPanelAnim below chooses the animation from the new state.
    m_nState = state;
    switch (state)
    {
    case IGM_OPENING:
    case IGM_CLOSING:
        if (m_pPanel)
            m_pPanel->StartAnim(m_pMenuSprite, GetPanelAnim(), 0, 320, 0);
        break;
    case IGM_CLOSED:
        // The pause menu replaces this screen: nothing of it may be touched after the call.
        m_pSession->EnterGameMenu(m_bMiniGame ? GAMEMENU_MINIGAME_INGAME : GAMEMENU_INGAME, 0);
        break;
    default:
        break;
    }
}

// Steps the opening, hold and closing states. It returns -1 once another screen has taken over,
// either after the closing animation or through UpdatePadEvent; the caller must then leave this
// object alone.
int CGameMenu_InGameOption::Update()
{
    switch (m_nState)
    {
    case IGM_OPENING:
        if (m_pPanel)
            m_pPanel->Update();
        if (IsPanelAnimOver(m_pPanel, m_pMenuSprite))
            EnterState(IGM_HOLD);
        return 0;
    case IGM_HOLD:
        return UpdatePadEvent();
    case IGM_CLOSING:
        if (m_pPanel)
            m_pPanel->Update();
        if (IsPanelAnimOver(m_pPanel, m_pMenuSprite))
        {
            EnterState(IGM_CLOSED);
            // A plain constant is returned here, as no member may be read after the switch to the
            // pause menu.
            return -1;
        }
        return 0;
    default:
        return 0;
    }
}

// The test is a parameter so that press, move and release share one search and all skip the tab
// that is not offered. The result is the TAB value itself, not a position among the offered tabs.
template <typename Test> int CGameMenu_InGameOption::FindTab(Test test) const
{
    for (int t = 0; t < TAB_COUNT; ++t)
        if (IsTabOffered(t) && test(m_rTab[t]))
            return t;
    return -1;
}

void CGameMenu_InGameOption::SelectTab(int tab)
{
    m_nSelect = tab;
    for (int t = 0; t < TAB_COUNT; ++t)
        m_nTabFont[t] = t == tab ? menu_common::FONT_LIT : menu_common::FONT_PLAIN;
}

// Lights one choice and stores it at once, so pressing or sliding onto a layout already changes
// the setting. The pad object itself is switched only when the touch is released, in
// UpdatePadEvent.
void CGameMenu_InGameOption::Choose(int choice)
{
    m_nControlsChoice = choice;
    for (int c = 0; c < CHOICE_COUNT; ++c)
        m_nChoiceFont[c] = c == choice ? menu_common::FONT_LIT : menu_common::FONT_PLAIN;
    // Customize opens a screen and is not a layout, so its value 2 must not reach the control type
    // setting, which is read back with the range 0 to 1.
    if (choice != CHOICE_CUSTOMIZE && m_pGame)
        m_pGame->SetSettingInt(SETTING_CONTROL_TYPE, choice);
}

// The music flag is set when the sound page opens and cleared here when the page's Update returns
// true.
void CGameMenu_InGameOption::UpdateVoice()
{
    if (m_Sound.Update(m_pGame ? m_pGame->GetMouseEventManager() : nullptr, m_pTouch))
        m_bMusicOn = false;
}

// Handles one frame in a fixed order: new presses, then movement, then the release of the followed
// touch. m_pTouch carries that touch from frame to frame; presses and slides only change
// highlights and selections, apart from the layout setting that Choose stores, while sounds and
// screen changes wait for the release.
int CGameMenu_InGameOption::UpdatePadEvent()
{
    const CMouseEventManager* touches = m_pGame ? m_pGame->GetMouseEventManager() : nullptr;
    if (!touches)
        return 0;
    // While the sound page is open it gets the input alone, so the tabs and the back button
    // beneath it do not react.
    if (m_Sound.IsOpen())
    {
        UpdateVoice();
        return 0;
    }
    if (const STouchEvent* e = touches->isRegionClicked(&m_rBack))
    {
        m_bBackPressed = true;
        m_pTouch = e->pTouch;
    }
    const int down = FindTab([&](const irr::core::rect<int>& r) { return touches->isRegionClicked(&r) != nullptr; });
    if (down >= 0)
    {
        SelectTab(down);
        // FindTab returns only an index, so the region is asked again to get the touch to follow.
        m_pTouch = touches->isRegionClicked(&m_rTab[down])->pTouch;
    }
    // Choices and language cells respond only while their tab is selected. SelectTab has already
    // run above, so this tests the tab pressed in this same frame.
    if (m_nSelect == TAB_CONTROLS)
        for (int c = 0; c < CHOICE_COUNT; ++c)
            if (const STouchEvent* e = touches->isRegionClicked(&m_rChoice[c]))
            {
                Choose(c);
                m_pTouch = e->pTouch;
                break;
            }
    if (m_nSelect == TAB_LANGUAGE)
        for (int c = 0; c < CELL_COUNT; ++c)
            if (const STouchEvent* e = touches->isRegionClicked(&m_rCell[c]))
            {
                m_nPressedCell = c;
                m_pTouch = e->pTouch;
                break;
            }

    if (m_pTouch && touches->isMoved(m_pTouch))
    {
        const STouchEvent* overBack = touches->isRegionMoved(&m_rBack);
        // Recomputed on each move, so sliding off the back button removes its pressed look and
        // sliding onto it brings it back.
        m_bBackPressed = overBack != nullptr;
        if (overBack)
            m_pTouch = overBack->pTouch;
        const int over = FindTab([&](const irr::core::rect<int>& r) { return touches->isRegionMoved(&r) != nullptr; });
        // Sliding across the tabs switches them. When the finger is over none of them, the last
        // selected tab stays.
        if (over >= 0)
            SelectTab(over);
        if (m_nSelect == TAB_CONTROLS)
            for (int c = 0; c < CHOICE_COUNT; ++c)
                if (const STouchEvent* e = touches->isRegionMoved(&m_rChoice[c]))
                {
                    Choose(c);
                    m_pTouch = e->pTouch;
                    break;
                }
        if (m_nSelect == TAB_LANGUAGE)
            for (int c = 0; c < CELL_COUNT; ++c)
                if (touches->isRegionMoved(&m_rCell[c]))
                {
                    m_nPressedCell = c;
                    break;
                }
    }

    if (!m_pTouch || !touches->isUnClicked(m_pTouch))
        return 0;
    // A local copy, because the lambda still needs the touch after m_pTouch has been cleared.
    const void* touch = m_pTouch;
    auto endedIn = [&](const irr::core::rect<int>& r) { return touches->isRegionUnClicked(&r, touch) != nullptr; };
    // Back is tested first and returns, so one release cannot also trigger a tab, a choice or a
    // cell. The pause menu comes only later, when Update finds the closing animation finished.
    if (endedIn(m_rBack))
    {
        m_pTouch = nullptr;
        m_bBackPressed = false;
        PlaySound(MENU_SOUND_BACK);
        EnterState(IGM_CLOSING);
        return 0;
    }
    m_bBackPressed = false;
    const int tab = FindTab(endedIn);
    if (tab >= 0)
    {
        PlaySound(MENU_SOUND_CONFIRM);
        if (tab == TAB_SOUND)
        {
            m_Sound.Open();
            m_bMusicOn = true;
        }
        else if (tab == TAB_CONTROLS)
        {
            // Shows the stored layout when the tab is opened. The fonts are set directly rather
            // than through Choose, which would write the setting again. A layout of -1 matches no
            // index, so no choice is lit.
            const int layout = MenuSettingInRange(m_pGame, SETTING_CONTROL_TYPE, 0, 1, -1, "control layout");
            m_nControlsChoice = layout;
            for (int c = 0; c < CHOICE_COUNT; ++c)
                m_nChoiceFont[c] = c == layout ? menu_common::FONT_LIT : menu_common::FONT_PLAIN;
        }
        SelectTab(tab);
    }
    if (m_nSelect == TAB_CONTROLS)
    {
        // Covers only the two real layouts; Customize is handled separately below because it
        // leaves the screen.
        for (int c = CHOICE_STICK; c <= CHOICE_PAD; ++c)
            if (endedIn(m_rChoice[c]))
            {
                if (m_pGame)
                {
                    m_pGame->SetSettingInt(SETTING_CONTROL_TYPE, c);
                    // The setting alone does not change the pad already in use, so its type is
                    // switched here as well.
                    if (CGamePad* pad = m_pGame->GetGamePad())
                        pad->m_nPadType = c == CHOICE_STICK ? CGamePad::PAD_TYPE_8 : CGamePad::PAD_TYPE_D;
                }
                PlaySound(MENU_SOUND_CONFIRM);
            }
        if (endedIn(m_rChoice[CHOICE_CUSTOMIZE]) && !m_bMiniGame)
        {
            // The pad layout screen replaces this one: only locals from here on.
            CGame* game = m_pGame;
            m_pSession->EnterGameMenu(GAMEMENU_CUSTOMIZE, 0);
            if (game && game->GetVazManager())
                game->GetVazManager()->PlaySound(MENU_SOUND_CONFIRM, false);
            return -1;
        }
    }
    if (m_nSelect == TAB_LANGUAGE)
    {
        // Cleared on every release, so the highlight does not stay when the finger lifts outside
        // the cells.
        m_nPressedCell = -1;
        for (int c = 0; c < CELL_COUNT; ++c)
            if (endedIn(m_rCell[c]))
            {
                PlaySound(MENU_SOUND_CONFIRM);
                MenuApplyLanguage(m_pGame, LANGUAGE[c]);
                break;
            }
    }
    return 0;
}

// Drawing also drives the screen: Update runs from here, so input and animation advance once per
// Render. If the opening animation ends in this call, the menu is drawn in the same frame.
void CGameMenu_InGameOption::Render()
{
    DrawBackGround(100);
    if (Update() != 0)
        return; // the screen may be gone
    if (m_nState == IGM_OPENING || m_nState == IGM_CLOSING)
    {
        if (m_pPanel)
            m_pPanel->Draw();
    }
    else if (m_nState == IGM_HOLD)
        RenderMenu();
}

void CGameMenu_InGameOption::RenderMenu()
{
    ASprite* menu = m_pMenuSprite;
    if (menu)
    {
        // In play the panel pictures follow the tab order, so Language is 84 + 2 = 86. A mini-game
        // has its own pictures, with 112 when neither Sound nor Language is selected.
        int panel;
        if (m_bMiniGame)
            panel = m_nSelect == TAB_SOUND ? 113 : m_nSelect == TAB_LANGUAGE ? 114 : 112;
        else
            panel = 84 + m_nSelect;
        menu->PaintFrame(panel, 0, 320);
    }
    if (m_nSelect == TAB_CONTROLS && !m_bMiniGame)
    {
        if (menu)
        {
            menu->PaintFrame(66, 0, 290);
            // The range check matters because the choice is -1 until a layout is known. Otherwise
            // the picture is 11 plus the choice, so 12 for CHOICE_PAD.
            if (m_nControlsChoice >= 0 && m_nControlsChoice < CHOICE_COUNT)
                menu->PaintFrame(11 + m_nControlsChoice, 0, 290);
        }
        for (int c = 0; c < CHOICE_COUNT; ++c)
            DrawMenuItem(ITEM_CHOICE + c, m_nChoiceFont[c]);
        MenuDrawLayoutPicture(m_pGame, m_pHudSprite, 290, 320);
    }
    else if (m_nSelect == TAB_LANGUAGE)
    {
        // Cell c chooses language c, so it shows that language's own flag.
        if (m_pFlagSprite)
            for (int c = 0; c < CELL_COUNT; ++c)
                m_pFlagSprite->PaintFrame(menu_common::FLAG_FRAME[c], c / 4 == 0 ? 250 : 350, 70 + 50 * (c % 4));
        if (m_nPressedCell >= 0 && m_nPressedCell < CELL_COUNT && m_pHudSprite)
            m_pHudSprite->PaintFrame(93, m_nPressedCell < 4 ? 229 : 330, ROW_HIGHLIGHT_Y[m_nPressedCell % 4]);
    }
    if (menu)
        menu->PaintFrame(m_bBackPressed ? 70 : 69, 0, 320);
    RenderString();
    // Drawn last, with a second background, so that the sound page covers the finished menu and
    // its text.
    if (m_Sound.IsOpen())
    {
        DrawBackGround(172);
        RenderVoice();
    }
}

void CGameMenu_InGameOption::RenderString()
{
    // The tab number doubles as the item number because Initialize adds the tab labels first.
    for (int t = 0; t < TAB_COUNT; ++t)
        if (IsTabOffered(t))
            DrawMenuItem(t, m_nTabFont[t]);
}

void CGameMenu_InGameOption::RenderVoice()
{
    m_Sound.Render(m_pMenuSprite, m_pStringManager);
}
