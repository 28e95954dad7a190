// The song decoder: any rate, channel count and format of the library comes out as stereo at 32000 Hz with the
// song's own sine; files that are no songs are refused.
#include "platform/music/CSongDecoder.h"
#include "tests/MusicTestSupport.h"
#include "tools/content/CMusicFolderWriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace
{

std::vector<int16_t> decodeSong(platform::CSongDecoder& decoder, int blockFrames)
{
    std::vector<int16_t> all;
    std::vector<int16_t> block(static_cast<size_t>(blockFrames) * 2);
    for (int n; (n = decoder.decode(block.data(), blockFrames)) > 0;)
        all.insert(all.end(), block.begin(), block.begin() + 2 * n);
    return all;
}

} // namespace

TEST(CSongDecoderTest, SinesOfAnyRateAndLayoutComeOutAt32000HzStereo)
{
    const struct
    {
        int rate;
        int channels;
        double frequency;
        int blockFrames;
    } cases[] = {
        {32000, 2, 440.0, 2048},                          // the output's own rate: no resampling
        {44100, 1, 523.25, 2048},                         // mono plays on both sides
        {48000, 2, 660.0, 333},                           // odd blocks
        {22050, 1, 330.0, 4096},  {8000, 3, 250.0, 1000}, // of three channels the first two
    };
    for (const auto& k : cases)
    {
        const std::string path = musictest::tempPath("sine.wav");
        const double seconds = 0.5;
        ASSERT_TRUE(musictest::writeSineWav(path, k.frequency, k.rate, k.channels, seconds));
        platform::CSongDecoder decoder;
        ASSERT_TRUE(decoder.open(path)) << k.rate;
        EXPECT_EQ(decoder.sourceRate(), k.rate);
        EXPECT_EQ(decoder.sourceChannels(), k.channels);
        const std::vector<int16_t> out = decodeSong(decoder, k.blockFrames);
        std::remove(path.c_str());

        const double frames = static_cast<double>(out.size() / 2);
        // The resampler's filter gives up the last few milliseconds of a song (at most 200 frames, at 8000 Hz);
        // the output's own rate passes every frame.
        EXPECT_LE(frames, seconds * 32000) << k.rate;
        EXPECT_GE(frames, seconds * 32000 - (k.rate == 32000 ? 0 : 200)) << k.rate;
        EXPECT_EQ(decoder.decode(nullptr, 0), 0);
        // Away from the edges, where the resampler's filter starts and stops, both channels are the sine.
        const size_t skip = 800;
        for (int channel = 0; channel < 2; ++channel)
        {
            const musictest::SSineFit fit = musictest::fitSine(
                musictest::channelOf(out, channel, skip, out.size() / 2 - 2 * skip), 32000, k.frequency);
            EXPECT_NEAR(fit.amplitude, 0.5, 0.01) << k.rate << " channel " << channel;
            EXPECT_LT(fit.residual, 0.01) << k.rate << " channel " << channel;
        }
    }
}

TEST(CSongDecoderTest, FilesThatAreNoSongsAreRefused)
{
    const std::string text = musictest::tempPath("notes.txt");
    std::ofstream(text) << "not a song, only words\n";
    const std::string truncated = musictest::tempPath("cut.wav");
    std::ofstream(truncated, std::ios::binary) << std::string("RIFF\x24\0\0\0WAVEfmt ", 16);
    for (const std::string& path : {text, truncated, musictest::tempPath("missing.wav")})
    {
        platform::CSongDecoder decoder;
        EXPECT_FALSE(decoder.open(path)) << path;
        EXPECT_FALSE(decoder.isOpen());
        int16_t frame[2] = {5, 5};
        EXPECT_EQ(decoder.decode(frame, 1), 0);
        EXPECT_EQ(frame[0], 5);
    }
    std::remove(text.c_str());
    std::remove(truncated.c_str());
}

TEST(CSongDecoderTest, EveryFormatOfTheLibraryDecodesToItsSine)
{
    using EFormat = content::CMusicFolderWriter::EFormat;
    const struct
    {
        EFormat format;
        const char* name;
        double frequency;
        double lengthTolerance; // seconds: the lossy codecs pad or trim a little at the ends
        double residual;
    } cases[] = {
        {EFormat::Wav, "a.wav", 330.0, 0.01, 0.01},       {EFormat::Flac, "a.flac", 392.0, 0.01, 0.01},
        {EFormat::OggVorbis, "a.ogg", 440.0, 0.06, 0.05}, {EFormat::Opus, "a.opus", 494.0, 0.06, 0.05},
        {EFormat::Mp3, "a.mp3", 523.0, 0.06, 0.05},
    };
    const std::string dir = musictest::tempPath("formats");
    const double seconds = 0.5;
    for (const auto& k : cases)
    {
        std::string error;
        ASSERT_TRUE(content::CMusicFolderWriter::writeSong(dir, {k.name, k.format, k.frequency, seconds, "", "", "", 0},
                                                           &error))
            << error;
        platform::CSongDecoder decoder;
        ASSERT_TRUE(decoder.open(dir + "/" + k.name)) << k.name;
        EXPECT_EQ(decoder.sourceRate(), content::CMusicFolderWriter::sampleRate(k.format));
        const std::vector<int16_t> out = decodeSong(decoder, 2048);
        EXPECT_NEAR(static_cast<double>(out.size() / 2), seconds * 32000, k.lengthTolerance * 32000) << k.name;
        // The middle of the song, clear of the fades at its ends and of the codecs' delays.
        const musictest::SSineFit fit =
            musictest::fitSine(musictest::channelOf(out, 1, 3200, 9600), 32000, k.frequency);
        EXPECT_GT(fit.amplitude, 0.2) << k.name;
        EXPECT_LT(fit.residual, k.residual) << k.name;
    }
    std::filesystem::remove_all(dir);
}
