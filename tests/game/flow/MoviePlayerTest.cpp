// The movie requests, the movie player over the platform's player and its C entry points, on a driven clock with the
// demo bundle's movies.
#include "game/flow/MoviePlayer.h"

#include "game/system/AppPaths.h"
#include "platform/CVirtualClock.h"
#include "tests/SharedDemoBundle.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace
{

class MoviePlayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::setSystemClock(&m_clock);
        std::snprintf(g_AppPath, sizeof g_AppPath, "%s", testsupport::sharedDemoBundle().c_str());
        m_nMoviePlayState = 0;
    }
    void TearDown() override
    {
        StopMovie();
        LoadMovie("", false); // no instance left for the next test
        m_nMoviePlayState = 0;
        g_AppPath[0] = '\0';
        platform::setSystemClock(nullptr);
    }

    //! Runs the platform's ticks of the playing movie for ms of the clock.
    void play(uint32_t ms)
    {
        for (uint32_t t = 0; t < ms; t += 10)
        {
            m_clock.advance(10);
            if (MoviePlayer* player = MoviePlayer::getSharedInstance())
                if (platform::CMoviePlayerController* movie = player->movieViewController()->moviePlayer())
                    movie->update();
        }
    }

    platform::CVirtualClock m_clock;
};

} // namespace

TEST_F(MoviePlayerTest, TheFirstRequestStandsWhileAMovieIsRequestedOrPlaying)
{
    EXPECT_EQ(startMovie(1, 0), 1);
    EXPECT_EQ(m_nMoviePlayState, 1);
    EXPECT_EQ(startMovie(0, 2), 0);
    EXPECT_EQ(m_nCurMovieId, 1);
    EXPECT_EQ(m_nMovieUIType, 0);
    m_nMoviePlayState = 2;
    startMovie(0, 2);
    EXPECT_EQ(m_nCurMovieId, 1);
    m_nMoviePlayState = 0;
    startMovie(0, 2);
    EXPECT_EQ(m_nCurMovieId, 0);
    EXPECT_EQ(m_nMovieUIType, 2);
    EXPECT_STREQ(getMovieName(0), "garvo4.m4v");
    EXPECT_STREQ(getMovieName(1), "logo.mov");
    EXPECT_TRUE(movieHasControl(0));
    EXPECT_FALSE(movieHasControl(1));
}

TEST_F(MoviePlayerTest, TheIntroPlaysOnTheClockUntilItsEnd)
{
    LoadMovie("logo.mov", false);
    ASSERT_NE(MoviePlayer::getSharedInstance(), nullptr);
    const platform::CMoviePlayerController* movie = MoviePlayer::getSharedInstance()->movieViewController()->moviePlayer();
    EXPECT_EQ(movie->controlStyle(), platform::CMoviePlayerController::kControlStyleNone);
    EXPECT_FALSE(movie->useApplicationAudioSession());
    EXPECT_FALSE(IsMoviePlaying());
    PlayMovie();
    EXPECT_TRUE(IsMoviePlaying());
    EXPECT_TRUE(MoviePlayer::getSharedInstance()->movieViewController()->isPresented());
    play(1230);
    EXPECT_EQ(GetMovieCurTime(), 1230);
    EXPECT_TRUE(IsMoviePlaying());
    play(800);
    EXPECT_FALSE(IsMoviePlaying()); // playback did finish
}

TEST_F(MoviePlayerTest, APauseByTheGameStaysAndOneByThePlatformIsUndoneAtTheNextPoll)
{
    LoadMovie("garvo4.m4v", true);
    ASSERT_NE(MoviePlayer::getSharedInstance(), nullptr);
    const platform::CMoviePlayerController* movie = MoviePlayer::getSharedInstance()->movieViewController()->moviePlayer();
    PlayMovie();
    play(500);
    SuspendMovie();
    EXPECT_EQ(movie->playbackState(), platform::CMoviePlayerController::kStatePaused);
    EXPECT_TRUE(IsMoviePlaying()); // still the movie's turn, only held
    play(1000);
    EXPECT_EQ(movie->playbackState(), platform::CMoviePlayerController::kStatePaused);
    EXPECT_EQ(GetMovieCurTime(), 500);
    ResumeMovie();
    EXPECT_EQ(movie->playbackState(), platform::CMoviePlayerController::kStatePlaying);

    platform::CMoviePlayerController::setWindowHidden(true);
    EXPECT_EQ(movie->playbackState(), platform::CMoviePlayerController::kStatePaused);
    EXPECT_TRUE(IsMoviePlaying());
    EXPECT_EQ(movie->playbackState(), platform::CMoviePlayerController::kStatePlaying);
}

TEST_F(MoviePlayerTest, ResumeWithoutSuspendDoesNothing)
{
    LoadMovie("garvo4.m4v", true);
    ASSERT_NE(MoviePlayer::getSharedInstance(), nullptr);
    const platform::CMoviePlayerController* movie = MoviePlayer::getSharedInstance()->movieViewController()->moviePlayer();
    ResumeMovie();
    EXPECT_EQ(movie->playbackState(), platform::CMoviePlayerController::kStateStopped);
    EXPECT_FALSE(IsMoviePlaying());
    PlayMovie();
    MoviePlayer::getSharedInstance()->pauseMovie(); // a pause that SuspendMovie did not make
    ResumeMovie();
    EXPECT_EQ(movie->playbackState(), platform::CMoviePlayerController::kStatePaused);
}

TEST_F(MoviePlayerTest, TheMovieTimeIsTheClocksMillisecondsTruncated)
{
    LoadMovie("garvo4.m4v", true);
    ASSERT_NE(MoviePlayer::getSharedInstance(), nullptr);
    PlayMovie();
    // Every millisecond comes back as itself through the seconds the player reports.
    for (uint32_t ms = 0; ms < 8000; ++ms)
    {
        ASSERT_EQ(GetMovieCurTime(), static_cast<int>(ms));
        m_clock.advance(1);
    }
    m_clock.advance(12345 - 8000);
    EXPECT_EQ(GetMovieCurTime(), 12345);
}

TEST_F(MoviePlayerTest, StopReleasesTheInstanceAndEveryEntryPointThenDoesNothing)
{
    LoadMovie("garvo4.m4v", true);
    PlayMovie();
    SuspendMovie();
    StopMovie();
    EXPECT_EQ(MoviePlayer::getSharedInstance(), nullptr);
    EXPECT_EQ(platform::CMoviePlayerViewController::presented(), nullptr);
    ResumeMovie();
    PlayMovie();
    SuspendMovie();
    EXPECT_FALSE(IsMoviePlaying());
    EXPECT_EQ(GetMovieCurTime(), 0);
}

TEST_F(MoviePlayerTest, AMovieMissingFromTheBundleOrNotOggGivesNoInstance)
{
    const std::filesystem::path bundle =
        std::filesystem::temp_directory_path() / ("garvo4_movie_bundle_" + std::to_string(::getpid()));
    std::filesystem::create_directories(bundle);
    std::ofstream(bundle / "logo.mov") << "ftypqt   not an Ogg movie";
    std::snprintf(g_AppPath, sizeof g_AppPath, "%s", bundle.c_str());
    for (const char* name : {"logo.mov", "garvo4.m4v", ""})
    {
        LoadMovie(name, true);
        EXPECT_EQ(MoviePlayer::getSharedInstance(), nullptr) << name;
        PlayMovie();
        EXPECT_FALSE(IsMoviePlaying()) << name;
        EXPECT_EQ(GetMovieCurTime(), 0) << name;
    }
    std::filesystem::remove_all(bundle);
}

TEST(GarvoMovieViewControllerTest, TurnsWithTheLandscapeOrientationsOnly)
{
    GarvoMovieViewController page("missing.m4v");
    EXPECT_EQ(page.moviePlayer(), nullptr);
    for (int orientation = 1; orientation <= 4; ++orientation)
        EXPECT_EQ(page.shouldAutorotateToInterfaceOrientation(orientation), orientation >= 3) << orientation;
}
