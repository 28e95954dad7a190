// The hero's returns to the checkpoint on real frames of the program: Continue from the title menu after a run that
// passed stage 0's checkpoint, and a death with lives left, whose closing iris shows on screen before the cut to
// black.
#include "tests/SharedDemoBundle.h"
#include "tests/app/GameRun.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

class CheckpointRespawnTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() /
                ("garvo4_respawn_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                 "_" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    //! Runs a replay of tests/app/replays at --fixed-step 31 on the shared bundle, with the test's documents folder;
    //! screenshots every `every` frames in `shots`.
    SRun play(const char* replay, int every, const fs::path& shots)
    {
        return runProgram("--headless --skip-story-movie --fixed-step 31 --screenshot-every " + std::to_string(every) +
                          " --screenshot-dir " + shots.string() + " --documents " + (m_dir / "docs").string() +
                          " --bundle " + testsupport::sharedDemoBundle().string() + " --replay " +
                          std::string(GARVO_SOURCE_DIR) + "/tests/app/replays/" + replay);
    }

    fs::path m_dir;
};

int respawnChannel(uint32_t p, int shift)
{
    return static_cast<int>((p >> shift) & 0xFF);
}

bool respawnIsBlack(uint32_t p)
{
    return (p & 0xFFFFFF00u) == 0;
}

//! The hero's blue (his clothes), as the stage-0 replay test reads it.
bool respawnIsBlue(uint32_t p)
{
    return respawnChannel(p, 8) > respawnChannel(p, 24) + 60 && respawnChannel(p, 8) > respawnChannel(p, 16);
}

bool respawnIsGrass(uint32_t p)
{
    return respawnChannel(p, 16) > respawnChannel(p, 24) + 30 && respawnChannel(p, 16) > respawnChannel(p, 8) + 30;
}

//! Pixels of the hero's blue in the middle of the picture, between the stick's disc and the buttons.
int respawnHeroPixels(const SImage& shot)
{
    int pixels = 0;
    for (unsigned y = 300; y < 768; y += 2)
        for (unsigned x = 256; x < 824; x += 2)
            pixels += respawnIsBlue(shot.pixel(x, y)) ? 1 : 0;
    return pixels;
}

//! Of the samples beside the hero's column in the lower middle band (clear of the HUD's stick and buttons), the
//! share that is grass: the ground between the hero and the stage's border wall. Near the wall, the wall's face
//! fills that band instead.
double respawnGrassShare(const SImage& shot)
{
    int samples = 0, grass = 0;
    for (unsigned y = 400; y < 620; y += 4)
        for (unsigned x = 260; x < 730; x += 4)
            if (x < 420 || x >= 620)
            {
                ++samples;
                grass += respawnIsGrass(shot.pixel(x, y)) ? 1 : 0;
            }
    return static_cast<double>(grass) / samples;
}

//! The point the iris closes on: layout (230, 160) of the 480 x 360 layout, a little left of and above the picture's
//! middle.
constexpr unsigned kRespawnIrisCentreX = 230 * 1024 / 480;
constexpr unsigned kRespawnIrisCentreY = 160 * 768 / 360;

//! One screenshot as the iris sees it: how much of the picture is lit, and the lit area's bounds.
struct SRespawnIris
{
    int frame = 0;
    double lit = 0.0; // share of the sampled pixels that are not black
    bool cornersBlack = false;
    bool centreLit = false;
    unsigned left = 1024, top = 768, right = 0, bottom = 0; // bounds of the lit samples
    int litSamples = 0;
};

SRespawnIris respawnReadIris(const SImage& shot, int frame)
{
    SRespawnIris iris;
    iris.frame = frame;
    int samples = 0;
    for (unsigned y = 0; y < shot.height; y += 2)
        for (unsigned x = 0; x < shot.width; x += 2)
        {
            ++samples;
            if (respawnIsBlack(shot.pixel(x, y)))
                continue;
            ++iris.litSamples;
            iris.left = std::min(iris.left, x);
            iris.right = std::max(iris.right, x);
            iris.top = std::min(iris.top, y);
            iris.bottom = std::max(iris.bottom, y);
        }
    iris.lit = static_cast<double>(iris.litSamples) / samples;
    iris.cornersBlack = true;
    for (auto [x, y] : {std::pair{4u, 4u}, {1019u, 4u}, {4u, 763u}, {1019u, 763u}})
        iris.cornersBlack = iris.cornersBlack && respawnIsBlack(shot.pixel(x, y));
    iris.centreLit = !respawnIsBlack(shot.pixel(kRespawnIrisCentreX, kRespawnIrisCentreY));
    return iris;
}

//! The lives in the saved settings (-1 when the file cannot be read).
int respawnSavedLives(const fs::path& documents)
{
    std::FILE* file = std::fopen((documents / "garvo4save.sav").c_str(), "rb");
    if (!file)
        return -1;
    std::vector<unsigned char> saved(1700);
    const size_t got = std::fread(saved.data(), 1, saved.size(), file);
    std::fclose(file);
    return got == saved.size() ? saved[4 + 12] : -1;
}

} // namespace

TEST_F(CheckpointRespawnTest, ContinueShowsTheHeroAtTheCheckpointNotAtHisStart)
{
    // A first game runs along the route past stage 0's checkpoint (the route node halfway to the border wall) and
    // quits; game frame 260 (after the intro's frames) shows him at his start, before the stick is touched.
    const fs::path first = m_dir / "first";
    SRun run = play("stage-zero-to-checkpoint.replay", 260 + kIntroMovieFrames, first);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    SImage start;
    ASSERT_TRUE(readPng(first / "frame_000290.png", start));
    ASSERT_GT(respawnHeroPixels(start), 500) << "the hero stands in the middle of the picture";

    // The second run continues from the title menu: game frame 125 is that menu, game frame 280 the stage again.
    const fs::path second = m_dir / "second";
    run = play("continue-from-checkpoint.replay", (280 + kIntroMovieFrames) / 2, second);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("no camera checkpoint"), std::string::npos) << run.output;
    SImage resumed;
    ASSERT_TRUE(readPng(second / "frame_000310.png", resumed));
    EXPECT_GT(respawnHeroPixels(resumed), 500) << "the hero stands in the middle of the picture";

    // At his start the ground reaches far ahead of him to the distant border wall; at the checkpoint the wall is
    // near and its face fills the band beside him where the ground showed.
    const double startGrass = respawnGrassShare(start), resumedGrass = respawnGrassShare(resumed);
    EXPECT_GT(startGrass, 0.3);
    EXPECT_LT(resumedGrass * 3, startGrass) << "start " << startGrass << ", resumed " << resumedGrass;
    // Continue kept the lives of the game it continued.
    EXPECT_EQ(respawnSavedLives(m_dir / "docs"), 4);
}

TEST_F(CheckpointRespawnTest, ADeathInThePitClosesTheIrisOnTheSceneBeforeTheCutToBlack)
{
    // Every fourth frame: the iris shows a window over twelve frames, so two shots at least fall inside it, whatever
    // frame the death comes on.
    const fs::path shots = m_dir / "shots";
    SRun run = play("stage-zero-pit-death.replay", 4, shots);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<SRespawnIris> irises;
    std::vector<SImage> images;
    for (const auto& [frame, path] : screenshotFiles(shots))
    {
        SImage image;
        ASSERT_TRUE(readPng(path, image)) << path;
        irises.push_back(respawnReadIris(image, frame));
        images.push_back(std::move(image));
    }

    // The black after the death is the run's last (the front end has its own black frames before it); the closing
    // shots lead up to it: black around a lit middle.
    auto black = [](const SRespawnIris& i) { return i.lit < 0.01; };
    auto closing = [](const SRespawnIris& i) { return i.centreLit && i.lit < 0.995; };
    auto end = std::find_if(irises.rbegin(), irises.rend(), black).base();
    ASSERT_NE(end, irises.begin()) << "no black screen";
    while (end != irises.begin() && black(*(end - 1)))
        --end;
    auto begin = end;
    while (begin != irises.begin() && closing(*(begin - 1)))
        --begin;
    ASSERT_GE(end - begin, 2) << "closing before frame " << end->frame;
    ASSERT_NE(begin, irises.begin());

    // Before it, the whole scene; during it, a shrinking round window of the scene in the middle of the black.
    EXPECT_GT((begin - 1)->lit, 0.99) << "frame " << (begin - 1)->frame;
    int wholeWindows = 0;
    for (auto i = begin; i != end; ++i)
    {
        if (i != begin)
        {
            EXPECT_LT(i->lit, (i - 1)->lit) << "frame " << i->frame;
        }
        // A window still wider than the picture is cut by its edges; one inside it shows its whole shape.
        if (i->left > 0 && i->top > 0 && i->right < 1022 && i->bottom < 766)
        {
            ++wholeWindows;
            const double box = (static_cast<double>(i->right - i->left) / 2 + 1) * ((i->bottom - i->top) / 2 + 1);
            const double fill = i->litSamples / box;
            EXPECT_GT(fill, 0.70) << "frame " << i->frame << ": a round window fills about 0.785 of its box";
            EXPECT_LT(fill, 0.86) << "frame " << i->frame << ": a round window fills about 0.785 of its box";
            EXPECT_NEAR((i->left + i->right) / 2.0, kRespawnIrisCentreX, 8.0) << "frame " << i->frame;
            EXPECT_NEAR((i->top + i->bottom) / 2.0, kRespawnIrisCentreY, 8.0) << "frame " << i->frame;
        }
        // Inside the window the scene: its sky and ground, not a flat fill.
        const SImage& image = images[static_cast<size_t>(i - irises.begin())];
        EXPECT_NE(image.pixel(kRespawnIrisCentreX, i->top + 8), image.pixel(kRespawnIrisCentreX, i->bottom - 8))
            << "frame " << i->frame;
    }
    EXPECT_GE(wholeWindows, 1);
    // Then the cut to black (only the small life count may show on it).
    EXPECT_LT(end->lit, 0.01) << "frame " << end->frame;
    EXPECT_TRUE(end->cornersBlack) << "frame " << end->frame;

    // The iris opens again on the hero back at the checkpoint, one life fewer.
    const SRespawnIris& last = irises.back();
    EXPECT_GT(last.lit, 0.99) << "frame " << last.frame;
    EXPECT_GT(respawnHeroPixels(images.back()), 500) << "frame " << last.frame;
    EXPECT_EQ(respawnSavedLives(m_dir / "docs"), 3);
}
