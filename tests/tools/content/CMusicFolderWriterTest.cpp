// The music fixture writer: each format reads back through libsndfile as the sine it was asked for, at the format's
// rate, and the fixture's playlists and odd files are where the library tests expect them.
#include "tools/content/CMusicFolderWriter.h"

#include <gtest/gtest.h>

#include <sndfile.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

using content::CMusicFolderWriter;

namespace
{
// The frequency of a mono signal from its upward zero crossings, away from the fades at both ends.
double measuredFrequency(const std::vector<short>& samples, int rate)
{
    const size_t from = samples.size() / 10;
    const size_t to = samples.size() - samples.size() / 10;
    int crossings = 0;
    size_t first = 0, last = 0;
    for (size_t i = from + 1; i < to; ++i)
        if (samples[i - 1] < 0 && samples[i] >= 0)
        {
            if (crossings++ == 0)
                first = i;
            last = i;
        }
    return crossings > 1 ? (crossings - 1) * static_cast<double>(rate) / static_cast<double>(last - first) : 0.0;
}

class MusicFolderWriterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "garvo_music_writer_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    std::string m_dir;
};
} // namespace

TEST_F(MusicFolderWriterTest, EachFormatReadsBackAsItsSineAtItsRate)
{
    using F = CMusicFolderWriter::EFormat;
    struct SCase
    {
        const char* path;
        F format;
        double frequency;
        int majorFormat;
    };
    const SCase cases[] = {
        {"s.wav", F::Wav, 330.0, SF_FORMAT_WAV},     {"s.flac", F::Flac, 392.0, SF_FORMAT_FLAC},
        {"s.ogg", F::OggVorbis, 440.0, SF_FORMAT_OGG}, {"s.opus", F::Opus, 494.0, SF_FORMAT_OGG},
        {"s.mp3", F::Mp3, 523.0, SF_FORMAT_MPEG},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.path);
        std::string error;
        ASSERT_TRUE(CMusicFolderWriter::writeSong(m_dir, {c.path, c.format, c.frequency, 1.0, "", "", "", 0}, &error))
            << error;
        SF_INFO info = {};
        SNDFILE* file = sf_open((m_dir + "/" + c.path).c_str(), SFM_READ, &info);
        ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
        EXPECT_EQ(info.format & SF_FORMAT_TYPEMASK, c.majorFormat);
        EXPECT_EQ(info.samplerate, CMusicFolderWriter::sampleRate(c.format));
        EXPECT_EQ(info.channels, 1);
        std::vector<short> samples(static_cast<size_t>(info.frames > 0 ? info.frames : 2 * info.samplerate));
        samples.resize(static_cast<size_t>(sf_read_short(file, samples.data(), static_cast<sf_count_t>(samples.size()))));
        sf_close(file);
        // Lossy coders add delay and padding, not whole seconds.
        EXPECT_NEAR(static_cast<double>(samples.size()) / info.samplerate, 1.0, 0.1);
        EXPECT_NEAR(measuredFrequency(samples, info.samplerate), c.frequency, c.frequency * 0.01);
    }
}

TEST_F(MusicFolderWriterTest, TheFixtureHoldsItsSongsPlaylistsAndOddFiles)
{
    std::string error;
    ASSERT_TRUE(CMusicFolderWriter::writeFixture(m_dir, &error)) << error;
    for (const CMusicFolderWriter::SSong& song : CMusicFolderWriter::fixtureSongs())
        EXPECT_TRUE(std::filesystem::is_regular_file(m_dir + "/" + song.path)) << song.path;
    EXPECT_TRUE(std::filesystem::is_regular_file(m_dir + "/Echo Fields/Quiet Room/caf\xE9.flac"));
    EXPECT_TRUE(std::filesystem::is_regular_file(m_dir + "/" + CMusicFolderWriter::kRoadTripPlaylist));
    EXPECT_TRUE(std::filesystem::is_regular_file(m_dir + "/" + CMusicFolderWriter::kCalmPlaylist));
    EXPECT_TRUE(std::filesystem::is_regular_file(m_dir + "/notes.txt"));
}

TEST_F(MusicFolderWriterTest, AFolderThatCannotBeMadeIsAnError)
{
    std::ofstream(m_dir + "/file") << "x";
    std::string error;
    EXPECT_FALSE(CMusicFolderWriter::writeSong(
        m_dir + "/file", {"a/b.wav", CMusicFolderWriter::EFormat::Wav, 440.0, 0.1, "", "", "", 0}, &error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
}
