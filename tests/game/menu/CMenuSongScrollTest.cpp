// The play list's kinetic list on its own: the velocity a drag gives (within 40) and its decay, the overshoot past
// either end easing back by 30 % a frame, the rows a tap hits only when the list was still, and the window of rows
// the panel shows.
#include "game/menu/CMenuSongScroll.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
//! Drags by delta for frames frames with the touch inside the list, then lets go.
void SongScrollDrag(CMenuSongScroll& s, int delta, int frames)
{
    s.Touched();
    s.Step(true);
    for (int i = 0; i < frames; ++i)
    {
        s.Dragged(delta);
        s.Step(true);
    }
    s.Released();
}
} // namespace

TEST(CMenuSongScroll, TheBottomLeavesFiveRowsInView)
{
    const int cases[][2] = {{0, 0}, {5, 0}, {6, -47}, {20, -705}};
    for (const auto& c : cases)
    {
        CMenuSongScroll s;
        s.SetCount(c[0]);
        EXPECT_EQ(s.Bottom(), c[1]) << c[0];
    }
}

TEST(CMenuSongScroll, ADragSetsTheVelocityWithinFortyAndItDecays)
{
    CMenuSongScroll s;
    s.SetCount(40);
    s.Dragged(-90);
    s.Step(true);
    EXPECT_EQ(s.GetVelocity(), -40);
    EXPECT_EQ(s.GetPosition(), -40);
    s.Released();
    // Let go: 19/20 a frame in integers, the target following the position while it moves.
    int velocity = -40, position = -40;
    for (int i = 0; i < 30; ++i)
    {
        s.Step(true);
        velocity = velocity * 19 / 20;
        position += velocity;
        ASSERT_EQ(s.GetVelocity(), velocity) << i;
        ASSERT_EQ(s.GetPosition(), position) << i;
    }
    // A drag outside the list area only decays.
    s.Dragged(-30);
    s.Step(false);
    EXPECT_EQ(s.GetVelocity(), velocity * 19 / 20);
}

TEST(CMenuSongScroll, PastEitherEndTheListSpringsBack)
{
    struct SCase
    {
        const char* Name;
        int Count;
        int Delta;
    };
    const SCase cases[] = {{"short list, pulled down", 3, 25},
                           {"short list, pushed up", 3, -25},
                           {"long list, pulled down past the top", 12, 30},
                           {"empty list, pushed up", 0, -30}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        CMenuSongScroll s;
        s.SetCount(c.Count);
        SongScrollDrag(s, c.Delta, 3);
        const int end = c.Delta > 0 ? 0 : s.Bottom();
        ASSERT_NE(s.GetPosition(), end) << "the drag overshoots";
        EXPECT_EQ(s.GetTarget(), end);
        // Each frame 30 % of the way back, in integers, until it rests at the end.
        int position = s.GetPosition();
        for (int i = 0; i < 40 && position != end; ++i)
        {
            s.Step(true);
            position = (3 * end + 7 * position) / 10;
            ASSERT_EQ(s.GetPosition(), position) << i;
            EXPECT_EQ(s.GetVelocity(), 0);
        }
        EXPECT_EQ(s.GetPosition(), end);
    }
}

TEST(CMenuSongScroll, ALongListPushedPastItsBottomSpringsToTheBottom)
{
    CMenuSongScroll s;
    s.SetCount(8); // bottom -141
    SongScrollDrag(s, -40, 5);
    EXPECT_LT(s.GetPosition(), -141);
    for (int i = 0; i < 40; ++i)
        s.Step(true);
    EXPECT_EQ(s.GetPosition(), -141);
    EXPECT_EQ(s.GetTarget(), -141);
}

TEST(CMenuSongScroll, RowsAreHitOnlyByAStillTouch)
{
    CMenuSongScroll s;
    s.SetCount(10);
    const float w = 1024.f / 480, h = 768.f / 360;
    const int x = static_cast<int>(250 * w);
    const int row0 = static_cast<int>(80 * h); // row 0's middle
    // A release right after a drag movement: the still counter is below 2.
    s.Dragged(0);
    s.Step(true);
    EXPECT_EQ(s.GetStill(), 1);
    EXPECT_EQ(s.RowAt(x, row0, w, h), -1);
    s.Step(true);
    EXPECT_EQ(s.GetStill(), 2);
    EXPECT_EQ(s.RowAt(x, row0, w, h), 0);
    // Rows 47 pixels apart, each from 23 above its middle to 24 below.
    EXPECT_EQ(s.RowAt(x, row0 + 24, w, h), 0);
    EXPECT_EQ(s.RowAt(x, row0 + 25, w, h), 1);
    EXPECT_EQ(s.RowAt(x, row0 + 47 * 9, w, h), 9);
    EXPECT_EQ(s.RowAt(x, row0 + 47 * 10, w, h), -1) << "past the last entry";
    EXPECT_EQ(s.RowAt(x, row0 - 24, w, h), -1);
    EXPECT_EQ(s.RowAt(static_cast<int>(189 * w), row0, w, h), -1) << "left of the rows";
    s.Touched();
    EXPECT_EQ(s.RowAt(x, row0, w, h), -1) << "a touch-down makes the list busy again";
}

TEST(CMenuSongScroll, ThePanelShowsSixRowsAroundTheTarget)
{
    struct SCase
    {
        int Count;
        int Target;
        int Start, End;
    };
    const SCase cases[] = {{0, 0, 0, 0}, {3, 0, 0, 3}, {20, 0, 0, 6}, {20, -47 * 4, 3, 10}, {20, -705, 14, 20}};
    for (const SCase& c : cases)
    {
        CMenuSongScroll s;
        s.SetCount(c.Count);
        // Dragged there: the target is the position while the finger moves.
        while (s.GetPosition() > c.Target)
        {
            s.Dragged(std::max(c.Target - s.GetPosition(), -40));
            s.Step(true);
        }
        ASSERT_EQ(s.GetTarget(), c.Target);
        EXPECT_EQ(s.Start(), c.Start) << c.Count << " " << c.Target;
        EXPECT_EQ(s.End(), c.End) << c.Count << " " << c.Target;
        EXPECT_EQ(s.RowOffset(), c.Start * 47 + c.Target);
    }
}
