// The story movie played by the view with its overlay: the first line on the movie's own clock, a resume before it,
// the buttons' fade on the view's ticks, the skip button and --skip-story-movie, with the 78-s test movie.
#include "app/VideoSubtitles.h"

#include "game/flow/CGame.h"
#include "game/sprite/StringManager.h"

#include "platform/views/CButton.h"
#include "platform/views/CLabel.h"
#include "platform/views/CViewWindow.h"

#include "tools/content/CDemoMovieOverlay.h"

#include "tests/app/HeadlessViewFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace fs = std::filesystem;

namespace
{

constexpr uint32_t kTickMs = 31;

class StoryMovieOverlayTest : public HeadlessViewFixture
{
protected:
    void SetUp() override
    {
        HeadlessViewFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The bundle's story movie (a link into the shared bundle) gives way to the long one.
        const fs::path movie = m_root / "bundle" / "garvo4.m4v";
        ASSERT_FALSE(testsupport::longStoryMovie().empty());
        fs::remove(movie);
        fs::copy_file(testsupport::longStoryMovie(), movie);
        // The game made and the intro played out.
        m_view->layoutSubviews();
        for (int i = 0; i < 400 && (m_nMoviePlayState != 0 || !CGame::GetGame() || i < 3); ++i)
            tickAfter(kTickMs);
        ASSERT_NE(CGame::GetGame(), nullptr);
        ASSERT_EQ(m_nMoviePlayState, 0);
        for (const auto& text :
             content::CDemoMovieOverlay::getTexts(CGame::GetGame()->GetStringManager()->GetLanguage()))
            m_texts[text.first] = text.second;
    }

    void TearDown() override
    {
        gDisplaySubtitle = true;
        me_VideoSubtitles_Behaviour = 0;
        StopMovie();
        platform::CViewWindow::shared().reset();
        HeadlessViewFixture::TearDown();
    }

    //! Asks for the story movie with timed lines and runs the tick that starts it.
    void startStory()
    {
        startMovie(0, 2);
        tickAfter(kTickMs);
        ASSERT_EQ(m_nMoviePlayState, 2);
        ASSERT_NE(m_view->m_subtitles, nullptr);
    }

    void touch(float x, float y)
    {
        platform::STouch t;
        t.id = 7;
        t.location = {x, y};
        t.previousLocation = t.location;
        m_view->touchesBegan({t});
        t.phase = platform::ETouchPhase::Ended;
        m_view->touchesEnded({t});
    }

    const std::string& shown() { return m_view->m_subtitles->label().text(); }
    uint32_t now() { return platform::getSystemClock().nowMs(); }

    std::map<int, std::string> m_texts;
};

class SkippedStoryMovieTest : public StoryMovieOverlayTest
{
protected:
    void SetUp() override
    {
        m_options.skipStoryMovie = true;
        StoryMovieOverlayTest::SetUp();
    }
};

} // namespace

TEST_F(StoryMovieOverlayTest, LineZeroShowsFromMovieTimeTwoSecondsForThreeAndAHalfSecondsOfRealTime)
{
    ASSERT_NO_FATAL_FAILURE(startStory());
    ASSERT_TRUE(IsMoviePlaying());
    int shownAtMovie = -1, previousMovie = -1;
    uint32_t shownAt = 0, goneAt = 0;
    for (int i = 0; i < 400 && !goneAt; ++i)
    {
        const int movieBefore = GetMovieCurTime();
        tickAfter(kTickMs);
        if (shownAtMovie < 0 && shown() == m_texts.at(0x1400))
        {
            shownAtMovie = GetMovieCurTime();
            previousMovie = movieBefore;
            shownAt = now();
        }
        else if (shownAtMovie >= 0 && shown().empty())
            goneAt = now();
    }
    ASSERT_GE(shownAtMovie, 0);
    EXPECT_GE(shownAtMovie, 2000);
    EXPECT_LT(previousMovie, 2000 + static_cast<int>(kTickMs));
    ASSERT_NE(goneAt, 0u);
    // 3500 ms shown, then the 17 fade ticks (within a tick's rounding).
    EXPECT_GE(goneAt - shownAt, 3500u + 16 * kTickMs);
    EXPECT_LE(goneAt - shownAt, 3500u + 18 * kTickMs);
    EXPECT_TRUE(IsMoviePlaying());
}

TEST_F(StoryMovieOverlayTest, ResumingBeforeTheFirstLineChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(startStory());
    for (int i = 0; i < 20; ++i)
        tickAfter(kTickMs);
    const int movieTime = GetMovieCurTime();
    ASSERT_LT(movieTime, 2000);
    const int behaviour = me_VideoSubtitles_Behaviour, line = mi_VideoSubtitles_LineIndex,
              next = mi_VideoSubtitles_NextLine_Time;

    m_delegate->applicationWillResignActive();
    clock().advance(5000); // away for five seconds: the movie stands
    m_delegate->applicationDidBecomeActive();
    EXPECT_EQ(me_VideoSubtitles_Behaviour, behaviour);
    EXPECT_EQ(mi_VideoSubtitles_LineIndex, line);
    EXPECT_EQ(mi_VideoSubtitles_NextLine_Time, next);
    EXPECT_LT(GetMovieCurTime(), movieTime + 100);
    EXPECT_TRUE(IsMoviePlaying());
    // The first line still waits for its movie time.
    for (int i = 0; i < 200 && GetMovieCurTime() < 1900; ++i)
        tickAfter(kTickMs);
    ASSERT_GE(GetMovieCurTime(), 1900);
    EXPECT_TRUE(shown().empty());
    for (int i = 0; i < 10; ++i)
        tickAfter(kTickMs);
    EXPECT_EQ(shown(), m_texts.at(0x1400));
}

TEST_F(StoryMovieOverlayTest, ATapShowsTheButtonsForThreeAndAHalfSecondsThenTheyFadeAndSkipEndsTheMovie)
{
    ASSERT_NO_FATAL_FAILURE(startStory());
    substView& overlay = *m_view->m_subtitles;
    ASSERT_EQ(overlay.skipButton().alpha(), 0.0f);
    touch(400, 600);
    ASSERT_EQ(overlay.skipButton().alpha(), 1.0f);
    const uint32_t shownAt = now();
    for (int i = 0; i < 200 && now() - shownAt < 3540; ++i)
    {
        tickAfter(kTickMs);
        ASSERT_EQ(overlay.skipButton().alpha(), 1.0f) << now() - shownAt;
    }
    for (int i = 0; i < 6; ++i)
        tickAfter(kTickMs);
    EXPECT_LT(overlay.skipButton().alpha(), 1.0f);
    while (overlay.skipButton().alpha() > 0 && now() - shownAt < 10000)
        tickAfter(kTickMs);
    EXPECT_EQ(overlay.skipButton().alpha(), 0.0f);
    EXPECT_NEAR(static_cast<double>(now() - shownAt), 3600 + 34 * 60, 100);
    EXPECT_TRUE(IsMoviePlaying());

    // Shown again, the skip button ends the movie; the next tick gives the game back.
    touch(400, 600);
    touch(715, 50);
    EXPECT_FALSE(IsMoviePlaying());
    EXPECT_TRUE(m_paused);
    tickAfter(kTickMs);
    EXPECT_EQ(m_nMoviePlayState, 0);
    EXPECT_EQ(m_view->m_subtitles, nullptr);
    EXPECT_TRUE(platform::CViewWindow::shared().roots().empty());
    EXPECT_FALSE(m_paused);
    EXPECT_TRUE(tickAfter(100)); // game frames again
}

TEST_F(SkippedStoryMovieTest, TheStoryMovieEndsAtItsStartAsTheSkipButtonWouldAndShowsNoFrame)
{
    const int64_t frames = m_view->gameFrames();
    startMovie(0, 2);
    tickAfter(kTickMs);
    EXPECT_EQ(m_nMoviePlayState, 2);
    EXPECT_FALSE(IsMoviePlaying());
    tickAfter(kTickMs);
    EXPECT_EQ(m_nMoviePlayState, 0);
    EXPECT_EQ(m_view->m_subtitles, nullptr);
    EXPECT_EQ(m_view->gameFrames(), frames);
    // The intro has no overlay and is never skipped: it played in the fixture's set-up.
    EXPECT_FALSE(movieHasControl(1));
}
