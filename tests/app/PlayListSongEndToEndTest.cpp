// A song of the music library picked in the play list during play, in a real headless run of garvo4 on a folder of
// tagged songs: the sound that SDL's "disk" driver captures holds the song's tone from the pick to the end of the run,
// and the game's music, heard before the list opened, has faded out under it.
#include "tests/MusicTestSupport.h"
#include "tests/SharedDemoBundle.h"
#include "tests/app/GameRun.h"
#include "tools/content/CMusicFolderWriter.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

const int kPlayListCaptureRate = 32000;
//! The capture is looked at a tenth of a second at a time.
const size_t kPlayListWindowFrames = 3200;
const double kPlayListSongHz = 440.0;

//! One window of the capture's left channel, in full scale: the amplitude of the song's sine fitted to it, and the RMS
//! of what the fit leaves, which is what the game plays beside the song.
struct SPlayListLevels
{
    double song = 0.0;
    double game = 0.0;
};

SPlayListLevels playListLevels(const std::vector<int16_t>& samples, size_t window)
{
    const std::vector<int16_t> left =
        musictest::channelOf(samples, 0, window * kPlayListWindowFrames, kPlayListWindowFrames);
    double power = 0.0;
    for (int16_t s : left)
        power += (s / 32768.0) * (s / 32768.0);
    power /= static_cast<double>(left.size());
    const musictest::SSineFit fit = musictest::fitSine(left, kPlayListCaptureRate, kPlayListSongHz);
    // What a least-squares fit leaves is orthogonal to the fitted sine: their powers add up to the window's.
    return {fit.amplitude, std::sqrt(std::max(0.0, power - fit.amplitude * fit.amplitude / 2.0))};
}

class PlayListSongEndToEndTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("garvo4_playlist_song_" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path m_dir;
};

} // namespace

TEST_F(PlayListSongEndToEndTest, APickedSongPlaysToTheEndOfTheRunAndTheGamesMusicFadesOutUnderIt)
{
    // Two tagged songs of one album; "01 Sine Song" is the first of the songs and outlasts the run.
    const fs::path musicDir = m_dir / "music";
    using content::CMusicFolderWriter;
    const CMusicFolderWriter::SSong songs[] = {
        {"Tones/sine.flac", CMusicFolderWriter::EFormat::Flac, kPlayListSongHz, 90.0, "01 Sine Song", "Test Tones",
         "Sines", 1},
        {"Tones/fifth.flac", CMusicFolderWriter::EFormat::Flac, 660.0, 2.0, "02 Fifth Song", "Test Tones", "Sines", 2}};
    std::string error;
    for (const CMusicFolderWriter::SSong& song : songs)
        ASSERT_TRUE(CMusicFolderWriter::writeSong(musicDir.string(), song, &error)) << error;

    const fs::path capture = m_dir / "audio.raw";
    const SRun run =
        runProgram("--headless --skip-story-movie --fixed-step 31 --documents " + (m_dir / "docs").string() +
                       " --bundle " + testsupport::sharedDemoBundle().string() + " --music " + musicDir.string() +
                       " --replay " + std::string(GARVO_SOURCE_DIR) + "/tests/app/replays/play-list-song.replay",
                   diskAudioCapture(capture));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<int16_t> samples = readAudioCapture(capture);
    silenceIntroSound(samples);
    std::vector<SPlayListLevels> levels;
    for (size_t w = 0; (w + 1) * kPlayListWindowFrames * 2 <= samples.size(); ++w)
        levels.push_back(playListLevels(samples, w));
    auto seconds = [](size_t window) { return static_cast<double>(window) / 10.0; };

    // The song (written at half of full scale) starts with the pick.
    auto isSong = [](const SPlayListLevels& l) { return std::abs(l.song - 0.5) < 0.05; };
    const size_t start = static_cast<size_t>(std::find_if(levels.begin(), levels.end(), isSong) - levels.begin());
    ASSERT_LT(start, levels.size()) << "the song's tone is never heard";
    // The run's sound ends where the capture falls silent for good; the window it ends in is left out.
    size_t end = levels.size();
    while (end > start && levels[end - 1].song < 0.01 && levels[end - 1].game < 0.001)
        --end;
    ASSERT_GT(end, start + 30) << "the song is heard for less than three seconds";
    --end;

    // From its first tenth of a second on, the song plays until the run ends.
    for (size_t w = start + 2; w < end; ++w)
        ASSERT_TRUE(isSong(levels[w])) << "the song stops at " << seconds(w) << " s (it started at " << seconds(start)
                                       << " s): " << levels[w].song;

    // The game's music as heard before the list opened (the windows with sound; the menu's taps are a few of them).
    std::vector<double> before;
    for (size_t w = 0; w < start; ++w)
        if (levels[w].game > 0.005)
            before.push_back(levels[w].game);
    ASSERT_GT(before.size(), 30u) << "no game music before the pick";
    std::nth_element(before.begin(), before.begin() + static_cast<long>(before.size() / 2), before.end());
    const double musicLevel = before[before.size() / 2];
    EXPECT_GT(musicLevel, 0.03);
    // Play went on after the list closed, seconds before the run ends. In its last three seconds the game's music,
    // which sounds in every window while it plays, is gone; the stage's other sounds come in bursts and stay.
    std::vector<double> after;
    for (size_t w = end - 30; w < end; ++w)
        after.push_back(levels[w].game);
    std::nth_element(after.begin(), after.begin() + static_cast<long>(after.size() / 4), after.end());
    EXPECT_LT(after[after.size() / 4], 0.05 * musicLevel) << "the quietest quarter of the last three seconds";
}
