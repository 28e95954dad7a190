// The cinematic letterbox.
#include "game/flow/CCinematicBlack.h"

#include "game/audio/CVazManager.h"
#include "game/flow/CBlackScreen.h"
#include "game/flow/CCDialog.h"
#include "game/flow/CCinematicManager.h"
#include "game/flow/CGame.h"
#include "game/flow/CGamePlay.h"
#include "game/hud/HUD.h"
#include "game/input/CMouseEventManager.h"
#include "game/level/CAIManager.h"
#include "game/sprite/ASprite.h"
#include "game/sprite/StringManager.h"
#include "game/system/CIrrDevice.h"

#include "engine/video/IVideoDriver.h"

namespace
{
// A non-null result also proves that the game pointer is set, which is why Draw and Update use
// m_pGame without a test of their own once this has returned a manager.
CCinematicManager* cinematicManagerOf(CGame* game)
{
    CAIManager* ai = game ? game->GetAIManager() : nullptr;
    return ai ? ai->GetCinematicManager() : nullptr;
}
CGamePlay* playOf(CGame* game)
{
    return game ? game->GetGamePlay() : nullptr;
}
} // namespace

CCinematicBlack::CCinematicBlack(CGame* game) : m_pGame(game), m_rSkip(370, 0, 480, 70)
{
}

// Setting the step back to 0 matters because StepBarHeight measures a state's progress by it; a
// leftover count would end the new state at once. CCinematicManager passes 0 to slide the bars in
// and 5 to slide them out.
void CCinematicBlack::InitCinematicBlack(int state, bool shown, bool fullCover)
{
    m_nState = state;
    m_bShown = shown;
    m_bFullCover = fullCover;
    m_nStep = 0;
}

// Unlike the manager's own ending, which keeps the letterbox shown while the bars slide out, this
// clears the shown flag immediately.
void CCinematicBlack::EndCinematicBlack()
{
    m_bShown = false;
    m_bFullCover = false;
    m_nState = CINEMATIC_BLACK_LEAVING;
    m_nStep = 0;
}

// Works from the step that Update counts, so the state advances when the bars are drawn, not when
// they are updated. With h = 320 and full cover, step 14 gives 149 and step 15 gives 160, half the
// screen; without full cover the bars grow by 4 a step and reach 60 at step 15.
int CCinematicBlack::StepBarHeight(int h, int hudFadeKind)
{
    const int n = m_nStep;
    switch (m_nState)
    {
    case CINEMATIC_BLACK_CLOSING:
        if (n >= 15)
        {
            m_nStep = 0;
            if (m_bFullCover)
            {
                m_nState = CINEMATIC_BLACK_COVERED;
                return h / 2;
            }
            m_nState = CINEMATIC_BLACK_HELD;
            return BAR_HEIGHT;
        }
        return m_bFullCover ? static_cast<int>(n * (static_cast<float>(h) / 30.0f)) : 4 * n;
    // The covered state lasts five steps, during which the two bars meet in the middle of the
    // screen.
    case CINEMATIC_BLACK_COVERED:
        if (n >= 5)
        {
            m_nState = CINEMATIC_BLACK_OPENING;
            m_nStep = 0;
        }
        return h / 2;
    case CINEMATIC_BLACK_OPENING:
        if (n >= 10)
        {
            m_nState = CINEMATIC_BLACK_HELD;
            m_nStep = 0;
            return BAR_HEIGHT;
        }
        // Shrinks from half the screen to the letterbox height: for h = 320, step 0 gives 160,
        // step 5 gives 110 and step 10 ends at 60.
        return static_cast<int>((10 - n) * (static_cast<float>(h / 2 - BAR_HEIGHT) / 10.0f)) + BAR_HEIGHT;
    // This state has no exit of its own; it lasts until InitCinematicBlack or EndCinematicBlack
    // sets another.
    case CINEMATIC_BLACK_HELD:
        return BAR_HEIGHT;
    case CINEMATIC_BLACK_LEAVING:
        // Fade kind 3 of the HUD cuts the slide short. Otherwise the bars shrink by 6 a step, from
        // 60 to 6 at step 9.
        if (n >= 10 || hudFadeKind == 3)
        {
            m_bShown = false;
            m_bFullCover = false;
            return 0;
        }
        return (10 - n) * 6;
    default:
        return 0;
    }
}

void CCinematicBlack::DrawCinematicBlankByStep()
{
    const irr::core::dimension2d<int> screen = GetScreenSize();
    CGamePlay* play = playOf(m_pGame);
    const int fadeKind = play && play->GetHUD() ? play->GetHUD()->m_nFadeKind : 0;
    // Computed before the driver test, so the state still advances when there is nothing to draw
    // with.
    const int b = StepBarHeight(screen.Height, fadeKind);
    irr::video::IVideoDriver* driver = CIrrDevice::GetVideoDriver();
    if (!driver)
        return;
    const irr::video::SColor black(0xFF000000u);
    driver->draw2DRectangle(black, irr::core::rect<int>(0, 0, screen.Width, b), nullptr);
    driver->draw2DRectangle(black, irr::core::rect<int>(0, screen.Height - b, screen.Width, screen.Height), nullptr);
}

void CCinematicBlack::Draw()
{
    DrawCinematicBlankByStep();
    CCinematicManager* cinematics = cinematicManagerOf(m_pGame);
    if (!cinematics || !cinematics->IsCurrentSkippable())
        return;
    if (ASprite* menu = m_pGame->GetSprite(1))
        for (int i = 0; i < menu->GetFModules(SKIP_FRAME); ++i)
            menu->PaintFModule(SKIP_FRAME, i, 350, 40, 0);
    // Once the cinematic is marked skipped the caption goes, while the button frame above it is
    // still painted.
    StringManager* strings = m_pGame->GetStringManager();
    if (!cinematics->IsCurrentSkipped() && strings)
        strings->DrawString(m_bPressed ? 8 : 7, SKIP_TEXT, 415, strings->IsAsianLanguage() ? 32 : 30, 1);
}

void CCinematicBlack::Update()
{
    // Must come before the early returns: the bars need the count for cinematics that cannot be
    // skipped, too.
    ++m_nStep;
    CCinematicManager* cinematics = cinematicManagerOf(m_pGame);
    if (!cinematics || !cinematics->IsCurrentSkippable())
        return;
    const CMouseEventManager* touches = m_pGame->GetMouseEventManager();
    if (!touches)
        return;
    if (const STouchEvent* e = touches->isRegionClicked(&m_rSkip))
    {
        m_bPressed = true;
        m_pTouch = e->pTouch;
    }
    // A finger that slides off the button releases it but stays remembered, so sliding back on
    // presses it again.
    if (m_pTouch && touches->isMoved(m_pTouch))
    {
        m_bPressed = false;
        if (const STouchEvent* e = touches->isRegionMoved(&m_rSkip))
        {
            m_bPressed = true;
            m_pTouch = e->pTouch;
        }
    }
    CBlackScreen* black = m_pGame->GetBlackScreen();
    const bool irisRuns = black && black->GetBackState() == 1;
    // A release while the iris runs is dropped and leaves the caption pressed.
    if (m_pTouch && touches->isRegionUnClicked(&m_rSkip, m_pTouch) && m_bPressed && !irisRuns)
    {
        // The touch is forgotten before the skip, so one release triggers one skip.
        m_bPressed = false;
        m_pTouch = nullptr;
        CVazManager* vaz = m_pGame->GetVazManager();
        if (vaz)
            vaz->PlaySound(288, false, 0);
        cinematics->SkipCinematic();
        if (vaz)
            vaz->StopVoice();
        CGamePlay* play = playOf(m_pGame);
        if (play && play->GetDialog())
            play->GetDialog()->ClearTime();
    }
}
