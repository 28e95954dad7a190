// The movie decoder over the content builder's movies: which frame shows at which time, its colours and frame code,
// the sound, the end, gaps where pages are missing, and the files it refuses.
#include "platform/movie/COggMovieDecoder.h"

#include "tests/platform/movie/MovieTestSupport.h"
#include "tools/content/CDemoMovies.h"
#include "tools/content/COggMovieWriter.h"
#include "tools/content/CVorbisWriter.h"

#include <gtest/gtest.h>

#include <ogg/ogg.h>

#include <cmath>
#include <cstring>

using content::CDemoMovies;
using platform::COggMovieDecoder;

namespace
{

//! The intro as the tests make it, each frame's number along its top edge.
const std::vector<uint8_t>& decoderTestIntro()
{
    static const std::vector<uint8_t> bytes = CDemoMovies::intro(true);
    return bytes;
}

std::unique_ptr<COggMovieDecoder> openIntro()
{
    std::string error;
    std::unique_ptr<COggMovieDecoder> movie = COggMovieDecoder::open(decoderTestIntro(), error);
    EXPECT_TRUE(movie) << error;
    return movie;
}

//! A silent movie of flat grey at a picture size of one's own.
std::vector<uint8_t> decoderTestMovie(int width, int height, int frames)
{
    content::COggMovieWriter::SSettings settings;
    settings.Width = width;
    settings.Height = height;
    settings.Frames = frames;
    settings.Channels = 0;
    return content::COggMovieWriter::encode(
        settings, [](int, std::vector<uint8_t>& rgb) { std::fill(rgb.begin(), rgb.end(), 128); }, {});
}

//! The pages of an Ogg file, each as its own bytes.
std::vector<std::vector<uint8_t>> decoderTestPages(const std::vector<uint8_t>& file)
{
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    char* buffer = ogg_sync_buffer(&sync, static_cast<long>(file.size()));
    std::memcpy(buffer, file.data(), file.size());
    ogg_sync_wrote(&sync, static_cast<long>(file.size()));
    std::vector<std::vector<uint8_t>> pages;
    ogg_page page;
    while (ogg_sync_pageout(&sync, &page) == 1)
    {
        std::vector<uint8_t> bytes(page.header, page.header + page.header_len);
        bytes.insert(bytes.end(), page.body, page.body + page.body_len);
        pages.push_back(std::move(bytes));
    }
    ogg_sync_clear(&sync);
    return pages;
}

std::vector<uint8_t> decoderTestJoin(const std::vector<std::vector<uint8_t>>& pages)
{
    std::vector<uint8_t> out;
    for (const auto& page : pages)
        out.insert(out.end(), page.begin(), page.end());
    return out;
}

//! Changes a page's body and sets its checksum again, so that the change reaches the codec, not the demultiplexer.
void decoderTestPatch(std::vector<uint8_t>& page, size_t bodyOffset, std::initializer_list<uint8_t> bytes)
{
    const size_t headerLength = 27 + page[26];
    std::copy(bytes.begin(), bytes.end(), page.begin() + static_cast<long>(headerLength + bodyOffset));
    ogg_page view;
    view.header = page.data();
    view.header_len = static_cast<long>(headerLength);
    view.body = page.data() + headerLength;
    view.body_len = static_cast<long>(page.size() - headerLength);
    ogg_page_checksum_set(&view);
}

} // namespace

TEST(COggMovieDecoderTest, ReadsTheIntrosPictureAndSoundHeaders)
{
    std::unique_ptr<COggMovieDecoder> movie = openIntro();
    ASSERT_TRUE(movie);
    EXPECT_EQ(movie->width(), CDemoMovies::kWidth);
    EXPECT_EQ(movie->height(), CDemoMovies::kHeight);
    EXPECT_DOUBLE_EQ(movie->frameDuration(), 1.0 / CDemoMovies::kFps);
    EXPECT_TRUE(movie->hasSound());
    EXPECT_EQ(movie->soundRate(), CDemoMovies::kSampleRate);
    EXPECT_EQ(movie->soundChannels(), 2);
    EXPECT_EQ(movie->frameIndex(), -1);
}

TEST(COggMovieDecoderTest, TheFrameShowingIsTheOneWithTheLargestStartTimeNotAfterTheTime)
{
    std::unique_ptr<COggMovieDecoder> movie = openIntro();
    ASSERT_TRUE(movie);
    struct SCase
    {
        double seconds;
        int frame;
        bool changed;
    };
    // Frame n starts at n / 15 s; times exactly on a start show that frame; a jump decodes the frames between.
    const SCase cases[] = {{0.0, 0, true},          {0.05, 0, false},          {1.0 / 15, 1, true},
                           {0.2, 3, true},          {0.2 + 1e-4, 3, false},    {1.0, 15, true},
                           {1.9, 28, true},         {29.0 / 15, 29, true},     {5.0, 29, false}};
    for (const SCase& c : cases)
    {
        EXPECT_EQ(movie->advanceTo(c.seconds), c.changed) << c.seconds;
        EXPECT_EQ(movie->frameIndex(), c.frame) << c.seconds;
        const std::vector<uint8_t>& rgb = movie->rgb();
        EXPECT_EQ(movietest::frameCode(rgb), c.frame) << c.seconds;
        // Below the emblem the backdrop's colour, within what the encoder's rounding leaves.
        const uint8_t* backdrop =
            &rgb[(static_cast<size_t>(CDemoMovies::kBackdropY) * CDemoMovies::kWidth + CDemoMovies::kBackdropX) * 3];
        EXPECT_TRUE(movietest::rgbNear(backdrop, CDemoMovies::kIntroColour, 8))
            << int(backdrop[0]) << "," << int(backdrop[1]) << "," << int(backdrop[2]);
    }
}

TEST(COggMovieDecoderTest, TheBundlesMoviesShowTheirBackdropAlongTheTopOfEveryFrame)
{
    // A player sees the movies alone: no frame code or other mark along the top edge, on any frame.
    struct SCase
    {
        std::vector<uint8_t> bytes;
        const uint8_t (&colour)[3];
        int frames;
    };
    const SCase cases[] = {
        {CDemoMovies::intro(), CDemoMovies::kIntroColour, CDemoMovies::kIntroSeconds * CDemoMovies::kFps},
        {CDemoMovies::story(), CDemoMovies::kStoryColour, CDemoMovies::kStorySeconds * CDemoMovies::kFps}};
    for (const SCase& c : cases)
    {
        std::string error;
        std::unique_ptr<COggMovieDecoder> movie = COggMovieDecoder::open(c.bytes, error);
        ASSERT_TRUE(movie) << error;
        for (int frame = 0; frame < c.frames; ++frame)
        {
            movie->advanceTo(static_cast<double>(frame) / CDemoMovies::kFps);
            ASSERT_EQ(movie->frameIndex(), frame);
            const std::vector<uint8_t>& rgb = movie->rgb();
            int marked = 0;
            for (int y = 0; y < 2 * CDemoMovies::kCodeBlockHeight; ++y)
                for (int x = 0; x < CDemoMovies::kWidth; ++x)
                {
                    const uint8_t* p = &rgb[(static_cast<size_t>(y) * CDemoMovies::kWidth + x) * 3];
                    marked += movietest::rgbNear(p, c.colour, 12) ? 0 : 1;
                }
            EXPECT_EQ(marked, 0) << "frame " << frame;
        }
    }
}

TEST(COggMovieDecoderTest, EndsOnceTheLastFramesTimeIsOver)
{
    std::unique_ptr<COggMovieDecoder> movie = openIntro();
    ASSERT_TRUE(movie);
    movie->advanceTo(1.999);
    EXPECT_FALSE(movie->finished(1.999));
    movie->advanceTo(2.0);
    EXPECT_TRUE(movie->finished(2.0));
    EXPECT_FALSE(movie->failed());
}

TEST(COggMovieDecoderTest, TheSoundIsTheTrackToneDecodedAheadOfThePicture)
{
    std::unique_ptr<COggMovieDecoder> movie = openIntro();
    ASSERT_TRUE(movie);
    std::vector<float> left;
    int channelsSeen = 0;
    movie->setSoundSink([&](const float* const* planes, int channels, int frames) {
        channelsSeen = channels;
        left.insert(left.end(), planes[0], planes[0] + frames);
    });
    movie->advanceTo(0.5);
    // At least up to the picture's time and its lead, not the whole track at once.
    EXPECT_GE(left.size(), static_cast<size_t>((0.5 + COggMovieDecoder::kSoundLead) * CDemoMovies::kSampleRate));
    EXPECT_LT(left.size(), static_cast<size_t>(1.5 * CDemoMovies::kSampleRate));
    movie->advanceTo(2.0);
    EXPECT_EQ(channelsSeen, 2);
    EXPECT_GE(left.size(), static_cast<size_t>(1.9 * CDemoMovies::kSampleRate));
    EXPECT_NEAR(movietest::toneHz(left, CDemoMovies::kSampleRate), CDemoMovies::kIntroToneHz, 2.0);
}

TEST(COggMovieDecoderTest, RefusesWhatIsNotAPlayableMovieWithAReason)
{
    const std::vector<uint8_t> sound = content::CVorbisWriter::encode(std::vector<int16_t>(6400, 0), 1, 32000);
    std::vector<std::vector<uint8_t>> pages = decoderTestPages(decoderTestIntro());
    ASSERT_GE(pages.size(), 4u);
    // The Theora identification header: "\x80theora", version (3 bytes), coded size in macroblocks (2 x 16 bits),
    // picture width and height (2 x 24 bits).
    std::vector<std::vector<uint8_t>> zeroWidth = pages;
    decoderTestPatch(zeroWidth[0], 14, {0, 0, 0});
    // Only the beginning-of-stream pages: the remaining headers never come.
    const std::vector<std::vector<uint8_t>> headOnly(pages.begin(), pages.begin() + 2);
    struct SCase
    {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    const SCase cases[] = {
        {"empty", {}, "not an Ogg file"},
        {"a RIFF file", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, "not an Ogg file"},
        {"Ogg without Theora", sound, "no Theora stream"},
        {"the capture pattern alone", {'O', 'g', 'g', 'S'}, "no Theora stream"},
        {"a picture width of 0", decoderTestJoin(zeroWidth), "frame size 0x240 out of range"},
        {"headers cut short", decoderTestJoin(headOnly), "Theora headers incomplete"},
        {"a picture wider than 4096", decoderTestMovie(4112, 16, 1), "frame size 4112x16 out of range"},
    };
    for (const SCase& c : cases)
    {
        std::string error;
        EXPECT_FALSE(COggMovieDecoder::open(c.bytes, error)) << c.what;
        EXPECT_EQ(error, c.reason) << c.what;
    }
    std::string error;
    EXPECT_TRUE(COggMovieDecoder::open(decoderTestMovie(4096, 16, 1), error)) << error;
}

TEST(COggMovieDecoderTest, ABrokenPacketSkipsItsFrameAndTheMovieGoesOn)
{
    // A silent movie whose frames all differ, a page each; one page near the end is filled with garbage.
    content::COggMovieWriter::SSettings settings;
    settings.Width = 64;
    settings.Height = 48;
    settings.Frames = 20;
    settings.Channels = 0;
    const std::vector<uint8_t> good = content::COggMovieWriter::encode(
        settings,
        [](int index, std::vector<uint8_t>& rgb) {
            for (size_t i = 0; i < rgb.size(); ++i)
                rgb[i] = static_cast<uint8_t>((i * 7 + static_cast<size_t>(index) * 53) & 0xFF);
        },
        {});
    std::vector<std::vector<uint8_t>> pages = decoderTestPages(good);
    ASSERT_GT(pages.size(), 8u);
    std::vector<uint8_t>& broken = pages[pages.size() - 5];
    const size_t headerLength = 27 + broken[26];
    ASSERT_GT(broken.size(), headerLength + 8);
    for (size_t i = headerLength; i < broken.size(); ++i)
        broken[i] = static_cast<uint8_t>(0xFF - i * 37);
    decoderTestPatch(broken, 0, {broken[headerLength]});
    std::string error;
    std::unique_ptr<COggMovieDecoder> movie = COggMovieDecoder::open(decoderTestJoin(pages), error);
    ASSERT_TRUE(movie) << error;
    for (int frame = 0; frame < 20; ++frame)
        movie->advanceTo(frame / 15.0);
    EXPECT_FALSE(movie->failed());
    EXPECT_EQ(movie->frameIndex(), 19);
    EXPECT_TRUE(movie->finished(20 / 15.0));
}

namespace
{

//! Plays a movie of the intro's pages with one of them lost (taken out or damaged) through to its end, and checks
//! that exactly what the lost page held is missing: one frame fewer for a picture page, the sound its granule
//! positions span for a sound page, and nothing made up in place of the gap.
void decoderTestPlayPastGap(const std::vector<std::vector<uint8_t>>& pages, size_t lost,
                            const std::vector<uint8_t>& bytes)
{
    auto serialOf = [](const std::vector<uint8_t>& page) {
        return page[14] | page[15] << 8 | page[16] << 16 | page[17] << 24;
    };
    auto granuleOf = [](const std::vector<uint8_t>& page) {
        int64_t granule = 0;
        for (int i = 13; i >= 6; --i)
            granule = granule << 8 | page[static_cast<size_t>(i)];
        return granule;
    };
    // The picture's stream begins with the Theora identification header.
    const int pictureSerial = pages[0][27 + pages[0][26]] == 0x80 ? serialOf(pages[0]) : serialOf(pages[1]);
    const bool pictureLost = serialOf(pages[lost]) == pictureSerial;
    // The writer puts a frame or a sound packet on a page of its own.
    std::vector<uint8_t> lostPage = pages[lost];
    ogg_page view;
    view.header = lostPage.data();
    view.header_len = 27 + lostPage[26];
    view.body = lostPage.data() + view.header_len;
    view.body_len = static_cast<long>(lostPage.size()) - view.header_len;
    ASSERT_EQ(ogg_page_packets(&view), 1) << lost;
    ASSERT_FALSE(ogg_page_continued(&view)) << lost;
    size_t before = lost - 1;
    while (serialOf(pages[before]) != serialOf(pages[lost]))
        --before;
    const int64_t fullSound = int64_t{CDemoMovies::kIntroSeconds} * CDemoMovies::kSampleRate;
    const int64_t lostSound = pictureLost ? 0 : granuleOf(pages[lost]) - granuleOf(pages[before]);

    std::string error;
    std::unique_ptr<COggMovieDecoder> movie = COggMovieDecoder::open(bytes, error);
    ASSERT_TRUE(movie) << lost << ": " << error;
    int64_t samples = 0;
    bool finite = true;
    movie->setSoundSink([&](const float* const* planes, int channels, int frames) {
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < frames; ++i)
                finite = finite && std::isfinite(planes[c][i]);
        samples += frames;
    });
    for (int frame = 0; frame <= CDemoMovies::kIntroSeconds * CDemoMovies::kFps; ++frame)
        movie->advanceTo(static_cast<double>(frame) / CDemoMovies::kFps);
    EXPECT_FALSE(movie->failed()) << lost;
    EXPECT_TRUE(movie->finished(CDemoMovies::kIntroSeconds)) << lost;
    EXPECT_EQ(movie->frameIndex(), CDemoMovies::kIntroSeconds * CDemoMovies::kFps - 1 - (pictureLost ? 1 : 0)) << lost;
    EXPECT_TRUE(finite) << lost;
    EXPECT_EQ(samples, fullSound - lostSound) << lost;
}

} // namespace

TEST(COggMovieDecoderTest, AMissingPageIsAGapThePictureAndSoundPlayOnPast)
{
    // Each page of the intro's middle third taken out in turn (a frame or a sound packet a page): libogg reports a
    // hole in that page's stream.
    const std::vector<std::vector<uint8_t>> pages = decoderTestPages(decoderTestIntro());
    ASSERT_GT(pages.size(), 12u);
    for (size_t lost = pages.size() / 3; lost < pages.size() * 2 / 3; ++lost)
    {
        std::vector<std::vector<uint8_t>> gapped = pages;
        gapped.erase(gapped.begin() + static_cast<long>(lost));
        decoderTestPlayPastGap(pages, lost, decoderTestJoin(gapped));
    }
}

TEST(COggMovieDecoderTest, AZeroedPageIsAGapThePictureAndSoundPlayOnPast)
{
    // A page of each stream zeroed in place: the demultiplexer passes over it to the next capture pattern.
    const std::vector<std::vector<uint8_t>> pages = decoderTestPages(decoderTestIntro());
    ASSERT_GT(pages.size(), 12u);
    for (size_t lost = pages.size() / 2; lost < pages.size() / 2 + 3; ++lost)
    {
        std::vector<std::vector<uint8_t>> damaged = pages;
        std::fill(damaged[lost].begin(), damaged[lost].end(), 0);
        decoderTestPlayPastGap(pages, lost, decoderTestJoin(damaged));
    }
}
