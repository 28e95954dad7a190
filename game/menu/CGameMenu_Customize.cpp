// The pad layout screen.
#include "game/menu/CGameMenu_Customize.h"

#include "game/audio/CVazManager.h"
#include "game/flow/CGame.h"
#include "game/flow/CHQGameWndSession.h"
#include "game/input/CGamePad.h"
#include "game/input/CMouseEventManager.h"
#include "game/sprite/ASprite.h"
#include "game/sprite/StringManager.h"
#include "game/system/GameAllocator.h"

#include "engine/os/Printer.h"

#include <algorithm>
#include <cstdio>

namespace
{
// These two texts label the reset and back buttons; Initialize hands them to AddLabel together
// with each button's rectangle.
constexpr int TEXT_RESET = 1083, TEXT_BACK = 1084;
//! The top buttons' face, drawn this far left of each button's rectangle so that it covers the button.
constexpr int BUTTON_FRAME = 130;
constexpr int BUTTON_FRAME_INSET = 35, BUTTON_FRAME_Y = 15;
//! A finger this high (screen pixels) or higher is over the top buttons: drags wait for it to come back.
constexpr int DRAG_MIN_Y = 160;

//! Per control: its settings pair (the ones the live pad reads: the eight-way stick at 156, the direction pad at 148),
//! the touch rectangle at offset 0, the offset ranges, and the picture frames (up, held) with their position at
//! offset 0.
struct SControlRow
{
    // The x offset is read at this setting and the y offset 4 further on, so a pair takes 8. That
    // is why the three buttons sit at SETTING_BUTTON_OFFSETS, + 8 and + 16.
    int setting;
    const char* name;
    int left, top, right, bottom;
    // These limits bound the offset, not the position: button 1 has its left edge at 336, so maxX
    // 65 lets that edge reach 401 and minX -335 lets it reach 1.
    int minX, maxX, minY, maxY;
    int frame, heldFrame;
    int drawX, drawY;
};
// The rows keep the order of CONTROL, because Place, GetPicturePosition and RenderOther index the
// table with the control number.
const SControlRow ROWS[CGameMenu_Customize::CONTROL_COUNT] = {
    {SETTING_STICK_OFFSET, "stick", 0, 155, 150, 320, -17, 337, -185, 55, 52, 52, 20, 300},
    {SETTING_PAD_OFFSET, "direction pad", 0, 176, 135, 320, 0, 337, -185, 47, 0, 0, 10, 310},
    {SETTING_BUTTON_OFFSETS, "button 1", 336, 238, 411, 320, -335, 65, -255, 45, 2, 3, 350, 310},
    {SETTING_BUTTON_OFFSETS + 8, "button 2", 412, 190, 480, 275, -405, 0, -192, 90, 4, 5, 417, 260},
    {SETTING_BUTTON_OFFSETS + 16, "button 3", 403, 112, 480, 189, -405, 0, -192, 170, 6, 7, 417, 185},
};
} // namespace

// Added to the drawn y: parity 0 draws a control one pixel higher, parity 1 leaves it in place.
const int CGameMenu_Customize::dither[2] = {-1, 0};

CGameMenu_Customize::CGameMenu_Customize(CHQGameWndSession* session) : CGameMenuBase(session)
{
    // The live pad shows the direction pad for any layout but 0; so does this screen.
    const int layout = m_pGame ? m_pGame->GetSettingInt(SETTING_CONTROL_TYPE) : 0;
    if (layout != 0 && layout != 1)
    {
        char line[96];
        std::snprintf(line, sizeof line, "pad layout: control layout %d outside 0..1, shown as the direction pad",
                      layout);
        irr::os::Printer::log(line, irr::ELL_WARNING);
    }
    // The value doubles as a CONTROL index, which UpdatePadEvent compares with its loop counter. A
    // stored 5 is logged above and becomes 1.
    m_nLayout = layout != 0 ? 1 : 0;
}

CGameMenu_Customize::~CGameMenu_Customize()
{
    Release();
}

void CGameMenu_Customize::Initialize()
{
    if (m_pGame)
    {
        m_pStringManager = m_pGame->GetStringManager();
        m_pHudSprite = m_pGame->GetSprite(menu_common::BANK_HUD);
        m_pMenuSprite = m_pGame->GetSprite(menu_common::BANK_MENU);
    }
    m_nResetFont = m_nBackFont = 7;
    // Place dereferences these pointers, so all five must be set before the loop at the end. Only
    // these two are heap objects; the button entries point at members of the screen.
    m_pControl[CONTROL_STICK] = GAME_NEW SControl();
    m_pControl[CONTROL_PAD] = GAME_NEW SControl();
    for (int b = 0; b < 3; ++b)
        m_pControl[CONTROL_BUTTON1 + b] = &m_Button[b];
    // The rectangles must be set before the labels are made from them. Reset is added before back
    // to match ITEM_RESET and ITEM_BACK, by which Render draws them.
    InitRect();
    AddLabel(TEXT_RESET, m_rReset);
    AddLabel(TEXT_BACK, m_rBack);
    for (int c = 0; c < CONTROL_COUNT; ++c)
        Place(c, true);
}

void CGameMenu_Customize::InitRect()
{
    m_rReset = irr::core::rect<int>(100, 0, 220, 61);
    m_rBack = irr::core::rect<int>(250, 0, 371, 61);
}

// Only the two movement controls are deleted, since the button entries point into the screen
// itself. Clearing the pointers makes a second call, such as the destructor's, delete nothing
// more.
void CGameMenu_Customize::Release()
{
    CGameMenuBase::Release();
    delete m_pControl[CONTROL_STICK];
    delete m_pControl[CONTROL_PAD];
    for (SControl*& control : m_pControl)
        control = nullptr;
}

// Each change of an offset ends here, which keeps offset, settings and touch rectangle in step. A
// stored x of 100 for button 1 becomes 65, is written back to the settings and gives a rectangle
// from 401 to 476. Only stored values are logged; a drag that runs into a limit is just held
// there.
void CGameMenu_Customize::Place(int control, bool fromSettings)
{
    SControl& c = *m_pControl[control];
    const SControlRow& row = ROWS[control];
    if (fromSettings)
    {
        c.offsetX = m_pGame ? m_pGame->GetSettingInt(row.setting) : 0;
        c.offsetY = m_pGame ? m_pGame->GetSettingInt(row.setting + 4) : 0;
    }
    const int x = std::clamp(c.offsetX, row.minX, row.maxX), y = std::clamp(c.offsetY, row.minY, row.maxY);
    if (fromSettings && (x != c.offsetX || y != c.offsetY))
    {
        char line[128];
        std::snprintf(line, sizeof line, "pad layout: %s offset (%d, %d) outside its ranges, placed at (%d, %d)",
                      row.name, c.offsetX, c.offsetY, x, y);
        irr::os::Printer::log(line, irr::ELL_WARNING);
    }
    c.offsetX = x;
    c.offsetY = y;
    if (m_pGame)
    {
        m_pGame->SetSettingInt(row.setting, x);
        m_pGame->SetSettingInt(row.setting + 4, y);
    }
    c.rect = irr::core::rect<int>(row.left + x, row.top + y, row.right + x, row.bottom + y);
}

void CGameMenu_Customize::ResetAll()
{
    for (int c = 0; c < CONTROL_COUNT; ++c)
    {
        m_pControl[c]->offsetX = m_pControl[c]->offsetY = 0;
        Place(c, false);
    }
}

irr::core::position2d<int> CGameMenu_Customize::GetPicturePosition(int control) const
{
    const SControl& c = *m_pControl[control];
    const SControlRow& row = ROWS[control];
    // The movement control jiggles even while held; a held button is drawn pressed and still.
    const bool movement = control == CONTROL_STICK || control == CONTROL_PAD;
    // Update flips the parity before the drawing, so a stick at home alternates between y 300 and
    // 299.
    const int d = movement || !c.held ? dither[m_nParity & 1] : 0;
    return irr::core::position2d<int>(row.drawX + c.offsetX, row.drawY + c.offsetY + d);
}

int CGameMenu_Customize::Update()
{
    m_nParity = m_nParity == 0 ? 1 : 0;
    return UpdatePadEvent();
}

int CGameMenu_Customize::UpdatePadEvent()
{
    const CMouseEventManager* touches = m_pGame ? m_pGame->GetMouseEventManager() : nullptr;
    if (!touches)
        return 0;
    const float p = GetWidthProportion(), q = GetHeightProportion();
    for (int i = 0; i < CONTROL_COUNT; ++i)
    {
        // Only the movement control of the current layout takes part.
        if (i <= CONTROL_PAD && i != m_nLayout)
            continue;
        SControl& c = *m_pControl[i];
        // The finger is kept with its control, so several controls can be dragged at once. lastX
        // and lastY hold the event's own coordinates, from which the next move is measured.
        if (const STouchEvent* e = touches->isRegionClicked(&c.rect))
        {
            c.held = true;
            c.touch = e->pTouch;
            c.lastX = e->x;
            c.lastY = e->y;
        }
        if (!c.held)
            continue;
        const STouchEvent* e = touches->isMoved(c.touch);
        // While the finger is too high, lastX and lastY stay as they were, so the next accepted
        // move is measured from the last accepted point. With y at 200, then 150 (skipped), then
        // 210, the control moves by 10 times q.
        if (e && e->y > DRAG_MIN_Y)
        {
            c.offsetX = static_cast<int>(c.offsetX + (e->x - c.lastX) * p);
            c.offsetY = static_cast<int>(c.offsetY + (e->y - c.lastY) * q);
            c.lastX = e->x;
            c.lastY = e->y;
            Place(i, false);
        }
        // Tested after the move, so a last movement reported in the same frame still counts.
        if (touches->isUnClicked(c.touch))
        {
            c.held = false;
            c.touch = nullptr;
            PlaySound(MENU_SOUND_BROWSE);
        }
    }

    const STouchEvent* reset = touches->isRegionClicked(&m_rReset);
    const STouchEvent* back = touches->isRegionClicked(&m_rBack);
    // Sliding onto a button counts only when neither was newly pressed. If both are hit, reset
    // wins.
    if (!reset && !back)
    {
        reset = touches->isRegionMoved(&m_rReset);
        back = touches->isRegionMoved(&m_rBack);
    }
    if (reset || back)
    {
        m_nResetFont = reset ? 8 : 7;
        m_nBackFont = reset ? 7 : 8;
        m_pTouch = (reset ? reset : back)->pTouch;
    }
    // The buttons act on release, and only when the finger lifts inside one; elsewhere the release
    // just restores the normal fonts.
    if (!m_pTouch || !touches->isUnClicked(m_pTouch))
        return 0;
    const void* touch = m_pTouch;
    m_pTouch = nullptr;
    if (touches->isRegionUnClicked(&m_rReset, touch))
    {
        // Not saved: the next save made elsewhere writes the offsets.
        ResetAll();
        PlaySound(MENU_SOUND_CONFIRM);
    }
    else if (touches->isRegionUnClicked(&m_rBack, touch))
    {
        PlaySound(MENU_SOUND_BACK);
        // m_pGame needs no test here, because the touches came from it. The live pad is set up
        // again now that Place has written the new offsets to the settings.
        if (CGamePad* pad = m_pGame->GetGamePad())
        {
            pad->InitPad_8();
            pad->InitPad_D();
            pad->InitOther();
        }
        // The in-game options replace this screen: nothing of it may be touched after the call.
        m_pSession->EnterGameMenu(GAMEMENU_INGAME_OPTION, 0);
        return 1;
    }
    m_nResetFont = m_nBackFont = 7;
    return 0;
}

void CGameMenu_Customize::Render()
{
    // A nonzero result means the screen has been replaced, so nothing of it may be drawn.
    if (Update() != 0)
        return;
    if (m_nLayout == CONTROL_STICK)
        RenderPad_8();
    else if (m_pHudSprite)
    {
        const irr::core::position2d<int> at = GetPicturePosition(CONTROL_PAD);
        m_pHudSprite->PaintFrame(0, at.X, at.Y);
        const SControl& pad = *m_pControl[CONTROL_PAD];
        // The second picture follows the offset but not the parity, so it stays still while the
        // first one jiggles.
        m_pHudSprite->PaintFrame(1, 30 + pad.offsetX, 282 + pad.offsetY);
    }
    RenderOther();
    if (m_pMenuSprite)
        for (const irr::core::rect<int>* button : {&m_rReset, &m_rBack})
            m_pMenuSprite->PaintFrame(BUTTON_FRAME, button->UpperLeftCorner.X - BUTTON_FRAME_INSET, BUTTON_FRAME_Y);
    DrawMenuItem(ITEM_RESET, m_nResetFont);
    DrawMenuItem(ITEM_BACK, m_nBackFont);
}

void CGameMenu_Customize::RenderPad_8()
{
    if (!m_pHudSprite)
        return;
    const irr::core::position2d<int> at = GetPicturePosition(CONTROL_STICK);
    m_pHudSprite->PaintFrame(52, at.X, at.Y);
}

void CGameMenu_Customize::RenderOther()
{
    if (!m_pHudSprite)
        return;
    for (int i = CONTROL_BUTTON1; i < CONTROL_COUNT; ++i)
    {
        const irr::core::position2d<int> at = GetPicturePosition(i);
        m_pHudSprite->PaintFrame(m_pControl[i]->held ? ROWS[i].heldFrame : ROWS[i].frame, at.X, at.Y);
    }
}
