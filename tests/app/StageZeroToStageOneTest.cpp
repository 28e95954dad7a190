// Runs the real garvo4 program from the title through stage 0's end and its level report into stage 1.
#include "tests/SharedDemoBundle.h"
#include "tests/app/GameRun.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

TEST(StageZeroToStageOneTest, NewGameBeatsStageZeroTapsThroughTheReportAndPlaysStageOne)
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("garvo4_stage_zero_to_one_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path bundle = testsupport::sharedDemoBundle(), documents = dir / "docs";
    const std::string replay = std::string(GARVO_SOURCE_DIR) + "/tests/app/replays/stage-zero-to-stage-one.replay";
    const SRun run = runProgram("--headless --skip-story-movie --fixed-step 31 --documents " + documents.string() +
                                " --bundle " + bundle.string() + " --replay " + replay);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(savedSettingInt(documents, 4), 1);  // the stage in play: level 1's second
    EXPECT_EQ(savedSettingInt(documents, 76), 1); // the furthest level: still level 1
    fs::remove_all(dir);
}
