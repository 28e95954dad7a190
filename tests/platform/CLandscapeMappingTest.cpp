#include "platform/CLandscapeMapping.h"

#include <gtest/gtest.h>

using platform::CLandscapeMapping;
using platform::SPoint;

namespace
{
struct SCase
{
    int orientation;
    SPoint window;
    SPoint view;
};

// Orientation 3: the view's top edge lies on the player's left, so the view's top-left corner shows at the window's
// bottom-left. Orientation 4 is the same turned half a turn.
const SCase kCases[] = {
    {3, {0, 0}, {768, 0}},       {3, {1024, 0}, {768, 1024}}, {3, {0, 768}, {0, 0}},
    {3, {1024, 768}, {0, 1024}}, {3, {100, 200}, {568, 100}}, {4, {0, 0}, {0, 1024}},
    {4, {1024, 0}, {0, 0}},      {4, {0, 768}, {768, 1024}},  {4, {1024, 768}, {768, 0}},
    {4, {100, 200}, {200, 924}},
    // Orientation 1 (the status bar's portrait): the view upright, 576 x 768, centred.
    {1, {224, 0}, {0, 0}},
    {1, {800, 768}, {768, 1024}},
    {1, {512, 384}, {384, 512}},
};
} // namespace

TEST(LandscapeMappingTest, WindowPointsMapToViewPoints)
{
    for (const SCase& c : kCases)
    {
        SPoint v = CLandscapeMapping::viewFromWindow(c.orientation, c.window);
        EXPECT_FLOAT_EQ(v.x, c.view.x) << c.orientation << " " << c.window.x << "," << c.window.y;
        EXPECT_FLOAT_EQ(v.y, c.view.y) << c.orientation << " " << c.window.x << "," << c.window.y;
        SPoint w = CLandscapeMapping::windowFromView(c.orientation, c.view);
        EXPECT_FLOAT_EQ(w.x, c.window.x);
        EXPECT_FLOAT_EQ(w.y, c.window.y);
    }
}

TEST(LandscapeMappingTest, GameTouchFormulaSeesWindowPointsInBothOrientations)
{
    // The game reads a view point (x, y) as X = W - y, Y = x - 10, mirrored to (W - X, H - Y) while its flip flag is
    // 1 (orientation 3). Either way it must see the point where the player touched, 10 points down or up.
    const float W = 1024, H = 768;
    const SPoint window{321.f, 123.f};

    SPoint v3 = CLandscapeMapping::viewFromWindow(3, window);
    float X = W - v3.y, Y = v3.x - 10;
    EXPECT_FLOAT_EQ(W - X, window.x);
    EXPECT_FLOAT_EQ(H - Y, window.y + 10);

    SPoint v4 = CLandscapeMapping::viewFromWindow(4, window);
    EXPECT_FLOAT_EQ(W - v4.y, window.x);
    EXPECT_FLOAT_EQ(v4.x - 10, window.y - 10);
}
