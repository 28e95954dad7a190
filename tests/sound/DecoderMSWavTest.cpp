// RIFF WAVE decoding: PCM over data chunks and odd chunks, IMA ADPCM against sox's decoding, looping, seeking and
// headers that must be refused.
#include "sound/DecoderMSWav.h"
#include "sound/StreamMemoryBuffer.h"
#include "sound/VazAlloc.h"
#include "sound/VazMSWavSubDecoderIMAADPCM.h"
#include "tests/sound/SoundTestSupport.h"
#include "tools/content/CImaAdpcmEncoder.h"
#include "tools/content/CSoundGenerator.h"
#include "tools/content/CWavWriter.h"

#include <gtest/gtest.h>

#include <cstdio>

using content::CImaAdpcmEncoder;
using content::CSoundGenerator;
using content::CWavWriter;

namespace
{

//! A WAV decoder cursor over bytes held by the test.
struct SWavCursor
{
    explicit SWavCursor(const std::vector<uint8_t>& bytes) : file(bytes)
    {
        vaz::StreamMemoryBufferParams params{file.data(), static_cast<int>(file.size()), false};
        stream = vaz::StreamMemoryBufferFactory(&params);
        streamCursor = stream->CreateNewCursor();
        cursor = decoder.CreateNewCursor(streamCursor);
    }
    ~SWavCursor()
    {
        decoder.DestroyCursor(cursor);
        stream->DestroyCursor(streamCursor);
        vaz::VazDelete(stream);
    }
    std::vector<int16_t> decode(int bytes)
    {
        std::vector<uint8_t> out(static_cast<size_t>(bytes));
        const int got = cursor->Decode(out.data(), bytes);
        out.resize(static_cast<size_t>(got));
        return soundtest::toSamples(out);
    }
    const vaz::TrackParams& format() const { return cursor->GetTrackParams(); }

    std::vector<uint8_t> file;
    vaz::DecoderMSWav decoder;
    vaz::StreamInterface* stream;
    vaz::StreamCursorInterface* streamCursor;
    vaz::DecoderCursorInterface* cursor;
};

std::vector<int16_t> ramp(int n, int start = 0)
{
    std::vector<int16_t> out(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        out[static_cast<size_t>(i)] = static_cast<int16_t>(start + i);
    return out;
}

std::vector<int16_t> concat(std::vector<int16_t> a, const std::vector<int16_t>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<int16_t> soxDecode(const std::vector<uint8_t>& wav)
{
    const std::string in = soundtest::tempPath("in.wav");
    const std::string out = soundtest::tempPath("out.raw");
    EXPECT_TRUE(soundtest::writeFile(in, wav));
    EXPECT_TRUE(soundtest::run("sox " + in + " -t raw -e signed-integer -b 16 -L " + out));
    std::vector<int16_t> samples = soundtest::toSamples(soundtest::readFile(out));
    std::remove(in.c_str());
    std::remove(out.c_str());
    return samples;
}

} // namespace

TEST(DecoderMSWavPcmTest, DecodesEveryDataChunkPastListAndOddChunks)
{
    CWavWriter writer = CWavWriter::pcm(1, 22050, 16);
    writer.addChunk("LIST", {'I', 'N', 'F', 'O', 'a', 'b', 'c', 'd'});
    writer.addChunk("odd ", {1, 2, 3}); // odd size: a pad byte follows
    writer.addData(CWavWriter::samplesToBytes(ramp(300)));
    writer.addChunk("junk", {9, 9});
    writer.addData(CWavWriter::samplesToBytes(ramp(200, 1000)));
    SWavCursor c(writer.build());
    EXPECT_EQ(c.format().channels, 1);
    EXPECT_EQ(c.format().sampleRate, 22050);
    EXPECT_EQ(c.format().bitsPerSample, 16);
    EXPECT_EQ(c.format().frames, 500);
    EXPECT_EQ(c.decode(2000), concat(ramp(300), ramp(200, 1000)));
    EXPECT_FALSE(c.cursor->HasData());
    EXPECT_TRUE(c.decode(100).empty());
}

TEST(DecoderMSWavPcmTest, RequestsAreCutToWholeBlocks)
{
    SWavCursor c(CWavWriter::pcm16File(ramp(1000), 2, 32000));
    std::vector<uint8_t> out(1001);
    EXPECT_EQ(c.cursor->Decode(out.data(), 1001), 1000);
}

TEST(DecoderMSWavPcmTest, LoopingFillsTheRequestFromTheDataStart)
{
    CWavWriter writer = CWavWriter::pcm(1, 32000, 16);
    writer.addData(CWavWriter::samplesToBytes(ramp(60)));
    writer.addData(CWavWriter::samplesToBytes(ramp(40, 500)));
    SWavCursor c(writer.build());
    c.cursor->SetLoop(true);
    const std::vector<int16_t> whole = concat(ramp(60), ramp(40, 500));
    EXPECT_EQ(c.decode(2 * 150), concat(whole, ramp(50)));
    EXPECT_EQ(c.decode(2 * 20), concat(ramp(10, 50), ramp(10, 500)));
}

TEST(DecoderMSWavPcmTest, SeekFindsTheFrameInTheRightChunkAndRefusesPastTheEnd)
{
    CWavWriter writer = CWavWriter::pcm(1, 32000, 16);
    writer.addData(CWavWriter::samplesToBytes(ramp(60)));
    writer.addChunk("LIST", {1, 2, 3, 4});
    writer.addData(CWavWriter::samplesToBytes(ramp(40, 500)));
    SWavCursor c(writer.build());
    EXPECT_EQ(c.cursor->Seek(70), 0);
    EXPECT_EQ(c.decode(2 * 5), ramp(5, 510));
    EXPECT_EQ(c.cursor->Seek(100), 0);
    EXPECT_EQ(c.cursor->Seek(101), -1);
    EXPECT_EQ(c.cursor->Seek(10), 0);
    EXPECT_EQ(c.decode(2 * 3), ramp(3, 10));
}

TEST(DecoderMSWavPcmTest, EightBitAndStereoKeepTheirWidth)
{
    CWavWriter writer = CWavWriter::pcm(2, 8000, 8);
    writer.addData({0x80, 0x81, 0x7f, 0x00});
    SWavCursor c(writer.build());
    EXPECT_EQ(c.format().bitsPerSample, 8);
    EXPECT_EQ(c.format().frames, 2);
    std::vector<uint8_t> out(8);
    ASSERT_EQ(c.cursor->Decode(out.data(), 8), 4);
    EXPECT_EQ(out[1], 0x81);
}

TEST(DecoderMSWavAdpcmTest, BlocksYield505FramesMonoAndStereo)
{
    const struct
    {
        int channels;
        int blockAlign;
    } cases[] = {{1, 256}, {2, 512}};
    for (const auto& k : cases)
    {
        const std::vector<int16_t> pcm = CSoundGenerator::noise(505, k.channels, 7);
        const std::vector<uint8_t> block = CImaAdpcmEncoder::encode(pcm, k.channels, k.blockAlign);
        ASSERT_EQ(block.size(), static_cast<size_t>(k.blockAlign));
        vaz::AdpcmState states[2];
        std::vector<int16_t> out(static_cast<size_t>(k.blockAlign) * 2);
        EXPECT_EQ(vaz::VazMSWavSubDecoderIMAADPCM::DecodeBlockBytes(block.data(), k.blockAlign, k.channels, states,
                                                                    out.data()),
                  505)
            << k.channels;
    }
}

TEST(DecoderMSWavAdpcmTest, BuilderFilesDecodeBitExactlyAsSoxDoes)
{
    const struct
    {
        int channels;
        int blockAlign;
        int frames;
    } cases[] = {{1, 256, 3000}, {2, 512, 2500}, {1, 1024, 777}};
    for (const auto& k : cases)
    {
        const std::vector<uint8_t> wav = CImaAdpcmEncoder::buildFile(CSoundGenerator::noise(k.frames, k.channels, 3),
                                                                     k.channels, 22050, k.blockAlign);
        SWavCursor c(wav);
        EXPECT_EQ(c.format().frames, k.frames); // the last block is cut to the fact length
        const std::vector<int16_t> ours = soundtest::decodeAll(wav, 1);
        EXPECT_EQ(ours.size(), static_cast<size_t>(k.frames * k.channels));
        // sox hands out the whole last block; ours stops at the fact length.
        const std::vector<int16_t> theirs = soxDecode(wav);
        ASSERT_GE(theirs.size(), ours.size());
        EXPECT_EQ(ours, std::vector<int16_t>(theirs.begin(), theirs.begin() + static_cast<long>(ours.size())))
            << k.channels << " channels, block " << k.blockAlign;
    }
}

TEST(DecoderMSWavAdpcmTest, SoxEncodedFilesDecodeBitExactlyAsSoxDoes)
{
    for (int channels : {1, 2})
    {
        const std::string pcmPath = soundtest::tempPath("pcm.wav");
        const std::string adpcmPath = soundtest::tempPath("ima.wav");
        ASSERT_TRUE(soundtest::writeFile(
            pcmPath, CWavWriter::pcm16File(CSoundGenerator::noise(4000, channels, 11), channels, 32000)));
        ASSERT_TRUE(soundtest::run("sox " + pcmPath + " -e ima-adpcm " + adpcmPath));
        const std::vector<uint8_t> wav = soundtest::readFile(adpcmPath);
        const std::vector<int16_t> ours = soundtest::decodeAll(wav, 1);
        const std::vector<int16_t> theirs = soxDecode(wav);
        EXPECT_FALSE(ours.empty());
        // sox hands out the whole last block; ours stops at the fact length.
        EXPECT_EQ(ours.size(), static_cast<size_t>(4000 * channels));
        ASSERT_GE(theirs.size(), ours.size());
        EXPECT_EQ(ours, std::vector<int16_t>(theirs.begin(), theirs.begin() + static_cast<long>(ours.size())))
            << channels;
        std::remove(pcmPath.c_str());
        std::remove(adpcmPath.c_str());
    }
}

TEST(DecoderMSWavAdpcmTest, LoopingRestartsAtTheDataStartPastAnExtraChunk)
{
    const int frames = 1200;
    const std::vector<uint8_t> wav = CImaAdpcmEncoder::buildFile(CSoundGenerator::noise(frames, 2, 5), 2, 32000, 512,
                                                                 {{"LIST", std::vector<uint8_t>(22, 0x7a)}});
    const std::vector<int16_t> once = soundtest::decodeAll(wav, 1);
    ASSERT_EQ(once.size(), static_cast<size_t>(2 * frames));
    SWavCursor c(wav);
    c.cursor->SetLoop(true);
    const std::vector<int16_t> twice = c.decode(2 * 2 * frames * 2);
    EXPECT_EQ(twice, concat(once, once));
    EXPECT_EQ(c.cursor->Seek(10), -1);
    EXPECT_EQ(c.cursor->Seek(0), 0);
    EXPECT_EQ(c.decode(2 * 2 * 100), std::vector<int16_t>(once.begin(), once.begin() + 200));
}

TEST(DecoderMSWavTest, HeadersOutsideTheirRangesGiveNoSound)
{
    const struct
    {
        uint16_t tag;
        uint16_t channels;
        uint32_t rate;
        uint16_t blockAlign;
        uint16_t bits;
    } cases[] = {
        {1, 0, 32000, 2, 16},    {1, 9, 32000, 18, 16},  {1, 1, 32000, 2, 12},   {1, 2, 32000, 2, 16},
        {1, 1, 0, 2, 16},        {1, 1, 192001, 2, 16},  {17, 3, 32000, 256, 4}, {17, 1, 32000, 7, 4},
        {17, 2, 32000, 4096, 4}, {17, 0, 32000, 256, 4}, {2, 1, 32000, 2, 16},
    };
    for (const auto& k : cases)
    {
        CWavWriter writer(k.tag, 1, 32000, 16, 2);
        writer.setHeaderFields(k.channels, k.rate, k.blockAlign, k.bits);
        writer.addData(std::vector<uint8_t>(4096, 1));
        SWavCursor c(writer.build());
        EXPECT_EQ(c.format().channels, 0) << k.tag << " " << k.channels << " " << k.rate << " " << k.blockAlign;
        EXPECT_EQ(c.format().frames, 0);
        EXPECT_TRUE(c.decode(512).empty());
        EXPECT_FALSE(c.cursor->HasData());
    }
    SWavCursor notWave(std::vector<uint8_t>(64, 'x'));
    EXPECT_EQ(notWave.format().sampleRate, 0);
}

TEST(DecoderMSWavTest, ChunkWalksEndAtSizesPastTheStream)
{
    for (uint32_t size : {0xfffffff8u, 0x7ffffff0u, 5000u})
    {
        CWavWriter writer = CWavWriter::pcm(1, 32000, 16);
        writer.addChunkWithSize("bad ", size, {1, 2, 3, 4, 5, 6, 7, 8});
        writer.addData(CWavWriter::samplesToBytes(ramp(10)));
        const std::vector<uint8_t> wav = writer.build();
        SWavCursor c(wav);
        EXPECT_EQ(c.format().frames, 0) << size;
        EXPECT_TRUE(c.decode(64).empty());
        c.cursor->SetLoop(true);
        EXPECT_TRUE(c.decode(64).empty()) << size; // a looping decode that yields nothing ends
    }
    // A data chunk that claims more than the file holds plays what is there.
    CWavWriter writer = CWavWriter::pcm(1, 32000, 16);
    writer.addChunkWithSize("data", 100000, CWavWriter::samplesToBytes(ramp(10)));
    SWavCursor c(writer.build());
    EXPECT_EQ(c.format().frames, 10);
    EXPECT_EQ(c.decode(1000), ramp(10));
}
