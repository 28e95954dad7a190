// Runs the real garvo4 program twice: a first start goes by the help page's hidden gesture and level select's stage
// grid to stage 18, the final boss's arena, which saves its checkpoint; the second start continues there from the
// title and plays the fight to the boss's defeat (tests/app/replays/final-boss-ending.replay, whose touches a bot
// played through the on-screen direction pad and attack button: tools/fightbot). The defeat opens the ending, the
// credits scrolling over the dimmed game; a tap after its first two seconds ends play for the front end, whose title no
// longer offers CONTINUE. It checks each step by the pictures and the settings file the runs write.
#include "tests/SharedDemoBundle.h"
#include "tests/app/GameRun.h"
#include "game/flow/CAchievementManager.h"
#include "game/flow/SettingsLayout.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

//! What a screenshot shows, as far as the test tells.
enum EFinalEndingShot
{
    FINAL_ENDING_OTHER,
    FINAL_ENDING_TITLE_WITH_CONTINUE,
    FINAL_ENDING_TITLE_WITHOUT_CONTINUE,
    FINAL_ENDING_CREDITS,
};

struct SFinalEndingShot
{
    int frame = 0;
    EFinalEndingShot kind = FINAL_ENDING_OTHER;
    int textTop = -1; //!< the credits' highest row of white text
};

bool FinalEndingIsButtonWhite(uint32_t p)
{
    return int(p >> 24) > 240 && int((p >> 16) & 0xFF) > 235 && int((p >> 8) & 0xFF) > 225;
}

bool FinalEndingIsButtonBrown(uint32_t p)
{
    return std::abs(int(p >> 24) - 132) <= 10 && std::abs(int((p >> 16) & 0xFF) - 81) <= 10 &&
           std::abs(int((p >> 8) & 0xFF) - 33) <= 10;
}

//! The title menu's boxes above its Online and Options row, counted down a column left of their labels: white
//! boxes framed in brown, three with CONTINUE on top and two without. 0 when the column is no such menu.
int FinalEndingMenuBoxes(const SImage& shot, unsigned x)
{
    int boxes = 0, white = 0, brown = 0;
    for (unsigned y = 200; y < 450; ++y)
    {
        const uint32_t p = shot.pixel(x, y);
        if (FinalEndingIsButtonWhite(p))
            ++white;
        else
        {
            // A box is a run of its white, at least 10 rows, below its brown frame.
            if (white >= 10 && brown > 0)
                ++boxes;
            white = 0;
            brown += FinalEndingIsButtonBrown(p) ? 1 : 0;
        }
    }
    return boxes;
}

//! The mean of the channels over the top of the picture, where the arena's sky shows.
double FinalEndingSkyLight(const SImage& shot)
{
    double sum = 0.0;
    int count = 0;
    for (unsigned y = 0; y < 200; y += 4)
        for (unsigned x = 0; x < shot.width; x += 8)
        {
            const uint32_t p = shot.pixel(x, y);
            sum += int(p >> 24) + int((p >> 16) & 0xFF) + int((p >> 8) & 0xFF);
            count += 3;
        }
    return sum / count;
}

SFinalEndingShot FinalEndingRead(const SImage& shot, int frame)
{
    SFinalEndingShot read;
    read.frame = frame;
    const int left = FinalEndingMenuBoxes(shot, 320), right = FinalEndingMenuBoxes(shot, 700);
    if (left == right && left == 3)
        read.kind = FINAL_ENDING_TITLE_WITH_CONTINUE;
    else if (left == right && left == 2)
        read.kind = FINAL_ENDING_TITLE_WITHOUT_CONTINUE;
    // The credits: white lines of text in the middle of a dimmed scene, whose sky is no longer bright.
    int white = 0;
    for (unsigned y = 150; y < 700; y += 2)
        for (unsigned x = 250; x < 774; x += 2)
        {
            const uint32_t p = shot.pixel(x, y);
            if (int(p >> 24) > 200 && int((p >> 16) & 0xFF) > 200 && int((p >> 8) & 0xFF) > 200)
            {
                ++white;
                if (read.textTop < 0)
                    read.textTop = static_cast<int>(y);
            }
        }
    const double sky = FinalEndingSkyLight(shot);
    if (read.kind == FINAL_ENDING_OTHER && white >= 10 && sky > 20.0 && sky < 90.0)
        read.kind = FINAL_ENDING_CREDITS;
    return read;
}

//! The screenshots of a folder in frame order, read.
std::vector<SFinalEndingShot> FinalEndingReadAll(const fs::path& folder)
{
    std::vector<SFinalEndingShot> shots;
    for (const auto& [frame, path] : screenshotFiles(folder))
    {
        // The intro movie's frames come first: none of the game's screens.
        if (frame <= kIntroMovieFrames)
        {
            shots.push_back(SFinalEndingShot{frame});
            continue;
        }
        SImage image;
        EXPECT_TRUE(readPng(path, image)) << path;
        shots.push_back(image.rgba.empty() ? SFinalEndingShot{frame} : FinalEndingRead(image, frame));
    }
    return shots;
}

} // namespace

TEST(FinalBossEndingEndToEndTest, TheBossFoughtFromTheSavedStageToHisDefeatRollsTheCreditsAndTheTitleDropsContinue)
{
    const fs::path dir = fs::temp_directory_path() / ("garvo4_final_ending_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path documents = dir / "docs", shots = dir / "shots";
    const std::string common = "--headless --skip-story-movie --fixed-step 31 --documents " + documents.string() +
                               " --bundle " + testsupport::sharedDemoBundle().string() + " --replay " +
                               std::string(GARVO_SOURCE_DIR) + "/tests/app/replays/";

    // The save: stage 18 started, its checkpoint written, a game in progress.
    SRun run = runProgram(common + "final-boss-save.replay");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(fs::exists(documents / "garvo4status.sav"));
    ASSERT_EQ(savedSettingByte(documents, SETTING_MAIN_MENU_FLAG), 0) << "a game in progress";

    run = runProgram(common + "final-boss-ending.replay --screenshot-every 10 --screenshot-dir " + shots.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<SFinalEndingShot> pictures = FinalEndingReadAll(shots);
    ASSERT_GT(pictures.size(), 100u);

    // In order: the title offering CONTINUE, the fight, the credits, the title without CONTINUE to the end.
    auto first = [&](EFinalEndingShot kind, size_t from)
    {
        size_t i = from;
        while (i < pictures.size() && pictures[i].kind != kind)
            ++i;
        return i;
    };
    const size_t withContinue = first(FINAL_ENDING_TITLE_WITH_CONTINUE, 0);
    ASSERT_LT(withContinue, pictures.size()) << "the title offers CONTINUE into the saved stage";
    const size_t credits = first(FINAL_ENDING_CREDITS, withContinue);
    ASSERT_LT(credits, pictures.size()) << "the credits after the fight";
    EXPECT_EQ(first(FINAL_ENDING_TITLE_WITHOUT_CONTINUE, 0), first(FINAL_ENDING_TITLE_WITHOUT_CONTINUE, credits))
        << "no title without CONTINUE before the credits";
    // The whole fight plays between the two: over 1000 frames, more than a minute of the clock.
    EXPECT_GT(pictures[credits].frame - pictures[withContinue].frame, 1000);
    // Nothing looks like the credits before the boss's defeat.
    EXPECT_EQ(first(FINAL_ENDING_CREDITS, 0), credits);

    // The replay taps once a second into the credits, which take no tap in their first two seconds, and again past
    // them: they last to the second tap, some 60 frames (the first would have ended them within 30), and scroll up
    // meanwhile: their top line rises.
    size_t creditsEnd = credits;
    while (creditsEnd < pictures.size() && pictures[creditsEnd].kind == FINAL_ENDING_CREDITS)
        ++creditsEnd;
    EXPECT_GE(creditsEnd - credits, 6u);
    EXPECT_GT(pictures[credits].textTop - pictures[creditsEnd - 1].textTop, 30)
        << "frames " << pictures[credits].frame << " to " << pictures[creditsEnd - 1].frame;

    // The tap ends play: the front end's title follows within a few shots and stays without CONTINUE.
    const size_t without = first(FINAL_ENDING_TITLE_WITHOUT_CONTINUE, creditsEnd);
    ASSERT_LT(without, pictures.size()) << "the title after the credits";
    EXPECT_LE(without - creditsEnd, 3u);
    for (size_t i = without; i < pictures.size(); ++i)
        EXPECT_EQ(pictures[i].kind, FINAL_ENDING_TITLE_WITHOUT_CONTINUE) << "frame " << pictures[i].frame;

    // The ending's tap saved the settings: no game in progress, the ending's achievement earned (and the hardest
    // difficulty's only on it); the stage's checkpoint stays, only the flag keeps CONTINUE off the title.
    EXPECT_EQ(savedSettingByte(documents, SETTING_MAIN_MENU_FLAG), 1);
    EXPECT_EQ(savedSettingByte(documents, SETTING_ACHIEVEMENT_FLAGS + ACHIEVEMENT_INGAME_ABOUT), 1);
    EXPECT_EQ(savedSettingByte(documents, SETTING_ACHIEVEMENT_FLAGS + ACHIEVEMENT_INGAME_ABOUT_HARD),
              savedSettingInt(documents, SETTING_DIFFICULTY) == 2 ? 1 : 0);
    EXPECT_TRUE(fs::exists(documents / "garvo4status.sav"));

    fs::remove_all(dir);
}
