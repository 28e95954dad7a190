// The mini-games' number painter and shared display drawn for real on Mesa: where each digit, the colon (two dots
// clear of the digits), the clock and score icons, the slash, the target or the end sign land, probed by the colour
// of their frames.
#include "tests/game/minigame/MiniGameFixture.h"

#include "game/minigame/CMiniGame_Hud.h"
#include "game/sprite/ASprite.h"

#include "tools/content/CDemoHud.h"

#include <cstdlib>
#include <utility>
#include <vector>

namespace
{
constexpr int HINT = 0, HUD1 = 4, HUD2 = 5, MINIGAME = 7;

class CMiniGame_HudTest : public MiniGameFixture
{
protected:
    ASprite* hud1() { return m_game->GetSprite(HUD1); }

    //! Whether a frame of a bank shows drawn at layout (x, y): its colour near the middle of its square, which a
    //! scale keeps in place (the demo's digits all cross the middle).
    ::testing::AssertionResult shows(int row, int frame, double x, double y)
    {
        const double half = content::CDemoHud::SQUARE / 2.0;
        return showsAt(row, frame, x + half, y + half);
    }
    //! Whether a frame's colour is at (or within a pixel or two of) layout point (x, y).
    ::testing::AssertionResult showsAt(int row, int frame, double x, double y)
    {
        const unsigned want = content::CDemoHud::frameColour(row, frame) & 0xFFFFFF;
        const int px = static_cast<int>(x * CMenuScreenView::WIDTH / 480);
        const int py = static_cast<int>(y * CMenuScreenView::WIDTH / 480);
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (close(view().at(px + dx, py + dy), want))
                    return ::testing::AssertionSuccess();
        char seen[16];
        std::snprintf(seen, sizeof seen, "%06X", view().at(px, py));
        return ::testing::AssertionFailure() << "bank " << row << " frame " << frame << " not at (" << x << ", " << y
                                             << "); the pixel there is " << seen;
    }
    static bool close(unsigned a, unsigned b)
    {
        for (int s : {16, 8, 0})
            if (std::abs(static_cast<int>((a >> s) & 0xFF) - static_cast<int>((b >> s) & 0xFF)) > 8)
                return false;
        return true;
    }
    //! The x a digit advances: 0.8 of its frame's recorded width, truncated.
    int advance() { return static_cast<int>(hud1()->GetFrameWidth(CMiniGame_Hud::DIGIT_FRAME) * 0.8f); }
};
} // namespace

TEST_F(CMiniGame_HudTest, TheDigitBankRecordsItsFrameWidths)
{
    startWithoutSession();
    ASSERT_NE(hud1(), nullptr);
    for (int digit = 0; digit < 10; ++digit)
        EXPECT_EQ(hud1()->GetFrameWidth(CMiniGame_Hud::DIGIT_FRAME + digit), content::CDemoHud::SQUARE) << digit;
    EXPECT_EQ(hud1()->GetFrameWidth(-1), 0);
    EXPECT_EQ(hud1()->GetFrameWidth(hud1()->GetFrameCount()), 0);
}

TEST_F(CMiniGame_HudTest, AClockOf65SecondsReads0105)
{
    startWithoutSession();
    const int a = advance();
    ASSERT_EQ(a, 9);
    int end = 0;
    draw2D(0xFF000000u, [&] { end = CMiniGame_Hud::PaintNumber(hud1(), 65, 100, 100, true, false); });
    // 0, 1 from 100; the colon's dots in the gap after them; the seconds 8 after the minutes.
    EXPECT_TRUE(shows(HUD1, 94 + 0, 100, 100));
    EXPECT_TRUE(shows(HUD1, 94 + 1, 100 + a, 100));
    EXPECT_TRUE(showsAt(HUD1, CMiniGame_Hud::COLON_FRAME, 100 + 2 * a + 6, 104));
    EXPECT_TRUE(showsAt(HUD1, CMiniGame_Hud::COLON_FRAME, 100 + 2 * a + 6, 109));
    EXPECT_TRUE(shows(HUD1, 94 + 0, 100 + 2 * a + 8, 100));
    EXPECT_TRUE(shows(HUD1, 94 + 5, 100 + 3 * a + 8, 100));
    EXPECT_EQ(end, 100 + 4 * a + 8);
}

namespace
{
//! The runs of consecutive indices in [from, to) at which drawn(i) holds, as first and last index.
template <class Drawn> std::vector<std::pair<int, int>> DrawnRuns(int from, int to, Drawn drawn)
{
    std::vector<std::pair<int, int>> runs;
    for (int i = from; i < to; ++i)
        if (drawn(i))
        {
            if (!runs.empty() && runs.back().second == i - 1)
                runs.back().second = i;
            else
                runs.push_back({i, i});
        }
    return runs;
}
} // namespace

TEST_F(CMiniGame_HudTest, TheClockColonStandsBetweenTheDigitsWithoutTouchingThem)
{
    startWithoutSession();
    const int a = advance();
    for (int seconds : {65, 3599, 600}) // 01:05, 59:59, 10:00
    {
        SCOPED_TRACE(seconds);
        draw2D(0xFF000000u, [&] { CMiniGame_Hud::PaintNumber(hud1(), seconds, 100, 100, true, false); });
        const int x0 = pixel(95), x1 = pixel(100 + 4 * a + 14), y0 = pixel(94), y1 = pixel(118);
        // Whether anything is drawn in a box of picture pixels (edges included).
        auto drawn = [this](int left, int right, int top, int bottom)
        {
            for (int y = top; y <= bottom; ++y)
                for (int x = left; x <= right; ++x)
                {
                    const unsigned c = view().at(x, y);
                    if (((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF) > 48)
                        return true;
                }
            return false;
        };
        auto rows = [&](int left, int right)
        { return DrawnRuns(y0, y1, [&](int y) { return drawn(left, right, y, y); }); };
        const std::vector<std::pair<int, int>> runs = DrawnRuns(x0, x1, [&](int x) { return drawn(x, x, y0, y1 - 1); });
        // Two digits, the colon, two digits, each clear of the next.
        ASSERT_EQ(runs.size(), 5u) << "digit, digit, colon, digit, digit: each apart from the next";
        const auto [colonLeft, colonRight] = runs[2];
        EXPECT_GE(colonLeft - runs[1].second, 3) << "clear of the minutes";
        EXPECT_GE(runs[3].first - colonRight, 3) << "clear of the seconds";
        // Its middle halfway between the digits beside it, give or take a layout unit.
        EXPECT_NEAR((colonLeft + colonRight) / 2.0, (runs[1].second + runs[3].first) / 2.0, pixel(1) + 1);
        // Two dots, one above the other, within the digits' height and about their middle.
        const std::vector<std::pair<int, int>> dots = rows(colonLeft, colonRight);
        const std::vector<std::pair<int, int>> digit = rows(runs[1].first, runs[1].second);
        ASSERT_EQ(dots.size(), 2u) << "two dots";
        ASSERT_EQ(digit.size(), 1u);
        EXPECT_GT(dots[0].first, digit[0].first) << "the upper dot below the digits' top";
        EXPECT_LT(dots[1].second, digit[0].second) << "the lower dot above the digits' foot";
        EXPECT_NEAR((dots[0].first + dots[1].second) / 2.0, (digit[0].first + digit[0].second) / 2.0, pixel(1) + 1);
    }
}

TEST_F(CMiniGame_HudTest, NumbersAdvanceByTheirWidthAndCentreBySevenADigit)
{
    startWithoutSession();
    const int a = advance();
    struct SCase
    {
        int Value, X;
        bool Clock, Centred;
        int End;
    };
    const SCase cases[] = {
        {0, 50, false, false, 50 + a},
        {7, 50, false, true, 50 - 7 + a},
        {120, 50, false, false, 50 + 3 * a},
        {120, 50, false, true, 50 - 21 + 3 * a},
        {3599, 50, true, false, 50 + 4 * a + 8},  // 59:59
        {3600, 50, true, false, 50 + 4 * a + 8},  // minutes wrap at an hour: 00:00
        {-5, 50, false, false, 50 + a},           // a negative count paints as 0
        {-5, 50, true, false, 50 + 4 * a + 8},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(CMiniGame_Hud::PaintNumber(hud1(), c.Value, c.X, 10, c.Clock, c.Centred), c.End)
            << c.Value << (c.Clock ? " clock" : "") << (c.Centred ? " centred" : "");
    EXPECT_EQ(CMiniGame_Hud::PaintNumber(nullptr, 12, 50, 10, false, false), 50) << "no bank, nothing drawn";
}

TEST_F(CMiniGame_HudTest, CentredNumbersStartSevenUnitsADigitLeft)
{
    startWithoutSession();
    const int a = advance();
    draw2D(0xFF000000u, [&] { CMiniGame_Hud::PaintNumber(hud1(), 482, 200, 150, false, true); });
    EXPECT_TRUE(shows(HUD1, 94 + 4, 200 - 21, 150));
    EXPECT_TRUE(shows(HUD1, 94 + 8, 200 - 21 + a, 150));
    EXPECT_TRUE(shows(HUD1, 94 + 2, 200 - 21 + 2 * a, 150));
}

TEST_F(CMiniGame_HudTest, TheDisplayShowsCaptionClockScoreAndTarget)
{
    startWithoutSession();
    const int a = advance();
    CMiniGame_Hud::SInfo info;
    info.Level = 2;
    info.SecondsLeft = 65;
    info.ScoreModule = 15;
    info.ScoreIconX = 405;
    info.ScoreIconY = 260;
    info.ScoreIconScale = 110;
    info.Score = 40;
    info.Target = 120;
    draw2D(0xFF000000u, [&] { CMiniGame_Hud::Render2D(m_game.get(), info); });

    // The caption's plate: drawn in screen pixels, stretched about its middle to layout (350, 26)..(470, 53).
    for (const auto& p : {std::pair<int, int>{354, 30}, {466, 30}, {354, 49}, {466, 49}, {455, 40}})
        EXPECT_TRUE(showsAt(MINIGAME, 5, p.first, p.second)) << p.first << ", " << p.second;
    EXPECT_FALSE(showsAt(MINIGAME, 5, 344, 40));
    EXPECT_FALSE(showsAt(MINIGAME, 5, 476, 40));
    EXPECT_FALSE(showsAt(MINIGAME, 5, 420, 20));
    EXPECT_FALSE(showsAt(MINIGAME, 5, 420, 59));
    EXPECT_TRUE(shows(HUD2, 39, 24, 320)) << "the clock icon";
    EXPECT_TRUE(shows(HUD1, 94 + 0, 8, 280));
    EXPECT_TRUE(shows(HUD1, 94 + 5, 8 + 3 * a + 8, 280));
    EXPECT_TRUE(shows(HINT, 15, 405, 260)) << "the score icon";
    // "40/120" ends near 447: 14 units a digit of both numbers to the left.
    const int x = 447 - 14 * 5;
    EXPECT_TRUE(shows(HUD1, 94 + 4, x, 280));
    EXPECT_TRUE(shows(HUD1, 94 + 0, x + a, 280));
    EXPECT_TRUE(shows(HUD1, 138, x + 2 * a, 280)) << "the slash";
    EXPECT_TRUE(shows(HUD1, 94 + 1, x + 2 * a + 16, 280));
    EXPECT_TRUE(shows(HUD1, 94 + 2, x + 3 * a + 16, 280));
    EXPECT_TRUE(shows(HUD1, 94 + 0, x + 4 * a + 16, 280));
}

TEST_F(CMiniGame_HudTest, AtTheFinalLevelTheEndSignStandsForTheTarget)
{
    startWithoutSession();
    const int a = advance();
    CMiniGame_Hud::SInfo info;
    info.Level = 6;
    info.Score = 55;
    info.FinalLevel = true;
    info.ScoreModule = 1;
    info.ScoreIconX = 400;
    info.ScoreIconY = 260;
    draw2D(0xFF000000u, [&] { CMiniGame_Hud::Render2D(m_game.get(), info); });
    const int x = 447 - 14 * (2 + 2);
    EXPECT_TRUE(shows(HUD1, 94 + 5, x, 280));
    EXPECT_TRUE(shows(HUD1, 138, x + 2 * a, 280));
    EXPECT_TRUE(shows(HUD1, 145, x + 2 * a + 18, 286)) << "the end sign";
    EXPECT_TRUE(shows(HINT, 1, 400, 260));
}

TEST_F(CMiniGame_HudTest, AStoryRunShowsTheTotalAloneAndNoCaption)
{
    startWithoutSession();
    const int a = advance();
    CMiniGame_Hud::SInfo info;
    info.Story = true;
    info.Score = 730;
    info.Target = 120;
    info.ScoreModule = 16;
    info.ScoreIconX = 390;
    info.ScoreIconY = 260;
    info.ScoreIconScale = 110;
    draw2D(0xFF000000u, [&] { CMiniGame_Hud::Render2D(m_game.get(), info); });
    EXPECT_FALSE(showsAt(MINIGAME, 5, 455, 40)) << "no caption in a story run";
    const int x = 447 - 14 * 3;
    EXPECT_TRUE(shows(HUD1, 94 + 7, x, 280));
    EXPECT_TRUE(shows(HUD1, 94 + 3, x + a, 280));
    EXPECT_TRUE(shows(HUD1, 94 + 0, x + 2 * a, 280));
    EXPECT_FALSE(shows(HUD1, 138, x + 3 * a, 280)) << "no slash, no target";

    info.CentredTotal = true; // archery's story total
    draw2D(0xFF000000u, [&] { CMiniGame_Hud::Render2D(m_game.get(), info); });
    EXPECT_TRUE(shows(HUD1, 94 + 7, x - 21, 280));
}
