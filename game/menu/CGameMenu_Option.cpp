// The front end's options screen.
#include "game/menu/CGameMenu_Option.h"

#include "game/audio/CVazManager.h"
#include "game/flow/CGame.h"
#include "game/flow/CGameSelect.h"
#include "game/input/CMouseEventManager.h"
#include "game/menu/MenuSettings.h"
#include "game/sprite/ASprite.h"
#include "game/sprite/StringManager.h"

namespace
{
// Indexed by the TAB values, so the order here must match that enum: entry 3, 1082, labels
// TAB_LANGUAGE.
const int OPTION_TAB_TEXT[CGameMenu_Option::TAB_COUNT] = {1070, 1072, 1073, 1082};
const int OPTION_CHOICE_TEXT[2] = {1113, 1114};
} // namespace

// Indexed by language, not by slot. With the carousel at 6, slot 0 shows language 6 and so paints
// module 5.
const int CGameMenu_Option::LANGUAGE_SPRITE_ID[8] = {4, 3, 2, 1, 0, 6, 5, 7};

CGameMenu_Option::CGameMenu_Option(CHQGameWndSession* session) : CGameMenuBase(session)
{
}

CGameMenu_Option::~CGameMenu_Option()
{
    Release();
}

void CGameMenu_Option::Initialize()
{
    m_Sound.Init(m_pGame, false);
    if (m_pGame)
    {
        m_pMenuSprite = m_pGame->GetSprite(menu_common::BANK_MENU);
        m_pFlagSprite = m_pGame->GetSprite(menu_common::BANK_FLAGS);
        m_pHudSprite = m_pGame->GetSprite(menu_common::BANK_HUD);
        m_pStringManager = m_pGame->GetStringManager();
    }
    for (int& font : m_nTabFont)
        font = menu_common::FONT_PLAIN;
    m_nChoiceFont[0] = m_nChoiceFont[1] = menu_common::FONT_PLAIN;
    // The rectangles must be filled before the labels below are added, because each label is given
    // its rectangle.
    InitRect();
    // Tabs first, choices second: Render addresses the labels by number, 0 to 3 for the tabs and 4
    // and 5 for the choices, so another order would draw the wrong texts.
    for (int t = 0; t < TAB_COUNT; ++t)
        AddLabel(OPTION_TAB_TEXT[t], m_rTab[t]);
    for (int c = 0; c < 2; ++c)
        AddLabel(OPTION_CHOICE_TEXT[c], m_rChoice[c]);
}

void CGameMenu_Option::InitRect()
{
    using irr::core::rect;
    m_rTab[TAB_MINIGAMES] = rect<int>(0, 64, 226, 99);
    m_rTab[TAB_SOUND] = rect<int>(0, 100, 226, 133);
    m_rTab[TAB_CONTROLS] = rect<int>(0, 134, 226, 166);
    m_rTab[TAB_LANGUAGE] = rect<int>(0, 173, 226, 201);
    m_rChoice[0] = rect<int>(263, 89, 442, 128);
    m_rChoice[1] = rect<int>(263, 129, 442, 160);
    m_rUp = rect<int>(273, 8, 368, 61);
    m_rDown = rect<int>(273, 273, 368, 326);
    // The slots fill the column between the arrows without a gap: slot 0 spans y 61 to 114 and
    // slot 3 spans 220 to 273, where the down arrow begins.
    for (int k = 0; k < SLOT_COUNT; ++k)
        m_rSlot[k] = rect<int>(273, 61 + 53 * k, 368, 114 + 53 * k);
    m_rBack = rect<int>(0, 271, 64, 313);
}

void CGameMenu_Option::Release()
{
    CGameMenuBase::Release();
}

int CGameMenu_Option::Update()
{
    return UpdatePadEvent();
}

// Moves the highlight only, leaving one tab lit. What the tab does waits for the release in
// UpdatePadEvent.
void CGameMenu_Option::SelectTab(int tab)
{
    m_nSelect = tab;
    for (int t = 0; t < TAB_COUNT; ++t)
        m_nTabFont[t] = t == tab ? menu_common::FONT_LIT : menu_common::FONT_PLAIN;
}

// Runs on the press, on each move over a choice and on the release, so the setting already changes
// while the finger is down, and sliding off the choices does not bring the old one back.
void CGameMenu_Option::Choose(int layout)
{
    // Kept in memory only: the next save of any screen writes it.
    if (m_pGame)
        m_pGame->SetSettingInt(SETTING_CONTROL_TYPE, layout);
    m_nControlsChoice = layout;
    m_nChoiceFont[0] = layout == 0 ? menu_common::FONT_LIT : menu_common::FONT_PLAIN;
    m_nChoiceFont[1] = layout == 1 ? menu_common::FONT_LIT : menu_common::FONT_PLAIN;
}

// Rebuilds the highlight from the stored setting, without writing it. Any result other than 0 or 1
// leaves both labels plain.
void CGameMenu_Option::ChoiceFromLayout()
{
    m_nControlsChoice = MenuSettingInRange(m_pGame, SETTING_CONTROL_TYPE, 0, 1, -1, "control layout");
    m_nChoiceFont[0] = m_nControlsChoice == 0 ? menu_common::FONT_LIT : menu_common::FONT_PLAIN;
    m_nChoiceFont[1] = m_nControlsChoice == 1 ? menu_common::FONT_LIT : menu_common::FONT_PLAIN;
}

// Works in three stages: a press picks a target and stores its touch in m_pTouch, moves of that
// touch update the pressed look, and its release runs the action of the selected tab or of the
// back button. Without a captured touch the last two stages are skipped.
int CGameMenu_Option::UpdatePadEvent()
{
    const CMouseEventManager* touches = m_pGame ? m_pGame->GetMouseEventManager() : nullptr;
    if (!touches)
        return 0;
    // While the sound page is open it gets the touches alone; the return keeps the tabs and
    // buttons beneath it from reacting.
    if (m_Sound.IsOpen())
    {
        m_Sound.Update(touches, m_pTouch);
        return 0;
    }
    // Touch-downs.
    for (int t = 0; t < TAB_COUNT; ++t)
        if (const STouchEvent* e = touches->isRegionClicked(&m_rTab[t]))
        {
            SelectTab(t);
            m_pTouch = e->pTouch;
        }
    if (touches->isRegionClicked(&m_rUp))
        m_nArrow = 1;
    if (touches->isRegionClicked(&m_rDown))
        m_nArrow = 2;
    if (const STouchEvent* e = touches->isRegionClicked(&m_rBack))
    {
        m_bBackPressed = true;
        m_pTouch = e->pTouch;
    }
    // The choices cover part of the same area as the language slots (choice 0 starts at y 89,
    // inside slot 0), so only the selected tab tells whether a press here changes the layout.
    if (m_nSelect == TAB_CONTROLS)
        for (int c = 0; c < 2; ++c)
            if (const STouchEvent* e = touches->isRegionClicked(&m_rChoice[c]))
            {
                Choose(c);
                m_pTouch = e->pTouch;
            }
    if (const STouchEvent* e = touches->isRegionClicked(&m_rUp))
        m_pTouch = e->pTouch;
    for (int k = 0; k < SLOT_COUNT; ++k)
        if (const STouchEvent* e = touches->isRegionClicked(&m_rSlot[k]))
        {
            m_nPressedSlot = k;
            m_pTouch = e->pTouch;
        }
    if (const STouchEvent* e = touches->isRegionClicked(&m_rDown))
        m_pTouch = e->pTouch;

    // Moves of the captured touch: the pressed look follows the finger.
    if (m_pTouch && touches->isMoved(m_pTouch))
    {
        for (int t = 0; t < TAB_COUNT; ++t)
            if (const STouchEvent* e = touches->isRegionMoved(&m_rTab[t]))
            {
                SelectTab(t);
                m_pTouch = e->pTouch;
            }
        if (m_nSelect == TAB_CONTROLS)
            for (int c = 0; c < 2; ++c)
                if (touches->isRegionMoved(&m_rChoice[c]))
                    Choose(c);
        if (m_nSelect == TAB_LANGUAGE)
        {
            // The pressed look is worked out afresh on each move, so a finger that leaves the
            // arrows and slots leaves nothing lit.
            m_nArrow = 0;
            m_nPressedSlot = -1;
            if (touches->isRegionMoved(&m_rUp))
                m_nArrow = 1;
            else if (touches->isRegionMoved(&m_rDown))
                m_nArrow = 2;
            else
                for (int k = 0; k < SLOT_COUNT && m_nPressedSlot < 0; ++k)
                    if (touches->isRegionMoved(&m_rSlot[k]))
                        m_nPressedSlot = k;
        }
        const STouchEvent* overBack = touches->isRegionMoved(&m_rBack);
        m_bBackPressed = overBack != nullptr;
        if (overBack)
            m_pTouch = overBack->pTouch;
    }

    // The release.
    if (!m_pTouch || !touches->isUnClicked(m_pTouch))
        return 0;
    // A copy, so that endedIn keeps testing the released touch whatever happens to m_pTouch
    // afterwards.
    const void* touch = m_pTouch;
    auto endedIn = [&](const irr::core::rect<int>& r) { return touches->isRegionUnClicked(&r, touch) != nullptr; };
    switch (m_nSelect)
    {
    case TAB_MINIGAMES:
    {
        // Wherever the finger lifts. The select replaces this screen: only locals from here on.
        m_pTouch = nullptr;
        CGame* game = m_pGame;
        // The cast is unchecked: this screen must be owned by a CGameSelect session. The sound
        // then goes through the local game pointer, since PlaySound is a member of the screen
        // being replaced.
        static_cast<CGameSelect*>(m_pSession)->EnterMenu(GAMEMENU_MINIGAME, -1);
        if (game && game->GetVazManager())
            game->GetVazManager()->PlaySound(MENU_SOUND_CONFIRM, false);
        return 1;
    }
    case TAB_SOUND:
        if (endedIn(m_rTab[TAB_SOUND]))
        {
            m_pTouch = nullptr;
            m_Sound.Open();
            PlaySound(MENU_SOUND_CONFIRM);
            return 1;
        }
        break;
    case TAB_CONTROLS:
        if (endedIn(m_rTab[TAB_CONTROLS]))
        {
            ChoiceFromLayout();
            PlaySound(MENU_SOUND_CONFIRM);
        }
        for (int c = 0; c < 2; ++c)
            if (endedIn(m_rChoice[c]))
            {
                Choose(c);
                PlaySound(MENU_SOUND_CONFIRM);
                return 1;
            }
        break;
    case TAB_LANGUAGE:
        m_nPressedSlot = -1;
        m_nArrow = 0;
        if (endedIn(m_rTab[TAB_LANGUAGE]))
        {
            // Drops the highlight of the controls tab but not the stored layout, which
            // ChoiceFromLayout reads again when that tab is next tapped.
            m_nControlsChoice = -1;
            m_nChoiceFont[0] = m_nChoiceFont[1] = menu_common::FONT_PLAIN;
            PlaySound(MENU_SOUND_CONFIRM);
        }
        if (endedIn(m_rUp) || endedIn(m_rDown))
        {
            // Adding 7 modulo 8 steps back by one without going negative: up from 0 gives 7, and
            // down from 7 gives 0.
            m_nCarousel = endedIn(m_rUp) ? (m_nCarousel + 7) % 8 : (m_nCarousel + 1) % 8;
            // Render repeats this handling over the same events. With the touch cleared, the
            // second pass stops before the release stage and the carousel moves one step, not two.
            m_pTouch = nullptr;
            PlaySound(MENU_SOUND_BROWSE);
            return 1;
        }
        for (int k = 0; k < SLOT_COUNT; ++k)
            if (endedIn(m_rSlot[k]))
            {
                PlaySound(MENU_SOUND_CONFIRM);
                // The slot is turned into a language through the carousel offset: at offset 6,
                // slot 3 gives (6 + 3) % 8 = 1.
                MenuApplyLanguage(m_pGame, LANGUAGE[GetSlotLanguage(k)]);
                PlaySound(MENU_SOUND_CONFIRM);
                m_pTouch = nullptr;
                return 1;
            }
        break;
    default:
        break;
    }
    // Reached when the selected tab's case did not return, or at once when no tab is selected.
    if (endedIn(m_rBack))
    {
        m_bBackPressed = false;
        m_pTouch = nullptr;
        PlaySound(MENU_SOUND_BACK);
        // Comes last, after the members are reset and the sound is played, because the screen may
        // not outlive the change.
        ChangeMenu(GAMEMENU_MAIN);
        return 1;
    }
    return 0;
}

void CGameMenu_Option::Render()
{
    // A hidden screen skips the second round of touch handling at the end as well as the drawing.
    if (!m_bShow)
        return;
    ASprite* menu = m_pMenuSprite;
    // Frame 3 is the panel with no tab selected, and 4 to 7 follow the tab number, so TAB_LANGUAGE
    // paints 7.
    if (menu)
        menu->PaintFrame(m_nSelect < 0 ? 3 : 4 + m_nSelect, 0, 320);
    if (m_nSelect == TAB_CONTROLS)
    {
        if (menu)
        {
            menu->PaintFrame(67, 0, 320);
            // Paints frame 11 or 12 for the chosen layout; the value -1 paints neither.
            if (m_nControlsChoice == 0 || m_nControlsChoice == 1)
                menu->PaintFrame(11 + m_nControlsChoice, 0, 320);
        }
        for (int c = 0; c < 2; ++c)
            DrawMenuItem(ITEM_CHOICE + c, m_nChoiceFont[c]);
        MenuDrawLayoutPicture(m_pGame, m_pHudSprite, 295, 300);
    }
    else if (m_nSelect == TAB_LANGUAGE)
    {
        if (menu)
            menu->PaintFrame(43, 270, 320);
        if (m_nPressedSlot >= 0 && m_nPressedSlot < SLOT_COUNT && m_pHudSprite)
            m_pHudSprite->PaintFrame(93, 275, 38 + 53 * m_nPressedSlot);
        if (m_pFlagSprite)
            for (int k = 0; k < SLOT_COUNT; ++k)
                m_pFlagSprite->PaintModule(LANGUAGE_SPRITE_ID[GetSlotLanguage(k)], 296.0f,
                                           static_cast<float>(68 + 53 * k), 0, 0, 100, 100, 255, nullptr);
    }
    for (int t = 0; t < TAB_COUNT; ++t)
        DrawMenuItem(t, m_nTabFont[t]);
    if (m_nSelect == TAB_LANGUAGE && menu)
    {
        menu->PaintFrame(m_nArrow == 1 ? 45 : 44, 307, 17);
        menu->PaintFrame(m_nArrow == 2 ? 45 : 44, 311, 317, 2);
    }
    if (menu)
        menu->PaintFrame(m_bBackPressed ? 70 : 69, 0, 320);
    if (m_pStringManager)
        m_pStringManager->DrawString(0, 1035, 5, 20, 4);
    // Painted after everything else, so the darkened background and the page cover the options.
    if (m_Sound.IsOpen())
    {
        DrawBackGround(172);
        RenderVoice();
    }
    // The touch handling runs a second time over this frame's events; the screen may be gone afterwards.
    Update();
}

void CGameMenu_Option::RenderVoice()
{
    m_Sound.Render(m_pMenuSprite, m_pStringManager);
}
