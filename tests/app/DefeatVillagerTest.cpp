// Runs the real garvo4 program through a fight with stage 0's guard and checks the pictures and the settings file.
#include "tests/SharedDemoBundle.h"
#include "tests/app/GameRun.h"
#include "tools/content/CDemoEnemyModels.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

//! Key-coloured pixels of the picture below the HUD's top rows.
int DefeatVillagerKeyPixels(const SImage& shot, const std::array<uint8_t, 3>& key)
{
    int count = 0;
    for (unsigned y = 250; y < shot.height; ++y)
        for (unsigned x = 0; x < shot.width; ++x)
            count += isKeyColour(shot.pixel(x, y), key) ? 1 : 0;
    return count;
}

} // namespace

TEST(DefeatVillagerTest, ReplayPunchesStageZerosVillagerAwayAndTheSettingsCountIt)
{
    const fs::path dir = fs::temp_directory_path() / ("garvo4_defeat_villager_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path bundle = testsupport::sharedDemoBundle(), shots = dir / "shots", documents = dir / "docs";
    const std::string replay = std::string(GARVO_SOURCE_DIR) + "/tests/app/replays/defeat-villager.replay";
    const SRun run = runProgram(
        "--headless --skip-story-movie --fixed-step 31 --screenshot-every 10 --screenshot-dir " + shots.string() +
        " --documents " + documents.string() + " --bundle " + bundle.string() + " --replay " + replay);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const content::CDemoEnemyModels::SKind* villager =
        content::CDemoEnemyModels::findKind("Actors/Villager_1_anim.bdae");
    ASSERT_NE(villager, nullptr);
    // The villager comes at the hero, who has stepped towards it (frames 270 to 290), and is flung over the fence by
    // the third punch (frames 300 to 320); no ground is there, so it is gone once it has fallen out of play, and its
    // group asks for the level report, the hero standing there (frames 400 on).
    SImage shot;
    auto most = [&](int from, int to)
    {
        int best = 0;
        for (int frame = from; frame <= to; frame += 10)
        {
            char name[32];
            std::snprintf(name, sizeof name, "frame_%06d.png", frame + kIntroMovieFrames);
            EXPECT_TRUE(readPng(shots / name, shot)) << name;
            best = std::max(best, DefeatVillagerKeyPixels(shot, villager->Key));
        }
        return best;
    };
    EXPECT_GT(most(270, 290), 2000) << "the villager near the hero";
    EXPECT_GT(most(300, 320), 500) << "the flung villager";
    for (const char* name : {"frame_000430.png", "frame_000460.png", "frame_000490.png"})
    {
        ASSERT_TRUE(readPng(shots / name, shot)) << name;
        EXPECT_LT(DefeatVillagerKeyPixels(shot, villager->Key), 20) << name;
    }
    // The hero, blue in the middle of the last picture under the report.
    int blue = 0;
    for (unsigned y = 300; y < 768; ++y)
        for (unsigned x = 256; x < 824; ++x)
        {
            const uint32_t p = shot.pixel(x, y);
            const int r = int(p >> 24), g = int((p >> 16) & 0xFF), b = int((p >> 8) & 0xFF);
            blue += b > r + 60 && b > g ? 1 : 0;
        }
    // He stands by the fence, mostly behind the report's panel: his legs and the lower half of his body show.
    EXPECT_GT(blue, 300) << "the hero";

    std::FILE* file = std::fopen((documents / "garvo4save.sav").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    std::vector<unsigned char> saved(1700);
    ASSERT_EQ(std::fread(saved.data(), 1, saved.size(), file), saved.size());
    std::fclose(file);
    EXPECT_EQ(saved[4 + 12], 4); // no life lost on Normal
    int32_t defeated = 0;
    std::memcpy(&defeated, &saved[428], 4);
    EXPECT_EQ(defeated, 1);   // stage 0's result: one enemy defeated
    EXPECT_EQ(saved[236], 1); // stage 0's mission of kind 0
    fs::remove_all(dir);
}
