// The iris transition: black bars around a shrinking or growing window, with the mask stretched over the window.
#include "game/flow/CBlackScreen.h"

#include "game/flow/CGame.h"
#include "game/flow/CGamePlay.h"
#include "game/hud/HUD.h"
#include "game/input/CGamePad.h"
#include "game/menu/CGameMenuBase.h"
#include "game/system/CIrrDevice.h"

#include "engine/video/ITexture.h"
#include "engine/video/IVideoDriver.h"

namespace
{
//! The HUD's white fade kind turns the whole screen white over the transition.
constexpr int HUD_FADE_WHITE = 3;

// A null game gives a null session, so callers need to test one pointer only.
CGamePlay* playSession(CGame* game)
{
    return game ? game->GetGamePlay() : nullptr;
}
} // namespace

CBlackScreen::CBlackScreen(CGame* game) : m_pGame(game)
{
}

// The texture came from the driver's cache, so it is handed back there and not deleted here. With
// no driver left there is nothing to remove it from.
CBlackScreen::~CBlackScreen()
{
    irr::video::IVideoDriver* driver = CIrrDevice::GetVideoDriver();
    if (m_pMask && driver)
        driver->removeTexture(m_pMask);
    m_pMask = nullptr;
}

void CBlackScreen::Initialize()
{
    m_nStep = 0;
    m_nBackState = 0;
    irr::video::IVideoDriver* driver = CIrrDevice::GetVideoDriver();
    m_pMask = driver ? driver->getTexture(MASK_TEXTURE) : nullptr;
}

void CBlackScreen::EnterState(BLACK_STATE state, bool frame)
{
    m_nBlackState = state;
    m_nKind = state;
    m_bFrame = frame;
    // This test has to come before m_nBackState is set to 1 below; after it, the step would never
    // go back to 0.
    if (m_nBackState != 1)
        m_nStep = 0;
    m_nBackState = 1;
    if (CGamePad* pad = m_pGame ? m_pGame->GetGamePad() : nullptr)
        pad->Clean();
}

// Both forms move 24 units a step, because 5400 is 360 * 15. Opening gives 0 at step 0, 120 at
// step 5 and 360 at step 15; closing gives 360, 240 and 0 at the same steps.
int CBlackScreen::GetHalfSize(int step, bool opening)
{
    return opening ? 360 * step / 15 : (5400 - 360 * step) / 15;
}

irr::core::rect<int> CBlackScreen::GetWindow(int step, bool opening)
{
    // With an empty window at the origin, the right bar of DrawFrame starts at x 0 and covers the
    // whole screen, so a close past its end stays black.
    if (!opening && step > LAST_STEP)
        return irr::core::rect<int>(0, 0, 0, 0);
    // At half-size 0 the left edge is 240 and the right one 220 before scaling. The left and right
    // bars then overlap, which leaves no gap between them.
    const int k = GetHalfSize(step, opening);
    const float sx = GetWidthProportionS2R();
    const float sy = GetHeightProportionS2R();
    // The right edge stops 20 units short of the mirror of the left one.
    return irr::core::rect<int>(static_cast<int>((240 - k) * sx), static_cast<int>((160 - k) * sy),
                                static_cast<int>((220 + k) * sx), static_cast<int>((160 + k) * sy));
}

void CBlackScreen::DrawFrame(const irr::core::rect<int>& w)
{
    irr::video::IVideoDriver* driver = CIrrDevice::GetVideoDriver();
    // Without the frame flag nothing is drawn here, but the callers still count their steps, so
    // the transition takes just as many calls.
    if (!m_bFrame || !driver)
        return;
    const irr::core::dimension2d<int> screen = GetScreenSize();
    const irr::video::SColor black(255, 0, 0, 0);
    using irr::core::rect;
    driver->draw2DRectangle(black, rect<int>(0, 0, w.UpperLeftCorner.X, screen.Height));
    driver->draw2DRectangle(black, rect<int>(w.LowerRightCorner.X, 0, screen.Width, screen.Height));
    driver->draw2DRectangle(black, rect<int>(0, 0, screen.Width, w.UpperLeftCorner.Y));
    driver->draw2DRectangle(black, rect<int>(0, w.LowerRightCorner.Y, screen.Width, screen.Height));
    if (m_pMask)
    {
        const irr::core::dimension2d<int>& size = m_pMask->getOriginalSize();
        const irr::video::SColor white[4] = {
            irr::video::SColor(255, 255, 255, 255), irr::video::SColor(255, 255, 255, 255),
            irr::video::SColor(255, 255, 255, 255), irr::video::SColor(255, 255, 255, 255)};
        // The whole mask is stretched over the window and clipped to it, so it can't spill onto
        // the bars. White vertex colours leave the texture's own colours unchanged.
        driver->draw2DImage(m_pMask, w, rect<int>(0, 0, size.Width, size.Height), &w, white, true);
    }
}

void CBlackScreen::FillWhiteWhenTheHUDAsks()
{
    CGamePlay* play = playSession(m_pGame);
    HUD* hud = play ? play->GetHUD() : nullptr;
    if (hud && hud->m_nFadeKind == HUD_FADE_WHITE)
        CIrrDevice::FillScreen(0xFFFFFFFFu);
}

void CBlackScreen::RenderBlack_LevelOpen()
{
    DrawFrame(GetWindow(m_nStep, true));
    FillWhiteWhenTheHUDAsks();
    // The step is drawn before it is counted: steps 0 to 15 are drawn, and the call that draws 15
    // also ends the transition.
    if (++m_nStep > LAST_STEP)
    {
        m_nBlackState = BLACK_STATE_NONE;
        m_nBackState = 3;
    }
}

void CBlackScreen::RenderBlack_LevelClose()
{
    DrawFrame(GetWindow(m_nStep, false));
    if (++m_nStep > LAST_STEP)
    {
        // Both states are settled before the menu calls below, so a transition entered from inside
        // them starts at step 0 and is not overwritten afterwards.
        m_nBackState = 2;
        m_nBlackState = BLACK_STATE_NONE;
        // A close under the level result screen ends that screen and play goes on.
        CGamePlay* play = playSession(m_pGame);
        if (play && play->GetGameMenu() == GAMEMENU_REPORT_RESULT)
        {
            if (CGameMenuBase* menu = play->GetGameMenuScreen())
                menu->Exit();
            play->Resume();
            play->EnterGameMenu(-1, 0);
        }
    }
    // The fill comes after the bars because it has to cover them.
    FillWhiteWhenTheHUDAsks();
}

void CBlackScreen::Render()
{
    if (m_nBlackState == BLACK_STATE_LEVEL_CLOSE)
        RenderBlack_LevelClose();
    else if (m_nBlackState == BLACK_STATE_LEVEL_OPEN)
        RenderBlack_LevelOpen();
}
