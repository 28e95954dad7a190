// Runs the real garvo4 program to stage 0's chest: the hero lifts and shakes it open, takes the stage's gift, beats
// the guard and lets the level report count the gift, and goes on into stage 1; the settings file he leaves keeps the
// gift. The game continued from there wins stage 1, whose report shows the level's gift again without paying it twice.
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

//! The int32 field of a stage's saved result record.
int32_t savedStageResult(const fs::path& documents, int stage, int field)
{
    return savedSettingInt(documents, SETTING_STAGE_RESULTS + (stage * STAGE_RESULT_INTS + field) * 4);
}
} // namespace

TEST(StageZeroGiftTest, AGiftTakenOnStageZeroTurnsIntoCoinsOnceOverBothReportsOfTheLevel)
{
    const fs::path dir = freshRunFolder("gift");
    const fs::path bundle = testsupport::sharedDemoBundle(), documents = dir / "docs";
    const SRun run = playReplay(documents, bundle, "stage-zero-gift.replay"); // a first start
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // Stage 0's record: the gift taken and the guard beaten (which opens the report); the stage's gift set is
    // complete, and the report has paid the gift's 10 coins on top of the coins picked up. The run ends in stage 1.
    const int32_t picked = savedStageResult(documents, 0, 0);
    EXPECT_EQ(savedStageResult(documents, 0, prop_tables::STAGE_RESULT_GIFTS), 1);
    EXPECT_EQ(savedStageResult(documents, 0, 2), 1) << "the guard beaten";
    EXPECT_EQ(savedSettingByte(documents, SETTING_GIFT_FLAGS + 0), 1);
    EXPECT_GE(picked, 5) << "the chest's coins";
    const int32_t afterStageZero = savedSettingInt(documents, SETTING_COINS);
    EXPECT_EQ(afterStageZero, picked + 10);
    ASSERT_EQ(savedSettingInt(documents, SETTING_CURRENT_STAGE), 1) << "the report did not go on into stage 1";

    // The saved game continued: stage 1 won by hand, its report played through into the mini-game. The level's
    // gift is stage 0's alone, already paid: the coins rise only by stage 1's pickups.
    const SRun stageOne = runProgram("--headless --skip-story-movie --fixed-step 31 --documents " +
                                     documents.string() + " --bundle " + bundle.string() + " --replay " +
                                     std::string(GARVO_SOURCE_DIR) + "/tests/app/replays/stage-one-by-hand.replay");
    ASSERT_EQ(stageOne.exitCode, 0) << stageOne.output;
    ASSERT_EQ(savedSettingInt(documents, SETTING_MINIGAME_LEVEL), 1) << "stage 1 was not won through its report";
    EXPECT_EQ(savedStageResult(documents, 0, prop_tables::STAGE_RESULT_GIFTS), 1);
    EXPECT_EQ(savedStageResult(documents, 1, prop_tables::STAGE_RESULT_GIFTS), 0);
    const int32_t pickedOnOne = savedStageResult(documents, 1, 0);
    ASSERT_LT(afterStageZero + pickedOnOne, 100) << "no hundred of coins turned into a life on the way";
    EXPECT_EQ(savedSettingInt(documents, SETTING_COINS), afterStageZero + pickedOnOne);
    fs::remove_all(dir);
}
