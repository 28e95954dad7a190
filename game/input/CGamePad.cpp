// The on-screen pad: capture, tracking and evaluation of the steering finger, button taps and slides, drawing.
#include "game/input/CGamePad.h"

#include "game/flow/CBlackScreen.h"
#include "game/flow/CCinematicManager.h"
#include "game/flow/CGame.h"
#include "game/hero/CActor_Hero.h"
#include "game/hud/HUD.h"
#include "game/input/CMouseEventManager.h"
#include "game/input/CPad.h"
#include "game/input/CTouchPad.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"
#include "game/sprite/ASprite.h"

#include <cmath>

namespace
{
constexpr int HINT_TYPE_BLOCKING = 43;
constexpr int STAGE_WITHOUT_BUTTON3 = 6;
constexpr int BLACK_SCREEN_RUNNING = 1;
constexpr int SPRITE_HUD1 = 4;
constexpr int KNOB_RADIUS = 30;
constexpr int DEAD_ZONE_PAD8 = 6;
constexpr int DEAD_ZONE_STICK = 2;
constexpr double DEGREES_PER_RADIAN = 57.29577951308232;
constexpr double RADIANS_PER_DEGREE = 0.01745329238474369;
constexpr double BALANCE_BACKWARD = 3.1415926292538643;

//! The layout factor of the touch queue: the larger screen proportion.
float LayoutFactor()
{
    float w = GetWidthProportion();
    float h = GetHeightProportion();
    return w > h ? w : h;
}

// Both edges count as inside. With zero offsets button 1 ends at x 411 and button 2 starts at 412,
// so no column belongs to both.
bool InRect(const irr::core::rect<int>& r, int x, int y)
{
    return x >= r.UpperLeftCorner.X && x <= r.LowerRightCorner.X && y >= r.UpperLeftCorner.Y &&
           y <= r.LowerRightCorner.Y;
}

//! Whether a screen position lies in a layout rectangle, converted as the queue's tests do.
bool EventIn(const irr::core::rect<int>& r, const STouchEvent* e)
{
    irr::core::position2d<int> p = CMouseEventManager::ToLayout(e->x, e->y);
    return InRect(r, p.X, p.Y);
}

irr::core::rect<int> Rect(int x0, int y0, int x1, int y1)
{
    return irr::core::rect<int>(x0, y0, x1, y1);
}
} // namespace

// Takes degrees from 0 up to 360, counted anticlockwise from the right, so 90 is up. Straight
// directions get 55 degrees each and diagonals 35: right runs from 332.5 over 0 to 27.5, up-right
// from there to 62.5. A bound belongs to the sector it starts.
int CGamePad::GetDirection(double angle)
{
    float a = static_cast<float>(angle);
    if (a >= 332.5f || a < 27.5f)
        return PAD_DIR_RIGHT;
    if (a < 62.5f)
        return PAD_DIR_UP_RIGHT;
    if (a < 117.5f)
        return PAD_DIR_UP;
    if (a < 152.5f)
        return PAD_DIR_UP_LEFT;
    if (a < 207.5f)
        return PAD_DIR_LEFT;
    if (a < 242.5f)
        return PAD_DIR_DOWN_LEFT;
    if (a < 297.5f)
        return PAD_DIR_DOWN;
    return PAD_DIR_DOWN_RIGHT;
}

CGamePad::CGamePad(CGame* game) : m_pGame(game)
{
}

CGamePad::~CGamePad()
{
    delete m_pPad8;
    delete m_pPadD;
}

// May run again: the old layouts are freed first, and both are made anew before PlacePad fills
// them, as it skips a null layout. A finger held in an old layout is forgotten with it.
void CGamePad::Init()
{
    delete m_pPad8;
    delete m_pPadD;
    m_pPad8 = new SPadLayout();
    m_pPadD = new SPadLayout();
    InitPad_8();
    InitPad_D();
    InitOther();
    m_pSprite = m_pGame ? m_pGame->GetSprite(SPRITE_HUD1) : nullptr;
    if (!m_pActorsManager && m_pGame && m_pGame->GetAIManager())
        m_pActorsManager = m_pGame->GetAIManager()->GetActorsManager();
    m_nPadType = GetSettingInt(SETTING_CONTROL_TYPE) != 0 ? PAD_TYPE_D : PAD_TYPE_8;
}

int CGamePad::GetSettingInt(int offset) const
{
    return m_pGame ? m_pGame->GetSettingInt(offset) : 0;
}

void CGamePad::InitPad_8()
{
    PlacePad(m_pPad8, SETTING_STICK_OFFSET, Rect(0, 155, 150, 320), 300, 58, 258);
}

void CGamePad::InitPad_D()
{
    PlacePad(m_pPadD, SETTING_PAD_OFFSET, Rect(0, 176, 135, 320), 310, 68, 240);
}

// Offsets are stored as an x, y pair four apart. With offsets 20 and -10 the D pad's centre goes
// from 68, 240 to 88, 230 and its drawing position from 10, 310 to 30, 300.
void CGamePad::PlacePad(SPadLayout* pad, int offsetSetting, const irr::core::rect<int>& area, int drawY, int homeX,
                        int homeY)
{
    if (!pad)
        return;
    const int ox = GetSettingInt(offsetSetting);
    const int oy = GetSettingInt(offsetSetting + 4);
    pad->rcArea = area + irr::core::position2d<int>(ox, oy);
    // Not moved by the offsets: a finger may come down anywhere on the 480 by 320 layout and be
    // followed, while rcArea decides when it starts to steer.
    pad->rcCapture = Rect(0, 0, 480, 320);
    pad->nDrawX = ox + 10;
    pad->nDrawY = oy + drawY;
    pad->nHomeX = pad->nCentreX = ox + homeX;
    pad->nHomeY = pad->nCentreY = oy + homeY;
}

void CGamePad::InitOther()
{
    int x1 = GetSettingInt(SETTING_BUTTON_OFFSETS), y1 = GetSettingInt(SETTING_BUTTON_OFFSETS + 4);
    int x2 = GetSettingInt(SETTING_BUTTON_OFFSETS + 8), y2 = GetSettingInt(SETTING_BUTTON_OFFSETS + 12);
    int x3 = GetSettingInt(SETTING_BUTTON_OFFSETS + 16), y3 = GetSettingInt(SETTING_BUTTON_OFFSETS + 20);
    m_rcButton1 = Rect(x1 + 336, y1 + 238, x1 + 411, y1 + 320);
    m_rcButton2 = Rect(x2 + 412, y2 + 190, x2 + 480, y2 + 275);
    m_rcButton3 = Rect(x3 + 403, y3 + 112, x3 + 480, y3 + 189);
}

CMouseEventManager* CGamePad::Events() const
{
    return m_pGame ? m_pGame->GetMouseEventManager() : nullptr;
}

CTouchPad* CGamePad::Touch() const
{
    return m_pGame ? m_pGame->GetTouchPad() : nullptr;
}

CPad* CGamePad::Pad() const
{
    return m_pGame ? m_pGame->GetPad() : nullptr;
}

CActor_Hero* CGamePad::GetHero() const
{
    return m_pActorsManager ? m_pActorsManager->GetHero() : nullptr;
}

bool CGamePad::IsCompanion(const CActor_Hero* hero) const
{
    return hero && hero->m_bCompanion != 0;
}

// Buttons are served before steering, so that a tap claimed by a button sets m_bButtonTapped and
// is not captured by the pad as well. Within the buttons the order is taps, slides, lifts; a lift
// in the same update as its press therefore still releases the key.
void CGamePad::Update()
{
    m_bButtonTapped = 0;
    CActor_Hero* hero = GetHero();
    CMouseEventManager* events = Events();
    CTouchPad* touch = Touch();
    if (!hero || !events || !touch || !m_pPad8 || !m_pPadD)
        return;
    CAIManager* ai = m_pGame->GetAIManager();
    if ((m_pHUD && m_pHUD->m_bHintText && m_pHUD->m_nHint == HINT_TYPE_BLOCKING && !IsCompanion(hero)) ||
        (ai && ai->GetCinematicManager() && ai->GetCinematicManager()->IsCinematicRun()) ||
        (m_pGame->GetBlackScreen() && m_pGame->GetBlackScreen()->GetBackState() == BLACK_SCREEN_RUNNING))
    {
        // A finger that comes down meanwhile is not seen coming down: take it up once the pad runs again.
        m_bTakeUpHeld = 1;
        return;
    }

    TapButton(m_rcButton2, KEY_BUTTON2, m_bButton2Down, m_pButton2Touch);

    // Button 1 is on unless a request to turn it off is made again before each update, as the
    // request falls back to 1 once read. Button 3 works the other way round and needs its request
    // renewed each time.
    m_bButton1Enabled = m_bButton1Request;
    m_bButton1Request = 1;
    if (m_bButton1Enabled)
        TapButton(m_rcButton1, KEY_BUTTON1, m_bButton1Down, m_pButton1Touch);

    const bool companion = IsCompanion(hero);
    if (!companion)
    {
        // When the offer ends under a held finger, the key is let go at once, without waiting for
        // the finger to lift.
        if (m_bButton3Enabled && !m_bButton3Request)
            ReleaseButton(KEY_BUTTON3, m_bButton3Down, m_pButton3Touch);
        m_bButton3Enabled = m_bButton3Request;
        m_bButton3Request = 0;
        if (m_bButton3Enabled)
            TapButton(m_rcButton3, KEY_BUTTON3, m_bButton3Down, m_pButton3Touch);
    }

    // A finger sliding onto one main button presses it and lets go of the other.
    if (m_bButton1Enabled)
        if (const STouchEvent* e = events->isRegionMoved(&m_rcButton1))
        {
            PressButton(e, KEY_BUTTON1, m_bButton1Down, m_pButton1Touch);
            ReleaseButton(KEY_BUTTON2, m_bButton2Down, m_pButton2Touch);
        }
    // Checked after button 1, so if both regions see a movement in one update, button 2 ends down
    // and button 1 up.
    if (const STouchEvent* e = events->isRegionMoved(&m_rcButton2))
    {
        PressButton(e, KEY_BUTTON2, m_bButton2Down, m_pButton2Touch);
        ReleaseButton(KEY_BUTTON1, m_bButton1Down, m_pButton1Touch);
    }

    if (m_pButton2Touch && events->isUnClicked(m_pButton2Touch))
        ReleaseButton(KEY_BUTTON2, m_bButton2Down, m_pButton2Touch);
    if (m_pButton1Touch && m_bButton1Down && events->isUnClicked(m_pButton1Touch))
        ReleaseButton(KEY_BUTTON1, m_bButton1Down, m_pButton1Touch);
    if (!companion && m_pButton3Touch && events->isUnClicked(m_pButton3Touch))
        ReleaseButton(KEY_BUTTON3, m_bButton3Down, m_pButton3Touch);

    if (!companion)
    {
        if (m_nPadType == PAD_TYPE_8)
            UpdatePad_8();
        else if (m_nPadType == PAD_TYPE_D)
            UpdatePad_D();
    }
    // Held fingers are taken up only in the first update that runs to its end after a block.
    m_bTakeUpHeld = 0;
}

const SHeldTouch* CGamePad::FindHeldSteeringFinger(const SPadLayout* pad) const
{
    CMouseEventManager* events = Events();
    if (!events)
        return nullptr;
    // The newest finger that would be taken coming down where it is now: in the capture area, on no offered button
    // and holding none.
    for (int i = events->GetHeldCount() - 1; i >= 0; --i)
    {
        const SHeldTouch* held = events->GetHeld(i);
        const STouchEvent* at = &held->Last;
        if (at->pTouch == m_pButton1Touch || at->pTouch == m_pButton2Touch || at->pTouch == m_pButton3Touch)
            continue;
        // Button 2 is ruled out at all times, buttons 1 and 3 only while enabled, so a finger
        // resting where button 3 is not offered can still steer.
        if (!EventIn(pad->rcCapture, at) || EventIn(m_rcButton2, at) ||
            (m_bButton1Enabled && EventIn(m_rcButton1, at)) || (m_bButton3Enabled && EventIn(m_rcButton3, at)))
            continue;
        return held;
    }
    return nullptr;
}

void CGamePad::TakeUpHeld(SPadLayout* pad)
{
    if (!m_bTakeUpHeld || pad->pTouch || m_bButtonTapped)
        return;
    const SHeldTouch* held = FindHeldSteeringFinger(pad);
    if (!held)
        return;
    Capture(pad, &held->Last, EventIn(pad->rcArea, &held->Last));
    // The thumb's drag as the finger made it unseen: from where it came down on the pad to where it is now.
    const irr::core::position2d<int> down = CMouseEventManager::ToLayout(held->DownX, held->DownY);
    // Only a finger that came down on the D pad and has moved since gets a drag at once. Down at
    // 60, 250 and now at 90, 250, it has a length of 30 and steers right. One that slid in from
    // outside waits for its next move.
    if (pad == m_pPadD && held->Last.nType == TOUCH_EVENT_MOVE && InRect(pad->rcArea, down.X, down.Y))
    {
        StartDrag(pad, down);
        SteerThumb(pad, &held->Last);
    }
}

// A finger outside the area is tracked without being active. It does not steer yet, and as the
// update methods test bActive, a newer finger can still replace it.
void CGamePad::Capture(SPadLayout* pad, const STouchEvent* touch, bool inArea)
{
    pad->pTouch = touch->pTouch;
    pad->bTracking = 1;
    if (pad == m_pPad8)
    {
        if (inArea)
        {
            pad->bActive = 1;
            Evaluate(pad, touch);
            PressDirection(pad, DEAD_ZONE_PAD8);
        }
        return;
    }
    // The thumb only follows once the finger moves: its centre is where it first moves inside the pad.
    if (inArea)
        pad->bActive = 1;
    irr::core::position2d<int> p = CMouseEventManager::ToLayout(touch->x, touch->y);
    pad->nTouchX = p.X;
    pad->nTouchY = p.Y;
}

void CGamePad::TapButton(const irr::core::rect<int>& r, int key, int& down, const void*& touch)
{
    CMouseEventManager* events = Events();
    if (const STouchEvent* e = events ? events->isRegionClicked(&r) : nullptr)
    {
        PressButton(e, key, down, touch);
        m_bButtonTapped = 1;
    }
}

void CGamePad::PressButton(const STouchEvent* e, int key, int& down, const void*& touch)
{
    if (CTouchPad* t = Touch())
        t->Touch(key);
    down = 1;
    touch = e->pTouch;
}

void CGamePad::ReleaseButton(int key, int& down, const void*& touch)
{
    if (CTouchPad* t = Touch())
        t->UnTouch(key);
    down = 0;
    touch = nullptr;
}

// Lets go of all four because the old direction may share no key with the new one: going from up
// to right would otherwise leave up held down.
void CGamePad::ReleaseDirectionKeys()
{
    CPad* pad = Pad();
    if (!pad)
        return;
    pad->KeyClick(KEY_RIGHT, false);
    pad->KeyClick(KEY_UP, false);
    pad->KeyClick(KEY_LEFT, false);
    pad->KeyClick(KEY_DOWN, false);
}

// Measures the finger from the pad's centre in layout units. The screen's y grows downwards while
// the angle counts anticlockwise, so a finger above the centre has a negative y and an angle
// between 0 and 180.
void CGamePad::Evaluate(SPadLayout* pad, const STouchEvent* event)
{
    float s = LayoutFactor();
    irr::core::position2d<int> p = CMouseEventManager::ToLayout(event->x, event->y);
    pad->nTouchX = p.X;
    pad->nTouchY = p.Y;
    float dx = s * static_cast<float>(event->x) - static_cast<float>(pad->nCentreX);
    float dy = s * static_cast<float>(event->y) - static_cast<float>(pad->nCentreY);
    pad->dDeltaX = dx;
    pad->dDeltaY = dy;
    pad->nLength = static_cast<int>(std::sqrt(pad->dDeltaX * pad->dDeltaX + pad->dDeltaY * pad->dDeltaY));
    double x = pad->dDeltaX, y = pad->dDeltaY;
    // A zero y is caught first as it is the divisor below. The exact centre gives 0 degrees too,
    // but its length of 0 stays within both dead zones.
    if (y == 0.0)
        pad->dAngle = x < 0.0 ? 180.0 : 0.0;
    else if (x == 0.0)
        pad->dAngle = y < 0.0 ? 90.0 : 270.0;
    else
    {
        // t is negative above the centre, so each quadrant's sum lands in its own quarter.
        double t = std::atan(std::fabs(x) / y) * DEGREES_PER_RADIAN;
        // At x 30, y -30 t is -45 and the angle 45, up-right. At x -30, y 30 t is 45 and the angle
        // 270 - 45 = 225, down-left.
        if (x > 0.0)
            pad->dAngle = y > 0.0 ? t + 270.0 : t + 90.0;
        else
            pad->dAngle = y > 0.0 ? 270.0 - t : 90.0 - t;
    }
}

// The length was cut to a whole number, so on pad 8 a distance of 6.9 counts as 6 and presses
// nothing, while 7 does. Within the dead zone nDir is left as it was; the update methods clear it
// on each move beforehand.
void CGamePad::PressDirection(SPadLayout* pad, int deadZone)
{
    if (pad->nLength <= deadZone)
        return;
    pad->nDir = GetDirection(pad->dAngle);
    CPad* keys = Pad();
    if (!keys)
        return;
    if (pad->nDir & PAD_DIR_RIGHT)
        keys->KeyClick(KEY_RIGHT, true);
    if (pad->nDir & PAD_DIR_UP)
        keys->KeyClick(KEY_UP, true);
    if (pad->nDir & PAD_DIR_LEFT)
        keys->KeyClick(KEY_LEFT, true);
    if (pad->nDir & PAD_DIR_DOWN)
        keys->KeyClick(KEY_DOWN, true);
}

void CGamePad::UpdatePad_8()
{
    CMouseEventManager* events = Events();
    SPadLayout* pad = m_pPad8;
    if (const STouchEvent* began = events->isRegionClicked(&pad->rcCapture))
        if (!pad->bActive && !m_bButtonTapped)
            Capture(pad, began, events->isRegionClicked(&pad->rcArea) != nullptr);
    TakeUpHeld(pad);
    if (pad->pTouch && pad->bTracking)
    {
        if (const STouchEvent* moved = events->isMoved(pad->pTouch))
        {
            ReleaseDirectionKeys();
            pad->nDir = PAD_DIR_NONE;
            // Entering the area once is enough: bActive stays set until the lift, so the finger
            // goes on steering after sliding out again.
            if (EventIn(pad->rcArea, moved))
                pad->bActive = 1;
            if (pad->bActive)
            {
                Evaluate(pad, moved);
                PressDirection(pad, DEAD_ZONE_PAD8);
            }
        }
    }
    // Comes last, so a finger that moved and lifted in one update does not leave the keys pressed
    // by that move held.
    if (pad->pTouch && events->isUnClicked(pad->pTouch))
        ReleasePad_8();
}

void CGamePad::UpdatePad_D()
{
    CMouseEventManager* events = Events();
    SPadLayout* pad = m_pPadD;
    if (const STouchEvent* began = events->isRegionClicked(&pad->rcCapture))
        if (!pad->bActive && !m_bButtonTapped)
            Capture(pad, began, events->isRegionClicked(&pad->rcArea) != nullptr);
    TakeUpHeld(pad);
    if (pad->pTouch && pad->bTracking)
    {
        if (const STouchEvent* moved = events->isMoved(pad->pTouch))
        {
            ReleaseDirectionKeys();
            pad->nDir = PAD_DIR_NONE;
            // The first move inside the area only sets the centre and steers nowhere; the moves
            // after it steer, inside the area or out.
            if (!pad->bDragging)
            {
                // The thumb floats: its centre is where the finger first moved inside its area.
                if (EventIn(pad->rcArea, moved))
                    StartDrag(pad, CMouseEventManager::ToLayout(moved->x, moved->y));
            }
            else
                SteerThumb(pad, moved);
        }
    }
    if (pad->pTouch && events->isUnClicked(pad->pTouch))
        ReleasePad_D();
}

void CGamePad::StartDrag(SPadLayout* pad, const irr::core::position2d<int>& centre)
{
    pad->nCentreX = centre.X;
    pad->nCentreY = centre.Y;
    pad->bActive = 1;
    pad->bDragging = 1;
}

void CGamePad::SteerThumb(SPadLayout* pad, const STouchEvent* at)
{
    Evaluate(pad, at);
    if (pad->nLength > KNOB_RADIUS)
    {
        // The thumb stays on its pad; the length keeps the finger's full distance.
        float radians = static_cast<float>(pad->dAngle * RADIANS_PER_DEGREE);
        // At x 40, y -30 the length is 50 and the angle about 36.9, which brings the thumb to 24,
        // -18. The minus turns the upward angle back into the screen's downward y.
        pad->dDeltaX = KNOB_RADIUS * std::cos(radians);
        pad->dDeltaY = -KNOB_RADIUS * std::sin(radians);
    }
    PressDirection(pad, DEAD_ZONE_STICK);
}

void CGamePad::ReleasePad(SPadLayout* pad)
{
    ReleaseDirectionKeys();
    // No hero between stages or while resuming: nothing to reset then.
    if (CActor_Hero* hero = GetHero())
        hero->m_nRunFrames = 0;
    pad->nDir = PAD_DIR_NONE;
    pad->pTouch = nullptr;
    pad->bActive = 0;
    pad->bTracking = 0;
    // Marks that no direction is held. Evaluate yields angles from 0 up, so GetCurrentAngle can
    // compare with -1 exactly.
    pad->dAngle = -1.0;
    pad->nLength = 0;
}

void CGamePad::ReleasePad_8()
{
    if (m_pPad8)
        ReleasePad(m_pPad8);
}

void CGamePad::ReleasePad_D()
{
    SPadLayout* pad = m_pPadD;
    if (!pad)
        return;
    ReleasePad(pad);
    if (CPad* keys = Pad())
        keys->KeyClick(KEY_STICK, false);
    // The thumb floats back home, centred on its pad.
    pad->bDragging = 0;
    // RenderPad_D draws the thumb from these even with no finger down, so a leftover value would
    // show it off centre.
    pad->dDeltaX = 0.0;
    pad->dDeltaY = 0.0;
    pad->nCentreX = pad->nHomeX;
    pad->nCentreY = pad->nHomeY;
}

void CGamePad::Clean()
{
    ReleasePad_8();
    ReleasePad_D();
    ReleaseButton(KEY_BUTTON1, m_bButton1Down, m_pButton1Touch);
    ReleaseButton(KEY_BUTTON2, m_bButton2Down, m_pButton2Touch);
}

// Gives radians counted anticlockwise from up: a finger at the left, 180 degrees, becomes 90 and
// about 1.57. Callers must test for -1, which means there is no angle, before using the result.
double CGamePad::GetCurrentAngle() const
{
    if (m_nPadType != PAD_TYPE_D || !m_pPadD || m_pPadD->dAngle == -1.0)
        return -1.0;
    double a = m_pPadD->dAngle - 90.0;
    if (a < 0.0)
        a += 360.0;
    CActor_Hero* hero = GetHero();
    // While balancing only two answers exist. A finger below the horizontal gives backward, and
    // straight left or right, 90 and 270 here, counts as forward with 0.
    if (hero && hero->m_nState == HERO_STATE_BALANCE)
        return a > 90.0 && a < 270.0 ? BALANCE_BACKWARD : 0.0;
    return a * RADIANS_PER_DEGREE;
}

int CGamePad::GetCurrentLength() const
{
    return m_nPadType == PAD_TYPE_D && m_pPadD ? m_pPadD->nLength : 0;
}

void CGamePad::Paint(int frame, int x, int y)
{
    if (m_pSprite)
        m_pSprite->PaintFrame(frame, x, y, 0, 255);
}

void CGamePad::Render()
{
    CActor_Hero* hero = GetHero();
    if (!hero || !m_pPad8 || !m_pPadD)
        return;
    if (!IsCompanion(hero) && !hero->m_bFlyStage)
    {
        if (m_nPadType == PAD_TYPE_8)
            RenderPad_8();
        else if (m_nPadType == PAD_TYPE_D)
            RenderPad_D();
    }
    // The buttons are drawn even where the pad is hidden. RenderOther uses the hero unchecked and
    // depends on the test above.
    RenderOther();
}

void CGamePad::RenderPad_8()
{
    static const int HIGHLIGHT[11] = {-1, 53, 57, -1, 59, 60, 58, -1, 55, 54, 56};
    Paint(52, m_pPad8->nDrawX, m_pPad8->nDrawY);
    int dir = m_pPad8->nDir;
    if (dir > 0 && dir < 11 && HIGHLIGHT[dir] >= 0)
        Paint(HIGHLIGHT[dir], m_pPad8->nDrawX, m_pPad8->nDrawY);
}

void CGamePad::RenderPad_D()
{
    const SPadLayout& p = *m_pPadD;
    Paint(0, p.nDrawX, p.nDrawY);
    // Measured from the drawing place and not from the floating centre, so the thumb stays on the
    // drawn pad wherever the drag began. At zero offsets it rests at 30, 282.
    int knobX = static_cast<int>(p.nDrawX + 20 + p.dDeltaX);
    int knobY = static_cast<int>(p.nDrawY - 28 + p.dDeltaY);
    if (p.bActive)
        Paint(69, knobX, knobY);
    Paint(1, knobX, knobY);
}

bool CGamePad::IsButton3Shown() const
{
    return m_pGame && m_pGame->GetStageToPlay() != STAGE_WITHOUT_BUTTON3 && !IsCompanion(GetHero()) &&
           m_bButton3Enabled;
}

void CGamePad::RenderOther()
{
    CActor_Hero* hero = GetHero();
    if (hero->m_nState != HERO_STATE_HOLDCHEST && !hero->m_bFlyStage)
    {
        // Taking off the button's base corner leaves its offset setting, which is then added to
        // the drawing place: with an offset of 5 the corner is 417 and x is 422.
        int x = m_rcButton2.UpperLeftCorner.X - 412 + 417;
        int y = m_rcButton2.UpperLeftCorner.Y - 190 + 260;
        Paint(m_bButton2Down ? 5 : 4, x, y);
    }
    int x1 = m_rcButton1.UpperLeftCorner.X - 336 + 350;
    int y1 = m_rcButton1.UpperLeftCorner.Y - 238 + 310;
    // For a companion button 1 is drawn only in step 1 of a slide; for others frame 74 stands in
    // while it is disabled.
    if (IsCompanion(hero))
    {
        if (hero->m_nState == HERO_STATE_SLIDE && hero->m_nSlideStep == 1)
            Paint(m_bButton1Down ? 73 : 72, x1, y1);
    }
    else if (m_bButton1Enabled)
        Paint(m_bButton1Down ? 3 : 2, x1, y1);
    else
        Paint(74, x1, y1);
    if (IsButton3Shown())
    {
        int x3 = m_rcButton3.UpperLeftCorner.X - 403 + 417;
        int y3 = m_rcButton3.UpperLeftCorner.Y - 112 + 185;
        Paint(m_bButton3Down ? 7 : 6, x3, y3);
    }
}
