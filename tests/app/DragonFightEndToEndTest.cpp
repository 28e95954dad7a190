// Runs the real garvo4 program on a save in which level 11 is open, from the title through level select to level 11,
// the dragon's first arena, where the hero brings the dragon down with stones and sends it up again, twice, until
// play moves to its ground arena, stage 21; there he punches it to its last phase and strikes both hands, and the
// level result screen follows. It checks each step by the pictures it writes.
#include "tests/SharedDemoBundle.h"
#include "tests/app/GameRun.h"
#include "game/flow/SettingsLayout.h"
#include "tools/content/CDemoDragon.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

namespace
{

namespace fs = std::filesystem;

//! The channels of a screenshot pixel.
struct SDragonFightRgb
{
    int r, g, b;
};

SDragonFightRgb DragonFightRgb(uint32_t p)
{
    return {int(p >> 24), int((p >> 16) & 0xFF), int((p >> 8) & 0xFF)};
}

//! Pixels of the rectangle [x0, x1) x [y0, y1) for which the test holds.
int DragonFightCount(const SImage& shot, unsigned x0, unsigned x1, unsigned y0, unsigned y1,
                     const std::function<bool(SDragonFightRgb)>& test)
{
    int count = 0;
    for (unsigned y = y0; y < y1 && y < shot.height; ++y)
        for (unsigned x = x0; x < x1 && x < shot.width; ++x)
            count += test(DragonFightRgb(shot.pixel(x, y))) ? 1 : 0;
    return count;
}

//! The level select's arrow buttons: orange, or brown while they blink.
bool DragonFightIsArrow(SDragonFightRgb c)
{
    const bool orange = c.r > 220 && c.g > 100 && c.g < 160 && c.b < 80;
    const bool brown = std::abs(c.r - 132) <= 10 && std::abs(c.g - 81) <= 10 && std::abs(c.b - 33) <= 10;
    return orange || brown;
}

//! The salmon sky of level 11's picture (level select's slide and the loading screen).
bool DragonFightIsKeepSky(SDragonFightRgb c)
{
    return std::abs(c.r - 247) <= 8 && std::abs(c.g - 162) <= 8 && std::abs(c.b - 123) <= 8;
}

class CDragonFightShots
{
public:
    explicit CDragonFightShots(fs::path dir) : m_dir(std::move(dir)) {}

    //! The screenshot of a frame (a multiple of 10); a failed read fails the test and gives an empty picture.
    const SImage& at(int frame)
    {
        char name[32];
        std::snprintf(name, sizeof name, "frame_%06d.png", frame + kIntroMovieFrames);
        m_shot = SImage();
        EXPECT_TRUE(readPng(m_dir / name, m_shot)) << name;
        return m_shot;
    }

    //! The most of a measure over the screenshots of frames from to to (steps of 10).
    int most(int from, int to, const std::function<int(const SImage&)>& measure)
    {
        int best = 0;
        for (int frame = from; frame <= to; frame += 10)
        {
            const SImage& shot = at(frame);
            if (!shot.rgba.empty())
                best = std::max(best, measure(shot));
        }
        return best;
    }

    //! The least of a measure over the same.
    int least(int from, int to, const std::function<int(const SImage&)>& measure)
    {
        int best = -1;
        for (int frame = from; frame <= to; frame += 10)
        {
            const SImage& shot = at(frame);
            if (!shot.rgba.empty())
                best = best < 0 ? measure(shot) : std::min(best, measure(shot));
        }
        return best;
    }

private:
    fs::path m_dir;
    SImage m_shot;
};

// Where the pictures show what the test looks for (pixels of the 1024 x 768 picture).
int DragonFightRightArrow(const SImage& s)
{
    return DragonFightCount(s, 900, 1020, 260, 420, DragonFightIsArrow);
}
int DragonFightKeepSky(const SImage& s)
{
    return DragonFightCount(s, 300, 1000, 90, 130, DragonFightIsKeepSky);
}
int DragonFightScales(const SImage& s)
{
    int count = 0;
    for (unsigned y = 0; y < s.height; ++y)
        for (unsigned x = 0; x < s.width; ++x)
            count += isKeyColour(s.pixel(x, y), content::CDemoDragon::KEY) ? 1 : 0;
    return count;
}

//! The arena's lawn in the light: green well above red and blue, and no dragon scale.
bool DragonFightIsGrass(uint32_t p)
{
    const SDragonFightRgb c = DragonFightRgb(p);
    return c.g > 140 && c.g > c.r + 50 && c.g > c.b + 70 && !isKeyColour(p, content::CDemoDragon::KEY);
}

//! The sky: blue well above red.
bool DragonFightIsSky(uint32_t p)
{
    const SDragonFightRgb c = DragonFightRgb(p);
    return c.b > 180 && c.b > c.r + 60;
}

//! Scale pixels (every other row and column) with the given ground four rows below them: the dragon's lower edge
//! against the lawn tells it stands on the ground, against the sky that it flies.
int DragonFightScalesAbove(const SImage& s, bool (*below)(uint32_t))
{
    int count = 0;
    for (unsigned y = 0; y + 4 < s.height; y += 2)
        for (unsigned x = 0; x < s.width; x += 2)
            count += isKeyColour(s.pixel(x, y), content::CDemoDragon::KEY) && below(s.pixel(x, y + 4)) ? 1 : 0;
    return count;
}
//! The navy panel of the level result screen.
int DragonFightResultPanel(const SImage& s)
{
    return DragonFightCount(s, 400, 1000, 100, 620, [](SDragonFightRgb c) {
        return std::abs(c.r - 33) <= 8 && std::abs(c.g - 52) <= 8 && std::abs(c.b - 74) <= 8;
    });
}
int DragonFightBlack(const SImage& s)
{
    return DragonFightCount(s, 0, s.width, 0, s.height,
                            [](SDragonFightRgb c) { return std::max({c.r, c.g, c.b}) < 16; });
}
int DragonFightOnGrass(const SImage& s)
{
    return DragonFightScalesAbove(s, DragonFightIsGrass);
}
int DragonFightOverSky(const SImage& s)
{
    return DragonFightScalesAbove(s, DragonFightIsSky);
}

} // namespace

TEST(DragonFightEndToEndTest, LevelSelectOnASaveWithLevelElevenOpenLeadsToTheDragonFoughtToTheReport)
{
    const fs::path dir = fs::temp_directory_path() / ("garvo4_dragon_fight_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path bundle = testsupport::sharedDemoBundle(), shots = dir / "shots", documents = dir / "docs";

    // The save: a first start writes the default settings as it ends; in them the player has reached level 11 (on
    // the difficulty they hold, Normal), with no game in progress.
    SRun run = runProgram("--headless --skip-story-movie --fixed-step 31 --frames " +
                          std::to_string(kIntroMovieFrames + 2) + " --documents " + documents.string() +
                          " --bundle " + bundle.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const int difficulty = savedSettingInt(documents, SETTING_DIFFICULTY);
    ASSERT_GE(difficulty, 0);
    ASSERT_LT(difficulty, DIFFICULTY_COUNT);
    ASSERT_TRUE(setSavedSettingInt(documents, SETTING_FURTHEST_LEVEL, 11));
    ASSERT_TRUE(setSavedSettingInt(documents, SETTING_FURTHEST_LEVEL_BY_DIFFICULTY + 4 * difficulty, 11));

    const std::string replay = std::string(GARVO_SOURCE_DIR) + "/tests/app/replays/dragon-fight.replay";
    run = runProgram("--headless --skip-story-movie --fixed-step 31 --screenshot-every 10 --screenshot-dir " +
                     shots.string() + " --documents " + documents.string() + " --bundle " + bundle.string() +
                     " --replay " + replay);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    CDragonFightShots pictures(shots);

    // Level select, without the hidden gesture: the right arrow shows while there are open levels to the right
    // (frames 170 to 270) and is gone on level 11, the furthest (frames 280 to 310), whose picture has the salmon
    // sky.
    EXPECT_GT(pictures.least(170, 270, DragonFightRightArrow), 15000) << "the right arrow before level 11";
    EXPECT_LT(pictures.most(280, 310, DragonFightRightArrow), 3000) << "no right arrow on level 11";
    EXPECT_GT(pictures.least(280, 310, DragonFightKeepSky), 20000) << "level 11's picture";

    // Play asks no difficulty of a player with levels open: the loading screen shows level 11's picture (frames 340
    // to 390) and, after the tap, stage 20: the dragon hovering over the arena before the hero (frames 400 to 450).
    EXPECT_GT(pictures.least(340, 390, DragonFightKeepSky), 20000) << "level 11's loading screen";
    EXPECT_GT(pictures.least(400, 450, DragonFightScales), 15000) << "the dragon on stage 20";

    // The hero picks up the first placed stone and throws it at the dragon in the air, whose feet show against the
    // sky until then (frames 400 to 450); its hit points gone, it lands and stands on the lawn (frames 470 to 490).
    EXPECT_LT(pictures.most(400, 450, DragonFightOnGrass), 10) << "the dragon in the air before the first stone";
    EXPECT_GT(pictures.least(400, 450, DragonFightOverSky), 100) << "the dragon in the air before the first stone";
    EXPECT_GT(pictures.least(470, 490, DragonFightOnGrass), 20) << "the dragon landed after the first stone";
    EXPECT_LT(pictures.most(470, 490, DragonFightOverSky), 30) << "the dragon landed after the first stone";

    // The second placed stone thrown at the dragon on the ground sends it back into the air (frames 580 to 650).
    EXPECT_LT(pictures.most(580, 650, DragonFightOnGrass), 10) << "the dragon in the air after the second stone";
    EXPECT_GT(pictures.least(580, 650, DragonFightOverSky), 150) << "the dragon in the air after the second stone";

    // The ally's first stone, picked up and thrown, brings it down again (frames 690 to 710); her second, thrown at
    // it on the ground, ends the fight in the air: a black loading picture (frames 740 to 750), then stage 21, the
    // dragon standing on its ground arena (frames 790 to 800).
    EXPECT_GT(pictures.least(690, 710, DragonFightOnGrass), 20) << "the dragon landed after the ally's stone";
    EXPECT_LT(pictures.most(690, 710, DragonFightOverSky), 30) << "the dragon landed after the ally's stone";
    EXPECT_GT(pictures.least(740, 750, DragonFightBlack), 760000) << "the loading of stage 21";
    EXPECT_GT(pictures.least(790, 800, DragonFightOnGrass), 30) << "the dragon on stage 21";
    EXPECT_LT(pictures.most(790, 800, DragonFightOverSky), 15) << "the dragon on stage 21";

    // Through the blows on stage 21 the dragon fights on in the hero's sight (frames 810 to 940).
    EXPECT_GT(pictures.least(810, 940, DragonFightScales), 15000) << "the dragon in sight through the blows";

    // Punches bring it to its last phase and strike its left, then its right hand: both hands marked, it is beaten
    // and the level result screen's panel shows (frames 970 to 1030), not before (frames 920 to 950).
    // (A few navy-toned pixels of the shaded scene are no panel, which fills a quarter of a million.)
    EXPECT_LT(pictures.most(920, 950, DragonFightResultPanel), 1000) << "no result screen while the dragon fights";
    EXPECT_GT(pictures.least(970, 1030, DragonFightResultPanel), 250000) << "the level result screen";

    fs::remove_all(dir);
}
