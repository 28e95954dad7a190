// A view's centre, bounds and turn: the frame a turned view reports, setting the frame, centre and bounds of a turned
// view, quarter turns told apart from other turns, and points (hits, a button's touch-up) carried through the turn.
#include "platform/views/CButton.h"
#include "platform/views/CViewWindow.h"

#include <gtest/gtest.h>

#include <memory>

using namespace platform;

namespace
{
constexpr float kGeometryQuarter = 1.5707964f;
constexpr float kGeometryThreeQuarters = 4.712389f;

void ExpectGeometryRect(const SRect& r, float x, float y, float w, float h)
{
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.width, w);
    EXPECT_FLOAT_EQ(r.height, h);
}

STouch geometryTouch(ETouchPhase phase, float x, float y)
{
    STouch t;
    t.id = 3;
    t.phase = phase;
    t.location = t.previousLocation = {x, y};
    return t;
}

class ViewGeometryTest : public ::testing::Test
{
protected:
    void SetUp() override { CViewWindow::shared().reset(); }
    void TearDown() override { CViewWindow::shared().reset(); }
};
} // namespace

TEST_F(ViewGeometryTest, QuarterTurnsAreToldApartFromOtherTurns)
{
    const struct
    {
        float radians;
        int quarters;
    } cases[] = {
        {0, 0},          {kGeometryQuarter, 1}, {3.1415927f, 2}, {kGeometryThreeQuarters, 3},   {-kGeometryQuarter, 3},
        {6.2831855f, 0}, {4 * 3.1415927f, 0},   {0.5f, -1},      {kGeometryQuarter + 1e-4f, -1}};
    for (const auto& c : cases)
    {
        CView view;
        view.setRotation(c.radians);
        EXPECT_EQ(view.quarterTurns(), c.quarters) << c.radians;
        const SPoint turn = view.turnVector();
        if (c.quarters >= 0)
        {
            // Exact, so turned rectangles stay on whole pixels.
            const float cs[4] = {1, 0, -1, 0}, sn[4] = {0, 1, 0, -1};
            EXPECT_EQ(turn.x, cs[c.quarters]) << c.radians;
            EXPECT_EQ(turn.y, sn[c.quarters]) << c.radians;
        }
        else
            EXPECT_NEAR(turn.x * turn.x + turn.y * turn.y, 1.0f, 1e-6f);
    }
}

TEST_F(ViewGeometryTest, ATurnedViewReportsItsBoundingBoxAndKeepsCentreAndBounds)
{
    const struct
    {
        float radians;
        SRect frame; // after the turn
    } cases[] = {
        {0, {244, 568, 554, 228}},
        {kGeometryQuarter, {407, 568 + 114 - 277, 228, 554}},
        {3.1415927f, {244, 568, 554, 228}},
        {kGeometryThreeQuarters, {407, 405, 228, 554}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.radians);
        CView view(SRect{244, 568, 554, 228});
        view.setRotation(c.radians);
        ExpectGeometryRect(view.frame(), c.frame.x, c.frame.y, c.frame.width, c.frame.height);
        EXPECT_FLOAT_EQ(view.center().x, 521);
        EXPECT_FLOAT_EQ(view.center().y, 682);
        ExpectGeometryRect(view.bounds(), 0, 0, 554, 228);
        EXPECT_FLOAT_EQ(view.size().width, 554);
    }
    // An eighth of a turn: the box of the turned corners.
    CView slanted(SRect{0, 0, 100, 100});
    slanted.setRotation(0.7853982f);
    EXPECT_NEAR(slanted.frame().width, 141.42136f, 1e-3f);
    EXPECT_NEAR(slanted.frame().x, 50 - 70.71068f, 1e-3f);
}

TEST_F(ViewGeometryTest, SettingFrameCentreAndBoundsOfATurnedViewKeepsTheTurn)
{
    CView view(SRect{0, 0, 300, 14});
    view.setRotation(kGeometryQuarter);
    // The frame is given as it shows: 14 wide, 300 high; the size before the turn is 300 x 14.
    view.setFrame({100, 200, 14, 300});
    EXPECT_FLOAT_EQ(view.rotation(), kGeometryQuarter);
    ExpectGeometryRect(view.frame(), 100, 200, 14, 300);
    ExpectGeometryRect(view.bounds(), 0, 0, 300, 14);
    EXPECT_FLOAT_EQ(view.center().x, 107);
    EXPECT_FLOAT_EQ(view.center().y, 350);
    view.setCenter({400, 500});
    ExpectGeometryRect(view.frame(), 393, 350, 14, 300);
    // New bounds grow about the same centre.
    view.setBounds({0, 0, 200, 20});
    EXPECT_FLOAT_EQ(view.center().x, 400);
    EXPECT_FLOAT_EQ(view.center().y, 500);
    ExpectGeometryRect(view.frame(), 390, 400, 20, 200);
    // Back to no turn: the plain rectangle about the centre.
    view.setRotation(0);
    ExpectGeometryRect(view.frame(), 300, 490, 200, 20);
    view.setFrame({1, 2, 3, 4});
    ExpectGeometryRect(view.frame(), 1, 2, 3, 4);
}

TEST_F(ViewGeometryTest, HitsAndWindowPointsGoThroughTheTurn)
{
    // A 200 x 40 strip turned a quarter about (400, 300): it covers x 380..420, y 200..400 of its superview.
    auto root = std::make_shared<CView>(SRect{0, 0, 768, 1024});
    CViewWindow::shared().addRoot(root);
    auto strip = std::make_shared<CView>(SRect{300, 280, 200, 40});
    strip->setRotation(kGeometryQuarter);
    root->addSubview(strip);
    auto head = std::make_shared<CView>(SRect{0, 0, 50, 40}); // the strip's first 50 points
    strip->addSubview(head);
    const struct
    {
        SPoint window;
        const CView* hit;
        SPoint inStrip;
    } cases[] =
        {
            // A quarter turn clockwise: the strip's x runs down the screen, its y runs leftwards.
            {{415, 210}, head.get(), {10, 5}},    {{385, 240}, head.get(), {40, 35}},
            {{400, 300}, strip.get(), {100, 20}}, {{381, 399}, strip.get(), {199, 39}},
            {{350, 300}, root.get(), {100, 70}}, // beside the turned strip, inside the unturned rectangle's box
            {{450, 285}, root.get(), {85, -30}},
        };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.window.x << "," << c.window.y);
        EXPECT_EQ(CViewWindow::shared().hitTest(c.window), c.hit);
        const SPoint p = strip->convertFromWindow(c.window);
        EXPECT_NEAR(p.x, c.inStrip.x, 1e-3f);
        EXPECT_NEAR(p.y, c.inStrip.y, 1e-3f);
    }
    // Three quarters: the strip's start is at the bottom.
    strip->setRotation(kGeometryThreeQuarters);
    EXPECT_EQ(CViewWindow::shared().hitTest({390, 390}), head.get());
    EXPECT_EQ(CViewWindow::shared().hitTest({415, 210}), strip.get());
}

TEST_F(ViewGeometryTest, ATurnedButtonActsWhereItShows)
{
    auto root = std::make_shared<CView>(SRect{0, 0, 768, 1024});
    CViewWindow::shared().addRoot(root);
    auto button = std::make_shared<CButton>(SRect{100, 100, 120, 40});
    button->setRotation(kGeometryQuarter);
    root->addSubview(button); // shows at x 140..180, y 60..180
    int pressed = 0;
    button->setAction([&pressed](CButton&) { ++pressed; });
    const struct
    {
        SPoint up;
        int pressed;
    } cases[] = {{{160, 170}, 1}, {{150, 70}, 1}, {{110, 120}, 0}, {{200, 120}, 0}};
    int expected = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.up.x << "," << c.up.y);
        CViewWindow::shared().sendTouches({geometryTouch(ETouchPhase::Began, 160, 120)});
        CViewWindow::shared().sendTouches({geometryTouch(ETouchPhase::Ended, c.up.x, c.up.y)});
        expected += c.pressed;
        EXPECT_EQ(pressed, expected);
    }
}
