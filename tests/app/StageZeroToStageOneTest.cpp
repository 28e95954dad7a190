// Runs the real garvo4 program from the title through stage 0's end and its level report into stage 1, and wins
// stage 1 by hand from the game that run saved.
#include "tests/SharedDemoBundle.h"
#include "tests/app/GameRun.h"

#include "game/flow/SettingsLayout.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

// A new player's game: stage 0 won from NEW GAME through its report into stage 1; then the save at stage 1's start
// that this run leaves is continued, and stage 1 is won with the moves its loading screens teach, at a person's pace
// (presses held 120 ms and more, no frame-perfect timing): the group in the arena (the farmer roared off, the
// porcupine roared dizzy and spun into, the standing witch jumped into), then the boss struck while it rests after
// its rushes, stepping aside as they start. The won stage's report goes on into the level's mini-game, which unlocks.
TEST(StageZeroToStageOneTest, NewGameBeatsStageZeroAndAContinuedGameWinsStageOneByHand)
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("garvo4_stage_zero_to_one_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path bundle = testsupport::sharedDemoBundle(), documents = dir / "docs";
    const std::string common = "--headless --skip-story-movie --fixed-step 31 --documents " + documents.string() +
                               " --bundle " + bundle.string() + " --replay " + GARVO_SOURCE_DIR + "/tests/app/replays/";
    const SRun toStageOne = runProgram(common + "stage-zero-to-stage-one.replay");
    ASSERT_EQ(toStageOne.exitCode, 0) << toStageOne.output;
    EXPECT_EQ(savedSettingInt(documents, SETTING_CURRENT_STAGE), 1);  // the stage in play: level 1's second
    EXPECT_EQ(savedSettingInt(documents, SETTING_FURTHEST_LEVEL), 1); // the furthest level: still level 1
    ASSERT_EQ(savedSettingInt(documents, SETTING_MINIGAME_LEVEL), 0);

    const SRun byHand = runProgram(common + "stage-one-by-hand.replay");
    ASSERT_EQ(byHand.exitCode, 0) << byHand.output;
    EXPECT_EQ(savedSettingInt(documents, SETTING_MINIGAME_LEVEL), 1) << "stage 1 was not won into its mini-game";
    fs::remove_all(dir);
}
