// Runs the real garvo4 program from the title through the help page's hidden gesture and level select's stage grid
// to stage 3, the mule's ride: the mule waits out its hint and countdown, gallops down the course and, steered by the
// arrow keys' tilt, leaves the route's line for the coins weaving beside it. It reads the settings file the coins
// saved and looks at the pictures for the mule.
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

//! Pixels of the mule's coat (a lit mid brown) in the picture's lower middle, where the camera keeps the rider.
int MuleRideCoat(const SImage& shot)
{
    int count = 0;
    for (unsigned y = 560; y < 768 && y < shot.height; ++y)
        for (unsigned x = 400; x < 624 && x < shot.width; ++x)
        {
            const uint32_t p = shot.pixel(x, y);
            const int r = int(p >> 24), g = int((p >> 16) & 0xFF), b = int((p >> 8) & 0xFF);
            count += std::abs(r - 145) <= 15 && std::abs(g - 113) <= 12 && std::abs(b - 84) <= 12 ? 1 : 0;
        }
    return count;
}

int MuleRideCoatAt(const fs::path& shots, int frame)
{
    char name[32];
    std::snprintf(name, sizeof name, "frame_%06d.png", frame + kIntroMovieFrames);
    SImage shot;
    EXPECT_TRUE(readPng(shots / name, shot)) << name;
    return MuleRideCoat(shot);
}

} // namespace

TEST(MuleRideTest, TheStageGridLeadsToTheMulesRideWhereTheTiltTakesItOffTheLineForCoins)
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

    // The grid's pictures (before the stage) show no mule; from the stage's start on it is in the picture's middle.
    EXPECT_LT(MuleRideCoatAt(shots, 300), 2000);
    for (int frame : {400, 560, 720})
        EXPECT_GT(MuleRideCoatAt(shots, frame), 4000) << frame;
    fs::remove_all(dir);
}
