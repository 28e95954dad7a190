// The demo HUD pictures: every square frame keeps its own colour at its middle (where the HUD's pixel probes look),
// the HUD's pictures have a shape and a dark outline, and no two digits look alike.
#include "tests/ContrastRatio.h"
#include "tools/content/CDemoHud.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace
{
const int g_hudTestRows[] = {0, 2, 4, 5, 8, 10};
constexpr int g_hudTestHud1 = 4;
} // namespace

TEST(CDemoHud, EverySquareFrameShowsItsOwnColourAroundItsMiddle)
{
    for (int row : g_hudTestRows)
        for (int frame = 0; content::CDemoHud::frameColour(row, frame) != 0; ++frame)
            for (int scale : {1, 2})
            {
                const content::SPixelImage p = content::CDemoHud::picture(row, frame, scale);
                ASSERT_TRUE(p.isValid()) << row << " " << frame;
                if (p.Width != static_cast<uint32_t>(content::CDemoHud::SQUARE * scale))
                    continue; // a touch control, drawn around its touch area
                // Every texel within one layout unit of the middle, so that a filtered read there is exact.
                const double c = content::CDemoHud::SQUARE * scale / 2.0;
                for (uint32_t y = 0; y < p.Height; ++y)
                    for (uint32_t x = 0; x < p.Width; ++x)
                        if (std::hypot(x + 0.5 - c, y + 0.5 - c) <= 1.0 * scale + 0.01)
                        {
                            ASSERT_EQ(p.at(x, y), content::CDemoHud::frameColour(row, frame))
                                << "bank " << row << " frame " << frame << " scale " << scale << " at " << x << ","
                                << y;
                        }
            }
}

namespace
{
//! The part of a picture inside the bounding box of its drawn texels, with a clear texel's margin where the picture
//! has one: a frame whose picture fills only a corner of its module (the coin) is judged by that corner.
content::SPixelImage DrawnPart(const content::SPixelImage& p)
{
    uint32_t x0 = p.Width, y0 = p.Height, x1 = 0, y1 = 0;
    for (uint32_t y = 0; y < p.Height; ++y)
        for (uint32_t x = 0; x < p.Width; ++x)
            if (p.at(x, y) >> 24)
            {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    if (x0 > x1)
        return p;
    x0 = x0 > 0 ? x0 - 1 : 0;
    y0 = y0 > 0 ? y0 - 1 : 0;
    x1 = std::min(x1 + 1, p.Width - 1);
    y1 = std::min(y1 + 1, p.Height - 1);
    content::SPixelImage part(x1 - x0 + 1, y1 - y0 + 1, 0u);
    for (uint32_t y = y0; y <= y1; ++y)
        for (uint32_t x = x0; x <= x1; ++x)
            part.at(x - x0, y - y0) = p.at(x, y);
    return part;
}
} // namespace

TEST(CDemoHud, HudPicturesHaveAShapeAndADarkOutline)
{
    // HUD1's hearts, coin, times sign, digits, pause, the hero's badge, the direction pad, its thumb and the thumb's
    // glow, the eight-way stick, buttons, gift; HUD2's star, the result screens' title, the level report's icons.
    const std::pair<int, int> frames[] = {{4, 13}, {4, 16}, {4, 10},  {4, 20}, {4, 22}, {4, 27}, {4, 31},
                                          {4, 46}, {4, 8},  {4, 146}, {4, 0},  {4, 1},  {4, 52}, {4, 2},
                                          {4, 4},  {4, 6},  {4, 41},  {5, 40}, {5, 41}, {5, 42}, {5, 43},
                                          {5, 27}, {5, 48}, {5, 55},
                                          // the dancing game's score icon, prompt tail and instrument buttons
                                          {0, 1},  {4, 71}, {0, 28},  {0, 29}, {0, 30}, {0, 31}, {0, 32},
                                          {0, 33}, {0, 34}, {0, 35},
                                          // the rings of the prompts that call for buttons 3 and 1 (two frames each)
                                          {4, 190}, {4, 191}, {4, 192}, {4, 193}, {4, 69},
                                          // the eight-way stick tilted toward each held direction, up and on clockwise
                                          {4, 53}, {4, 54}, {4, 55}, {4, 56}, {4, 57}, {4, 58}, {4, 59}, {4, 60}};
    for (const auto& [row, frame] : frames)
    {
        const content::SPixelImage p = DrawnPart(content::CDemoHud::picture(row, frame, 2));
        ASSERT_TRUE(p.isValid()) << frame;
        size_t clear = 0, dark = 0, own = 0;
        const uint32_t colour = content::CDemoHud::frameColour(row, frame);
        for (uint32_t v : p.Pixels)
        {
            clear += (v >> 24) == 0;
            dark += (v >> 24) == 0xFF && testsupport::relativeLuminance(v) < 0.02;
            own += v == colour;
        }
        const size_t n = p.Pixels.size();
        EXPECT_GT(clear, n / 40) << frame << ": a shape, not a filled square";
        EXPECT_GT(dark, n / 50) << frame << ": an outline";
        EXPECT_GT(own, n / 20) << frame << ": its own colour";
        // Clear texels only beyond the outline: no filled texel touches a clear one.
        for (uint32_t y = 1; y + 1 < p.Height; ++y)
            for (uint32_t x = 1; x + 1 < p.Width; ++x)
                if (p.at(x, y) == colour)
                {
                    for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                        ASSERT_NE(p.at(x + dx, y + dy) >> 24, 0u) << frame << " at " << x << "," << y;
                }
    }
}

TEST(CDemoHud, NoTwoDigitsHaveTheSameShape)
{
    for (int base : {22, 94}) // the counters' digits and the score digits
        for (int a = 0; a < 10; ++a)
            for (int b = a + 1; b < 10; ++b)
            {
                const content::SPixelImage pa = content::CDemoHud::picture(g_hudTestHud1, base + a, 2);
                const content::SPixelImage pb = content::CDemoHud::picture(g_hudTestHud1, base + b, 2);
                ASSERT_EQ(pa.Pixels.size(), pb.Pixels.size());
                size_t differ = 0;
                for (size_t i = 0; i < pa.Pixels.size(); ++i)
                    differ += ((pa.Pixels[i] >> 24) == 0xFF) != ((pb.Pixels[i] >> 24) == 0xFF);
                EXPECT_GT(differ, pa.Pixels.size() / 24) << "digits " << a << " and " << b;
            }
}

TEST(CDemoHud, UnknownFramesHaveNoPicture)
{
    EXPECT_FALSE(content::CDemoHud::picture(g_hudTestHud1, -1, 1).isValid());
    EXPECT_FALSE(content::CDemoHud::picture(g_hudTestHud1, 100000, 1).isValid());
    EXPECT_FALSE(content::CDemoHud::picture(40, 0, 1).isValid()); // no bank in that row
    EXPECT_FALSE(content::CDemoHud::picture(g_hudTestHud1, 0, 0).isValid());
}

TEST(CDemoHud, TheMiniGameDescriptionsAndTheCurtainHaveColoursNoOtherFrameHas)
{
    std::vector<uint32_t> mine;
    for (int anim = 13; anim <= 16; ++anim)
        for (int k = 0; k < content::CDemoHud::ANIM_FRAMES; ++k)
            mine.push_back(content::CDemoHud::frameColour(0, content::CDemoHud::animFrame(0, anim, k)));
    for (int k = 0; k < content::CDemoHud::ANIM_FRAMES; ++k)
        mine.push_back(content::CDemoHud::frameColour(3, content::CDemoHud::animFrame(3, 0, k)));
    for (uint32_t colour : mine)
        ASSERT_NE(colour, 0u);
    for (int row : {0, 1, 2, 3, 4, 5, 7, 8, 10})
        for (int frame = 0; content::CDemoHud::frameColour(row, frame) != 0; ++frame)
        {
            const uint32_t colour = content::CDemoHud::frameColour(row, frame);
            const bool own = (row == 0 && frame >= content::CDemoHud::animFrame(0, 13, 0) &&
                              frame <= content::CDemoHud::animFrame(0, 16, 1)) ||
                             row == 3;
            if (!own)
                EXPECT_EQ(std::count(mine.begin(), mine.end(), colour), 0) << row << " " << frame;
        }
    std::sort(mine.begin(), mine.end());
    EXPECT_EQ(std::unique(mine.begin(), mine.end()), mine.end());
}

TEST(CDemoHud, TheCurtainPartsOnItsSecondFrame)
{
    auto covered = [](int frame)
    {
        const content::SPixelImage p = content::CDemoHud::picture(3, frame, 1);
        int n = 0;
        for (uint32_t y = 0; y < p.Height; ++y)
            for (uint32_t x = 0; x < p.Width; ++x)
                n += (p.at(x, y) >> 24) == 255;
        return n;
    };
    const content::SPixelImage closed = content::CDemoHud::picture(3, 0, 1);
    ASSERT_EQ(closed.Width, 480u);
    ASSERT_EQ(closed.Height, 300u);
    // The middle stays open on both frames (the page behind shows), the panels narrow on the second.
    EXPECT_EQ(closed.at(240, 200) >> 24, 0u);
    EXPECT_EQ(closed.at(100, 200) >> 24, 255u);
    EXPECT_GT(covered(0), covered(1) + 2 * 100 * 200);
}

namespace
{
//! The 4-connected groups of texels of one colour in a picture.
int ColourGroups(const content::SPixelImage& p, uint32_t colour)
{
    std::vector<char> seen(p.Pixels.size(), 0);
    int groups = 0;
    for (uint32_t start = 0; start < p.Pixels.size(); ++start)
    {
        if (seen[start] || p.Pixels[start] != colour)
            continue;
        ++groups;
        std::vector<uint32_t> todo = {start};
        seen[start] = 1;
        while (!todo.empty())
        {
            const uint32_t i = todo.back();
            todo.pop_back();
            const uint32_t x = i % p.Width, y = i / p.Width;
            const uint32_t next[] = {x > 0 ? i - 1 : i, x + 1 < p.Width ? i + 1 : i, y > 0 ? i - p.Width : i,
                                     y + 1 < p.Height ? i + p.Width : i};
            for (uint32_t n : next)
                if (!seen[n] && p.Pixels[n] == colour)
                {
                    seen[n] = 1;
                    todo.push_back(n);
                }
        }
    }
    return groups;
}
} // namespace

TEST(CDemoHud, TheStartSignReadsGoInLightLettersOnADarkBoard)
{
    using content::CDemoHud;
    for (int scale : {1, 2})
    {
        const content::SPixelImage p = CDemoHud::picture(g_hudTestHud1, CDemoHud::START_SIGN_FRAME, scale);
        ASSERT_TRUE(p.isValid());
        // A board wider than high, well above a HUD square, for a word under the countdown's digits.
        EXPECT_GE(p.Width, 6u * CDemoHud::SQUARE * scale);
        EXPECT_GT(p.Width, 2 * p.Height);
        size_t letters = 0, board = 0, rim = 0, dark = 0;
        for (uint32_t v : p.Pixels)
        {
            letters += v == CDemoHud::START_SIGN_LETTERS;
            board += v == CDemoHud::START_SIGN_BOARD;
            rim += v == CDemoHud::frameColour(g_hudTestHud1, CDemoHud::START_SIGN_FRAME);
            dark += (v >> 24) == 0xFF && testsupport::relativeLuminance(v) < 0.02;
        }
        const size_t n = p.Pixels.size();
        EXPECT_GT(letters, n / 12) << scale;
        EXPECT_GT(board, n / 4) << scale;
        EXPECT_GT(rim, n / 40) << scale << ": its own colour, round the board";
        EXPECT_GT(dark, n / 30) << scale << ": the letters' and the board's outlines";
        EXPECT_GE(testsupport::contrastRatio(testsupport::relativeLuminance(CDemoHud::START_SIGN_LETTERS),
                                             testsupport::relativeLuminance(CDemoHud::START_SIGN_BOARD)),
                  4.5);
        // G, O, and the exclamation mark's bar and dot: four strokes apart; the O's hole shows the board, so the
        // board is one piece round the letters plus the O's middle.
        EXPECT_EQ(ColourGroups(p, CDemoHud::START_SIGN_LETTERS), 4) << scale;
        EXPECT_EQ(ColourGroups(p, CDemoHud::START_SIGN_BOARD), 2) << scale;
    }
}

TEST(CDemoHud, TheClockColonIsTwoDotsOneAboveTheOther)
{
    using content::CDemoHud;
    for (int scale : {1, 2})
    {
        const content::SPixelImage p = CDemoHud::picture(g_hudTestHud1, CDemoHud::CLOCK_COLON_FRAME, scale);
        ASSERT_TRUE(p.isValid());
        const uint32_t own = CDemoHud::frameColour(g_hudTestHud1, CDemoHud::CLOCK_COLON_FRAME);
        EXPECT_EQ(ColourGroups(p, own), 2) << scale;
        // Both dots on the middle column, clear to the module's sides; nothing filled in the row between them.
        const uint32_t mid = p.Width / 2, between = p.Height / 2;
        int top = -1, bottom = -1;
        for (uint32_t y = 0; y < p.Height; ++y)
            if (p.at(mid, y) == own)
                (y < between ? top : bottom) = static_cast<int>(y);
        EXPECT_GE(top, 0) << scale;
        EXPECT_GE(bottom, 0) << scale;
        for (uint32_t x = 0; x < p.Width; ++x)
            EXPECT_NE(p.at(x, between), own) << scale << " at " << x;
        for (uint32_t y = 0; y < p.Height; ++y)
        {
            EXPECT_EQ(p.at(0, y) >> 24, 0u) << scale;
            EXPECT_EQ(p.at(p.Width - 1, y) >> 24, 0u) << scale;
        }
    }
}
