// Runs the real garvo4 program onto stage 0's platform, across the chasm and up to the mesa, over the mesa's coins,
// and reads stage 0's result from the settings file; a second run of the same replay cut off while the hero stands
// on the waiting platform shows that none of those coins came before the ride.
#include "tests/SharedDemoBundle.h"
#include "tests/app/GameRun.h"
#include "tools/content/CDemoStage.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

//! The coins of stage 0's result record in the settings file of documents, or 0 when the run saved none.
int32_t RideStageZeroCoins(const fs::path& documents)
{
    std::FILE* file = std::fopen((documents / "garvo4save.sav").c_str(), "rb");
    if (!file)
        return 0;
    std::vector<unsigned char> saved(1700);
    const size_t read = std::fread(saved.data(), 1, saved.size(), file);
    std::fclose(file);
    EXPECT_EQ(read, saved.size());
    // After the 4-byte tag, stage 0's result record (coins first) at block offset 416.
    int32_t coins = 0;
    std::memcpy(&coins, &saved[420], 4);
    return coins;
}

//! The replay's lines before time cutMs, then a quit there.
std::string RideReplayCutAt(const std::string& replay, int cutMs)
{
    std::ifstream in(replay);
    std::string kept, line;
    while (std::getline(in, line))
        if (line.empty() || line[0] == '#' || std::atoi(line.c_str()) < cutMs)
            kept += line + "\n";
    return kept + std::to_string(cutMs) + " quit\n";
}

} // namespace

TEST(PlatformRideTest, ThePlatformCarriesTheHeroAcrossStageZerosChasmToTheMesasCoins)
{
    const fs::path dir = fs::temp_directory_path() / ("garvo4_ride_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path bundle = testsupport::sharedDemoBundle();
    const std::string replay = std::string(GARVO_SOURCE_DIR) + "/tests/app/replays/platform-ride.replay";
    // 17500 ms: the hero has run onto the platform and stands on it, still at the ledge.
    const fs::path cut = dir / "before-ride.replay";
    std::ofstream(cut) << RideReplayCutAt(replay, 17500);

    const fs::path before = dir / "before", after = dir / "after";
    const SRun first = runProgram("--headless --skip-story-movie --fixed-step 31 --documents " + before.string() +
                                  " --bundle " + bundle.string() + " --replay " + cut.string());
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const SRun run = runProgram("--headless --skip-story-movie --fixed-step 31 --documents " + after.string() +
                                " --bundle " + bundle.string() + " --replay " + replay);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const int32_t coinsBefore = RideStageZeroCoins(before);
    const int32_t coins = RideStageZeroCoins(after);
    EXPECT_EQ(coinsBefore, 0) << "no coin on the way to the platform";
    EXPECT_GE(coins, 3);
    EXPECT_LE(coins, content::CDemoStage::RIDE_COIN_COUNT);
    EXPECT_GT(coins, coinsBefore);
    fs::remove_all(dir);
}
