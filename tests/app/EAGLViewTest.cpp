// The view's frame tick, touches and the delegate's life cycle, on a headless surface and a virtual clock.
#include "app/EAGLView.h"
#include "app/GameEntry.h"
#include "app/Garvo4AppDelegate.h"

#include "catalog/ZOR.h"

#include "game/audio/CSongListView.h"
#include "game/flow/CGame.h"
#include "game/flow/CGamePlay.h"
#include "game/flow/CGameSplash.h"
#include "game/menu/CGameMenuBase.h"
#include "game/flow/MoviePlayer.h"
#include "game/input/CMouseEventManager.h"
#include "game/system/AppPaths.h"

#include "platform/CApplicationHost.h"
#include "platform/CVirtualClock.h"
#include "platform/views/CViewApplication.h"
#include "platform/views/CViewWindow.h"

#include "tests/SharedDemoBundle.h"
#include "tests/app/HeadlessViewFixture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace
{

class EAGLViewTest : public HeadlessViewFixture
{
protected:
    //! Layout, the set-up tick, the intro movie played to its end, and one tick more.
    void startToFirstFrame()
    {
        m_view->layoutSubviews();
        tickAfter(9);
        for (int tick = 0; tick < 1000 && m_nMoviePlayState != 0; ++tick)
            tickAfter(9);
        tickAfter(9);
        ASSERT_EQ(m_nMoviePlayState, 0);
    }
};

} // namespace

TEST_F(EAGLViewTest, FirstDrawOnlyArmsTheTimerAndTheSecondInitialises)
{
    EXPECT_EQ(m_nMoviePlayState, 1); // the intro is requested when the view is made
    m_view->layoutSubviews();
    EXPECT_FALSE(isInitilized);
    EXPECT_EQ(CGame::GetGame(), nullptr);
    EXPECT_NE(m_view->animationTimer(), 0u);
    EXPECT_EQ(m_view->backingWidth(), 768);
    EXPECT_EQ(m_view->backingHeight(), 1024);

    EXPECT_FALSE(tickAfter(9));
    EXPECT_TRUE(isInitilized);
    ASSERT_NE(CGame::GetGame(), nullptr);
    EXPECT_EQ(CGame::GetGame()->GetState(), GAMESTATE_SPLASH);
    EXPECT_NE(m_view->animationTimer(), 0u); // re-armed
}

TEST_F(EAGLViewTest, NoGameFrameWhileAMovieIsRequestedPlayingOrEnding)
{
    m_view->layoutSubviews();
    EXPECT_FALSE(tickAfter(100)); // set-up; the intro is loaded and the game paused
    EXPECT_EQ(m_nMoviePlayState, 2);
    EXPECT_TRUE(m_paused);
    // Every tick of 100 ms brings a new picture of the 15-a-second intro, presented while the game stays paused;
    // the tick that reaches its end (2 s) presents nothing, resumes the game and runs no game frame.
    int presented = 0;
    int64_t movieFrame = -1;
    while (m_nMoviePlayState == 2 && presented < 100)
    {
        if (tickAfter(100))
        {
            ++presented;
            EXPECT_TRUE(m_paused);
            const platform::CMoviePlayerViewController* page = platform::CMoviePlayerViewController::presented();
            ASSERT_NE(page, nullptr);
            EXPECT_GT(page->moviePlayer()->frameIndex(), movieFrame);
            movieFrame = page->moviePlayer()->frameIndex();
        }
    }
    EXPECT_EQ(presented, 19);
    EXPECT_EQ(movieFrame, 28); // the frame of 1.9 s
    EXPECT_EQ(m_nMoviePlayState, 0);
    EXPECT_FALSE(m_paused);
    EXPECT_TRUE(tickAfter(100));

    // The story movie: requested, then stopped at its start as its skip button does.
    startMovie(0, 0);
    EXPECT_FALSE(tickAfter(100));
    EXPECT_TRUE(m_paused);
    StopMovie();
    EXPECT_FALSE(tickAfter(100));
    EXPECT_EQ(m_nMoviePlayState, 0);
    EXPECT_TRUE(tickAfter(100));
}

TEST_F(EAGLViewTest, FrameRunsOnlyWhenMoreThanThePeriodHasPassed)
{
    startToFirstFrame();
    CGame* game = CGame::GetGame();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->GetFramePeriod(), 30); // the default machine is a tablet: 30 ms frames
    for (int period : {0, 30, 60})
    {
        SCOPED_TRACE(period);
        game->SetFramePeriod(period);
        tickAfter(1000); // a frame starts the measure
        EXPECT_FALSE(tickAfter(static_cast<uint32_t>(period)));
        EXPECT_TRUE(tickAfter(1));
    }
}

TEST_F(EAGLViewTest, TouchesReachTheQueueInLayoutCoordinates)
{
    startToFirstFrame();
    CGame* game = CGame::GetGame();
    CMouseEventManager* events = game->GetMouseEventManager();
    platform::STouch touch;
    touch.id = 5;
    touch.phase = platform::ETouchPhase::Began;
    touch.location = {100.5f, 200.5f};

    ASSERT_EQ(game->GetFlipFlag(), 1); // as at start
    m_view->touchesBegan({touch});
    ASSERT_EQ(events->GetEventCount(), 1);
    EXPECT_EQ(events->GetEvent(0)->x, 201);
    EXPECT_EQ(events->GetEvent(0)->y, 678);

    g_shouldDidRotate = 4;
    game->ApplyFlipScreen(true);
    ASSERT_EQ(game->GetFlipFlag(), 0);
    touch.phase = platform::ETouchPhase::Moved;
    m_view->touchesMoved({touch});
    ASSERT_EQ(events->GetEventCount(), 2);
    EXPECT_EQ(events->GetEvent(1)->x, 823);
    EXPECT_EQ(events->GetEvent(1)->y, 90);
}

TEST_F(EAGLViewTest, TouchesBeforeTheGameExistsAreDropped)
{
    platform::STouch touch;
    touch.location = {10.f, 10.f};
    m_view->touchesBegan({touch}); // nothing to receive it: no crash, nothing queued
    EXPECT_EQ(CGame::GetGame(), nullptr);
}

TEST_F(EAGLViewTest, PauseAndResumeHappenOncePerRealTransition)
{
    startToFirstFrame();
    CGame* game = CGame::GetGame();
    // Play with a loaded session, so that a resume opens the pause menu.
    game->EnterState(GAMESTATE_GAMEPLAY, 0, 0);
    for (int i = 0; i < 10; ++i)
        tickAfter(31);
    auto* play = static_cast<CGamePlay*>(game->GetSession(GAMESTATE_GAMEPLAY));
    ASSERT_NE(play, nullptr);
    // The stage's loading screen waits for a tap.
    platform::STouch touch;
    touch.location = {300.f, 300.f};
    m_view->touchesBegan({touch});
    tickAfter(31);
    touch.phase = platform::ETouchPhase::Ended;
    m_view->touchesEnded({touch});
    for (int i = 0; i < 6; ++i)
        tickAfter(31);
    ASSERT_FALSE(play->IsLoading());
    // Without actors the demo stage's enemy group counts as beaten at once and its script asks for the level report:
    // close it, so that no menu is open.
    if (play->GetGameMenu() == GAMEMENU_REPORT_RESULT)
    {
        play->m_bReportPending = false;
        play->EnterGameMenu(-1, 0);
        play->Resume();
    }

    m_delegate->applicationWillResignActive();
    EXPECT_TRUE(game->IsPaused());
    EXPECT_EQ(m_view->animationTimer(), 0u); // no ticks while inactive
    m_delegate->applicationWillResignActive();
    EXPECT_TRUE(m_paused);

    m_delegate->applicationDidBecomeActive();
    EXPECT_FALSE(game->IsPaused());
    EXPECT_EQ(play->GetGameMenu(), 2); // the pause menu opened
    EXPECT_NE(m_view->animationTimer(), 0u);

    // A second become-active without a resign does not resume again, so the closed menu stays closed.
    play->EnterGameMenu(-1, 0);
    m_delegate->applicationDidBecomeActive();
    EXPECT_EQ(play->GetGameMenu(), -1);
}

TEST_F(EAGLViewTest, OnlyLandscapeOrientationsAskForAFlip)
{
    startToFirstFrame();
    const int before = g_currentOrientation;
    for (int portraitOrFlat : {0, 1, 2, 5, 6})
    {
        m_host->setDeviceOrientation(portraitOrFlat);
        EXPECT_EQ(g_currentOrientation, before);
        EXPECT_EQ(g_shouldDidRotate, -1);
    }
    m_host->setDeviceOrientation(4);
    EXPECT_EQ(g_currentOrientation, 4);
    EXPECT_EQ(g_shouldDidRotate, 4);
    EXPECT_EQ(m_host->surface().orientation(), 4);
}

TEST_F(EAGLViewTest, TerminationBeforeTheFirstTickSavesNothing)
{
    m_view->layoutSubviews();
    m_delegate->applicationWillTerminate();
    m_delegate->applicationWillResignActive();
    m_delegate->accelerometerDidAccelerate(0, 0, -1);
    EXPECT_FALSE(fs::exists(m_root / "docs" / "garvo4save.sav"));
    EXPECT_EQ(CGame::GetGame(), nullptr);

    tickAfter(9);
    m_delegate->applicationWillTerminate();
    EXPECT_TRUE(fs::exists(m_root / "docs" / "garvo4save.sav"));
}

TEST_F(EAGLViewTest, ApplicationDirIsRememberedUnlessThePathIsRefused)
{
    fs::create_directories(m_root / "b\xC3\xBCndle");
    const std::string missing = (m_root / "missing").string();
    const std::string nonAscii = (m_root / "b\xC3\xBCndle").string();
    struct SCase
    {
        const char* path;
        bool remembered;
    };
    // A folder that cannot be entered is still remembered; no path or a path that is not ASCII changes nothing.
    for (const SCase& c : {SCase{missing.c_str(), true}, SCase{nonAscii.c_str(), false}, SCase{nullptr, false}})
    {
        SCOPED_TRACE(c.path ? c.path : "(none)");
        std::snprintf(g_AppPath, sizeof g_AppPath, "%s", "before");
        const fs::path cwd = fs::current_path();
        EnterApplicationDir(c.path);
        EXPECT_EQ(fs::current_path(), cwd);
        EXPECT_STREQ(g_AppPath, c.remembered ? c.path : "before");
    }
    g_AppPath[0] = '\0';
}

TEST_F(EAGLViewTest, CatalogIsMadeOverThePagesApplicationWindowAndGLView)
{
    startToFirstFrame();
    CGame::GetGame()->EnterState(GAMESTATE_ZOR, 0, 0);
    ASSERT_TRUE(tickAfter(31));
    ASSERT_NE(zor, nullptr);
    // The pages' application, window and the GL view that shows the view's picture among them.
    EXPECT_EQ(zor->GetApplication(), &platform::CViewApplication::shared());
    EXPECT_EQ(zor->GetWindow(), &platform::CViewWindow::shared());
    EXPECT_EQ(zor->GetView(), platform::CViewWindow::shared().glView().get());
    // The status bar's orientation turns the picture: upright while the catalog runs, back when it ends.
    const int before = m_host->surface().orientation();
    for (int i = 0; i < 3 && m_host->surface().orientation() == before; ++i)
        ASSERT_TRUE(tickAfter(31));
    EXPECT_EQ(m_host->surface().orientation(), platform::CLandscapeMapping::kPortrait);
    releaseZOR();
    EXPECT_EQ(m_host->surface().orientation(), before);
    EXPECT_FALSE(platform::CViewWindow::shared().holdsViews());
}

TEST_F(EAGLViewTest, TheSongListPanelIsComposedOverTheGameFrameThePlayerSees)
{
    startToFirstFrame();
    // A bright text band of the picture as the player sees it (landscape, rows from the top).
    auto whiteIn = [](const platform::SPicture& p, int x0, int y0, int w, int h)
    {
        int n = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
            {
                const uint32_t c = p.pixel(x, y);
                n += (c >> 24) > 240 && ((c >> 16) & 0xFF) > 240 && ((c >> 8) & 0xFF) > 240 ? 1 : 0;
            }
        return n;
    };
    ASSERT_EQ(m_host->surface().orientation(), platform::CLandscapeMapping::kLandscapeLeft);
    ASSERT_EQ(CGame::GetGame()->GetFlipFlag(), 1);
    // White text shows on the splash's black pause (its logo picture is white).
    auto* splash = static_cast<CGameSplash*>(CGame::GetGame()->GetSession(GAMESTATE_SPLASH));
    ASSERT_NE(splash, nullptr);
    for (int frame = 0; frame < 200 && splash->GetPhase() != CGameSplash::PHASE_BLACK; ++frame)
        tickAfter(100);
    ASSERT_EQ(splash->GetPhase(), CGameSplash::PHASE_BLACK);
    m_host->surface().captureNextPresent();
    ASSERT_TRUE(tickAfter(100));
    // Row 0 of the play list's panel lies at x 606..622, y 405..959 of the portrait view: in the landscape picture
    // at x 405..959, y 146..162, its text from the left.
    const int without = whiteIn(m_host->surface().lastCapture(), 405, 146, 120, 16);
    {
        CSongListView panel(7, 320, 116, 260, 107, 47, 16, 13);
        panel.SetText(0, "MMMM MMMM");
        panel.SetVisible(true);
        m_host->surface().captureNextPresent();
        ASSERT_TRUE(tickAfter(100));
        const platform::SPicture& shown = m_host->surface().lastCapture();
        ASSERT_EQ(shown.width, 1024);
        EXPECT_GT(whiteIn(shown, 405, 146, 120, 16), without + 150);
    }
    // The story movie that the pause asked for plays out; the title's sky then shows no text in the band.
    for (int tick = 0; tick < 400 && m_nMoviePlayState != 0; ++tick)
        tickAfter(250);
    m_host->surface().captureNextPresent();
    ASSERT_TRUE(tickAfter(100));
    EXPECT_LE(whiteIn(m_host->surface().lastCapture(), 405, 146, 120, 16), without) << "gone with the panel";
}
