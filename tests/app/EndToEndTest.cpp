// Runs the real garvo4 program headless and checks what it leaves behind.
#include "sound/DecoderMSWav.h"
#include "sound/StreamMemoryBuffer.h"
#include "tests/SharedDemoBundle.h"
#include "tools/content/CImaAdpcmEncoder.h"
#include "tools/content/CDemoMenus.h"
#include "tools/content/CLevelSlides.h"
#include "tools/content/CSoundGenerator.h"
#include "tests/app/GameRun.h"
#include "tests/app/LabelMeasure.h"

#include "tests/CLoopbackServer.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{

class EndToEndTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps two suites running at once (two builds, two clones) out of each other's folders.
        m_dir = fs::temp_directory_path() /
                ("garvo4_e2e_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                 std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path m_dir;
};

} // namespace

TEST_F(EndToEndTest, HeadlessRunWritesOneLandscapeScreenshotPerFrameAndSavesOnExit)
{
    fs::path bundle = m_dir / "bundle";
    std::string error;
    ASSERT_TRUE(testsupport::makeDemoBundle(bundle, {content::CDemoMovies::kIntroFile}, &error)) << error;
    // The intro as the tests make it tells each frame's number along its top edge.
    const std::vector<uint8_t> intro = content::CDemoMovies::intro(true);
    std::ofstream(bundle / content::CDemoMovies::kIntroFile, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(intro.data()), static_cast<std::streamsize>(intro.size()));
    fs::path shots = m_dir / "shots";
    fs::path documents = m_dir / "docs";
    SRun run =
        runProgram("--headless --skip-story-movie --frames 3 --screenshot-every 1 --fixed-step 31 --screenshot-dir " +
                   shots.string() + " --documents " + documents.string() + " --bundle " + bundle.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("3 screenshots in " + shots.string()), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("cannot mount archive"), std::string::npos) << run.output;
    // The engine device drew through the OpenGL ES driver on the headless context.
    EXPECT_NE(run.output.find("Using renderer: OpenGL ES-CM 1.1"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("no engine device"), std::string::npos) << run.output;

    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(shots))
        files.push_back(entry.path());
    ASSERT_EQ(files.size(), 3u);
    for (const char* name : {"frame_000001.png", "frame_000002.png", "frame_000003.png"})
    {
        SImage image;
        ASSERT_TRUE(readPng(shots / name, image)) << name;
        EXPECT_EQ(image.width, 1024u);
        EXPECT_EQ(image.height, 768u);
    }
    // The first frames presented are the intro movie's, full screen, its first frames in turn: the emblem on its
    // backdrop, not one flat colour.
    for (int frame = 1; frame <= 3; ++frame)
    {
        SImage image;
        ASSERT_TRUE(readPng(shots / ("frame_00000" + std::to_string(frame) + ".png"), image));
        for (auto [x, y] : {std::pair{4u, 760u}, {1019u, 760u}, {kIntroBackdropX, kIntroBackdropY}})
            EXPECT_TRUE(near(image, x, y, movieColour(content::CDemoMovies::kIntroColour), 12)) << frame;
        EXPECT_TRUE(near(image, kIntroRingX, kIntroRingY, movieColour(content::CDemoMovies::kEmblemRing), 24)) << frame;
        EXPECT_FALSE(isNear(image, 512, 384, movieColour(content::CDemoMovies::kIntroColour), 40)) << frame;
        EXPECT_EQ(movieFrameCode(image), frame - 1);
    }

    // Terminating saved the settings: the tag, then the 1696-byte block.
    std::FILE* file = std::fopen((documents / "garvo4save.sav").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    unsigned char tag[4] = {};
    ASSERT_EQ(std::fread(tag, 1, 4, file), 4u);
    std::fclose(file);
    EXPECT_EQ(tag[0] | (tag[1] << 8) | (tag[2] << 16) | (tag[3] << 24), 0x20100621);
    EXPECT_EQ(fs::file_size(documents / "garvo4save.sav"), 1700u);
    EXPECT_FALSE(fs::exists(documents / "garvo4save.sav.tmp"));
}

TEST_F(EndToEndTest, SplashAndTitleAreUprightAndFillTheScreen)
{
    // The device reports its orientation when the game starts listening, and the game turns its 2D drawing to match
    // what the window shows: the splash's white fill reaches every corner, the title's sky is above its grass.
    std::string error;
    ASSERT_TRUE(testsupport::makeDemoBundle(m_dir / "bundle", {}, &error)) << error;
    const fs::path shots = m_dir / "shots";
    SRun run = runProgram(
        "--headless --skip-story-movie --frames 330 --screenshot-every 30 --fixed-step 31 --screenshot-dir " +
        shots.string() + " --documents " + (m_dir / "docs").string() + " --bundle " + (m_dir / "bundle").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;

    SImage splash;
    ASSERT_TRUE(readPng(shots / "frame_000090.png", splash));
    for (auto [x, y] : {std::pair{2u, 2u}, {1021u, 2u}, {2u, 765u}, {1021u, 765u}})
        EXPECT_EQ(splash.pixel(x, y), 0xFFFFFFFFu) << x << "," << y;

    SImage title;
    ASSERT_TRUE(readPng(shots / "frame_000330.png", title));
    auto channel = [&](unsigned x, unsigned y, int shift) { return (title.pixel(x, y) >> shift) & 0xFFu; };
    // Sky: blue above red and green near the top edge; grass: green above blue near the bottom edge.
    EXPECT_GT(channel(512, 10, 8), channel(512, 10, 24));
    EXPECT_GT(channel(512, 10, 8), channel(512, 10, 16));
    EXPECT_GT(channel(512, 757, 16), channel(512, 757, 8));
    EXPECT_GT(channel(512, 757, 16), channel(512, 757, 24));
}

TEST_F(EndToEndTest, RelativeFoldersAreTakenFromTheStartingFolder)
{
    // The game moves its working folder to the bundle; folders given relative to the starting folder must still work.
    std::string error;
    ASSERT_TRUE(testsupport::makeDemoBundle(m_dir / "bundle", {}, &error)) << error;
    fs::create_directories(m_dir / "start");
    SRun run = runProgram(
        "--headless --skip-story-movie --frames 2 --screenshot-every 1 --fixed-step 31 --screenshot-dir ../shots "
        "--documents ../docs --bundle ../bundle",
        "cd " + (m_dir / "start").string() + " && ");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("cannot mount archive"), std::string::npos) << run.output;
    EXPECT_TRUE(fs::exists(m_dir / "shots" / "frame_000001.png")) << run.output;
    EXPECT_TRUE(fs::exists(m_dir / "shots" / "frame_000002.png")) << run.output;
    EXPECT_TRUE(fs::exists(m_dir / "docs" / "garvo4save.sav")) << run.output;
}

TEST_F(EndToEndTest, WindowedRunUnderAVirtualDisplay)
{
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed (scripts/setup.sh installs it)";
    fs::path bundle = m_dir / "bundle";
    std::string error;
    ASSERT_TRUE(testsupport::makeDemoBundle(bundle, {}, &error)) << error;
    fs::path shots = m_dir / "shots";
    const std::string suppressions = std::string(GARVO_SOURCE_DIR) + "/tests/lsan-x11.supp";
    SRun run = runProgram("--frames 2 --screenshot-every 1 --fixed-step 31 --screenshot-dir " + shots.string() +
                              " --documents " + (m_dir / "docs").string() + " --bundle " + bundle.string(),
                          "LSAN_OPTIONS=suppressions=" + suppressions + " xvfb-run -a -s '-screen 0 1280x1024x24' ");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("running headless"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Using renderer: OpenGL ES-CM 1.1"), std::string::npos) << run.output;
    for (const char* name : {"frame_000001.png", "frame_000002.png"})
    {
        SImage image;
        ASSERT_TRUE(readPng(shots / name, image)) << name;
        EXPECT_EQ(image.width, 1024u);
        EXPECT_EQ(image.height, 768u);
        EXPECT_TRUE(near(image, kIntroBackdropX, kIntroBackdropY, movieColour(content::CDemoMovies::kIntroColour), 12))
            << name;
    }
}

TEST_F(EndToEndTest, BundleThatIsMissingOrHoldsNoArchivesStopsAtStartWithOneLine)
{
    // A folder with files but no archives, and one that does not exist.
    const fs::path empty = m_dir / "no-archives";
    fs::create_directories(empty / "Sprites");
    std::FILE* file = std::fopen((empty / "readme.txt").c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs("not an archive\n", file);
    std::fclose(file);
    struct SCase
    {
        fs::path bundle;
        std::string line;
    };
    const SCase cases[] = {
        {m_dir / "no-such-bundle",
         "garvo4: the bundle folder " + (m_dir / "no-such-bundle").string() + " does not exist\n"},
        {empty, "garvo4: the bundle folder " + empty.string() + " holds no .bar archives\n"},
    };
    for (const SCase& c : cases)
    {
        SRun run = runProgram("--headless --skip-story-movie --frames 2 --fixed-step 31 --documents " +
                              (m_dir / "docs").string() + " --bundle " + c.bundle.string());
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_EQ(run.output, c.line);
    }
}

TEST_F(EndToEndTest, ReplayThatIsAFolderOrMissingIsRefusedWithCodeTwo)
{
    const fs::path folder = m_dir / "walk.replay";
    fs::create_directories(folder);
    for (const fs::path& replay : {folder, m_dir / "missing.replay"})
    {
        SRun run = runProgram("--headless --skip-story-movie --frames 1 --replay " + replay.string());
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_EQ(run.output, "garvo4: cannot read the replay file " + replay.string() + "\n");
    }
}

TEST_F(EndToEndTest, BadOptionsExitWithCodeTwoAndOneLine)
{
    for (const char* arguments : {"--frames", "--frames zero", "--no-such-option", "--fixed-step -5"})
    {
        SRun run = runProgram(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
        EXPECT_EQ(run.output.rfind("garvo4: ", 0), 0u) << run.output;
    }
    SRun help = runProgram("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--screenshot-every N"), std::string::npos);
}

namespace
{

//! The demo bundle's title music as the decoder hands it out (interleaved stereo).
std::vector<int16_t> decodedTitleMusic()
{
    const std::vector<uint8_t> wav =
        content::CImaAdpcmEncoder::buildFile(content::CSoundGenerator::titleTune(32000), 2, 32000, 512);
    vaz::StreamMemoryBufferParams params{wav.data(), static_cast<int>(wav.size()), false};
    vaz::StreamMemoryBuffer stream(&params);
    vaz::StreamCursorInterface* streamCursor = stream.CreateNewCursor();
    vaz::DecoderMSWav decoder;
    vaz::DecoderCursorInterface* cursor = decoder.CreateNewCursor(streamCursor);
    std::vector<int16_t> samples(static_cast<size_t>(cursor->GetTrackParams().frames) * 2);
    const int got = cursor->Decode(samples.data(), static_cast<int>(samples.size() * 2));
    samples.resize(static_cast<size_t>(got / 2));
    decoder.DestroyCursor(cursor);
    stream.DestroyCursor(streamCursor);
    return samples;
}

} // namespace

TEST_F(EndToEndTest, HeadlessRunPlaysTheTitleMusicThroughTheDiskDriver)
{
    fs::path bundle = m_dir / "bundle";
    std::string error;
    ASSERT_TRUE(testsupport::makeDemoBundle(bundle, {}, &error)) << error;
    const fs::path capture = m_dir / "audio.raw";
    SRun run = runProgram("--headless --skip-story-movie --frames " + std::to_string(180 + kIntroMovieFrames) +
                              " --documents " + (m_dir / "docs").string() + " --bundle " + bundle.string(),
                          diskAudioCapture(capture, false));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(fs::exists(capture));
    std::vector<int16_t> captured = readAudioCapture(capture);
    silenceIntroSound(captured);

    // The title shows, its music starts: from the onset every frame past the ramp is the track at the default
    // music volume of 40 (Q14 gain 6553).
    const std::vector<int16_t> music = decodedTitleMusic();
    size_t first = 0;
    while (first < captured.size() && captured[first] == 0)
        ++first;
    ASSERT_LT(first, captured.size()) << "no sound captured";
    const size_t checked = std::min<size_t>(music.size() / 2, 8000);
    bool matched = false;
    for (size_t onset = first / 2 >= 8 ? first / 2 - 8 : 0; !matched && onset <= first / 2; ++onset)
    {
        matched = (onset + checked) * 2 <= captured.size();
        for (size_t i = 128; matched && i < checked; ++i)
            for (size_t c = 0; matched && c < 2; ++c)
                matched = captured[2 * (onset + i) + c] == ((6553 * music[2 * i + c]) >> 14);
    }
    EXPECT_TRUE(matched) << "first sound at frame " << first / 2 << " of " << captured.size() / 2;
}

namespace
{
//! How many of the probe points show level 1's slide picture, as the content builder draws it, within a few steps
//! (the screen samples the picture between its texels).
int EndToEndSlidePointsMatching(const SImage& shot, const content::SPixelImage& slide, unsigned dy)
{
    int matching = 0;
    for (auto [x, y] : {std::pair{200u, 250u}, {512u, 300u}, {800u, 350u}, {300u, 450u}, {700u, 550u}})
    {
        // The slide's layout units are 1024 / 480 screen pixels; its large picture has two texels a unit.
        const uint32_t tx = static_cast<uint32_t>(x * 960u / 1024u),
                       ty = static_cast<uint32_t>((y - dy) * 960u / 1024u);
        matching += isNear(shot, x, y, slide.at(tx, ty), 40) ? 1 : 0;
    }
    return matching;
}
} // namespace

TEST_F(EndToEndTest, ReplayFromTheTitleThroughLevelSelectToStageZero)
{
    fs::path bundle = m_dir / "bundle";
    std::string error;
    ASSERT_TRUE(testsupport::makeDemoBundle(bundle, {}, &error)) << error;
    const fs::path shots = m_dir / "shots";
    const fs::path documents = m_dir / "docs";
    const fs::path capture = m_dir / "audio.raw";
    const std::string replay = std::string(GARVO_SOURCE_DIR) + "/tests/app/replays/title-to-stage.replay";
    SRun run = runProgram("--headless --skip-story-movie --fixed-step 31 --screenshot-every 10 --screenshot-dir " +
                              shots.string() + " --documents " + documents.string() + " --bundle " + bundle.string() +
                              " --replay " + replay,
                          diskAudioCapture(capture));
    // The replay ends with quit: the run ends as when the window closes.
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // The title menu without a saved game: its frame strip in the key colour, the corner picture.
    SImage title;
    ASSERT_TRUE(readPng(shots / "frame_000170.png", title));
    EXPECT_TRUE(near(title, 512, 211, 0xFFC87828u));
    EXPECT_TRUE(near(title, 1000, 60, 0xFF30A0A0u));
    // Behind the title, the preview stage: a lit place, not a black screen.
    int dark = 0;
    for (unsigned y = 0; y < 768; y += 8)
        for (unsigned x = 0; x < 1024; x += 8)
        {
            const uint32_t p = title.pixel(x, y);
            dark += ((p >> 24) & 0xFF) + ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) < 90 ? 1 : 0;
        }
    EXPECT_LT(dark, 128 * 96 / 10) << "mostly black";
    // Level select: level 1's slide, the picture the content builder drew of stage 0, and the bottom bar.
    const content::SPixelImage slide = content::CLevelSlides::render(
        content::CLevelSlides::getScenery(0), 2 * content::CLevelSlides::WIDTH, 2 * content::CLevelSlides::HEIGHT);
    SImage levels;
    ASSERT_TRUE(readPng(shots / "frame_000200.png", levels));
    EXPECT_GE(EndToEndSlidePointsMatching(levels, slide, 0), 4);
    EXPECT_TRUE(near(levels, 512, 740, content::CDemoMenus::KEY_LEVEL_FRAME));
    // The difficulty box dims the slide.
    SImage difficulty;
    ASSERT_TRUE(readPng(shots / "frame_000230.png", difficulty));
    EXPECT_LT((difficulty.pixel(512, 500) >> 16) & 0xFF, 0x60u);
    // The stage's loading screen: level 1's picture above the darkened band.
    SImage loading;
    ASSERT_TRUE(readPng(shots / "frame_000270.png", loading));
    EXPECT_GE(EndToEndSlidePointsMatching(loading, slide, 0), 3);

    // On the stage: the hero stands in the middle of the picture with the green ground around him before the pad is
    // held (frame 260); held toward the right, he runs to the right of the picture (frame 280) and on, the camera
    // swinging behind him, on to the fence (frame 320); then he jumps.
    SImage before, running, after;
    ASSERT_TRUE(readPng(shots / "frame_000290.png", before));
    ASSERT_TRUE(readPng(shots / "frame_000310.png", running));
    ASSERT_TRUE(readPng(shots / "frame_000350.png", after));
    auto channel = [](uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xFF); };
    auto blue = [&](uint32_t p) { return channel(p, 8) > channel(p, 24) + 60 && channel(p, 8) > channel(p, 16); };
    auto green = [&](uint32_t p)
    { return channel(p, 16) > channel(p, 24) + 30 && channel(p, 16) > channel(p, 8) + 30; };
    // The gold of the coins lying on the ground to his right: bright red, green at least half of it, blue under a
    // third of it (the crates' wood has more blue).
    auto gold = [&](uint32_t p)
    { return channel(p, 24) > 120 && channel(p, 16) * 2 > channel(p, 24) && channel(p, 8) * 3 < channel(p, 24); };
    // The red of the treasure chest standing on the ground beyond the cart.
    auto red = [&](uint32_t p) { return channel(p, 24) > channel(p, 16) + 80 && channel(p, 24) > channel(p, 8) + 80; };
    EXPECT_TRUE(blue(before.pixel(512, 530))) << std::hex << before.pixel(512, 530);
    int samples = 0, ground = 0, coins = 0;
    for (unsigned y = 440; y < 768; y += 4)
        for (unsigned x = 0; x < 1024; x += 4)
            if (x <= 380 || x >= 650) // beside the hero's column
            {
                if (gold(before.pixel(x, y)) || red(before.pixel(x, y)))
                {
                    coins += gold(before.pixel(x, y)) ? 1 : 0;
                    continue; // what lies on the ground is not asked about
                }
                ++samples;
                ground += green(before.pixel(x, y)) ? 1 : 0;
            }
    EXPECT_GT(ground * 2, samples) << "ground around the hero";
    EXPECT_GT(coins, 0) << "the coins ahead on his right";
    // The sky box fills the top of the picture: a light blue, bluer than it is red.
    for (unsigned x : {40u, 512u, 980u})
    {
        const uint32_t p = before.pixel(x, 4);
        EXPECT_GT(channel(p, 8), channel(p, 24) + 20) << x;
        EXPECT_GE(channel(p, 8), channel(p, 16)) << x;
        EXPECT_GT(channel(p, 8), 150) << x;
    }
    // The ground is textured: many shades of its grass, not two flat checker colours.
    std::vector<uint32_t> shades;
    for (unsigned y = 600; y < 768; y += 2)
        for (unsigned x = 0; x < 380; x += 2)
            if (green(before.pixel(x, y)))
                shades.push_back(before.pixel(x, y));
    std::sort(shades.begin(), shades.end());
    EXPECT_GT(std::unique(shades.begin(), shades.end()) - shades.begin(), 100);
    // (Out in the open: by the fence at the run's end the camera, kept inside it, looks down on him.)
    for (const SImage* shot : {&before, &running})
    {
        int sky = 0;
        for (unsigned x = 0; x < 1024; x += 8)
            sky += green(shot->pixel(x, 300)) ? 1 : 0;
        EXPECT_EQ(sky, 0) << "the ground stays below the horizon";
    }
    // The hero's blue in the middle of the picture (the HUD's controls left out): how much, and where across.
    struct SHeroSpot
    {
        int pixels = 0;
        double x = 0.0, y = 0.0;
    };
    auto heroSpot = [&](const SImage& shot)
    {
        SHeroSpot spot;
        for (unsigned y = 300; y < 768; y += 2)
            for (unsigned x = 256; x < 824; x += 2) // right of the stick's disc, left of the buttons
                if (blue(shot.pixel(x, y)))
                {
                    ++spot.pixels;
                    spot.x += x;
                    spot.y += y;
                }
        if (spot.pixels > 0)
        {
            spot.x /= spot.pixels;
            spot.y /= spot.pixels;
        }
        return spot;
    };
    const SHeroSpot standing = heroSpot(before), turning = heroSpot(running), ahead = heroSpot(after);
    ASSERT_GT(standing.pixels, 500);
    ASSERT_GT(turning.pixels, 0);
    EXPECT_GT(turning.x, standing.x + 30.0) << "to the right of where he stood";
    EXPECT_GT(ahead.pixels, 0) << "in view at the fence he ran to";
    // The jump button then lifts him off the ground by the fence (frame 330): the camera, held in by the fence,
    // goes up with him, and he stays in view, never carried into the lens.
    SImage jumping;
    ASSERT_TRUE(readPng(shots / "frame_000360.png", jumping));
    const SHeroSpot up = heroSpot(jumping);
    ASSERT_GT(up.pixels, 0) << "in view in the air";
    EXPECT_LT(up.pixels, 2 * ahead.pixels) << "in the air no nearer the lens than on the ground";

    // Play began on stage 0 with the main-menu flag cleared in the saved settings.
    std::FILE* file = std::fopen((documents / "garvo4save.sav").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    std::vector<unsigned char> saved(1700);
    ASSERT_EQ(std::fread(saved.data(), 1, saved.size(), file), saved.size());
    std::fclose(file);
    EXPECT_EQ(saved[4 + 20], 0); // main-menu flag
    const int difficulty0 = saved[4 + 68];
    EXPECT_EQ(difficulty0, 1);   // Normal
    EXPECT_EQ(saved[4 + 12], 4); // lives of Normal
    EXPECT_EQ(saved[4 + 76], 1); // furthest level

    // The front end's music reached the mix.
    std::FILE* audio = std::fopen(capture.c_str(), "rb");
    ASSERT_NE(audio, nullptr);
    int16_t sample = 0;
    bool sound = false;
    while (!sound && std::fread(&sample, 2, 1, audio) == 1)
        sound = sample != 0;
    std::fclose(audio);
    EXPECT_TRUE(sound);
}

TEST_F(EndToEndTest, BadReplayLineExitsWithCodeTwoNamingFileAndLine)
{
    const fs::path replay = m_dir / "bad.replay";
    std::FILE* file = std::fopen(replay.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs("# fine\n100 down 1 10 10\n50 up 1 10 10\n", file);
    std::fclose(file);
    SRun run = runProgram("--headless --skip-story-movie --frames 1 --replay " + replay.string());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find(replay.string() + ":3: time goes back"), std::string::npos) << run.output;
}

namespace
{
//! Runs the catalog walk (tests/app/replays/catalog-walk.replay) on the demo bundle; frames every 10.
SRun runCatalogWalk(const fs::path& dir)
{
    std::string error;
    if (!testsupport::makeDemoBundle(dir / "bundle", {}, &error))
        return SRun{-1, error};
    const std::string replay = std::string(GARVO_SOURCE_DIR) + "/tests/app/replays/catalog-walk.replay";
    return runProgram("--headless --skip-story-movie --fixed-step 31 --screenshot-every 10 --screenshot-dir " +
                      (dir / "shots").string() + " --documents " + (dir / "docs").string() + " --bundle " +
                      (dir / "bundle").string() + " --replay " + replay);
}

//! The covers, the game page and, at the end, the title menu again.
void expectCatalogWalkPictures(const fs::path& shots)
{
    SImage covers, page, title;
    ASSERT_TRUE(readPng(shots / "frame_000230.png", covers));
    EXPECT_TRUE(near(covers, 512, 590, 0xFF2BB39Au)); // the best sellers' front cover: Tide Runner
    EXPECT_TRUE(near(covers, 100, 384, 0xFF000000u)); // black beside the upright pages
    ASSERT_TRUE(readPng(shots / "frame_000300.png", page));
    EXPECT_TRUE(near(page, 600, 205, 0xFFF2C94Cu)); // the game page's buy button
    EXPECT_TRUE(near(page, 260, 160, 0xFF2BB39Au)); // its icon
    ASSERT_TRUE(readPng(shots / "frame_000420.png", title));
    EXPECT_TRUE(near(title, 512, 211, 0xFFC87828u));
    EXPECT_TRUE(near(title, 1000, 60, 0xFF30A0A0u));
}
} // namespace

TEST_F(EndToEndTest, CatalogWalkOfflineShowsTheBundlesCoversAndTheBuyAlert)
{
    SRun run = runCatalogWalk(m_dir);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Alert: The store link could not be opened. Please try again later. [OK]"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("Opening URL:"), std::string::npos);
    EXPECT_NE(run.output.find("ZOR Destructor!"), std::string::npos);
    expectCatalogWalkPictures(m_dir / "shots");
}

TEST_F(EndToEndTest, CatalogWalkOnlineResolvesTheStoreLinkThroughTheServer)
{
    CLoopbackServer server;
    if (!CLoopbackServer::privilegedPortsAllowed())
        GTEST_SKIP() << CLoopbackServer::kNeedsPort80;
    ASSERT_TRUE(server.startForTestHosts()) << "no loopback address took port 80";
    CLoopbackServer::SPage empty, store;
    store.body = "http://store.invalid/app/tide";
    server.setPage("/empty.txt", empty);
    server.setPage("/redir/", store);
    SRun run = runCatalogWalk(m_dir);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Opening URL: http://store.invalid/app/tide"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Alert:"), std::string::npos) << run.output;
    size_t buys = 0;
    for (const std::string& request : server.requests())
        if (request.rfind("GET /redir/?", 0) == 0)
        {
            ++buys;
            EXPECT_NE(request.find("game=TIDE"), std::string::npos) << request;
            EXPECT_NE(request.find("&spec_cat=BS&ctg=INFO HTTP"), std::string::npos) << request;
        }
    EXPECT_EQ(buys, 1u);
    expectCatalogWalkPictures(m_dir / "shots");
}

namespace
{
//! A replay of tests/app/replays played on the demo bundle at --fixed-step 31, with every frame's screenshot.
struct SReplayWalk
{
    SRun run;
    fs::path shots;

    fs::path frame(int number) const
    {
        char name[32];
        std::snprintf(name, sizeof name, "frame_%06d.png", number);
        return shots / name;
    }
};

//! The walk of a replay, played once a process: the tests that look at its pictures share it.
const SReplayWalk& replayWalk(const std::string& replayName)
{
    struct SWalks
    {
        std::map<std::string, SReplayWalk> played;
        std::vector<fs::path> folders;
        ~SWalks()
        {
            std::error_code ignored;
            for (const fs::path& folder : folders)
                fs::remove_all(folder, ignored);
        }
    };
    static SWalks s_walks;
    const auto found = s_walks.played.find(replayName);
    if (found != s_walks.played.end())
        return found->second;
    const fs::path dir = freshRunFolder("walk_" + fs::path(replayName).stem().string());
    s_walks.folders.push_back(dir);
    SReplayWalk& walk = s_walks.played[replayName];
    walk.shots = dir / "shots";
    std::string error;
    if (!testsupport::makeDemoBundle(dir / "bundle", {}, &error))
    {
        walk.run = SRun{-1, error};
        return walk;
    }
    walk.run = runProgram("--headless --skip-story-movie --fixed-step 31 --screenshot-every 1 --screenshot-dir " +
                          walk.shots.string() + " --documents " + (dir / "docs").string() + " --bundle " +
                          (dir / "bundle").string() + " --replay " + std::string(GARVO_SOURCE_DIR) +
                          "/tests/app/replays/" + replayName);
    return walk;
}

//! The mean colour (red, green, blue) of the sky between the title menu's logo band and its top: x 300 to 800,
//! y 150 to 190, clear of every front-end screen's buttons.
std::array<double, 3> menuSkyColour(const SImage& image)
{
    std::array<double, 3> sum{};
    for (unsigned y = 150; y < 190; ++y)
        for (unsigned x = 300; x < 800; ++x)
        {
            const uint32_t p = image.pixel(x, y);
            sum[0] += p >> 24;
            sum[1] += (p >> 16) & 0xFF;
            sum[2] += (p >> 8) & 0xFF;
        }
    for (double& channel : sum)
        channel /= 40.0 * 500.0;
    return sum;
}

//! Pixels of the picture's columns x0 to x1 (excluded) that are not black.
size_t litPixelsBetween(const SImage& image, unsigned x0, unsigned x1)
{
    size_t lit = 0;
    for (unsigned y = 0; y < image.height; ++y)
        for (unsigned x = x0; x < x1 && x < image.width; ++x)
            lit += (image.pixel(x, y) & 0xFFFFFF00u) != 0 ? 1 : 0;
    return lit;
}
} // namespace

TEST_F(EndToEndTest, AfterTheCreditsAndTheCatalogsCatalogTabTheWholeTitleIsDrawn)
{
    const SReplayWalk& walk = replayWalk("about-catalog-walk.replay");
    ASSERT_EQ(walk.run.exitCode, 0) << walk.run.output;
    EXPECT_NE(walk.run.output.find("ZOR Destructor!"), std::string::npos);
    const fs::path& shots = walk.shots;
    SImage credits, catalog, title;
    ASSERT_TRUE(readPng(shots / "frame_000250.png", credits));
    EXPECT_TRUE(near(credits, 650, 300, 0xFF29384Au)); // the credits' window
    EXPECT_TRUE(near(credits, 30, 300, 0xFFF7D342u));  // About, chosen: its bar beside the label
    ASSERT_TRUE(readPng(shots / "frame_000410.png", catalog));
    EXPECT_TRUE(near(catalog, 512, 620, 0xFFF7EFE7u)); // the "Catalog" tab's page
    EXPECT_TRUE(near(catalog, 256, 110, 0xFF296DDEu)); // its back button
    // Back on the title menu: every band of the picture is drawn again, the left 288 pixels too.
    ASSERT_TRUE(readPng(shots / "frame_000550.png", title));
    EXPECT_TRUE(near(title, 512, 211, 0xFFC87828u));
    EXPECT_TRUE(near(title, 1000, 60, 0xFF30A0A0u));
    EXPECT_GT(litPixelsBetween(title, 0, 288), 288u * 768u / 2);
    for (unsigned x = 0; x < 288; x += 32)
        EXPECT_GT(litPixelsBetween(title, x, x + 32), 32u * 768u / 4) << "columns from " << x;
}

TEST_F(EndToEndTest, TheCatalogsTabLabelsAreTallAndStandOutFromTheBar)
{
    const SReplayWalk& walk = replayWalk("about-catalog-walk.replay");
    ASSERT_EQ(walk.run.exitCode, 0) << walk.run.output;
    SImage catalog;
    ASSERT_TRUE(readPng(walk.frame(410), catalog));
    // The bar under the upright pages (x 224 to 800), a quarter each: the fourth ("Catalog") chosen, its label
    // white on its lit cell, the others light grey on the bar.
    const char* const names[4] = {"Best sellers", "What's new", "Top deals", "Catalog"};
    for (unsigned i = 0; i < 4; ++i)
    {
        const SLabelBox box{names[i], nullptr, 226 + 144 * i, 712, 222 + 144 * (i + 1), 768};
        const SLabelMeasure m = LabelContrastMeasure(catalog, box, i == 3 ? 0xFFFFFFFFu : 0xFFB3B3B3u);
        EXPECT_GT(m.text, 60u) << names[i];
        // Readable at 1024 x 768: letters at least 14 pixels high.
        EXPECT_GE(m.height, 14u) << names[i];
        EXPECT_GE(m.contrast, 4.5) << names[i];
    }
    // The page's own two tabs over its switch: "Full games" chosen (white), "Free demos" not (dark red).
    const SLabelBox paid{"Full games", nullptr, 350, 150, 512, 205}, free{"Free demos", nullptr, 512, 150, 680, 205};
    for (const auto& [box, fill] : {std::pair{paid, 0xFFFFFFFFu}, std::pair{free, 0xFF870000u}})
    {
        const SLabelMeasure m = LabelContrastMeasure(catalog, box, fill);
        EXPECT_GT(m.text, 60u) << box.name;
        EXPECT_GE(m.height, 14u) << box.name;
        EXPECT_GE(m.contrast, 4.5) << box.name;
    }
}

TEST_F(EndToEndTest, MoreGamesWithoutANetworkShowsTheAlertOverTheMenuUntilItsButton)
{
    const SReplayWalk& walk = replayWalk("more-games-alert.replay");
    ASSERT_EQ(walk.run.exitCode, 0) << walk.run.output;
    EXPECT_NE(walk.run.output.find("Alert: Cannot connect to server. No network found. Please try again later. [OK]"),
              std::string::npos)
        << walk.run.output;
    const fs::path& shots = walk.shots;
    SImage alert, after;
    ASSERT_TRUE(readPng(shots / "frame_000290.png", alert));
    // The alert's dark face, upright in the middle of the landscape picture, with its light text.
    const unsigned corners[][2] = {{320, 292}, {704, 292}, {320, 476}, {704, 476}};
    for (const auto& corner : corners)
    {
        const uint32_t p = alert.pixel(corner[0], corner[1]);
        EXPECT_LT(p >> 24, 0x40u) << corner[0] << "," << corner[1];
        EXPECT_LT((p >> 8) & 0xFF, 0x50u) << corner[0] << "," << corner[1];
    }
    size_t text = 0;
    for (unsigned y = 350; y < 395; ++y)
        for (unsigned x = 320; x < 704; ++x)
            text += (alert.pixel(x, y) >> 24) > 0xC0 ? 1 : 0;
    EXPECT_GT(text, 500u);
    // The tap on About beside it reached nothing.
    EXPECT_FALSE(near(alert, 30, 300, 0xFFF7D342u));
    // After OK, About answers: the credits open.
    ASSERT_TRUE(readPng(shots / "frame_000380.png", after));
    EXPECT_TRUE(near(after, 650, 300, 0xFF29384Au));
    EXPECT_TRUE(near(after, 30, 300, 0xFFF7D342u));
}

TEST_F(EndToEndTest, NoPictureIsMostlyBlackThroughTheMenusLoadsTheMoreGamesAlertAndTheWayBackFromTheCatalog)
{
    for (const char* replay : {"more-games-alert.replay", "about-catalog-walk.replay"})
    {
        SCOPED_TRACE(replay);
        const SReplayWalk& walk = replayWalk(replay);
        ASSERT_EQ(walk.run.exitCode, 0) << walk.run.output;
        std::vector<int> dark;
        std::string listed;
        for (const auto& [frame, path] : screenshotFiles(walk.shots))
        {
            SImage image;
            ASSERT_TRUE(readPng(path, image)) << path;
            if (nearBlackShare(image.rgba) > 0.85)
            {
                dark.push_back(frame);
                listed += " " + std::to_string(frame);
            }
        }
        // The one dark picture meant to be there: the splash's black pause, two frames between its logo on white
        // and the title (the menu's load after the title, the alert and the catalog's close keep the picture under
        // them).
        ASSERT_EQ(dark.size(), 2u) << "mostly black frames:" << listed;
        EXPECT_EQ(dark[1], dark[0] + 1);
        SImage logo, title;
        ASSERT_TRUE(readPng(walk.frame(dark[0] - 1), logo));
        EXPECT_TRUE(near(logo, 8, 8, 0xFFFFFFFFu));
        ASSERT_TRUE(readPng(walk.frame(dark[1] + 1), title));
        EXPECT_GT(title.pixel(512, 100) & 0xFF00, 0xC000u) << "the title's blue sky";
    }

    // The menu's preview stage. Each visit of the front end takes the next stage in turn, and coming back from a
    // link or the catalog is a new visit: the first shows stage 1 under a blue sky, the second stage 2 under a
    // late afternoon's golden one. Until the second has loaded, the first stays as it was left: under the alert's
    // shade, or under the spinner back from the catalog.
    struct SVisits
    {
        const char* replay;
        int before, kept, after;
        bool shaded;
    };
    for (const SVisits& v : {SVisits{"more-games-alert.replay", 220, 230, 320, true},
                             SVisits{"about-catalog-walk.replay", 290, 450, 550, false}})
    {
        SCOPED_TRACE(v.replay);
        const SReplayWalk& walk = replayWalk(v.replay);
        SImage before, kept, after;
        ASSERT_TRUE(readPng(walk.frame(v.before), before));
        ASSERT_TRUE(readPng(walk.frame(v.kept), kept));
        ASSERT_TRUE(readPng(walk.frame(v.after), after));
        const std::array<double, 3> first = menuSkyColour(before), under = menuSkyColour(kept),
                                    second = menuSkyColour(after);
        EXPECT_GT(first[2], first[0] + 16) << first[0] << " " << first[1] << " " << first[2];
        for (int c = 0; c < 3; ++c)
        {
            if (v.shaded)
                EXPECT_NEAR(under[c], first[c] * 0.6, 12.0) << c;
            else
                EXPECT_NEAR(under[c], first[c], 4.0) << c;
        }
        EXPECT_GT(second[0], second[2] + 48) << second[0] << " " << second[1] << " " << second[2];
    }
}
