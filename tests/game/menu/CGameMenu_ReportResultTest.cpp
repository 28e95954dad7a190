// The level result screen opened by the demo stage's script: level totals, the counted rows, taps finishing steps,
// gifts turned into coins and lives, and the tap that asks for the deferred stage change; and the finished tally as
// drawn on Mesa with the demo content: its panel, its counts and signs in the font's own glyphs, and its texts
// standing out from what lies behind them.
#include "tests/ContrastRatio.h"
#include "tests/game/flow/PlayFixture.h"
#include "tests/game/menu/MenuScreenView.h"

#include "game/flow/CBlackScreen.h"
#include "game/level/CAIManager.h"
#include "game/level/CGameObjectManager.h"
#include "game/menu/CGameMenu_ReportResult.h"
#include "game/sprite/StringManager.h"
#include "tools/content/CDemoMenus.h"
#include "tools/content/CDemoSprites.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

namespace
{
class CGameMenu_ReportResultTest : public PlayFixture
{
protected:
    void tap() { tapAt(240, 180); }
    //! Play on stage 0 with records in level 1's two stages, the guard beaten, until the script's report opens.
    CGameMenu_ReportResult* openReport()
    {
        enterPlay();
        const int stage0[4] = {3, 1, 2, 2}, stage1[4] = {4, 0, 1, 1};
        for (int i = 0; i < 4; ++i)
        {
            m_game->GetStageResult(0)[i] = stage0[i];
            m_game->GetStageResult(1)[i] = stage1[i];
        }
        m_game->SetSettingInt(SETTING_COINS, 85);
        m_game->SetSettingInt(SETTING_LIVES, 3);
        tap(); // the loading screen
        beatTheGuard();
        for (int i = 0; i < 10 && play()->GetGameMenu() != GAMEMENU_REPORT_RESULT; ++i)
            frame();
        return static_cast<CGameMenu_ReportResult*>(play()->GetGameMenuScreen());
    }
    //! The report with its five tally steps tapped through; null when it did not open.
    CGameMenu_ReportResult* openTalliedReport()
    {
        CGameMenu_ReportResult* menu = openReport();
        if (!menu)
            return nullptr;
        for (int i = 0; i < 30 && menu->GetPhase() == 0; ++i)
            frame();
        for (int step = 1; step <= 5; ++step)
            tap();
        return menu;
    }
};

constexpr unsigned kReportKey = 0xFFFF00FFu; // magenta behind the screen: no demo picture draws it

//! The fill colour (0xRRGGBB) of a demo Latin font.
unsigned ReportFontFill(const char* name)
{
    for (const content::CDemoSprites::SFontStyle& style : content::CDemoSprites::latinFonts())
        if (std::strcmp(style.Name, name) == 0)
            return style.Colour & 0xFFFFFFu;
    ADD_FAILURE() << "no font " << name;
    return 0;
}

bool ReportNear(unsigned a, unsigned b, int tolerance = 12)
{
    for (int shift : {16, 8, 0})
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

//! A layout box (left, top, right, bottom) of the 480 x 360 layout.
struct SReportBox
{
    int l, t, r, b;
};

//! The picture's pixels in a layout box that show a font's fill.
std::vector<std::pair<int, int>> ReportFill(const CMenuScreenView& view, SReportBox box, unsigned fill)
{
    std::vector<std::pair<int, int>> out;
    for (int x = CMenuScreenView::pixel(box.l); x < CMenuScreenView::pixel(box.r); ++x)
        for (int y = CMenuScreenView::pixel(box.t); y < CMenuScreenView::pixel(box.b); ++y)
            if (ReportNear(view.at(x, y), fill))
                out.push_back({x, y});
    return out;
}

//! The shape of a set of pixels: moved so that its box starts at (0, 0).
std::set<std::pair<int, int>> ReportShape(const std::vector<std::pair<int, int>>& pixels)
{
    int x0 = 1 << 20, y0 = 1 << 20;
    for (const auto& [x, y] : pixels)
    {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
    }
    std::set<std::pair<int, int>> shape;
    for (const auto& [x, y] : pixels)
        shape.insert({x - x0, y - y0});
    return shape;
}

//! First and last picture row of a set of pixels.
std::pair<int, int> ReportRows(const std::vector<std::pair<int, int>>& pixels)
{
    std::pair<int, int> rows{1 << 20, -1};
    for (const auto& p : pixels)
    {
        rows.first = std::min(rows.first, p.second);
        rows.second = std::max(rows.second, p.second);
    }
    return rows;
}

//! The pixels of a layout box that do not show a colour (what the screen shows there besides it).
std::vector<std::pair<int, int>> ReportOther(const CMenuScreenView& view, SReportBox box, unsigned ground)
{
    std::vector<std::pair<int, int>> out;
    for (int x = CMenuScreenView::pixel(box.l); x < CMenuScreenView::pixel(box.r); ++x)
        for (int y = CMenuScreenView::pixel(box.t); y < CMenuScreenView::pixel(box.b); ++y)
            if (!ReportNear(view.at(x, y), ground, 6))
                out.push_back({x, y});
    return out;
}

//! What lies behind a text: the pixels 4 to 6 pixels from its fill (beyond its blended edge and its outline), as
//! the median of their luminance and their most common colour.
struct SReportGround
{
    double luminance = 0.0;
    unsigned colour = 0;
};

SReportGround ReportGroundOf(const CMenuScreenView& view, const std::vector<std::pair<int, int>>& fill)
{
    SReportGround ground;
    if (fill.empty())
        return ground;
    // Chebyshev distance to the fill over the fill's box and 6 pixels round it, by brute force over that box.
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
    for (const auto& [x, y] : fill)
    {
        x0 = std::min(x0, x - 6);
        y0 = std::min(y0, y - 6);
        x1 = std::max(x1, x + 6);
        y1 = std::max(y1, y + 6);
    }
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, CMenuScreenView::WIDTH - 1);
    y1 = std::min(y1, CMenuScreenView::HEIGHT - 1);
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    std::vector<int> distance(static_cast<size_t>(w) * h, 1 << 20);
    for (const auto& [x, y] : fill)
        for (int dy = -6; dy <= 6; ++dy)
            for (int dx = -6; dx <= 6; ++dx)
            {
                const int nx = x + dx - x0, ny = y + dy - y0;
                if (nx >= 0 && ny >= 0 && nx < w && ny < h)
                {
                    int& d = distance[static_cast<size_t>(ny) * w + nx];
                    d = std::min(d, std::max(std::abs(dx), std::abs(dy)));
                }
            }
    std::vector<double> lum;
    std::vector<unsigned> colours;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const int d = distance[static_cast<size_t>(y) * w + x];
            if (d < 4 || d > 6)
                continue;
            const unsigned c = view.at(x + x0, y + y0);
            lum.push_back(testsupport::relativeLuminance(c));
            colours.push_back(c);
        }
    if (lum.empty())
        return ground;
    std::nth_element(lum.begin(), lum.begin() + static_cast<long>(lum.size() / 2), lum.end());
    ground.luminance = lum[lum.size() / 2];
    std::sort(colours.begin(), colours.end());
    size_t best = 0;
    for (size_t i = 0, run = 0; i < colours.size(); ++i)
    {
        run = i > 0 && colours[i] == colours[i - 1] ? run + 1 : 1;
        if (run > best)
        {
            best = run;
            ground.colour = colours[i];
        }
    }
    return ground;
}

class CGameMenu_ReportResultDrawTest : public CGameMenu_ReportResultTest
{
protected:
    void SetUp() override
    {
        CGameMenu_ReportResultTest::SetUp();
        ASSERT_TRUE(m_View.open());
    }
    void TearDown() override
    {
        stopGame();
        m_View.close();
        CGameMenu_ReportResultTest::TearDown();
    }
    //! The shape a text draws in a font slot, alone over the key colour.
    std::set<std::pair<int, int>> textShape(int slot, const wchar_t* text, unsigned fill)
    {
        StringManager* strings = m_game->GetStringManager();
        m_View.draw(kReportKey, [&] { strings->DrawString(slot, text, 200, 150, 0); });
        return ReportShape(ReportFill(m_View, {0, 0, 480, 360}, fill));
    }
    CMenuScreenView m_View;
};
} // namespace

TEST(CGameMenu_ReportResultTotals, LevelRowsAndStagesOfNoLevel)
{
    int totals[4] = {9, 9, 9, 9};
    EXPECT_FALSE(CGameMenu_ReportResult::SumLevel(14, totals)); // no game: no record to show
    for (int t : totals)
        EXPECT_EQ(t, 0);
    EXPECT_FALSE(CGameMenu_ReportResult::SumLevel(-1, totals));
}

TEST_F(CGameMenu_ReportResultTest, ALevelsStagesAddUpAndAStageOfNoLevelShowsItsOwnRecord)
{
    CGame& game = startGame();
    finishLoading();
    // Every stage's record holds its own id in each count, stage 19's a count of its own a place.
    for (int stage = 0; stage < 40; ++stage)
        for (int i = 0; i < 4; ++i)
            game.GetStageResult(stage)[i] = stage == 19 ? 10 + i : stage;
    const struct
    {
        int stage;
        bool shown;
        int want[4];
    } cases[] = {
        {0, true, {1, 1, 1, 1}},          // level 1: stages 0 and 1
        {5, true, {9, 9, 9, 9}},          // level 4's second stage: 4 and 5
        {28, true, {132, 132, 132, 132}}, // level 11: 20, 27, 31, 26 and 28
        {19, true, {10, 11, 12, 13}},     // the heroine's arena
        {21, true, {21, 21, 21, 21}},     // the dragon's ground
        {18, true, {18, 18, 18, 18}},     // the final boss's arena
        {14, true, {14, 14, 14, 14}},     // another stage of no level
        {-1, false, {0, 0, 0, 0}},        // no stage
        {64, false, {0, 0, 0, 0}},        // past the records
    };
    for (const auto& c : cases)
    {
        int totals[4] = {-5, -5, -5, -5};
        EXPECT_EQ(CGameMenu_ReportResult::SumLevel(c.stage, totals), c.shown) << c.stage;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(totals[i], c.want[i]) << "stage " << c.stage << " count " << i;
    }
}

TEST_F(CGameMenu_ReportResultTest, EachReportPaysOnlyTheGiftsOfTheStageItCloses)
{
    CGame& game = startGame();
    finishLoading();
    // Level 1's stages: 2 gifts found on stage 0, 1 on stage 1; level 4's on its second stage only.
    game.GetStageResult(0)[3] = 2;
    game.GetStageResult(1)[3] = 1;
    game.GetStageResult(5)[3] = 3;
    game.GetStageResult(19)[3] = 4;
    const struct
    {
        int stage, pays;
    } cases[] = {{0, 2}, {1, 1}, {4, 0}, {5, 3}, {19, 4}, {-1, 0}, {64, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(CGameMenu_ReportResult::GiftsToPay(c.stage), c.pays) << "stage " << c.stage;
}

TEST_F(CGameMenu_ReportResultTest, TalliesTheLevelTapsFinishOneStepEachAndTheStagesGiftsBecomeCoins)
{
    CGameMenu_ReportResult* menu = openReport();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(play()->IsPaused());
    EXPECT_EQ(menu->GetTotal(0), 7);
    EXPECT_EQ(menu->GetTotal(1), 1);
    EXPECT_EQ(menu->GetTotal(2), 3);
    EXPECT_EQ(menu->GetTotal(3), 3);
    EXPECT_EQ(menu->GetGiftsToPay(), 2) << "stage 0's own gifts";
    for (int i = 0; i < 30 && menu->GetPhase() == 0; ++i)
        frame();
    ASSERT_EQ(menu->GetPhase(), 1);
    // Each tap finishes the running step only.
    for (int step = 1; step <= 5; ++step)
    {
        EXPECT_FALSE(menu->IsStepDone(step)) << step;
        tap();
        EXPECT_TRUE(menu->IsStepDone(step)) << step;
        if (step < 5)
        {
            EXPECT_FALSE(menu->IsStepDone(step + 1)) << step;
        }
    }
    EXPECT_EQ(menu->GetShown(0), 7);
    EXPECT_EQ(menu->GetShown(2), 3);
    // Stage 0's two gifts: 20 coins on 85 make one more life and 5 coins. Stage 1's gift, paid by its own report,
    // stays on the row uncashed.
    EXPECT_EQ(menu->GetShown(3), 1);
    EXPECT_EQ(m_game->GetSettingInt(SETTING_COINS), 5);
    EXPECT_EQ(m_game->GetSettingInt(SETTING_LIVES), 4);

    // The prompt must show for F / 2 frames before a tap counts; then the deferred stage change closes the iris,
    // which ends the screen and resumes play.
    for (int i = 0; i < 60; ++i)
        frame();
    tap();
    for (int i = 0; i < 40 && play()->HasGameMenu(); ++i)
        frame();
    EXPECT_FALSE(play()->HasGameMenu());
    EXPECT_FALSE(play()->IsPaused());
}

TEST_F(CGameMenu_ReportResultTest, GiftsCountedFrameByFrameGiveTheSameCoinsAsATap)
{
    CGameMenu_ReportResult* menu = openReport();
    ASSERT_NE(menu, nullptr);
    for (int i = 0; i < 30 && menu->GetPhase() == 0; ++i)
        frame();
    tap();
    tap();
    tap(); // steps 1 to 3 done; step 4 counts by itself
    ASSERT_TRUE(menu->IsStepDone(3));
    for (int i = 0; i < 200 && !menu->IsStepDone(4); ++i)
        frame();
    EXPECT_TRUE(menu->IsStepDone(4));
    EXPECT_EQ(menu->GetShown(3), 1);
    EXPECT_EQ(m_game->GetSettingInt(SETTING_COINS), 5);
    EXPECT_EQ(m_game->GetSettingInt(SETTING_LIVES), 4);
}

TEST_F(CGameMenu_ReportResultDrawTest, TheTallyLiesOnItsPanelInTheFontsGlyphsAndStandsOut)
{
    CGameMenu_ReportResult* menu = openTalliedReport();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->IsStepDone(5));
    // Drawn until the blinking prompt shows (it shows for 23 frames of every 45).
    const unsigned green = ReportFontFill("font_green_game");
    const SReportBox prompt{190, 262, 470, 292};
    for (int i = 0; i < 50; ++i)
    {
        m_View.draw(kReportKey, [menu] { menu->Render(); });
        if (ReportFill(m_View, prompt, green).size() > 200)
            break;
    }
    const unsigned panel = content::CDemoMenus::KEY_RESULT_PANEL & 0xFFFFFFu;

    // The panel round the tally and the plate under the corner line, the dimmed stage beside them.
    const std::pair<int, int> onPanel[] = {{196, 56},  {466, 288}, {300, 110}, {330, 160},
                                           {240, 250}, {440, 240}, {16, 28},   {144, 48}};
    for (const auto& [x, y] : onPanel)
        EXPECT_EQ(m_View.at(CMenuScreenView::pixel(x), CMenuScreenView::pixel(y)), panel) << x << ", " << y;
    // Black at alpha 100 over magenta: 255 x 155 / 255 in red and blue.
    EXPECT_TRUE(ReportNear(m_View.at(CMenuScreenView::pixel(100), CMenuScreenView::pixel(200)), 0x9B009Bu, 3));

    // Each row: the sign between the icon and the count, and the count (7 coins, 1 life, 1 gift left after stage 0's
    // became coins, 3 enemies), drawn as the green font's own "×" and digit.
    struct SRow
    {
        int x, y;
        const wchar_t* count;
    };
    const SRow rows[] = {{256, 124, L"7"}, {404, 124, L"1"}, {256, 186, L"1"}, {404, 186, L"3"}};
    std::vector<std::pair<int, int>> signs[4], counts[4];
    for (int r = 0; r < 4; ++r)
    {
        signs[r] = ReportFill(m_View, {rows[r].x - 2, rows[r].y - 4, rows[r].x + 14, rows[r].y + 20}, green);
        counts[r] = ReportFill(m_View, {rows[r].x + 15, rows[r].y - 4, rows[r].x + 40, rows[r].y + 20}, green);
    }
    for (int r = 0; r < 4; ++r)
    {
        SCOPED_TRACE(r);
        ASSERT_GT(signs[r].size(), 20u) << "no sign";
        ASSERT_GT(counts[r].size(), 20u) << "no count";
        // The sign stands between the digit's top and bottom, its middle within two pixels of the digit's.
        const auto sign = ReportRows(signs[r]), digit = ReportRows(counts[r]);
        EXPECT_GT(sign.first, digit.first);
        EXPECT_LT(sign.second, digit.second);
        EXPECT_LE(std::abs((sign.first + sign.second) - (digit.first + digit.second)), 4);
        // Fill against what lies behind it: the panel, at better than 4.5 : 1.
        for (const auto* text : {&signs[r], &counts[r]})
        {
            const SReportGround ground = ReportGroundOf(m_View, *text);
            EXPECT_EQ(ground.colour, panel);
            EXPECT_GE(testsupport::contrastRatio(testsupport::relativeLuminance(green), ground.luminance), 4.5);
        }
    }
    // The title, the corner line and the prompt, in their own fonts, on the panel.
    struct SText
    {
        const char* font;
        SReportBox box;
    };
    const SText texts[] = {
        {"font_garvo_result", {230, 70, 380, 106}}, {"font_garvo", {12, 24, 148, 52}}, {"font_green_game", prompt}};
    for (const SText& t : texts)
    {
        SCOPED_TRACE(t.font);
        const unsigned fill = ReportFontFill(t.font);
        const std::vector<std::pair<int, int>> pixels = ReportFill(m_View, t.box, fill);
        ASSERT_GT(pixels.size(), 200u);
        const SReportGround ground = ReportGroundOf(m_View, pixels);
        EXPECT_EQ(ground.colour, panel);
        EXPECT_GE(testsupport::contrastRatio(testsupport::relativeLuminance(fill), ground.luminance), 4.5);
    }
    // The shapes, compared once the tally's picture has been read: each alone as the font draws the text.
    const std::set<std::pair<int, int>> times = textShape(4, L"\u00D7", green);
    for (int r = 0; r < 4; ++r)
    {
        EXPECT_EQ(ReportShape(signs[r]), times) << r;
        EXPECT_EQ(ReportShape(counts[r]), textShape(4, rows[r].count, green)) << r;
    }
}

TEST_F(CGameMenu_ReportResultDrawTest, EachRowsIconStandsJustLeftOfItsCountAndPicturesWhatItCounts)
{
    CGameMenu_ReportResult* menu = openTalliedReport();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->IsStepDone(5));
    m_View.draw(kReportKey, [menu] { menu->Render(); });
    const unsigned green = ReportFontFill("font_green_game");
    const unsigned panel = content::CDemoMenus::KEY_RESULT_PANEL & 0xFFFFFFu;
    // Every row, the coins' drawn with the HUD's own coin: where the sign before the count is drawn. Each icon is
    // looked for in a box left of its sign, from just above the count's line to well below it.
    struct SRow
    {
        const char* counts;
        int x, y;
    };
    const SRow rows[] = {{"coins", 256, 124}, {"extra lives", 404, 124}, {"gifts", 256, 186}, {"enemies", 404, 186}};
    for (const SRow& r : rows)
    {
        SCOPED_TRACE(r.counts);
        const std::vector<std::pair<int, int>> sign = ReportFill(m_View, {r.x - 2, r.y - 4, r.x + 14, r.y + 20}, green);
        const std::vector<std::pair<int, int>> count =
            ReportFill(m_View, {r.x - 2, r.y - 4, r.x + 40, r.y + 20}, green);
        ASSERT_GT(sign.size(), 20u);
        const std::vector<std::pair<int, int>> icon =
            ReportOther(m_View, {r.x - 70, r.y - 18, r.x - 1, r.y + 50}, panel);
        ASSERT_GT(icon.size(), 150u) << "no icon";
        int x0 = 1 << 20, x1 = -1, signLeft = 1 << 20;
        for (const auto& [x, y] : icon)
        {
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
        }
        for (const auto& p : sign)
            signLeft = std::min(signLeft, p.first);
        const auto rows = ReportRows(icon), line = ReportRows(count);
        // Its middle on the count's line, its right edge a little left of the sign.
        const int middle = (rows.first + rows.second) / 2;
        EXPECT_GE(middle, line.first);
        EXPECT_LE(middle, line.second);
        EXPECT_LT(x1, signLeft);
        EXPECT_GE(x1, signLeft - CMenuScreenView::pixel(8));
        // A picture, not a plain tile: inside its box, away from its edge, more than one colour shows.
        const int w = x1 - x0 + 1, h = rows.second - rows.first + 1;
        std::vector<unsigned> inner;
        for (const auto& [x, y] : icon)
            if (x >= x0 + w / 5 && x <= x1 - w / 5 && y >= rows.first + h / 5 && y <= rows.second - h / 5)
                inner.push_back(m_View.at(x, y));
        ASSERT_FALSE(inner.empty());
        std::sort(inner.begin(), inner.end());
        unsigned most = inner[0];
        for (size_t i = 0, run = 0, best = 0; i < inner.size(); ++i)
        {
            run = i > 0 && inner[i] == inner[i - 1] ? run + 1 : 1;
            if (run > best)
            {
                best = run;
                most = inner[i];
            }
        }
        const auto other =
            std::count_if(inner.begin(), inner.end(), [most](unsigned c) { return !ReportNear(c, most, 48); });
        EXPECT_GE(static_cast<double>(other) / inner.size(), 0.08) << "one colour: " << std::hex << most;
    }
}
