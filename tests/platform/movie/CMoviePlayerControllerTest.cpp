// The platform's movie player on a driven clock: its playback time, states and notifications, the end of the
// movie, the platform's own pause, and the sound it queues for the output.
#include "platform/movie/CMoviePlayerController.h"

#include "platform/CVirtualClock.h"
#include "platform/movie/CMovieSound.h"
#include "tools/content/CDemoMovies.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

using content::CDemoMovies;
using platform::CMoviePlayerController;

namespace
{

class CMoviePlayerControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::setSystemClock(&m_clock);
        m_clock.advance(5000); // the movie's time does not start with the clock's
        static const std::vector<uint8_t> intro = CDemoMovies::intro();
        m_player = CMoviePlayerController::create(intro, "logo.mov");
        ASSERT_TRUE(m_player);
        for (const char* name : {CMoviePlayerController::kPlaybackDidFinish, CMoviePlayerController::kPlaybackStateDidChange})
            m_player->addObserver(name, [this, name] { ++m_posted[name]; });
    }
    void TearDown() override
    {
        m_player.reset();
        platform::setSystemClock(nullptr);
    }

    int posted(const char* name) { return m_posted[name]; }

    platform::CVirtualClock m_clock;
    std::unique_ptr<CMoviePlayerController> m_player;
    std::map<std::string, int> m_posted;
};

} // namespace

TEST_F(CMoviePlayerControllerTest, PlaybackTimeFollowsTheClockWhilePlayingAndHoldsWhilePaused)
{
    EXPECT_EQ(m_player->playbackState(), CMoviePlayerController::kStateStopped);
    m_player->play();
    EXPECT_EQ(m_player->playbackState(), CMoviePlayerController::kStatePlaying);
    EXPECT_EQ(posted(CMoviePlayerController::kPlaybackStateDidChange), 1);
    m_clock.advance(700);
    EXPECT_DOUBLE_EQ(m_player->currentPlaybackTime(), 0.7);
    m_player->pause();
    EXPECT_EQ(m_player->playbackState(), CMoviePlayerController::kStatePaused);
    m_clock.advance(10000);
    EXPECT_DOUBLE_EQ(m_player->currentPlaybackTime(), 0.7);
    EXPECT_FALSE(m_player->update()); // paused: nothing to draw
    m_player->play();
    m_clock.advance(100);
    EXPECT_DOUBLE_EQ(m_player->currentPlaybackTime(), 0.8);
    EXPECT_EQ(posted(CMoviePlayerController::kPlaybackStateDidChange), 3);
    EXPECT_EQ(posted(CMoviePlayerController::kPlaybackDidFinish), 0);
}

TEST_F(CMoviePlayerControllerTest, ANewPictureIsDueOnlyWhenTheNextFramesTimeHasCome)
{
    m_player->play();
    EXPECT_TRUE(m_player->update());
    EXPECT_EQ(m_player->frameIndex(), 0);
    // Drawing takes the picture; until the next frame's time there is nothing new.
    m_player->draw(3);
    m_clock.advance(31);
    EXPECT_FALSE(m_player->update());
    m_clock.advance(36); // 67 ms: frame 1 starts at 66.7 ms
    EXPECT_TRUE(m_player->update());
    EXPECT_EQ(m_player->frameIndex(), 1);
}

TEST_F(CMoviePlayerControllerTest, TheEndPostsPlaybackDidFinishOnceAndStops)
{
    m_player->play();
    int presented = 0;
    for (int tick = 0; tick < 100 && m_player->playbackState() == CMoviePlayerController::kStatePlaying; ++tick)
    {
        if (m_player->update())
        {
            ++presented;
            m_player->draw(3);
        }
        m_clock.advance(31);
    }
    EXPECT_EQ(presented, CDemoMovies::kIntroSeconds * CDemoMovies::kFps);
    EXPECT_EQ(m_player->playbackState(), CMoviePlayerController::kStateStopped);
    EXPECT_EQ(posted(CMoviePlayerController::kPlaybackDidFinish), 1);
    // At 2015 ms: the last frame's time (1933..2000 ms) was over at the tick that saw 2015.
    EXPECT_DOUBLE_EQ(m_player->currentPlaybackTime(), 2.015);
    m_player->play(); // a finished movie does not start again
    m_player->stop();
    EXPECT_EQ(m_player->playbackState(), CMoviePlayerController::kStateStopped);
    EXPECT_EQ(posted(CMoviePlayerController::kPlaybackDidFinish), 1);
}

TEST_F(CMoviePlayerControllerTest, StopEndsTheMovieAndPostsPlaybackDidFinish)
{
    m_player->play();
    m_clock.advance(500);
    m_player->update();
    m_player->stop();
    EXPECT_EQ(m_player->playbackState(), CMoviePlayerController::kStateStopped);
    EXPECT_EQ(posted(CMoviePlayerController::kPlaybackDidFinish), 1);
    EXPECT_EQ(m_player->sound()->queuedFrames(), 0);
    EXPECT_FALSE(m_player->sound()->isAttached());
}

TEST_F(CMoviePlayerControllerTest, AHiddenWindowPausesAPlayingMovie)
{
    m_player->play();
    EXPECT_TRUE(m_player->sound()->isAttached());
    CMoviePlayerController::setWindowHidden(true);
    EXPECT_EQ(m_player->playbackState(), CMoviePlayerController::kStatePaused);
    EXPECT_FALSE(m_player->sound()->isAttached());
    EXPECT_EQ(posted(CMoviePlayerController::kPlaybackStateDidChange), 2);
    CMoviePlayerController::setWindowHidden(false); // showing again leaves the resuming to the movie's owner
    EXPECT_EQ(m_player->playbackState(), CMoviePlayerController::kStatePaused);
}

TEST_F(CMoviePlayerControllerTest, AnObserverRemovedIsNotToldAgain)
{
    int told = 0;
    const int id = m_player->addObserver(CMoviePlayerController::kPlaybackStateDidChange, [&] { ++told; });
    m_player->play();
    m_player->removeObserver(id);
    m_player->pause();
    EXPECT_EQ(told, 1);
}

TEST(CMoviePlayerControllerFileTest, AMissingOrForeignFileGivesNoPlayer)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("garvo4_movie_files_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "logo.mov") << "RIFF....WAVEfmt not a movie";
    EXPECT_FALSE(CMoviePlayerController::create((folder / "missing.m4v").string()));
    EXPECT_FALSE(CMoviePlayerController::create((folder / "logo.mov").string()));
    EXPECT_FALSE(CMoviePlayerController::create(folder.string())); // a folder is no movie either
    std::filesystem::remove_all(folder);
}

TEST(CMovieSoundTest, ConvertsToTheOutputRateAndMixesWithSaturation)
{
    struct SCase
    {
        int rate;
        int channels;
    };
    for (const SCase c : {SCase{32000, 2}, SCase{16000, 1}, SCase{48000, 2}})
    {
        platform::CMovieSound sound(c.rate);
        // One second of a constant level: left 0.5, right -0.25 (mono: 0.5 on both).
        std::vector<float> left(static_cast<size_t>(c.rate), 0.5f), right(static_cast<size_t>(c.rate), -0.25f);
        const float* planes[2] = {left.data(), right.data()};
        sound.push(planes, c.channels, c.rate);
        EXPECT_NEAR(sound.queuedFrames(), 16384, 2) << c.rate; // the ring holds half a second; the rest is dropped
        std::vector<int16_t> out(200, 0);
        out[0] = 30000; // saturates instead of wrapping round
        sound.mixInto(out.data(), 100);
        EXPECT_EQ(out[0], 32767) << c.rate;
        EXPECT_NEAR(out[10], 16384, 2) << c.rate;
        EXPECT_NEAR(out[11], c.channels == 2 ? -8192 : 16384, 2) << c.rate;
    }
}
