// Runs the real garvo4 program from the title through the help page's hidden gesture and level select's stage grid to
// stage 2, the hero's abilities stage, where the hero walks onto the rock bridge from the yard and balances on it
// until his lean throws him into the chasm, then starts again. It checks the steps by the pictures it writes: the
// black screens (the stage's start, then the respawn after the walk) and the stage's ring in view at the end; the
// same run cut off before the walk has the start's black screen only.
#include "tests/SharedDemoBundle.h"
#include "tests/app/GameRun.h"
#include "tools/content/CDemoSwingProps.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

//! The ring's key colour, as its model is built.
std::array<uint8_t, 3> AbilitiesRingKey()
{
    for (const auto& model : content::CDemoSwingProps::models())
        if (model.File == "Actors/rings.bdae")
            return model.Key;
    ADD_FAILURE() << "no ring model";
    return {{0, 0, 0}};
}

//! Ring pixels (of the sampled quarter) of the stage's ring in view from the yard.
constexpr int kAbilitiesRingInView = 250;

//! What each screenshot shows: ring pixels (every other row and column) and black pixels (the same).
struct SAbilitiesShot
{
    int Frame = 0;
    int Ring = 0;
    int Black = 0;
};

std::vector<SAbilitiesShot> AbilitiesShots(const fs::path& dir)
{
    const std::array<uint8_t, 3> key = AbilitiesRingKey();
    std::vector<SAbilitiesShot> shots;
    for (int frame = 10;; frame += 10)
    {
        char name[32];
        std::snprintf(name, sizeof name, "frame_%06d.png", frame + kIntroMovieFrames);
        SImage image;
        if (!fs::exists(dir / name) || !readPng(dir / name, image))
            break;
        SAbilitiesShot s;
        s.Frame = frame;
        for (unsigned y = 0; y < image.height; y += 2)
            for (unsigned x = 0; x < image.width; x += 2)
            {
                const uint32_t p = image.pixel(x, y);
                s.Ring += isKeyColour(p, key) ? 1 : 0;
                s.Black += (p >> 24) < 16 && ((p >> 16) & 0xFF) < 16 && ((p >> 8) & 0xFF) < 16 ? 1 : 0;
            }
        shots.push_back(s);
    }
    return shots;
}

//! The replay's lines before time cutMs, then a quit at quitMs.
std::string AbilitiesReplayCutAt(const std::string& replay, int cutMs, int quitMs)
{
    std::ifstream in(replay);
    std::string kept, line;
    while (std::getline(in, line))
        if (line.empty() || line[0] == '#' || std::atoi(line.c_str()) < cutMs)
            kept += line + "\n";
    return kept + std::to_string(quitMs) + " quit\n";
}

SRun AbilitiesRun(const fs::path& dir, const fs::path& replay)
{
    return runProgram("--headless --skip-story-movie --fixed-step 31 --screenshot-every 10 --screenshot-dir " +
                      (dir / "shots").string() + " --documents " + (dir / "docs").string() + " --bundle " +
                      testsupport::sharedDemoBundle().string() + " --replay " + replay.string());
}

//! The whole screen black, but for the HUD's lives counter.
bool AbilitiesIsBlack(const SAbilitiesShot& s)
{
    return s.Black > 512 * 384 * 9 / 10;
}

//! The black screens from the help page on (frame 200; the splash before it may be black): each a run of shots.
int AbilitiesBlackRuns(const std::vector<SAbilitiesShot>& shots)
{
    int runs = 0;
    bool before = false;
    for (const SAbilitiesShot& s : shots)
    {
        const bool black = s.Frame >= 200 && AbilitiesIsBlack(s);
        runs += black && !before ? 1 : 0;
        before = black;
    }
    return runs;
}

} // namespace

TEST(AbilitiesStageReplayTest, TheStageGridReachesStageTwoWhereTheHeroBalancesOnTheBridgeUntilHeFalls)
{
    const fs::path dir = fs::temp_directory_path() / ("garvo4_abilities_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string replay = std::string(GARVO_SOURCE_DIR) + "/tests/app/replays/abilities-stage.replay";

    const SRun run = AbilitiesRun(dir / "whole", replay);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<SAbilitiesShot> shots = AbilitiesShots(dir / "whole" / "shots");
    ASSERT_FALSE(shots.empty()) << run.output;
    // The stage's start goes through a black screen; the fall from the bridge through a second, the respawn's; and
    // the stage is in play again at the end, its ring in view.
    EXPECT_EQ(AbilitiesBlackRuns(shots), 2);
    EXPECT_GE(shots.back().Ring, kAbilitiesRingInView);
    EXPECT_FALSE(AbilitiesIsBlack(shots.back()));

    // The same run cut before the stick: the hero waits in the yard and nothing ends his life: only the start's
    // black screen, and the stage in view at the end.
    fs::create_directories(dir / "cut");
    const fs::path cut = dir / "cut" / "before-walk.replay";
    std::ofstream(cut) << AbilitiesReplayCutAt(replay, 23000, 32000);
    const SRun waiting = AbilitiesRun(dir / "cut", cut);
    ASSERT_EQ(waiting.exitCode, 0) << waiting.output;
    const std::vector<SAbilitiesShot> waited = AbilitiesShots(dir / "cut" / "shots");
    ASSERT_FALSE(waited.empty());
    EXPECT_EQ(AbilitiesBlackRuns(waited), 1);
    EXPECT_GE(waited.back().Ring, kAbilitiesRingInView);
    fs::remove_all(dir);
}
