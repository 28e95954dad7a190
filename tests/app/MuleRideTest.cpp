// Runs the real garvo4 program from the title through the help page's hidden gesture (its caption telling it was
// taken) and level select's stage grid to stage 3, the mule's ride: the mule waits out its hint and countdown,
// gallops down the course and, steered by the arrow keys' tilt, leaves the route's line for the coins weaving beside
// it, then rides on round the course's bends into its end, where the level's report opens. It reads the settings
// file the coins saved and looks at the pictures for the caption, the mule and the report.
#include "tests/SharedDemoBundle.h"
#include "tests/app/GameRun.h"
#include "tools/content/CDemoRideStages.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;
using content::CDemoRideStages;

int32_t MuleRideIntAt(const std::vector<unsigned char>& bytes, size_t offset)
{
    int32_t value = 0;
    std::memcpy(&value, &bytes[offset], 4);
    return value;
}

//! Pixels of shot in the rectangle [x0, x1) x [y0, y1) within tolerance of colour on each channel.
int MuleRidePixels(const SImage& shot, unsigned x0, unsigned y0, unsigned x1, unsigned y1, const int (&colour)[3],
                   const int (&tolerance)[3])
{
    int count = 0;
    for (unsigned y = y0; y < y1 && y < shot.height; ++y)
        for (unsigned x = x0; x < x1 && x < shot.width; ++x)
        {
            const uint32_t p = shot.pixel(x, y);
            const int c[3] = {int(p >> 24), int((p >> 16) & 0xFF), int((p >> 8) & 0xFF)};
            bool near = true;
            for (int i = 0; i < 3; ++i)
                near = near && std::abs(c[i] - colour[i]) <= tolerance[i];
            count += near ? 1 : 0;
        }
    return count;
}

//! Pixels of the mule's coat (a lit mid brown) in the picture's lower middle, where the camera keeps the rider.
int MuleRideCoat(const SImage& shot)
{
    return MuleRidePixels(shot, 400, 560, 624, 768, {145, 113, 84}, {15, 12, 12});
}

//! Pixels of the report's slate-blue panel in the picture's right half, where it opens over the stage.
int MuleRideReportPanel(const SImage& shot)
{
    return MuleRidePixels(shot, 420, 120, 1000, 600, {33, 52, 74}, {6, 6, 6});
}

//! Pixels of the cream caption the help page shows over its top middle once the hidden gesture is in.
int MuleRideCheatCaption(const SImage& shot)
{
    return MuleRidePixels(shot, 400, 36, 630, 76, {248, 241, 192}, {7, 14, 21});
}

SImage MuleRideShot(const fs::path& shots, int frame)
{
    char name[32];
    std::snprintf(name, sizeof name, "frame_%06d.png", frame + kIntroMovieFrames);
    SImage shot;
    EXPECT_TRUE(readPng(shots / name, shot)) << name;
    return shot;
}

} // namespace

TEST(MuleRideTest, TheStageGridLeadsToTheMulesRideWhereTheTiltTakesItOffTheLineForCoinsOnToItsEnd)
{
    const fs::path dir = fs::temp_directory_path() / ("garvo4_mule_ride_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path bundle = testsupport::sharedDemoBundle(), documents = dir / "docs", shots = dir / "shots";
    const std::string replay = std::string(GARVO_SOURCE_DIR) + "/tests/app/replays/mule-ride.replay";
    const SRun run = runProgram(
        "--headless --skip-story-movie --fixed-step 31 --screenshot-every 10 --screenshot-dir " + shots.string() +
        " --documents " + documents.string() + " --bundle " + bundle.string() + " --replay " + replay);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    std::FILE* file = std::fopen((documents / "garvo4save.sav").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    std::vector<unsigned char> saved(1700);
    ASSERT_EQ(std::fread(saved.data(), 1, saved.size(), file), saved.size());
    std::fclose(file);
    // After the 4-byte tag: the current stage at block offset 4, the run's coins at 8 and each stage's result record
    // (coins first, 20 bytes a stage) from 416.
    EXPECT_EQ(MuleRideIntAt(saved, 4 + 4), CDemoRideStages::MULE_STAGE);
    const int32_t coins = MuleRideIntAt(saved, 4 + 8);
    EXPECT_EQ(MuleRideIntAt(saved, 420 + 20 * CDemoRideStages::MULE_STAGE), coins);
    // The route's line holds eight of the sixteen coins; more were taken beside it, where only the tilt leads.
    EXPECT_GT(coins, 8);
    EXPECT_LE(coins, CDemoRideStages::COIN_COUNT);

    // The help page: no caption before the hidden gesture (frames 170 to 190), "cheat opened" once its eight corner
    // taps are in (frames 210 to 230).
    for (int frame : {170, 180, 190})
        EXPECT_EQ(MuleRideCheatCaption(MuleRideShot(shots, frame)), 0) << frame;
    for (int frame : {210, 220, 230})
        EXPECT_GT(MuleRideCheatCaption(MuleRideShot(shots, frame)), 1000) << frame;
    // The grid's pictures (before the stage) show no mule; from the stage's start on it is in the picture's middle.
    EXPECT_LT(MuleRideCoat(MuleRideShot(shots, 300)), 2000);
    for (int frame : {400, 560, 720})
        EXPECT_GT(MuleRideCoat(MuleRideShot(shots, frame)), 4000) << frame;
    // At the course's end the level's report opens over the stage, which showed none while the mule rode.
    EXPECT_LT(MuleRideReportPanel(MuleRideShot(shots, 720)), 1000);
    EXPECT_GT(MuleRideReportPanel(MuleRideShot(shots, 750)), 200000);
    fs::remove_all(dir);
}
