// Runs the real program through the front end into the pause menu and measures its labels on the screenshots: each
// label's text, found by the fill colour of its font, against what lies round it within the outline's reach (the
// WCAG contrast ratio of their relative luminances), the text's height, the middle of each button's label on the
// middle of the button's touch zone, and the loading title's ':' drawn as two dots on the baseline.
#include "tests/SharedDemoBundle.h"
#include "tests/app/GameRun.h"
#include "tests/app/LabelMeasure.h"
#include "tools/content/CDemoSprites.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

//! The fill colour (0xAARRGGBB) of a Latin font of the demo content.
uint32_t LabelContrastFill(const char* font)
{
    for (const content::CDemoSprites::SFontStyle& style : content::CDemoSprites::latinFonts())
        if (std::strcmp(style.Name, font) == 0)
            return style.Colour;
    ADD_FAILURE() << "no font " << font;
    return 0;
}

class LabelContrastTest : public ::testing::Test
{
protected:
    //! One run for the suite: the front end into the pause menu, a screenshot every ten frames.
    static void SetUpTestSuite()
    {
        s_dir = fs::temp_directory_path() / ("garvo4_labels_" + std::to_string(::getpid()));
        fs::remove_all(s_dir);
        fs::create_directories(s_dir);
        std::string error;
        if (!testsupport::makeDemoBundle(s_dir / "bundle", {}, &error))
        {
            s_failure = error;
            return;
        }
        const SRun run =
            runProgram("--headless --skip-story-movie --fixed-step 31 --screenshot-every 10 --screenshot-dir " +
                       (s_dir / "shots").string() + " --documents " + (s_dir / "docs").string() + " --bundle " +
                       (s_dir / "bundle").string() + " --replay " + std::string(GARVO_SOURCE_DIR) +
                       "/tests/app/replays/label-contrast.replay");
        if (run.exitCode != 0)
            s_failure = "exit code " + std::to_string(run.exitCode) + ": " + run.output;
    }
    static void TearDownTestSuite() { fs::remove_all(s_dir); }
    void SetUp() override { ASSERT_TRUE(s_failure.empty()) << s_failure; }

    static SImage shot(int frame)
    {
        char name[32];
        std::snprintf(name, sizeof name, "frame_%06d.png", frame + kIntroMovieFrames);
        SImage image;
        EXPECT_TRUE(readPng(s_dir / "shots" / name, image)) << name;
        return image;
    }

    static fs::path s_dir;
    static std::string s_failure;
};
fs::path LabelContrastTest::s_dir;
std::string LabelContrastTest::s_failure;

} // namespace

TEST_F(LabelContrastTest, FrontEndAndPauseMenuLabelsStandOutFromWhatLiesBehindThem)
{
    struct SScreen
    {
        int frame;
        std::vector<SLabelBox> labels;
    };
    const SScreen screens[] = {
        // The title menu over the preview stage; its buttons' touch zones are its rectangles of the 1024 x 768
        // screen.
        {150,
         {{"NEW GAME", "font_garvo_black_small", 430, 255, 640, 305, 257, 784},
          {"SELECT LEVEL", "font_garvo_black_small", 410, 350, 660, 392, 266, 780},
          {"ONLINE", "font_garvo_black", 250, 475, 415, 522, 243, 427},
          {"OPTIONS", "font_garvo_black", 450, 475, 610, 525, 441, 619}}},
        // Level select: its heading over the sky, Play over the slide, on its zone (360, 248)-(480, 320) of the
        // layout.
        {180,
         {{"SELECT LEVEL heading", "font_garvo", 0, 30, 260, 90},
          {"PLAY", "font_garvo_black_small", 840, 580, 960, 635, 768, 1024}}},
        // The difficulty box over the dimmed slide, its buttons on the layout's (40, 172), (173, 311) and (312, 449).
        {210,
         {{"CHOOSE THE DIFFICULTY", "font_garvo_loading", 300, 222, 730, 272},
          {"EASY", "font_garvo_black_small", 150, 358, 300, 408, 85, 367},
          {"NORMAL", "font_garvo_black_small", 440, 358, 600, 408, 369, 663},
          {"HARD", "font_garvo_black_small", 740, 358, 890, 408, 666, 958}}},
        // The pause menu's panel over the stage.
        {340,
         {{"LAST CHECKPOINT", "font_green_game", 90, 140, 420, 200},
          {"RESTART LEVEL", "font_green_game", 90, 215, 420, 265},
          {"OPTIONS (pause)", "font_green_game", 90, 285, 420, 335},
          {"QUIT", "font_green_game", 90, 380, 420, 425},
          {"HELP", "font_green_game", 90, 435, 420, 490}}},
    };
    for (const SScreen& screen : screens)
    {
        const SImage image = shot(screen.frame);
        ASSERT_EQ(image.width, 1024u);
        for (const SLabelBox& label : screen.labels)
        {
            const SLabelMeasure m = LabelContrastMeasure(image, label, LabelContrastFill(label.font));
            EXPECT_GT(m.text, 150u) << label.name << " in frame " << screen.frame;
            // Readable at 1024 x 768: capitals at least 14 pixels high.
            EXPECT_GE(m.height, 14u) << label.name << " in frame " << screen.frame;
            EXPECT_GE(m.contrast, 4.5) << label.name << " in frame " << screen.frame;
            // A label's middle on its touch zone's middle, within the text's own rounding.
            if (label.zoneRight > label.zoneLeft)
                EXPECT_NEAR(m.middle, (label.zoneLeft + label.zoneRight) / 2.0, 4.0)
                    << label.name << " in frame " << screen.frame << " beside its touch zone's middle";
        }
    }
}

TEST_F(LabelContrastTest, TheLoadingTitlesColonIsTwoDotsOnTheBaseline)
{
    // "LEVEL 1: VILLAGE" at the top left of the loading screen, white in a dark outline.
    const SImage loading = shot(250);
    ASSERT_EQ(loading.width, 1024u);
    const uint32_t fill = LabelContrastFill("font_garvo_loading");
    const unsigned left = 10, right = 300, top = 40, bottom = 100;
    auto lit = [&](unsigned x, unsigned y) { return isNear(loading, x, y, fill, 12); };
    // The glyphs' fills, column groups from left to right: L E V E L 1 : V ...
    std::vector<std::pair<unsigned, unsigned>> glyphs;
    for (unsigned x = left; x < right; ++x)
    {
        bool any = false;
        for (unsigned y = top; y < bottom && !any; ++y)
            any = lit(x, y);
        if (any && (glyphs.empty() || glyphs.back().second + 1 != x))
            glyphs.push_back({x, x});
        else if (any)
            glyphs.back().second = x;
    }
    ASSERT_GE(glyphs.size(), 8u);
    // Runs of lit rows in a group's columns.
    auto runs = [&](std::pair<unsigned, unsigned> g)
    {
        std::vector<std::pair<unsigned, unsigned>> out;
        for (unsigned y = top; y < bottom; ++y)
        {
            bool any = false;
            for (unsigned x = g.first; x <= g.second && !any; ++x)
                any = lit(x, y);
            if (any && (out.empty() || out.back().second + 1 != y))
                out.push_back({y, y});
            else if (any)
                out.back().second = y;
        }
        return out;
    };
    const auto letter = runs(glyphs[0]); // 'L'
    const auto colon = runs(glyphs[6]);
    ASSERT_EQ(letter.size(), 1u);
    ASSERT_EQ(colon.size(), 2u) << "':' is not two dots";
    // Both dots alike, the lower one ending on the letters' baseline: no tail below it.
    EXPECT_EQ(colon[1].second, letter[0].second);
    EXPECT_LE(static_cast<int>(colon[1].second - colon[1].first) - static_cast<int>(colon[0].second - colon[0].first),
              1);
    EXPECT_GE(static_cast<int>(colon[1].second - colon[1].first) - static_cast<int>(colon[0].second - colon[0].first),
              -1);
    EXPECT_LE(glyphs[6].second - glyphs[6].first, 8u) << "':' is a narrow mark";
}
