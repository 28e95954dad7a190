// The touch-event queue: event records, the 30-event limit, clearing, finger count, the fingers held across frames
// and the hit tests, which convert screen pixels of the 1024 x 768 screen (factor 0.46875) to layout units.
#include "game/input/CMouseEventManager.h"

#include <gtest/gtest.h>

namespace
{
using Rect = irr::core::rect<int>;
using AddFn = void (CMouseEventManager::*)(int, int, void*);

// Distinct identifiers for the platform touches.
int g_fingerA;
int g_fingerB;
// The queue takes touch identities as void*, so the addresses of two separate ints serve as two
// fingers that can't compare equal; the ints' values are not read.
void* const FINGER_A = &g_fingerA;
void* const FINGER_B = &g_fingerB;

// Pairs one queue method with the type its event must carry. The method is held as a pointer to
// member, so a single loop can drive the four kinds on the same queue.
struct SKindCase
{
    AddFn add;
    int type;
};

const SKindCase KIND_CASES[] = {
    {&CMouseEventManager::PadTouchEvent, TOUCH_EVENT_TOUCH},
    {&CMouseEventManager::PadUntouchEvent, TOUCH_EVENT_UNTOUCH},
    {&CMouseEventManager::PadMoveEvent, TOUCH_EVENT_MOVE},
    {&CMouseEventManager::PadCancelEvent, TOUCH_EVENT_CANCEL},
};
} // namespace

TEST(CMouseEventManagerServiceTest, StartsEmpty)
{
    CMouseEventManager queue;
    EXPECT_EQ(queue.GetEventCount(), 0);
    EXPECT_EQ(queue.GetFingerCount(), 0);
    EXPECT_EQ(queue.GetEvent(0), nullptr);
    EXPECT_EQ(queue.isClicked(), nullptr);
    EXPECT_FALSE(queue.isUnClicked(nullptr));
}

TEST(CMouseEventManagerServiceTest, EachOperationQueuesItsKindAndMovesTheLastPosition)
{
    int index = 0;
    CMouseEventManager queue;
    for (const SKindCase& c : KIND_CASES)
    {
        // x rises while y falls from round to round, so swapped coordinates or a position left
        // over from the previous round would show. The third round, for example, sends (102, 48).
        const int px = 100 + index;
        const int py = 50 - index;
        (queue.*c.add)(px, py, FINGER_A);
        // The queue is not cleared between rounds, so the newest event sits at position index and
        // the count is one more. Both checks are ASSERTs because the record is dereferenced below.
        ASSERT_EQ(queue.GetEventCount(), index + 1);
        const STouchEvent* event = queue.GetEvent(index);
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->x, px);
        EXPECT_EQ(event->y, py);
        EXPECT_EQ(event->pTouch, FINGER_A);
        EXPECT_EQ(event->nReserved, 0);
        EXPECT_EQ(event->nType, c.type);
        EXPECT_EQ(queue.x, px);
        EXPECT_EQ(queue.y, py);
        ++index;
    }
}

TEST(CMouseEventManagerServiceTest, KeepsAtMostThirtyEventsAndTheLastStoredPosition)
{
    CMouseEventManager queue;
    // Fills the queue exactly, with the last stored move at i = 29, that is at (29, 58).
    for (int i = 0; i < CMouseEventManager::MAX_EVENTS; ++i)
        queue.PadMoveEvent(i, i * 2, FINGER_A);
    ASSERT_EQ(queue.GetEventCount(), 30);

    // As event 31 this touch gets no record: the position stays at (29, 58) rather than (400,
    // 300), and isClicked finds nothing because the stored events are moves.
    queue.PadTouchEvent(400, 300, FINGER_B);
    EXPECT_EQ(queue.GetEventCount(), 30);
    EXPECT_EQ(queue.GetEvent(30), nullptr);
    EXPECT_EQ(queue.x, 29);
    EXPECT_EQ(queue.y, 58);
    EXPECT_EQ(queue.isClicked(), nullptr);
    // The dropped touch still put a finger down, and its end takes it off again.
    EXPECT_EQ(queue.GetFingerCount(), 1);
    queue.PadUntouchEvent(400, 300, FINGER_B);
    EXPECT_EQ(queue.GetFingerCount(), 0);
    // The untouch met a full queue too, so it lowered the finger count without leaving a record to
    // find. A reader that relies on isUnClicked alone misses such an end.
    EXPECT_FALSE(queue.isUnClicked(FINGER_B));
}

TEST(CMouseEventManagerServiceTest, ClearEmptiesTheQueueButKeepsFingersAndPosition)
{
    CMouseEventManager queue;
    // Only 30 of the 35 touches fit in the queue, yet the finger count reaches 35. It counts
    // touches, not distinct identities, since the same finger is used throughout.
    for (int i = 0; i < 35; ++i)
        queue.PadTouchEvent(10, 20, FINGER_A);
    queue.Clear();
    EXPECT_EQ(queue.GetEventCount(), 0);
    EXPECT_EQ(queue.isClicked(), nullptr);
    EXPECT_EQ(queue.GetFingerCount(), 35);
    EXPECT_EQ(queue.x, 10);
    EXPECT_EQ(queue.y, 20);

    // A full queue that was cleared takes events again.
    queue.PadCancelEvent(5, 6, FINGER_A);
    EXPECT_EQ(queue.GetEventCount(), 1);
    EXPECT_EQ(queue.GetFingerCount(), 34);
}

TEST(CMouseEventManagerServiceTest, FingerCountFollowsTouchesAndNeverGoesNegative)
{
    CMouseEventManager queue;
    // Two ends with nothing down must leave 0, not -2; otherwise the two touches that follow would
    // bring the count to 0 instead of 2.
    queue.PadUntouchEvent(0, 0, FINGER_A); // its touch began before the queue existed
    queue.PadCancelEvent(0, 0, FINGER_B);
    EXPECT_EQ(queue.GetFingerCount(), 0);

    queue.PadTouchEvent(0, 0, FINGER_A);
    queue.PadTouchEvent(0, 0, FINGER_B);
    queue.PadMoveEvent(1, 1, FINGER_A);
    EXPECT_EQ(queue.GetFingerCount(), 2);
    queue.PadCancelEvent(1, 1, FINGER_A);
    EXPECT_EQ(queue.GetFingerCount(), 1);
    queue.PadUntouchEvent(1, 1, FINGER_B);
    EXPECT_EQ(queue.GetFingerCount(), 0);
}

namespace
{
// Screen pixel of a layout coordinate that is a multiple of 15 (exact at 1024 x 768).
int Screen(int layout)
{
    // Multiplying before dividing keeps the integer result exact: 30 * 32 / 15 = 64, and 64 *
    // 0.46875 = 30 again. A coordinate that is not a multiple of 15 would be cut down here and
    // could land one unit lower after scaling.
    return layout * 32 / 15;
}
} // namespace

TEST(CMouseEventManagerTest, KeepsScreenPixelsAndConvertsOnlyInsideTheTests)
{
    CMouseEventManager queue;
    queue.PadTouchEvent(1023, 767, FINGER_A);
    EXPECT_EQ(queue.GetEvent(0)->x, 1023);
    EXPECT_EQ(queue.GetEvent(0)->y, 767);
    // 1023 * 0.46875 = 479.53 and 767 * 0.46875 = 359.53; the fractions are dropped, so the last
    // screen pixel becomes (479, 359).
    const irr::core::position2d<int> layout = CMouseEventManager::ToLayout(1023, 767);
    EXPECT_EQ(layout.X, 479);
    EXPECT_EQ(layout.Y, 359);
    // A rectangle whose two corners coincide can be hit only if both edges count as inside.
    const Rect corner(479, 359, 479, 359);
    EXPECT_NE(queue.isRegionClicked(&corner), nullptr);
}

namespace
{
struct SRegionCase
{
    int sx, sy; // screen pixels
    Rect r;     // layout units
    bool inside;
};
} // namespace

TEST(CMouseEventManagerTest, RegionTestsIncludeBothEdgesAfterScaling)
{
    // Around the right edge, pixel 130 scales to 60.94 and is cut to 60, still inside, while 131
    // gives 61.41 and so 61, outside. On the left, 63 gives 29.53 and so 29, just short of 30. The
    // raw pair (60, 90) becomes (28, 42).
    const SRegionCase cases[] = {
        {Screen(30), Screen(45), Rect(30, 45, 60, 90), true},     // top left edge
        {Screen(60), Screen(90), Rect(30, 45, 60, 90), true},     // bottom right edge
        {Screen(60) + 2, Screen(90), Rect(30, 45, 60, 90), true}, // truncated back onto the edge
        {Screen(60) + 3, Screen(90), Rect(30, 45, 60, 90), false},
        {Screen(30) - 1, Screen(45), Rect(30, 45, 60, 90), false},
        {60, 90, Rect(60, 90, 100, 100), false}, // raw pixels are not layout units
    };
    for (const SRegionCase& c : cases)
    {
        // A fresh queue for each case keeps earlier hits out. The touch, move and untouch share
        // one pixel, so the four region tests must give the same answer.
        CMouseEventManager queue;
        queue.PadTouchEvent(c.sx, c.sy, FINGER_A);
        queue.PadMoveEvent(c.sx, c.sy, FINGER_A);
        queue.PadUntouchEvent(c.sx, c.sy, FINGER_A);
        EXPECT_EQ(queue.isRegionClicked(&c.r) != nullptr, c.inside) << c.sx << "," << c.sy;
        EXPECT_EQ(queue.isRegionMoved(&c.r) != nullptr, c.inside) << c.sx << "," << c.sy;
        EXPECT_EQ(queue.isRegionMoved(&c.r, FINGER_A) != nullptr, c.inside) << c.sx << "," << c.sy;
        EXPECT_EQ(queue.isRegionUnClicked(&c.r, FINGER_A) != nullptr, c.inside) << c.sx << "," << c.sy;
    }
}

TEST(CMouseEventManagerTest, NewestMatchWins)
{
    CMouseEventManager queue;
    // Covers the whole layout, so the region tests using it are decided by event kind, finger and
    // order alone.
    const Rect all(0, 0, 479, 359);
    queue.PadTouchEvent(Screen(15), Screen(15), FINGER_A);
    queue.PadTouchEvent(Screen(30), Screen(30), FINGER_B);
    queue.PadMoveEvent(100, 100, FINGER_A);
    queue.PadMoveEvent(200, 210, FINGER_A);
    queue.PadMoveEvent(300, 310, FINGER_B);
    queue.PadUntouchEvent(400, 410, FINGER_A);
    queue.PadCancelEvent(500, 510, FINGER_A);

    ASSERT_NE(queue.isClicked(), nullptr);
    EXPECT_EQ(queue.isClicked()->pTouch, FINGER_B);
    ASSERT_NE(queue.isRegionClicked(&all), nullptr);
    EXPECT_EQ(queue.isRegionClicked(&all)->pTouch, FINGER_B);
    // The newer touch, at layout (30, 30), lies outside this rectangle, so the search must go on
    // to the older one at (15, 15) instead of stopping at the newest touch.
    const Rect firstOnly(0, 0, 20, 20);
    ASSERT_NE(queue.isRegionClicked(&firstOnly), nullptr);
    EXPECT_EQ(queue.isRegionClicked(&firstOnly)->pTouch, FINGER_A);

    ASSERT_NE(queue.isMoved(FINGER_A), nullptr);
    EXPECT_EQ(queue.isMoved(FINGER_A)->x, 200);
    // Without a finger the newest move of anyone wins, here finger B's at x = 300; naming finger A
    // skips it and finds the move at (200, 210).
    EXPECT_EQ(queue.isRegionMoved(&all)->x, 300);
    EXPECT_EQ(queue.isRegionMoved(&all, FINGER_A)->y, 210);
    ASSERT_NE(queue.isRegionUnClicked(&all, FINGER_A), nullptr);
    // A cancel counts as an end just like an untouch, and being queued later it is the one
    // returned.
    EXPECT_EQ(queue.isRegionUnClicked(&all, FINGER_A)->nType, TOUCH_EVENT_CANCEL);
    EXPECT_TRUE(queue.isUnClicked(FINGER_A));
    EXPECT_FALSE(queue.isUnClicked(FINGER_B));
    EXPECT_EQ(queue.isRegionUnClicked(&all, FINGER_B), nullptr);
}

TEST(CMouseEventManagerTest, BeganAndEndedInOneFrameAreBothSeen)
{
    CMouseEventManager queue;
    const Rect button(0, 0, 60, 60);
    // The tests look up events by kind, so the untouch queued afterwards must not hide the touch.
    // A tap shorter than a frame would otherwise be lost.
    queue.PadTouchEvent(Screen(30), Screen(30), FINGER_A);
    queue.PadUntouchEvent(Screen(30), Screen(30), FINGER_A);
    EXPECT_NE(queue.isRegionClicked(&button), nullptr);
    EXPECT_TRUE(queue.isUnClicked(FINGER_A));
}

TEST(CMouseEventManagerTest, NullIdentityNullRectangleAndClearMatchNothing)
{
    CMouseEventManager queue;
    const Rect all(0, 0, 479, 359);
    queue.PadTouchEvent(10, 10, nullptr);
    queue.PadMoveEvent(10, 10, nullptr);
    queue.PadUntouchEvent(10, 10, nullptr);
    // The queue does hold events whose identity is null, so a plain pointer comparison would match
    // them. Lookups by finger must refuse null before comparing.
    EXPECT_EQ(queue.isMoved(nullptr), nullptr);
    EXPECT_FALSE(queue.isUnClicked(nullptr));
    EXPECT_EQ(queue.isRegionMoved(&all, nullptr), nullptr);
    EXPECT_EQ(queue.isRegionUnClicked(&all, nullptr), nullptr);
    EXPECT_EQ(queue.isRegionClicked(nullptr), nullptr);
    // This test takes no finger, so the touch with a null identity is still found by its position,
    // layout (4, 4).
    EXPECT_NE(queue.isRegionClicked(&all), nullptr);

    queue.Clear();
    EXPECT_EQ(queue.isClicked(), nullptr);
    EXPECT_EQ(queue.isRegionClicked(&all), nullptr);
    EXPECT_EQ(queue.isRegionMoved(&all), nullptr);
}

TEST(CMouseEventManagerServiceTest, FollowsTheFingersDownAcrossFramesWithWhereTheyCameDownAndAreNow)
{
    CMouseEventManager queue;
    queue.PadMoveEvent(1, 2, FINGER_A); // a finger that came down before the queue existed is not followed
    EXPECT_EQ(queue.GetHeldCount(), 0);

    queue.PadTouchEvent(10, 20, FINGER_A);
    queue.PadTouchEvent(30, 40, FINGER_B);
    queue.PadMoveEvent(12, 25, FINGER_A);
    // Drops the three queued events but not the list of held fingers, which is what lets a finger
    // be known in a later frame without a new event.
    queue.Clear();
    ASSERT_EQ(queue.GetHeldCount(), 2);
    const SHeldTouch* a = queue.GetHeld(0);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Last.pTouch, FINGER_A);
    EXPECT_EQ(a->Last.x, 12);
    EXPECT_EQ(a->Last.y, 25);
    // A move overwrites the whole Last record, its type included, while DownX and DownY keep the
    // place of the touch. Finger B has not moved, so its Last is still the touch itself.
    EXPECT_EQ(a->Last.nType, TOUCH_EVENT_MOVE);
    EXPECT_EQ(a->DownX, 10);
    EXPECT_EQ(a->DownY, 20);
    EXPECT_EQ(queue.GetHeld(1)->Last.nType, TOUCH_EVENT_TOUCH);
    EXPECT_EQ(queue.GetHeld(2), nullptr);
    EXPECT_EQ(queue.GetHeld(-1), nullptr);

    // An end or a cancel lets go, keeping the others in order.
    queue.PadCancelEvent(12, 25, FINGER_A);
    ASSERT_EQ(queue.GetHeldCount(), 1);
    // Finger B moves down from index 1 to 0 when finger A goes, so an index into the held list is
    // not a lasting name for a finger.
    EXPECT_EQ(queue.GetHeld(0)->Last.pTouch, FINGER_B);
    queue.PadUntouchEvent(30, 40, FINGER_B);
    EXPECT_EQ(queue.GetHeldCount(), 0);
}

TEST(CMouseEventManagerServiceTest, FollowsHeldFingersEvenWhenTheQueueIsFullUpToItsLimit)
{
    CMouseEventManager queue;
    for (int i = 0; i < CMouseEventManager::MAX_EVENTS; ++i)
        queue.PadMoveEvent(i, i, FINGER_A);
    // One finger more than the list can hold, each with its own address as identity.
    static int fingers[CMouseEventManager::MAX_HELD + 1];
    for (int i = 0; i <= CMouseEventManager::MAX_HELD; ++i)
        queue.PadTouchEvent(i, 100 + i, &fingers[i]);
    EXPECT_EQ(queue.GetEventCount(), CMouseEventManager::MAX_EVENTS);
    ASSERT_EQ(queue.GetHeldCount(), CMouseEventManager::MAX_HELD);
    // The first fingers down keep their places: the last entry is the one numbered MAX_HELD - 1,
    // not the extra finger that came after it.
    EXPECT_EQ(queue.GetHeld(CMouseEventManager::MAX_HELD - 1)->Last.y, 100 + CMouseEventManager::MAX_HELD - 1);
    // The finger beyond the limit is not followed, not even once another has lifted.
    queue.PadUntouchEvent(0, 100, &fingers[0]);
    // There is a free place by now, but a move does not add a finger to the list; that takes a
    // touch.
    queue.PadMoveEvent(7, 7, &fingers[CMouseEventManager::MAX_HELD]);
    EXPECT_EQ(queue.GetHeldCount(), CMouseEventManager::MAX_HELD - 1);
    // A finger down twice without an end is followed once.
    queue.PadTouchEvent(5, 5, &fingers[1]);
    EXPECT_EQ(queue.GetHeldCount(), CMouseEventManager::MAX_HELD - 1);
    // With fingers[0] gone, fingers[1] is at index 0. Its second touch reuses that entry and
    // restarts it, so DownX goes from 1 to 5.
    EXPECT_EQ(queue.GetHeld(0)->DownX, 5);
}
