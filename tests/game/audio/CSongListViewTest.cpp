// The song-list panel's views on the game's view: the play list's numbers (frames, rows, turns), scrolling the rows
// and the ticker, turning for the other orientation, showing and hiding, refused rows, and the views going with the
// panel.
#include "game/audio/CSongListView.h"

#include "platform/views/CLabel.h"
#include "platform/views/CViewWindow.h"
#include "tests/engine/os/CCaptureLogger.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using platform::CView;
using platform::SRect;

namespace
{
constexpr float kPanelQuarter = 1.5707964f;
constexpr float kPanelOtherTurn = 4.712389f;

void ExpectPanelRect(const SRect& r, float x, float y, float w, float h)
{
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.width, w);
    EXPECT_FLOAT_EQ(r.height, h);
}

//! The panel as the play list makes it.
std::unique_ptr<CSongListView> PlayListPanel()
{
    return std::make_unique<CSongListView>(7, 320, 116, 260, 107, 47, 16, 13);
}

const std::vector<std::shared_ptr<CView>>& OnGameView()
{
    return platform::CViewWindow::shared().glView()->subviews();
}

class CSongListViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(CSongListView::GetInstance(), nullptr);
        m_before = OnGameView().size();
    }
    void TearDown() override
    {
        EXPECT_EQ(CSongListView::GetInstance(), nullptr) << "each test destroys its panel";
        EXPECT_EQ(OnGameView().size(), m_before);
    }
    int Refusals() const
    {
        int n = 0;
        for (const auto& e : m_log->entries)
            n += e.text.find("Song list:") == 0 ? 1 : 0;
        return n;
    }

    irr::test::CScopedCaptureLogger m_log;
    size_t m_before = 0;
};
} // namespace

TEST_F(CSongListViewTest, ThePlayListsPanelHasTheNumbersOfItsLayout)
{
    auto panel = PlayListPanel();
    EXPECT_EQ(CSongListView::GetInstance(), panel.get());
    EXPECT_EQ(panel->GetRowCount(), 7);
    EXPECT_EQ(panel->GetRowHeight(), 16);
    EXPECT_EQ(panel->GetSpacing(), 47);
    EXPECT_EQ(panel->GetFirstRowOffset(), 13);
    // 260 x 107 layout units at (320, 116): origin (768 - 247 - 277, 682 - 114) before the turn.
    CView* clip = CSongListView::GetClipView();
    ASSERT_NE(clip, nullptr);
    ExpectPanelRect(clip->bounds(), 0, 0, 554, 228);
    EXPECT_FLOAT_EQ(clip->center().x, 244 + 277);
    EXPECT_FLOAT_EQ(clip->center().y, 568 + 114);
    ExpectPanelRect(clip->frame(), 521 - 114, 682 - 277, 228, 554); // as it shows, turned
    EXPECT_FLOAT_EQ(clip->rotation(), kPanelQuarter);
    EXPECT_TRUE(clip->clipsToBounds());
    const float rowY[7] = {13, 60, 107, 154, 201, 248, 295};
    for (int i = 0; i < 7; ++i)
    {
        SCOPED_TRACE(i);
        platform::CLabel* row = CSongListView::GetRowLabel(i);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->superview(), clip);
        ExpectPanelRect(row->frame(), 0, rowY[i], 554, 16);
        EXPECT_FLOAT_EQ(row->font().size, 16);
        EXPECT_EQ(row->font().style, platform::SFont::Regular);
        EXPECT_EQ(row->alignment(), platform::CLabel::Left);
        EXPECT_FLOAT_EQ(row->textColour().r + row->textColour().g + row->textColour().b + row->textColour().a, 4);
        EXPECT_TRUE(row->backgroundColour().isClear());
        EXPECT_TRUE(row->opaque());
    }
    EXPECT_EQ(CSongListView::GetRowLabel(7), nullptr);
    // The strip, its label and the title, all turned except the label inside the strip.
    const struct
    {
        const CView* view;
        SRect frame; // before the turn
        float turn;
        float fontSize;
    } views[] = {
        {CSongListView::GetClipMiniView(), {417, 765, 238, 29}, kPanelQuarter, 0},
        {CSongListView::GetMiniLabel(), {0, 0, 300, 14}, 0, 14},
        {CSongListView::GetTitleLabel(), {152, 322, 260, 16}, kPanelQuarter, 16},
    };
    for (const auto& v : views)
    {
        SCOPED_TRACE(v.frame.x);
        ASSERT_NE(v.view, nullptr);
        ExpectPanelRect(v.view->bounds(), 0, 0, v.frame.width, v.frame.height);
        EXPECT_FLOAT_EQ(v.view->center().x, v.frame.x + v.frame.width / 2);
        EXPECT_FLOAT_EQ(v.view->center().y, v.frame.y + v.frame.height / 2);
        EXPECT_FLOAT_EQ(v.view->rotation(), v.turn);
        EXPECT_TRUE(v.view->opaque());
        EXPECT_TRUE(v.view->backgroundColour().isClear());
        if (v.fontSize > 0)
        {
            const auto* label = static_cast<const platform::CLabel*>(v.view);
            EXPECT_FLOAT_EQ(label->font().size, v.fontSize);
            EXPECT_FLOAT_EQ(label->textColour().r, 1);
            EXPECT_EQ(label->alignment(), platform::CLabel::Left);
        }
    }
    EXPECT_TRUE(CSongListView::GetClipMiniView()->clipsToBounds());
    EXPECT_EQ(CSongListView::GetMiniLabel()->superview(), CSongListView::GetClipMiniView());
    // The three top-level views are on the game's view, hidden until shown: nothing to compose yet.
    EXPECT_EQ(OnGameView().size(), m_before + 3);
    const CView* const tops[] = {clip, CSongListView::GetClipMiniView(), CSongListView::GetTitleLabel()};
    for (const CView* v : tops)
    {
        EXPECT_EQ(v->superview(), platform::CViewWindow::shared().glView().get());
        EXPECT_TRUE(v->hidden());
    }
    EXPECT_FALSE(platform::CViewWindow::shared().overlaysGLPicture());
    EXPECT_EQ(Refusals(), 0);
}

TEST_F(CSongListViewTest, RowsScrollByTheOffsetAndTheTickerByItsLeftEdge)
{
    auto panel = PlayListPanel();
    const struct
    {
        int offset;
        float firstCentreY; // row 0; the others follow 47 apart
    } cases[] = {{0, 21}, {-47, -26}, {-1, 20}, {30, 51}, {0, 21}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.offset);
        panel->UpdateOffY(c.offset);
        for (int i = 0; i < 7; ++i)
        {
            const platform::CLabel* row = CSongListView::GetRowLabel(i);
            EXPECT_FLOAT_EQ(row->center().y, c.firstCentreY + 47.f * static_cast<float>(i)) << i;
            EXPECT_FLOAT_EQ(row->center().x, 277) << i;
        }
    }
    // One spacing up: row 1 takes row 0's first place and row 0 leaves the panel (cut when drawn).
    panel->UpdateOffY(-47);
    ExpectPanelRect(CSongListView::GetRowLabel(1)->frame(), 0, 13, 554, 16);
    EXPECT_LT(CSongListView::GetRowLabel(0)->frame().y + 16, 0.f);
    panel->UpdateOffY(0);

    const struct
    {
        int x;
        float left;
    } ticker[] = {{0, 0}, {112, 112}, {-51, -51}, {7, 7}};
    for (const auto& t : ticker)
    {
        panel->SetMiniLabelTextOffX(t.x);
        const platform::CLabel* label = CSongListView::GetMiniLabel();
        EXPECT_FLOAT_EQ(label->frame().x, t.left) << t.x;
        EXPECT_FLOAT_EQ(label->center().y, 7) << t.x;
        EXPECT_FLOAT_EQ(label->frame().width, 300) << t.x;
    }
}

TEST_F(CSongListViewTest, TheOtherOrientationMirrorsTheCentresAndTurnsThreeQuarters)
{
    auto panel = PlayListPanel();
    CView* views[] = {CSongListView::GetClipView(), CSongListView::GetClipMiniView(), CSongListView::GetTitleLabel()};
    platform::SPoint first[3];
    for (int k = 0; k < 3; ++k)
        first[k] = views[k]->center();
    const struct
    {
        bool builtFor;
        bool mirrored; // after this call
        float turn;
    } steps[] = {{false, true, kPanelOtherTurn},
                 {false, false, kPanelOtherTurn},
                 {true, true, kPanelQuarter},
                 {true, false, kPanelQuarter}};
    for (const auto& s : steps)
    {
        SCOPED_TRACE(s.builtFor);
        CSongListView::ChangeOrientation(s.builtFor);
        for (int k = 0; k < 3; ++k)
        {
            EXPECT_FLOAT_EQ(views[k]->center().x, s.mirrored ? 768 - first[k].x : first[k].x) << k;
            EXPECT_FLOAT_EQ(views[k]->center().y, s.mirrored ? 1024 - first[k].y : first[k].y) << k;
            EXPECT_FLOAT_EQ(views[k]->rotation(), s.turn) << k;
        }
    }
    // The rows and the ticker move with their parents, not by themselves.
    EXPECT_FLOAT_EQ(CSongListView::GetRowLabel(0)->center().y, 21);
    EXPECT_FLOAT_EQ(CSongListView::GetMiniLabel()->rotation(), 0);
    // Without a panel there is nothing to turn.
    panel.reset();
    CSongListView::ChangeOrientation(false);
    EXPECT_EQ(CSongListView::GetClipView(), nullptr);
}

TEST_F(CSongListViewTest, ShowingTheRowsShowsTheTitleAndTheStripGoesByItself)
{
    auto panel = PlayListPanel();
    CView* clip = CSongListView::GetClipView();
    CView* strip = CSongListView::GetClipMiniView();
    CView* title = CSongListView::GetTitleLabel();
    const struct
    {
        int call; // 0 SetVisible, 1 SetMiniLabelVisible
        bool value;
        bool clip, strip, title; // shown after it
    } steps[] = {{0, true, true, false, true},
                 {1, true, true, true, true},
                 {0, false, false, true, false},
                 {1, false, false, false, false}};
    for (const auto& s : steps)
    {
        s.call == 0 ? panel->SetVisible(s.value) : panel->SetMiniLabelVisible(s.value);
        EXPECT_EQ(!clip->hidden(), s.clip);
        EXPECT_EQ(!strip->hidden(), s.strip);
        EXPECT_EQ(!title->hidden(), s.title);
        EXPECT_EQ(platform::CViewWindow::shared().overlaysGLPicture(), s.clip || s.strip);
    }
    EXPECT_EQ(CSongListView::GetTitleLabel()->text(), "") << "nothing sets the title's text";
}

TEST_F(CSongListViewTest, TextsAreKeptAsUTF8AndRowsOutsideThePanelAreRefused)
{
    auto panel = PlayListPanel();
    const std::string han = "\xE6\xBC\xA2\xE5\xAD\x97";
    panel->SetText(0, "Sky Orchard");
    panel->SetText(6, han.c_str());
    panel->SetText(3, nullptr);
    panel->SetMiniLabelText("\xED\x95\x9C\xEA\xB8\x80");
    EXPECT_EQ(CSongListView::GetRowLabel(0)->text(), "Sky Orchard");
    EXPECT_EQ(CSongListView::GetRowLabel(6)->text(), han);
    EXPECT_EQ(CSongListView::GetRowLabel(3)->text(), "");
    EXPECT_EQ(CSongListView::GetMiniLabel()->text(), "\xED\x95\x9C\xEA\xB8\x80");
    EXPECT_EQ(Refusals(), 0);
    int refused = 0;
    for (int row : {-1, 7, 15, 16, 1000})
    {
        panel->SetText(row, "x");
        EXPECT_EQ(Refusals(), ++refused) << row;
    }
    for (int i = 0; i < 7; ++i)
        EXPECT_NE(CSongListView::GetRowLabel(i)->text(), "x") << i;
}

TEST_F(CSongListViewTest, RowCountsOutsideOneToSixteenMakeNoRows)
{
    const struct
    {
        int rows;
        int made;
        bool refused;
    } cases[] = {{1, 1, false}, {16, 16, false}, {0, 0, true}, {17, 0, true}, {-3, 0, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.rows);
        m_log->entries.clear();
        {
            CSongListView panel(c.rows, 320, 116, 260, 107, 20, 16, 0);
            EXPECT_EQ(panel.GetRowCount(), c.made);
            EXPECT_EQ(CSongListView::GetClipView()->subviews().size(), static_cast<size_t>(c.made));
            for (int i = 0; i < CSongListView::MAX_ROWS; ++i)
                EXPECT_EQ(CSongListView::GetRowLabel(i) != nullptr, i < c.made) << i;
            EXPECT_EQ(Refusals(), c.refused ? 1 : 0);
            panel.SetText(0, "first");
            panel.UpdateOffY(5); // nothing to move without rows
            EXPECT_EQ(Refusals(), (c.refused ? 1 : 0) + (c.made > 0 ? 0 : 1));
            EXPECT_NE(CSongListView::GetMiniLabel(), nullptr) << "the strip is made all the same";
        }
        EXPECT_EQ(CSongListView::GetClipView(), nullptr);
    }
}

TEST_F(CSongListViewTest, DestroyingThePanelTakesEveryViewOffTheGameView)
{
    std::weak_ptr<CView> kept[4];
    {
        auto panel = PlayListPanel();
        panel->SetVisible(true);
        panel->SetMiniLabelVisible(true);
        kept[0] = CSongListView::GetClipView()->shared_from_this();
        kept[1] = CSongListView::GetRowLabel(3)->shared_from_this();
        kept[2] = CSongListView::GetMiniLabel()->shared_from_this();
        kept[3] = CSongListView::GetTitleLabel()->shared_from_this();
        EXPECT_TRUE(platform::CViewWindow::shared().overlaysGLPicture());
    }
    EXPECT_EQ(CSongListView::GetInstance(), nullptr);
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(kept[k].expired()) << k << ": released";
    EXPECT_EQ(CSongListView::GetClipView(), nullptr);
    EXPECT_EQ(CSongListView::GetRowLabel(0), nullptr);
    EXPECT_EQ(CSongListView::GetClipMiniView(), nullptr);
    EXPECT_EQ(CSongListView::GetMiniLabel(), nullptr);
    EXPECT_EQ(CSongListView::GetTitleLabel(), nullptr);
    EXPECT_FALSE(platform::CViewWindow::shared().overlaysGLPicture());

    // A second panel while one is up takes the views over; the older one's end leaves the new views alone.
    auto older = PlayListPanel();
    auto newer = std::make_unique<CSongListView>(3, 320, 116, 260, 107, 47, 16, 13);
    EXPECT_EQ(Refusals(), 1);
    EXPECT_EQ(OnGameView().size(), m_before + 3);
    older.reset();
    EXPECT_EQ(CSongListView::GetInstance(), newer.get());
    ASSERT_NE(CSongListView::GetRowLabel(2), nullptr);
    newer->SetText(2, "kept");
    EXPECT_EQ(CSongListView::GetRowLabel(2)->text(), "kept");
    newer.reset();
}
