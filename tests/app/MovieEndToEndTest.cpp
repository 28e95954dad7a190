// The two movies in a real headless run of garvo4 on a device new enough for the story movie: the intro, the splash,
// then the story movie with its first line, which a tap (the buttons show) and the skip button end; the sound
// captured through SDL's "disk" driver holds the intro's tone, then the story's. With --skip-story-movie the story
// never shows and the title follows the splash. A damaged intro is refused with a line, or plays on past a lost
// page; the splash follows either way.
#include "tests/MusicFolderFixture.h"
#include "tests/SharedDemoBundle.h"
#include "tests/app/GameRun.h"
#include "tools/content/CDemoMovies.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;
using content::CDemoMovies;

class MovieEndToEndTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("garvo4_movies_" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    //! The screenshot of a presented frame (a multiple of 5); a failed read fails the test.
    SImage shot(int frame) const
    {
        char name[32];
        std::snprintf(name, sizeof name, "frame_%06d.png", frame);
        SImage image;
        EXPECT_TRUE(readPng(m_dir / "shots" / name, image)) << name;
        return image;
    }

    //! The frames (multiples of 5 up to last) whose picture is the story movie's colour at its centre and corner.
    std::vector<int> storyFrames(int last) const
    {
        std::vector<int> frames;
        const uint32_t story = movieColour(CDemoMovies::kStoryColour);
        for (int frame = 5; frame <= last; frame += 5)
        {
            const SImage image = shot(frame);
            if (!image.rgba.empty() && isNear(image, 512, 384, story, 12) && isNear(image, 4, 760, story, 12))
                frames.push_back(frame);
        }
        return frames;
    }

    fs::path m_dir;
};

//! White pixels with a black one two pixels down and to the left: the subtitle's text over its shadow, in the band
//! along the bottom of the landscape picture where the turned label lies.
int subtitlePixels(const SImage& image)
{
    int count = 0;
    for (unsigned y = 680; y + 2 < 768; ++y)
        for (unsigned x = 2; x < 1024; ++x)
            count += isNear(image, x, y, 0xFFFFFFFFu, 24) && isNear(image, x - 2, y + 2, 0xFF000000u, 40) ? 1 : 0;
    return count;
}

//! The tone of a 0.1-s window of the capture's left channel, from its upward zero crossings; 0 when it is silent.
int toneHz(const std::vector<int16_t>& samples, size_t firstFrame)
{
    const size_t window = 3200;
    int loudest = 0, crossings = 0;
    for (size_t i = firstFrame + 1; i < firstFrame + window && 2 * i < samples.size(); ++i)
    {
        const int16_t before = samples[2 * (i - 1)], now = samples[2 * i];
        loudest = std::max(loudest, std::abs(static_cast<int>(now)));
        crossings += before < 0 && now >= 0 ? 1 : 0;
    }
    return loudest < 100 ? 0 : crossings * 10;
}

} // namespace

TEST_F(MovieEndToEndTest, IntroSplashAndStoryWithItsFirstLineUntilATapAndTheSkipButtonEndIt)
{
    // A tap during the story shows its buttons; the skip button (top left of the landscape picture) ends it.
    const fs::path replay = m_dir / "story.replay";
    std::ofstream(replay) << "8000 down 1 512 384\n8100 up 1 512 384\n9000 down 1 50 52\n9100 up 1 50 52\n"
                             "14000 quit\n";
    testsupport::CMusicFolder music;
    const fs::path capture = m_dir / "audio.raw";
    const SRun run = runProgram("--headless --firmware 6.0 --fixed-step 31 --screenshot-every 5 --screenshot-dir " +
                                    (m_dir / "shots").string() + " --documents " + (m_dir / "docs").string() +
                                    " --bundle " + testsupport::sharedDemoBundle().string() + " --music " +
                                    music.dir().string() + " --replay " + replay.string(),
                                diskAudioCapture(capture));
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // The intro's frames come first, full screen, with nothing but the backdrop along their top: no mark for tests.
    const uint32_t introColour = movieColour(CDemoMovies::kIntroColour);
    for (int frame = 5; frame <= kIntroMovieFrames; frame += 5)
    {
        const SImage intro = shot(frame);
        EXPECT_TRUE(near(intro, kIntroBackdropX, kIntroBackdropY, introColour, 12)) << frame;
        int marked = 0;
        // (The outermost column blends with the edge of the movie's texture.)
        for (unsigned y = 0; y < 64 && !intro.rgba.empty(); ++y)
            for (unsigned x = 1; x + 1 < intro.width; ++x)
                marked += isNear(intro, x, y, introColour, 16) ? 0 : 1;
        EXPECT_EQ(marked, 0) << frame;
    }
    // The splash's white follows.
    const SImage splash = shot(60);
    for (auto [x, y] : {std::pair{2u, 2u}, {1021u, 765u}, {512u, 384u}})
        EXPECT_TRUE(near(splash, x, y, 0xFFFFFFFFu, 4)) << x << "," << y;

    // Then the story movie until the skip: a run of its frames, after the splash, before frame 150.
    const std::vector<int> story = storyFrames(200);
    ASSERT_FALSE(story.empty());
    EXPECT_GT(story.front(), 60);
    EXPECT_LT(story.back(), 150) << "the skip button ends the story movie";
    EXPECT_EQ(story.back() - story.front(), 5 * static_cast<int>(story.size() - 1)) << "one unbroken run";
    // Its first line shows, white over its shadow, before the tap (movie time two seconds on).
    bool lineShown = false;
    for (int frame : story)
        lineShown = lineShown || subtitlePixels(shot(frame)) > 200;
    EXPECT_TRUE(lineShown);
    // After the tap the skip button's dark plate lies at the picture's top left.
    const SImage tapped = shot(story.back());
    EXPECT_TRUE(near(tapped, 20, 60, 0xFF1E2A3Cu, 20)) << std::hex << tapped.pixel(20, 60);
    // The title follows: sky at the top, grass at the bottom.
    const SImage title = shot(200);
    auto channel = [&](unsigned x, unsigned y, int shift) { return (title.pixel(x, y) >> shift) & 0xFFu; };
    EXPECT_GT(channel(512, 10, 8), channel(512, 10, 24));
    EXPECT_GT(channel(512, 757, 16), channel(512, 757, 8));

    // The sound: the intro's tone, then the story's.
    const std::vector<int16_t> captured = readAudioCapture(capture);
    size_t intro = 0, storyTone = 0;
    for (size_t frame = 0; 2 * frame < captured.size() && !storyTone; frame += 3200)
    {
        const int hz = toneHz(captured, frame);
        if (!intro && std::abs(hz - CDemoMovies::kIntroToneHz) <= 20)
            intro = frame + 1;
        else if (intro && std::abs(hz - CDemoMovies::kStoryToneHz) <= 20)
            storyTone = frame + 1;
    }
    EXPECT_GT(intro, 0u) << "the intro's " << CDemoMovies::kIntroToneHz << " Hz";
    EXPECT_GT(storyTone, intro) << "then the story's " << CDemoMovies::kStoryToneHz << " Hz";
}

TEST_F(MovieEndToEndTest, SkippedStoryNeverShowsAndTheTitleFollowsTheSplash)
{
    const SRun run = runProgram("--headless --firmware 6.0 --skip-story-movie --fixed-step 31 --frames 200 "
                                "--screenshot-every 5 --screenshot-dir " +
                                (m_dir / "shots").string() + " --documents " + (m_dir / "docs").string() +
                                " --bundle " + testsupport::sharedDemoBundle().string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(storyFrames(200).empty());
    EXPECT_TRUE(near(shot(60), 512, 384, 0xFFFFFFFFu, 4)) << "the splash";
    const SImage title = shot(200);
    auto channel = [&](unsigned x, unsigned y, int shift) { return (title.pixel(x, y) >> shift) & 0xFFu; };
    EXPECT_GT(channel(512, 10, 8), channel(512, 10, 24));
    EXPECT_GT(channel(512, 757, 16), channel(512, 757, 8));
}

TEST_F(MovieEndToEndTest, ADamagedIntroIsRefusedWithALineOrPlaysPastALostPageAndTheSplashFollows)
{
    std::ifstream in(testsupport::sharedDemoBundle() / "logo.mov", std::ios::binary);
    const std::string intro((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A page from the middle of the movie: from one capture pattern to the next.
    const size_t lostFrom = intro.find("OggS", intro.size() / 2);
    const size_t lostTo = intro.find("OggS", lostFrom + 4);
    ASSERT_NE(lostTo, std::string::npos);
    const struct
    {
        std::string bytes;
        int lines; // of the program's output that name the movie
        bool introShows;
    } cases[] = {
        {intro.substr(0, 2000), 1, false}, // cut inside its headers
        {intro.substr(0, lostFrom) + intro.substr(lostTo), 0, true},
    };
    const uint32_t introColour = movieColour(CDemoMovies::kIntroColour);
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(i);
        const fs::path bundle = m_dir / ("bundle" + std::to_string(i));
        std::string error;
        ASSERT_TRUE(testsupport::makeDemoBundle(bundle, {"logo.mov"}, &error)) << error;
        std::ofstream(bundle / "logo.mov", std::ios::binary | std::ios::trunc) << cases[i].bytes;
        fs::remove_all(m_dir / "shots");
        const SRun run = runProgram("--headless --fixed-step 31 --frames 60 --screenshot-every 5 --screenshot-dir " +
                                    (m_dir / "shots").string() + " --documents " + (m_dir / "docs").string() +
                                    " --bundle " + bundle.string());
        ASSERT_EQ(run.exitCode, 0) << run.output;
        int lines = 0;
        for (size_t at = run.output.find("logo.mov"); at != std::string::npos; at = run.output.find("logo.mov", at + 1))
            ++lines;
        EXPECT_EQ(lines, cases[i].lines) << run.output;
        const SImage first = shot(5);
        ASSERT_FALSE(first.rgba.empty());
        EXPECT_EQ(isNear(first, kIntroBackdropX, kIntroBackdropY, introColour, 12), cases[i].introShows);
        const SImage splash = shot(60);
        for (auto [x, y] : {std::pair{2u, 2u}, {1021u, 765u}, {512u, 384u}})
            EXPECT_TRUE(near(splash, x, y, 0xFFFFFFFFu, 4)) << x << "," << y;
    }
}
