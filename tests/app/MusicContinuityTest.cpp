// The music of a real headless run, captured through SDL's "disk" audio driver on the game's clock: it plays on
// through screen changes and falls silent only where the game stops it.
#include "tests/app/GameRun.h"
#include "tests/SharedDemoBundle.h"
#include "tests/TestEnvironment.h"
#include "tools/content/CDemoMenus.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

//! Frames of a silent run that counts as a gap (10 ms at 32000 Hz), and the capture's rate.
const size_t kMusicGapFrames = 320;
const size_t kMusicRate = 32000;

//! A stretch of the capture, in frames.
struct SMusicSpan
{
    size_t begin;
    size_t end;
    double seconds() const { return static_cast<double>(end - begin) / kMusicRate; }
};

//! The stretches of sound between the gaps (silent runs of at least kMusicGapFrames frames, both channels 0).
std::vector<SMusicSpan> musicSoundSpans(const std::vector<int16_t>& samples)
{
    std::vector<SMusicSpan> spans;
    const size_t frames = samples.size() / 2;
    size_t silentFrom = 0;
    bool inSound = false;
    size_t soundFrom = 0;
    for (size_t i = 0; i <= frames; ++i)
    {
        const bool silent = i == frames || (samples[2 * i] == 0 && samples[2 * i + 1] == 0);
        if (!silent)
        {
            if (!inSound)
                soundFrom = i;
            inSound = true;
            silentFrom = i + 1;
        }
        else if (inSound && (i - silentFrom + 1 >= kMusicGapFrames || i == frames))
        {
            spans.push_back({soundFrom, silentFrom});
            inSound = false;
        }
    }
    return spans;
}

std::string describeMusicSpans(const std::vector<SMusicSpan>& spans)
{
    std::string text;
    for (const SMusicSpan& s : spans)
        text += " [" + std::to_string(s.begin * 1000 / kMusicRate) + " ms, " +
                std::to_string(s.end * 1000 / kMusicRate) + " ms)";
    return text;
}

class MusicContinuityTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The capture follows the game's clock, so both builds hear the same: the optimised one hears it sooner.
        if (testsupport::instrumentedProgram())
            GTEST_SKIP() << "the run's sound is checked in the optimised build";
        m_dir = fs::temp_directory_path() /
                ("garvo4_music_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                 "_" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        std::string error;
        ASSERT_TRUE(testsupport::makeDemoBundle(m_dir / "bundle", {}, &error)) << error;
    }
    void TearDown() override { fs::remove_all(m_dir); }

    //! Runs a replay; the captured samples, laid out on the game's clock whatever the machine's speed and load.
    std::vector<int16_t> runCaptured(const std::string& replay, int screenshotEvery)
    {
        const fs::path capture = m_dir / "audio.raw";
        const SRun run = runProgram("--headless --skip-story-movie --fixed-step 31 --screenshot-every " +
                                 std::to_string(screenshotEvery) + " --screenshot-dir " + (m_dir / "shots").string() +
                                 " --documents " + (m_dir / "docs").string() + " --bundle " +
                                 (m_dir / "bundle").string() + " --replay " + std::string(GARVO_SOURCE_DIR) +
                                 "/tests/app/replays/" + replay,
                             diskAudioCapture(capture));
        EXPECT_EQ(run.exitCode, 0) << run.output;
        std::vector<int16_t> samples = readAudioCapture(capture);
        silenceIntroSound(samples);
        return samples;
    }

    fs::path m_dir;
};

} // namespace

TEST_F(MusicContinuityTest, TitleMusicPlaysOnThroughTheFrontEndsScreenChanges)
{
    // Title, title menu, level select and its slides: nothing stops the music until the run quits, so from its
    // first sound to the end the capture is one stretch without a gap.
    const std::vector<int16_t> samples = runCaptured("front-end-walk.replay", 230);
    const std::vector<SMusicSpan> spans = musicSoundSpans(samples);
    ASSERT_FALSE(spans.empty()) << "no sound captured";
    EXPECT_EQ(spans.size(), 1u) << describeMusicSpans(spans);
    EXPECT_GT(spans.front().seconds(), 3.0) << describeMusicSpans(spans);
    // The walk did reach level select: its bottom bar.
    SImage levels;
    ASSERT_TRUE(readPng(m_dir / "shots" / "frame_000230.png", levels));
    EXPECT_TRUE(near(levels, 512, 740, content::CDemoMenus::KEY_LEVEL_FRAME));
}

TEST_F(MusicContinuityTest, FromTheTitleToAStageTheMusicStopsOnlyWhereTheGameStopsIt)
{
    // The title music plays until level select's Play stops it; the menu's confirm sounds follow; the stage's
    // loading silences everything until the stage music starts, which then plays to the end of the run. So there
    // are two long stretches of music, the first at the start of the sound and the last at its end, and only the
    // short confirm sounds between them.
    const std::vector<int16_t> samples = runCaptured("title-to-stage.replay", 1000);
    const std::vector<SMusicSpan> spans = musicSoundSpans(samples);
    ASSERT_GE(spans.size(), 2u) << describeMusicSpans(spans);
    EXPECT_GT(spans.front().seconds(), 1.0) << describeMusicSpans(spans);
    EXPECT_GT(spans.back().seconds(), 1.0) << describeMusicSpans(spans);
    for (size_t i = 1; i + 1 < spans.size(); ++i)
        EXPECT_LT(spans[i].seconds(), 0.5) << "sound " << i << ":" << describeMusicSpans(spans);
    EXPECT_LE(spans.size(), 4u) << describeMusicSpans(spans);
}

TEST_F(MusicContinuityTest, UnderALevelsFirstLoadingScreenTheStageMusicWaitsForTheTap)
{
    // The title music plays until level select's Play stops it; then only the short confirm sounds. The stage is
    // ready seconds before the run ends, but its loading screen waits for a tap that never comes: no music under it.
    const std::vector<int16_t> samples = runCaptured("title-to-loading-screen.replay", 380);
    const std::vector<SMusicSpan> spans = musicSoundSpans(samples);
    ASSERT_GE(spans.size(), 1u) << describeMusicSpans(spans);
    EXPECT_GT(spans.front().seconds(), 1.0) << describeMusicSpans(spans);
    for (size_t i = 1; i < spans.size(); ++i)
        EXPECT_LT(spans[i].seconds(), 0.5) << "sound " << i << ":" << describeMusicSpans(spans);
    // The run ended on the loading screen, not in play: its black tip band at the bottom.
    SImage last;
    ASSERT_TRUE(readPng(m_dir / "shots" / "frame_000380.png", last));
    EXPECT_TRUE(near(last, 900, 740, 0xFF000000u));
}
