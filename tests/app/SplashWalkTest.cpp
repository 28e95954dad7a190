// The shell end to end, in process: from launch through the intro, the splash's logo, black screen, story-movie
// request and title, to a tap that opens the front end — all on a virtual clock.
#include "app/EAGLView.h"
#include "app/GameEntry.h"
#include "app/Garvo4AppDelegate.h"

#include "game/flow/CGame.h"
#include "game/flow/CGameSplash.h"
#include "game/flow/MoviePlayer.h"

#include "platform/CApplicationHost.h"
#include "platform/CVirtualClock.h"

#include "tests/SharedDemoBundle.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

namespace fs = std::filesystem;

TEST(SplashWalkTest, TapOnTheTitleOpensTheFrontEnd)
{
    const fs::path oldCwd = fs::current_path();
    const fs::path root = fs::temp_directory_path() / ("garvo4_splash_walk_" + std::to_string(::getpid()));
    fs::remove_all(root);
    std::string error;
    ASSERT_TRUE(testsupport::makeDemoBundle(root / "bundle", {}, &error)) << error;

    platform::COptions options;
    options.headless = true;
    options.fixedStepMs = 1;
    options.bundleDir = (root / "bundle").string();
    options.documentsDir = (root / "docs").string();
    options.language = "fr"; // a language the game knows: no language screen
    {
        platform::CApplicationHost host(options);
        ASSERT_TRUE(host.open(error)) << error;
        EAGLView view(host.surface(), host.runLoop());
        Garvo4AppDelegate delegate(host, view);
        host.attach(&delegate, &view);
        delegate.applicationDidFinishLaunching();
        auto& clock = static_cast<platform::CVirtualClock&>(platform::getSystemClock());
        auto tick = [&](uint32_t ms) {
            clock.advance(ms);
            view.drawView();
        };

        view.layoutSubviews();
        for (int i = 0; i < 3; ++i) // set-up, then the intro's two ticks
            tick(9);
        CGame* game = CGame::GetGame();
        ASSERT_NE(game, nullptr);
        auto* splash = static_cast<CGameSplash*>(game->GetSession(GAMESTATE_SPLASH));
        ASSERT_NE(splash, nullptr);

        // Loading, then the logo for three seconds of splash clock.
        int frames = 0;
        while (splash->GetPhase() == CGameSplash::PHASE_LOGO && frames++ < 400)
            tick(31);
        ASSERT_EQ(splash->GetPhase(), CGameSplash::PHASE_BLACK);
        EXPECT_GT(splash->GetSplashClock(), CGameSplash::LOGO_TIME_MS);

        // Two black frames, then the story movie is requested and the title shows once it is over.
        while (splash->GetPhase() == CGameSplash::PHASE_BLACK && frames++ < 410)
            tick(31);
        ASSERT_EQ(splash->GetPhase(), CGameSplash::PHASE_TITLE);
        EXPECT_EQ(m_nMoviePlayState, 1);
        EXPECT_EQ(m_nCurMovieId, 0);
        // The story movie plays to its end (eight seconds of the bundle's clip, no skip button on this device).
        int movieTicks = 0;
        while (m_nMoviePlayState != 0 && movieTicks++ < 400)
            tick(31);
        EXPECT_EQ(m_nMoviePlayState, 0);
        EXPECT_GT(movieTicks * 31, 7900) << "the story movie ended early";
        EXPECT_FALSE(game->IsPaused());

        // A tap: down in one frame, up in a later one.
        platform::STouch touch;
        touch.id = 7;
        touch.phase = platform::ETouchPhase::Began;
        touch.location = {384.f, 512.f};
        view.touchesBegan({touch});
        tick(31);
        EXPECT_FALSE(splash->IsTapped());
        touch.phase = platform::ETouchPhase::Ended;
        view.touchesEnded({touch});
        tick(31);
        EXPECT_TRUE(splash->IsTapped());
        tick(31);
        EXPECT_EQ(game->GetState(), GAMESTATE_FRONTEND);
        EXPECT_EQ(game->GetSession(GAMESTATE_SPLASH), nullptr);
        EXPECT_NE(game->GetSession(GAMESTATE_FRONTEND), nullptr);

        delegate.applicationWillTerminate();
        host.attach(nullptr, nullptr);
        GameRelease();
    }
    m_nMoviePlayState = 0;
    fs::current_path(oldCwd);
    EXPECT_TRUE(fs::exists(root / "docs" / "garvo4save.sav"));
    fs::remove_all(root);
}
