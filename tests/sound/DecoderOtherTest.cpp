// Raw, Ogg Vorbis and Musepack decoders: the raw cursor's seek and loop rules, Vorbis against oggdec and Musepack
// against mpcdec.
#include "sound/DecoderMPC8.h"
#include "sound/DecoderRaw.h"
#include "sound/DecoderStbVorbis.h"
#include "sound/StreamMemoryBuffer.h"
#include "sound/VazAlloc.h"
#include "tests/sound/SoundTestSupport.h"
#include "tools/content/CSoundGenerator.h"
#include "tools/content/CVorbisWriter.h"
#include "tools/content/CWavWriter.h"

#include <gtest/gtest.h>
#include <ogg/ogg.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <utility>

using content::CSoundGenerator;

namespace
{

std::vector<uint8_t> stereoFrames(int frames)
{
    std::vector<int16_t> samples(static_cast<size_t>(frames) * 2);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(i);
    return content::CWavWriter::samplesToBytes(samples);
}

//! Samples of a WAV file written by an external decoder (header skipped by sox).
std::vector<int16_t> pcmOfWav(const std::string& path)
{
    const std::string raw = soundtest::tempPath("ref.raw");
    EXPECT_TRUE(soundtest::run("sox " + path + " -t raw -e signed-integer -b 16 -L " + raw));
    std::vector<int16_t> samples = soundtest::toSamples(soundtest::readFile(raw));
    std::remove(raw.c_str());
    return samples;
}

int maxDifference(const std::vector<int16_t>& a, const std::vector<int16_t>& b)
{
    int worst = 0;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        worst = std::max(worst, std::abs(a[i] - b[i]));
    return worst;
}

//! Bits packed least significant first, as Vorbis headers are.
class CVorbisTestBits
{
public:
    void put(uint32_t value, int count)
    {
        for (int i = 0; i < count; ++i, ++m_bit)
        {
            if (m_bit % 8 == 0)
                bytes.push_back(0);
            bytes.back() = static_cast<uint8_t>(bytes.back() | (((value >> i) & 1) << (m_bit % 8)));
        }
    }
    //! Fields in order, each {value, bit count}.
    void put(std::initializer_list<std::pair<uint32_t, int>> fields)
    {
        for (const auto& field : fields)
            put(field.first, field.second);
    }
    void putHeader(int type)
    {
        put(static_cast<uint32_t>(type), 8);
        for (const char c : {'v', 'o', 'r', 'b', 'i', 's'})
            put(static_cast<uint32_t>(c), 8);
    }
    std::vector<uint8_t> bytes;

private:
    int m_bit = 0;
};

//! A mono stream at 32000 Hz, both blocks 64 frames, with the given setup header (without its framing bit) and
//! three copies of one audio packet (64 frames out, or as many as the last granule position leaves), all three on
//! the end-of-stream page.
std::vector<uint8_t> vorbisTestStream(CVorbisTestBits setup, const std::vector<uint8_t>& audio, int lastGranule = 64)
{
    CVorbisTestBits id;
    id.putHeader(1);
    // Version, channels, rate, three bit rates, both block sizes 64, framing.
    id.put({{0, 32}, {1, 8}, {32000, 32}, {0, 32}, {0, 32}, {0, 32}, {0x66, 8}, {1, 8}});
    CVorbisTestBits comment;
    comment.putHeader(3);
    comment.put({{0, 32}, {0, 32}, {1, 8}}); // no vendor, no comments, framing
    setup.put(1, 1);                         // framing

    std::vector<uint8_t> out;
    ogg_stream_state stream;
    ogg_stream_init(&stream, 7);
    const auto flush = [&]
    {
        ogg_page page;
        while (ogg_stream_flush(&stream, &page) != 0)
        {
            out.insert(out.end(), page.header, page.header + page.header_len);
            out.insert(out.end(), page.body, page.body + page.body_len);
        }
    };
    const std::vector<uint8_t>* packets[] = {&id.bytes, &comment.bytes, &setup.bytes, &audio, &audio, &audio};
    for (int i = 0; i < 6; ++i)
    {
        ogg_packet packet{};
        packet.packet = const_cast<unsigned char*>(packets[i]->data());
        packet.bytes = static_cast<long>(packets[i]->size());
        packet.b_o_s = i == 0;
        packet.e_o_s = i == 5;
        packet.granulepos = i == 5 ? lastGranule : i < 3 ? 0 : (i - 3) * 32;
        packet.packetno = i;
        ogg_stream_packetin(&stream, &packet);
        if (i == 0 || i == 2)
            flush();
    }
    flush();
    ogg_stream_clear(&stream);
    return out;
}

//! The setup after the codebooks: one time transform, one floor (type 1, no partitions, 32 wide), one residue of
//! type 0 over the given end, classed by codebook 0 and, when residueBook is not negative, read in its first pass
//! through that codebook; one mapping with the given count of submaps (each with that floor and residue), one mode.
void putVorbisTestSetupTail(CVorbisTestBits& setup, int residueEnd, int residueBook, int submaps = 1)
{
    setup.put({{0, 6}, {0, 16}});                         // time
    setup.put({{0, 6}, {1, 16}, {0, 5}, {0, 2}, {5, 4}}); // floor
    setup.put({{0, 6}, {0, 16}, {0, 24}, {static_cast<uint32_t>(residueEnd), 24}, {31, 24}, {0, 6}, {0, 8}});
    setup.put({{residueBook < 0 ? 0u : 1u, 3}, {0, 1}});
    if (residueBook >= 0)
        setup.put(static_cast<uint32_t>(residueBook), 8);
    if (submaps == 1)
        setup.put({{0, 6}, {0, 16}, {0, 1}, {0, 1}, {0, 2}, {0, 24}}); // mapping
    else
    {
        // Submaps, no coupling, the one channel in submap 0.
        setup.put({{0, 6}, {0, 16}, {1, 1}, {static_cast<uint32_t>(submaps - 1), 4}, {0, 1}, {0, 2}, {0, 4}});
        for (int i = 0; i < submaps; ++i)
            setup.put(0, 24);
    }
    setup.put({{0, 6}, {0, 1}, {0, 16}, {0, 16}, {0, 8}});         // mode
}

//! The smallest setup the library takes: one codebook (eight sparse entries of the given dimensions, only the first
//! used, a lookup of type 1 with the given count of one-bit values), a residue over nothing; silent audio. With
//! usedEntries 0 no entry is used.
std::vector<uint8_t> vorbisStreamWithLookup(int dimensions, int values, int usedEntries = 1, int submaps = 1,
                                            int lastGranule = 64)
{
    CVorbisTestBits setup;
    setup.putHeader(5);
    setup.put({{0, 8}, {0x564342, 24}, {static_cast<uint32_t>(dimensions), 16}, {8, 24}, {0, 1}, {1, 1}});
    if (usedEntries > 0)
        setup.put({{1, 1}, {0, 5}}); // entry 0 used, one bit long
    else
        setup.put(0, 1);
    setup.put(0, 7);
    // Lookup type 1, minimum and delta 0, one bit a value.
    setup.put({{1, 4}, {0, 32}, {0, 32}, {0, 4}, {0, 1}, {0, values}});
    putVorbisTestSetupTail(setup, 0, -1, submaps);
    return vorbisTestStream(setup, {0}, lastGranule);
}

//! A stream whose residue values are all 2^80: the decoded samples lie far outside -1..1.
std::vector<uint8_t> vorbisLoudStream()
{
    CVorbisTestBits setup;
    setup.putHeader(5);
    setup.put(1, 8);                          // two codebooks of two one-bit entries and one dimension
    for (uint32_t book = 0; book < 2; ++book) // the class book has no lookup, the value book type 1
        setup.put({{0x564342, 24}, {1, 16}, {2, 24}, {0, 1}, {0, 1}, {0, 5}, {0, 5}, {book, 4}});
    setup.put({{1u | (868u << 21), 32}, {0, 32}, {0, 4}, {0, 1}, {0, 2}}); // minimum 2^80, delta 0
    putVorbisTestSetupTail(setup, 32, 1);
    CVorbisTestBits audio;
    // An audio packet, the floor used at the same height at both ends, class 0, 32 values of entry 0.
    audio.put({{0, 1}, {1, 1}, {128, 8}, {128, 8}, {0, 1}, {0, 32}});
    return vorbisTestStream(setup, audio.bytes);
}

//! The start of a stream decoded by two cursors, one as 16-bit samples and one as floats, as many as the vectors hold.
void vorbisShortsAndFloats(const std::vector<uint8_t>& ogg, std::vector<int16_t>& s, std::vector<float>& f)
{
    vaz::StreamMemoryBufferParams params{ogg.data(), static_cast<int>(ogg.size()), false};
    vaz::StreamInterface* stream = vaz::StreamMemoryBufferFactory(&params);
    vaz::DecoderStbVorbis decoder;
    vaz::StreamCursorInterface* a = stream->CreateNewCursor();
    vaz::StreamCursorInterface* b = stream->CreateNewCursor();
    auto* shorts = static_cast<vaz::DecoderStbVorbisCursor*>(decoder.CreateNewCursor(a));
    auto* floats = static_cast<vaz::DecoderStbVorbisCursor*>(decoder.CreateNewCursor(b));
    floats->SetFloatOutput(true);
    EXPECT_EQ(shorts->Decode(s.data(), static_cast<int>(s.size() * 2)), static_cast<int>(s.size() * 2));
    EXPECT_EQ(floats->Decode(f.data(), static_cast<int>(f.size() * 4)), static_cast<int>(f.size() * 4));
    decoder.DestroyCursor(shorts);
    decoder.DestroyCursor(floats);
    stream->DestroyCursor(a);
    stream->DestroyCursor(b);
    vaz::VazDelete(stream);
}

//! A stream's Ogg pages, each whole.
std::vector<std::vector<uint8_t>> vorbisTestPages(const std::vector<uint8_t>& ogg)
{
    std::vector<std::vector<uint8_t>> pages;
    for (size_t at = 0; at + 27 <= ogg.size();)
    {
        size_t end = at + 27 + ogg[at + 26];
        for (size_t i = 0; i < ogg[at + 26]; ++i)
            end += ogg[at + 27 + i];
        pages.emplace_back(ogg.begin() + static_cast<long>(at), ogg.begin() + static_cast<long>(end));
        at = end;
    }
    return pages;
}

//! The channels the Vorbis glue reports for a stream: 0 when it refused it.
int vorbisChannelsOf(const std::vector<uint8_t>& ogg)
{
    vaz::StreamMemoryBufferParams params{ogg.data(), static_cast<int>(ogg.size()), false};
    vaz::StreamInterface* stream = vaz::StreamMemoryBufferFactory(&params);
    vaz::DecoderStbVorbis decoder;
    vaz::StreamCursorInterface* streamCursor = stream->CreateNewCursor();
    vaz::DecoderCursorInterface* cursor = decoder.CreateNewCursor(streamCursor);
    const int channels = cursor->GetTrackParams().channels;
    decoder.DestroyCursor(cursor);
    stream->DestroyCursor(streamCursor);
    vaz::VazDelete(stream);
    return channels;
}

} // namespace

TEST(DecoderRawTest, SeekAcceptsTheEndAndLoopingFillsTheRequest)
{
    const std::vector<uint8_t> bytes = stereoFrames(1000);
    vaz::TrackParams format;
    format.channels = 2;
    format.sampleRate = 32000;
    format.bitsPerSample = 16;
    format.frames = 1000;
    vaz::StreamMemoryBufferParams params{bytes.data(), static_cast<int>(bytes.size()), false};
    vaz::StreamInterface* stream = vaz::StreamMemoryBufferFactory(&params);
    vaz::DecoderInterface* decoder = vaz::DecoderRawFactory(&format);
    EXPECT_EQ(decoder->GetType(), 0);
    vaz::StreamCursorInterface* sc = stream->CreateNewCursor();
    vaz::DecoderCursorInterface* c = decoder->CreateNewCursor(sc);
    EXPECT_EQ(c->Seek(1000), 0);
    EXPECT_FALSE(c->HasData());
    EXPECT_EQ(c->Seek(1001), -1);
    ASSERT_EQ(c->Seek(990), 0);
    c->SetLoop(true);
    std::vector<uint8_t> out(4 * 20);
    EXPECT_EQ(c->Decode(out.data(), static_cast<int>(out.size())), 80);
    const std::vector<int16_t> samples = soundtest::toSamples(out);
    EXPECT_EQ(samples[0], 1980);
    EXPECT_EQ(samples[20], 0); // wrapped to the start
    decoder->DestroyCursor(c);
    stream->DestroyCursor(sc);
    vaz::VazDelete(decoder);
    vaz::VazDelete(stream);

    vaz::DecoderInterface* unformatted = vaz::DecoderRawFactory(nullptr);
    EXPECT_EQ(static_cast<vaz::TrackParams*>(unformatted->GetParam())->channels, 0);
    vaz::VazDelete(unformatted);
}

TEST(DecoderStbVorbisTest, MatchesOggdecWithinFourUnits)
{
    for (int channels : {1, 2})
    {
        const int frames = 20000;
        const std::vector<int16_t> pcm = CSoundGenerator::noise(frames, channels, 21, 8000);
        const std::vector<uint8_t> ogg = content::CVorbisWriter::encode(pcm, channels, 32000);
        ASSERT_FALSE(ogg.empty());
        const std::string oggPath = soundtest::tempPath("v.ogg");
        const std::string wavPath = soundtest::tempPath("v.wav");
        ASSERT_TRUE(soundtest::writeFile(oggPath, ogg));
        ASSERT_TRUE(soundtest::run("oggdec -Q -o " + wavPath + " " + oggPath));
        const std::vector<int16_t> reference = pcmOfWav(wavPath);
        const std::vector<int16_t> ours = soundtest::decodeAll(ogg, 2);
        EXPECT_EQ(ours.size(), reference.size()) << channels;
        EXPECT_EQ(ours.size(), static_cast<size_t>(frames * channels));
        EXPECT_LE(maxDifference(ours, reference), 4) << channels;
        std::remove(oggPath.c_str());
        std::remove(wavPath.c_str());
    }
}

TEST(DecoderStbVorbisTest, AskesTheLibraryForHalfTheBytesAsSamplesAndLoops)
{
    const std::vector<int16_t> pcm = CSoundGenerator::tone(440.0, 0.2, 32000);
    const std::vector<uint8_t> ogg = content::CVorbisWriter::encode(pcm, 1, 32000);
    vaz::StreamMemoryBufferParams params{ogg.data(), static_cast<int>(ogg.size()), false};
    vaz::StreamInterface* stream = vaz::StreamMemoryBufferFactory(&params);
    vaz::DecoderInterface* decoder = vaz::DecoderStbVorbisFactory(nullptr);
    vaz::StreamCursorInterface* sc = stream->CreateNewCursor();
    vaz::DecoderCursorInterface* c = decoder->CreateNewCursor(sc);
    EXPECT_EQ(c->GetTrackParams().frames, 6400);
    std::vector<uint8_t> out(4096);
    EXPECT_EQ(c->Decode(out.data(), 4096), 4096); // 2048 samples of one channel
    EXPECT_EQ(c->Seek(5), -1);
    c->SetLoop(true);
    int total = 2048;
    for (int i = 0; i < 10; ++i)
        total += c->Decode(out.data(), 4096) / 2;
    EXPECT_GT(total, 6400); // played on past the end
    EXPECT_TRUE(c->HasData());
    decoder->DestroyCursor(c);
    stream->DestroyCursor(sc);
    vaz::VazDelete(decoder);
    vaz::VazDelete(stream);

    const std::vector<uint8_t> garbage(500, 7);
    EXPECT_TRUE(soundtest::decodeAll(garbage, 2).empty());
}

TEST(DecoderMPC8Test, MatchesMpcdecWithinOne)
{
    for (int channels : {1, 2})
    {
        const std::string wavPath = soundtest::tempPath("m.wav");
        const std::string mpcPath = soundtest::tempPath("m.mpc");
        const std::string outPath = soundtest::tempPath("m_out.wav");
        ASSERT_TRUE(soundtest::writeFile(
            wavPath,
            content::CWavWriter::pcm16File(CSoundGenerator::noise(30000, channels, 9, 6000), channels, 44100)));
        ASSERT_TRUE(soundtest::run("mpcenc --silent --overwrite " + wavPath + " " + mpcPath));
        ASSERT_TRUE(soundtest::run("mpcdec " + mpcPath + " " + outPath));
        const std::vector<int16_t> reference = pcmOfWav(outPath);
        const std::vector<uint8_t> mpc = soundtest::readFile(mpcPath);
        const std::vector<int16_t> ours = soundtest::decodeAll(mpc, 3);
        EXPECT_EQ(ours.size(), reference.size()) << channels;
        EXPECT_FALSE(ours.empty());
        EXPECT_LE(maxDifference(ours, reference), 1) << channels;
        std::remove(wavPath.c_str());
        std::remove(mpcPath.c_str());
        std::remove(outPath.c_str());
    }
}

TEST(DecoderMPC8Test, SamplesAreScaledTruncatedAndSaturated)
{
    const struct
    {
        float in;
        short out;
    } cases[] = {{1.5f, 32767}, {-2.0f, -32768}, {0.5f, 16384}, {-0.00002f, 0}, {0.99999f, 32767}, {-1.0f, -32768}};
    for (const auto& k : cases)
        EXPECT_EQ(vaz::DecoderMPC8Cursor::FloatToSample(k.in), k.out) << k.in;
    const std::vector<uint8_t> garbage(500, 7);
    EXPECT_TRUE(soundtest::decodeAll(garbage, 3).empty());
}

TEST(DecoderStbVorbisTest, ACommentCountPastTheHeaderIsRefusedBeforeTheLibrarySeesIt)
{
    std::vector<uint8_t> ogg = content::CVorbisWriter::encode(CSoundGenerator::tone(440.0, 0.1, 32000), 1, 32000);
    ASSERT_FALSE(soundtest::decodeAll(ogg, 2).empty());
    const uint8_t marker[] = {3, 'v', 'o', 'r', 'b', 'i', 's'};
    auto at = std::search(ogg.begin(), ogg.end(), std::begin(marker), std::end(marker));
    ASSERT_NE(at, ogg.end());
    const size_t vendor = static_cast<size_t>(at - ogg.begin()) + 7;
    const uint32_t vendorLength =
        ogg[vendor] | (ogg[vendor + 1] << 8) | (ogg[vendor + 2] << 16) | (ogg[vendor + 3] << 24);
    const size_t count = vendor + 4 + vendorLength;
    for (size_t i = 0; i < 4; ++i)
        ogg[count + i] = i == 3 ? 0x7f : 0xff;
    EXPECT_TRUE(soundtest::decodeAll(ogg, 2).empty());
}

TEST(DecoderStbVorbisTest, FloatOutputIsTheSixteenBitOutputOver32768)
{
    const std::vector<uint8_t> ogg = content::CVorbisWriter::encode(CSoundGenerator::noise(4000, 2, 5, 6000), 2, 32000);
    std::vector<int16_t> s(2048);
    std::vector<float> f(2048);
    vorbisShortsAndFloats(ogg, s, f);
    for (size_t i = 0; i < s.size(); ++i)
        ASSERT_NEAR(f[i] * 32768.0f, s[i], 1.0f) << i;
}

TEST(DecoderStbVorbisTest, ACodebookWhoseLookupValuesOverflowIsRefusedBeforeTheLibraryCountsThem)
{
    struct Row
    {
        int dimensions;
        int values; // what the library reads: from 31 dimensions on its count goes through 2^31 and comes out 2
        int channels;
    };
    // Eight entries: two values a dimension for 2 and 3 dimensions (2^3 = 8), one for more.
    const Row rows[] = {{2, 2, 1}, {3, 2, 1}, {30, 1, 1}, {31, 2, 0}, {32, 2, 0}, {65535, 2, 0}};
    for (const Row& row : rows)
        EXPECT_EQ(vorbisChannelsOf(vorbisStreamWithLookup(row.dimensions, row.values)), row.channels) << row.dimensions;
    // A sparse codebook without a code is refused too: an audio packet reading it would make the library look the
    // entry up through a null table.
    EXPECT_EQ(vorbisChannelsOf(vorbisStreamWithLookup(2, 2, 0)), 0);
    // The stream the library takes decodes to silence.
    const std::vector<int16_t> samples = soundtest::decodeAll(vorbisStreamWithLookup(2, 2), 2);
    EXPECT_FALSE(samples.empty());
    EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](int16_t v) { return v == 0; }));
}

TEST(DecoderStbVorbisTest, SamplesOutsideTheRangeSaturateInSixteenBits)
{
    std::vector<int16_t> s(64);
    std::vector<float> f(64);
    vorbisShortsAndFloats(vorbisLoudStream(), s, f);
    int saturated = 0;
    for (size_t i = 0; i < s.size(); ++i)
    {
        EXPECT_EQ(s[i], vaz::DecoderCursorInterface::FloatToSample(f[i])) << i << ": " << f[i];
        saturated += (s[i] == 32767 || s[i] == -32768) ? 1 : 0;
    }
    EXPECT_GT(saturated, 0);
}

TEST(DecoderStbVorbisTest, AMappingWithSixteenSubmapsIsRefusedBeforeTheLibraryStoresThem)
{
    // The library keeps 15 submaps a mapping; the count field reaches 16.
    EXPECT_EQ(vorbisChannelsOf(vorbisStreamWithLookup(2, 2, 1, 15)), 1);
    EXPECT_EQ(vorbisChannelsOf(vorbisStreamWithLookup(2, 2, 1, 16)), 0);
    const std::vector<int16_t> samples = soundtest::decodeAll(vorbisStreamWithLookup(2, 2, 1, 15), 2);
    EXPECT_EQ(samples.size(), 64u);
    EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](int16_t v) { return v == 0; }));
}

TEST(DecoderStbVorbisTest, NothingAfterTheEndOfStreamPacketReachesTheLibrary)
{
    // Granule 40 cuts the last frame to 8 of its 32 frames, before the point where it would overlap a next one: the
    // library is left with a negative overlap length that a further packet would take as its window length.
    const std::vector<uint8_t> ogg = vorbisStreamWithLookup(2, 2, 1, 1, 40);
    const std::vector<std::vector<uint8_t>> pages = vorbisTestPages(ogg);
    ASSERT_EQ(pages.size(), 3u);
    const std::vector<uint8_t>& last = pages.back();
    ASSERT_NE(last[5] & 4, 0); // end of stream
    ASSERT_EQ(soundtest::decodeAll(ogg, 2).size(), 40u);

    // The end-of-stream page again, and the same page with one more packet left open at its end.
    std::vector<uint8_t> followed = ogg;
    followed.insert(followed.end(), last.begin(), last.end());
    std::vector<uint8_t> open(last.begin(), last.begin() + 27 + last[26]);
    open[26] = static_cast<uint8_t>(open[26] + 1);
    open.push_back(255);
    open.insert(open.end(), last.begin() + 27 + last[26], last.end());
    open.insert(open.end(), 255, 0);
    ogg_page page{open.data(), 28 + last[26], open.data() + 28 + last[26], static_cast<long>(open.size()) - 28 - last[26]};
    ogg_page_checksum_set(&page);
    std::vector<uint8_t> opened(ogg.begin(), ogg.end() - static_cast<long>(last.size()));
    opened.insert(opened.end(), open.begin(), open.end());
    // Cut inside the end-of-stream page: only the pages before it are read.
    const std::vector<uint8_t> cut(ogg.begin(), ogg.end() - 2);

    struct Row
    {
        const char* name;
        const std::vector<uint8_t>* stream;
        int channels;
        size_t samples;
    };
    const Row rows[] = {{"a page after the end", &followed, 1, 40}, {"a packet left open", &opened, 0, 0},
                        {"the last page cut", &cut, 1, 0}};
    for (const Row& row : rows)
    {
        EXPECT_EQ(vorbisChannelsOf(*row.stream), row.channels) << row.name;
        EXPECT_EQ(soundtest::decodeAll(*row.stream, 2).size(), row.samples) << row.name;
    }
}

TEST(DecoderStbVorbisTest, AShortCodebookWithA31BitCodeIsRefused)
{
    // Two entries of one dimension, not sparse, one bit and the given length, no lookup: the library looks such a
    // codebook's codes up with a mask of the length's bits, which overflows an int at 31.
    struct Row
    {
        uint32_t length;
        int channels;
    };
    const Row rows[] = {{30, 1}, {31, 0}};
    for (const Row& row : rows)
    {
        CVorbisTestBits setup;
        setup.putHeader(5);
        setup.put({{0, 8}, {0x564342, 24}, {1, 16}, {2, 24}, {0, 1}, {0, 1}, {0, 5}, {row.length - 1, 5}, {0, 4}});
        putVorbisTestSetupTail(setup, 0, -1);
        EXPECT_EQ(vorbisChannelsOf(vorbisTestStream(setup, {0})), row.channels) << row.length;
    }
}

