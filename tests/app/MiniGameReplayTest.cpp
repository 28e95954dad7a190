// Runs the real garvo4 program from the title through the options to the basketball mini-game and back: the cheat
// gesture unlocks the mini-games, two flicks score, the time runs out, the result screen writes its line and a tap
// returns to the mini-game select. Each screen is found in the screenshots in turn.
#include "tests/SharedDemoBundle.h"
#include "tests/app/GameRun.h"
#include "tools/content/CDemoMenus.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

enum EMiniGameScreen
{
    SCREEN_OTHER,
    SCREEN_SELECT,      //!< the mini-game select on the basketball slide
    SCREEN_DESCRIPTION, //!< the stand under the description page's dark veil
    SCREEN_PLAY,        //!< the stand with the pause button
    SCREEN_RESULT,      //!< the result screen's panel
};

EMiniGameScreen MiniGameScreenOf(const SImage& shot)
{
    // The slide's sky and the shelf under it.
    if (isNear(shot, 100, 300, 0xFF6BDBF7u, 12) && isNear(shot, 512, 730, content::CDemoMenus::KEY_LEVEL_FRAME, 12))
        return SCREEN_SELECT;
    if (isNear(shot, 700, 500, 0xFF21344Au, 12))
        return SCREEN_RESULT;
    // The stand's red curtain, bright in play and dimmed to 156 / 255 under the description.
    if (isNear(shot, 100, 300, 0xFFCE2431u, 12) && isNear(shot, 33, 43, 0xFFDEDB84u, 16))
        return SCREEN_PLAY;
    if (isNear(shot, 100, 300, 0xFF520C10u, 12))
        return SCREEN_DESCRIPTION;
    return SCREEN_OTHER;
}

} // namespace

TEST(MiniGameReplayTest, TheOptionsLeadToBasketballWhoseResultReturnsToTheMiniGameSelect)
{
    const fs::path dir = fs::temp_directory_path() / ("garvo4_minigame_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path bundle = testsupport::sharedDemoBundle(), documents = dir / "docs", shots = dir / "shots";
    const fs::path capture = dir / "audio.raw";
    const std::string replay = std::string(GARVO_SOURCE_DIR) + "/tests/app/replays/title-to-minigame.replay";
    const SRun run = runProgram(
        "--headless --skip-story-movie --fixed-step 31 --screenshot-every 10 --screenshot-dir " + shots.string() +
            " --documents " + documents.string() + " --bundle " + bundle.string() + " --replay " + replay,
        diskAudioCapture(capture));
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // One result line: basketball (type 2) ended at its first level of seven with both flicks in the basket.
    const std::regex line("minigame result: type (\\d+) level (\\d+) levels (\\d+) score (\\d+)\n");
    std::vector<std::smatch> results;
    for (auto it = std::sregex_iterator(run.output.begin(), run.output.end(), line); it != std::sregex_iterator(); ++it)
        results.push_back(*it);
    ASSERT_EQ(results.size(), 1u) << run.output;
    EXPECT_EQ(results[0][1].str(), "2");
    EXPECT_EQ(results[0][2].str(), "0");
    EXPECT_EQ(results[0][3].str(), "7");
    EXPECT_EQ(results[0][4].str(), "2");

    // The screens in the order a player meets them, and the select again at the end.
    std::vector<EMiniGameScreen> seen;
    EMiniGameScreen last = SCREEN_OTHER;
    for (int frame = 10;; frame += 10)
    {
        char name[32];
        std::snprintf(name, sizeof name, "frame_%06d.png", frame + kIntroMovieFrames);
        SImage shot;
        if (!readPng(shots / name, shot))
            break;
        last = MiniGameScreenOf(shot);
        if (last != SCREEN_OTHER && (seen.empty() || seen.back() != last))
            seen.push_back(last);
    }
    // Leaving the result, the front end's load turns its spinner over the court the result stood on.
    const std::vector<EMiniGameScreen> expected = {SCREEN_SELECT, SCREEN_DESCRIPTION, SCREEN_PLAY,
                                                   SCREEN_RESULT, SCREEN_PLAY,        SCREEN_SELECT};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(last, SCREEN_SELECT);

    // The result screen earns the all-mini-games achievement only once the last levels of all three games were
    // reached: after one basketball game its flag (settings byte 188 + 13, after the file's 4-byte tag) stays clear
    // and so do the three games' flags (228 to 230).
    std::FILE* file = std::fopen((documents / "garvo4save.sav").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    std::vector<unsigned char> saved(300);
    ASSERT_EQ(std::fread(saved.data(), 1, saved.size(), file), saved.size());
    std::fclose(file);
    EXPECT_EQ(saved[4 + 188 + 13], 0);
    for (int flag = 228; flag <= 230; ++flag)
        EXPECT_EQ(saved[4 + flag], 0) << flag;

    // The mix the disk driver captured is not silent, the intro movie's tone aside.
    std::vector<int16_t> mix = readAudioCapture(capture);
    silenceIntroSound(mix);
    size_t loud = 0;
    for (int16_t s : mix)
        loud += s > 256 || s < -256 ? 1 : 0;
    EXPECT_GT(loud, mix.size() / 100) << mix.size() << " samples";
    fs::remove_all(dir);
}
