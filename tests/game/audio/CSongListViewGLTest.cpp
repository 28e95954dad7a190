// The song-list panel drawn on Mesa over the game's picture: white text inside each turned row that the panel keeps,
// nothing outside its clip, the rows scrolled a spacing up, the other orientation, the ticker cut by its strip, and
// Han and Hangul titles.
#include "game/audio/CSongListView.h"

#include "platform/CLandscapeMapping.h"
#include "platform/views/CLabel.h"
#include "tests/platform/views/ViewsGLFixture.h"

#include <memory>
#include <vector>

namespace
{
// The row panel as it shows on the portrait view: 228 x 554 about (521, 682).
constexpr int kClipX = 407, kClipY = 405, kClipW = 228, kClipH = 554;
// A row label's 16 pixels run across the view's width: row i (its top at y0 inside the panel) covers x from
// 521 - (y0 + 16 - 114) to 521 - (y0 - 114).
int RowLeft(int y0)
{
    return 521 - (y0 + 16 - 114);
}

class CSongListViewGLTest : public ViewsGLFixture
{
protected:
    void SetUp() override
    {
        ViewsGLFixture::SetUp();
        if (HasFatalFailure())
            return;
        m_panel = std::make_unique<CSongListView>(7, 320, 116, 260, 107, 47, 16, 13);
        for (int i = 0; i < 7; ++i)
            m_panel->SetText(i, "MMMM MMMM");
        m_panel->SetVisible(true);
    }
    void TearDown() override
    {
        m_panel.reset();
        ViewsGLFixture::TearDown();
    }
    //! Bright pixels of the whole view outside a rectangle.
    static int brightOutside(int x, int y, int w, int h) { return bright(0, 0, 768, 1024) - bright(x, y, w, h); }

    std::unique_ptr<CSongListView> m_panel;
};
} // namespace

TEST_F(CSongListViewGLTest, EachRowTheClipKeepsShowsWhiteTextAlongItsTurnedLabelAndNothingLeavesTheClip)
{
    // As the game presents its frames, in the landscape the panel is built for.
    compose(platform::CLandscapeMapping::kLandscapeLeft);
    const int rowTop[7] = {13, 60, 107, 154, 201, 248, 295};
    for (int i = 0; i < 7; ++i)
    {
        SCOPED_TRACE(i);
        const int x = RowLeft(rowTop[i]);
        const int inRow = bright(x, kClipY, 16, kClipH);
        if (rowTop[i] + 16 <= 228)
        {
            EXPECT_GT(inRow, 150);
            // Left-aligned and turned a quarter clockwise: the text starts at the panel's top end and runs down.
            EXPECT_GT(bright(x, kClipY, 16, 60), 40);
            EXPECT_EQ(bright(x, kClipY + 200, 16, kClipH - 200), 0);
        }
        else
            EXPECT_EQ(inRow, 0) << "below the panel's end: cut";
    }
    EXPECT_EQ(brightOutside(kClipX, kClipY, kClipW, kClipH), 0);
    // Text lies only within the rows, not between them.
    EXPECT_EQ(bright(RowLeft(13) - 31, kClipY, 31, kClipH), 0);
}

TEST_F(CSongListViewGLTest, ARowsSpacingUpCutsTheFirstRowAndBringsUpTheSixth)
{
    m_panel->SetText(0, "");
    m_panel->SetText(5, "WWWW WWWW");
    m_panel->UpdateOffY(-47);
    compose(platform::CLandscapeMapping::kLandscapeLeft);
    // Row 1 is where row 0 was, row 5 where row 4 was; the band above the first row place holds only row 0, cut.
    EXPECT_GT(bright(RowLeft(13), kClipY, 16, kClipH), 150);
    EXPECT_GT(bright(RowLeft(201), kClipY, 16, kClipH), 150);
    m_panel->SetText(0, "MMMM MMMM");
    compose(platform::CLandscapeMapping::kLandscapeLeft);
    // Unclipped, row 0 (34 points above the panel's top) would show at x 653..669.
    EXPECT_EQ(bright(653, kClipY, 16, kClipH), 0) << "row 0 left the panel";
    EXPECT_EQ(brightOutside(kClipX, kClipY, kClipW, kClipH), 0);
}

TEST_F(CSongListViewGLTest, InTheOtherOrientationThePanelShowsMirroredAndTurnedBack)
{
    CSongListView::ChangeOrientation(false);
    compose(platform::CLandscapeMapping::kLandscapeRight);
    // Mirrored about the view's middle: 228 x 554 about (247, 342); the text starts at the panel's bottom end.
    const int x0 = 768 - kClipX - kClipW, y0 = 1024 - kClipY - kClipH;
    EXPECT_EQ(brightOutside(x0, y0, kClipW, kClipH), 0);
    const int rowX = 768 - RowLeft(13) - 16; // row 0, mirrored
    EXPECT_GT(bright(rowX, y0, 16, kClipH), 150);
    EXPECT_GT(bright(rowX, y0 + kClipH - 60, 16, 60), 40);
    EXPECT_EQ(bright(rowX, y0, 16, kClipH - 200), 0);
}

TEST_F(CSongListViewGLTest, TheTickerIsCutByItsStrip)
{
    m_panel->SetVisible(false);
    m_panel->SetMiniLabelVisible(true);
    m_panel->SetMiniLabelText("MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM");
    // The strip: 29 x 238 about (536, 779.5) as it shows, that is x 521.5..550.5, y 660.5..898.5.
    for (int left : {0, -120, 112})
    {
        SCOPED_TRACE(left);
        m_panel->SetMiniLabelTextOffX(left);
        compose(platform::CLandscapeMapping::kLandscapeLeft);
        EXPECT_GT(bright(521, 660, 31, 240), 300);
        EXPECT_EQ(brightOutside(521, 660, 31, 240), 0);
        // The label's 14 rows lie at the strip's right edge (its top, turned).
        EXPECT_EQ(bright(521, 660, 14, 240), 0);
    }
    // Moved right by 112, the strip's first 112 points stay empty.
    EXPECT_EQ(bright(521, 662, 31, 108), 0);
}

TEST_F(CSongListViewGLTest, HanAndHangulTitlesAreDrawn)
{
    const struct
    {
        int row;
        const char* text;
    } titles[] = {{0, "\xE6\x98\xA5\xE3\x81\xAE\xE6\xAD\x8C \xE6\xBC\xA2\xE5\xAD\x97"},
                  {2, "\xED\x95\x9C\xEA\xB8\x80 \xEB\x85\xB8\xEB\x9E\x98"}};
    for (int i = 0; i < 7; ++i)
        m_panel->SetText(i, "");
    for (const auto& t : titles)
        m_panel->SetText(t.row, t.text);
    compose(platform::CLandscapeMapping::kLandscapeLeft);
    for (const auto& t : titles)
        EXPECT_GT(bright(RowLeft(13 + 47 * t.row), kClipY, 16, kClipH), 120) << t.row;
    EXPECT_EQ(bright(RowLeft(13 + 47), kClipY, 16, kClipH), 0);
    // Not the missing-glyph boxes: the same count of characters no font has draws another picture.
    auto band = [](int row)
    {
        std::vector<unsigned char> p(16 * kClipH * 4);
        glReadPixels(RowLeft(13 + 47 * row), 1024 - kClipY - kClipH, 16, kClipH, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
        return p;
    };
    const std::vector<unsigned char> hangul = band(2);
    m_panel->SetText(2, "\xF4\x8F\xBF\xBD\xF4\x8F\xBF\xBD \xF4\x8F\xBF\xBD\xF4\x8F\xBF\xBD");
    compose(platform::CLandscapeMapping::kLandscapeLeft);
    EXPECT_NE(band(2), hangul);
}
