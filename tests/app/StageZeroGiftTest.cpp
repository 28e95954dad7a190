// Runs the real garvo4 program to stage 0's chest: the hero lifts and shakes it open, takes the stage's gift, beats
// the guard and lets the level report count the gift; the settings file he leaves keeps the gift.
#include "tests/SharedDemoBundle.h"
#include "tests/app/GameRun.h"

#include "game/flow/SettingsLayout.h"
#include "game/props/tables/PropTables.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace
{
namespace fs = std::filesystem;
} // namespace

TEST(StageZeroGiftTest, AHeroWhoShakesStageZerosChestOpenTakesItsGiftAndTheReportTurnsItIntoCoins)
{
    const fs::path dir = freshRunFolder("gift");
    const fs::path bundle = testsupport::sharedDemoBundle(), documents = dir / "docs";
    const SRun run = playReplay(documents, bundle, "stage-zero-gift.replay"); // a first start
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // Stage 0's record: the gift taken and the guard beaten (which opens the report); the stage's gift set is
    // complete, and the report has paid the gift's 10 coins on top of the coins picked up.
    const int record = SETTING_STAGE_RESULTS;
    const int32_t picked = savedSettingInt(documents, record);
    EXPECT_EQ(savedSettingInt(documents, record + 4 * prop_tables::STAGE_RESULT_GIFTS), 1);
    EXPECT_EQ(savedSettingInt(documents, record + 4 * 2), 1) << "the guard beaten";
    EXPECT_EQ(savedSettingByte(documents, SETTING_GIFT_FLAGS + 0), 1);
    EXPECT_GE(picked, 5) << "the chest's coins";
    EXPECT_EQ(savedSettingInt(documents, SETTING_COINS), picked + 10);
    fs::remove_all(dir);
}
