// Runs the real garvo4 program along stage 0's line of coins and reads the settings file it saved at every coin: the
// run's coins, stage 0's result and the coin counter of the achievements.
#include "tests/SharedDemoBundle.h"
#include "tests/app/GameRun.h"
#include "tools/content/CDemoStage.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

int32_t CoinsReplayIntAt(const std::vector<unsigned char>& bytes, size_t offset)
{
    int32_t value = 0;
    std::memcpy(&value, &bytes[offset], 4);
    return value;
}

} // namespace

TEST(CoinsReplayTest, TheHeroRunsAlongStageZerosCoinsAndTheSettingsFileCountsThem)
{
    const fs::path dir = freshRunFolder("coins");
    const fs::path bundle = testsupport::sharedDemoBundle(), documents = dir / "docs";
    const SRun run = playReplay(documents, bundle, "coins.replay"); // a first start
    ASSERT_EQ(run.exitCode, 0) << run.output;

    std::FILE* file = std::fopen((documents / "garvo4save.sav").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    std::vector<unsigned char> saved(1700);
    ASSERT_EQ(std::fread(saved.data(), 1, saved.size(), file), saved.size());
    std::fclose(file);
    // After the 4-byte tag: the run's coins at block offset 8, stage 0's result record (coins first) at 416 and the
    // achievements' coin counter (kind 2) at 204 + 8.
    const int32_t coins = CoinsReplayIntAt(saved, 4 + 8);
    const int32_t stageCoins = CoinsReplayIntAt(saved, 420 + 20 * 0);
    const int32_t counted = CoinsReplayIntAt(saved, 4 + 204 + 4 * 2);
    EXPECT_GE(coins, 5);
    EXPECT_LE(coins, content::CDemoStage::COIN_COUNT);
    EXPECT_EQ(stageCoins, coins);
    EXPECT_EQ(counted, coins);
    EXPECT_EQ(CoinsReplayIntAt(saved, 420 + 4), 0) << "no life taken";
    fs::remove_all(dir);
}
