// The touch-event queue: event records, the 30-event limit, clearing, finger count and the hit tests.
#include "game/input/CMouseEventManager.h"

#include <gtest/gtest.h>

namespace
{
using Rect = irr::core::rect<int>;
using AddFn = void (CMouseEventManager::*)(int, int, void*);

// Distinct identifiers for the platform touches.
int g_fingerA;
int g_fingerB;
void* const FINGER_A = &g_fingerA;
void* const FINGER_B = &g_fingerB;

struct SKindCase
{
    AddFn add;
    int kind;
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
        const int px = 100 + index;
        const int py = 50 - index;
        (queue.*c.add)(px, py, FINGER_A);
        ASSERT_EQ(queue.GetEventCount(), index + 1);
        const STouchEvent* event = queue.GetEvent(index);
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->x, px);
        EXPECT_EQ(event->y, py);
        EXPECT_EQ(event->touch, FINGER_A);
        EXPECT_EQ(event->reserved, 0);
        EXPECT_EQ(event->kind, c.kind);
        EXPECT_EQ(queue.x, px);
        EXPECT_EQ(queue.y, py);
        ++index;
    }
}

TEST(CMouseEventManagerServiceTest, KeepsAtMostThirtyEventsAndTheLastStoredPosition)
{
    CMouseEventManager queue;
    for (int i = 0; i < CMouseEventManager::MAX_EVENTS; ++i)
        queue.PadMoveEvent(i, i * 2, FINGER_A);
    ASSERT_EQ(queue.GetEventCount(), 30);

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
    EXPECT_FALSE(queue.isUnClicked(FINGER_B));
}

TEST(CMouseEventManagerServiceTest, ClearEmptiesTheQueueButKeepsFingersAndPosition)
{
    CMouseEventManager queue;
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

TEST(CMouseEventManagerServiceTest, ClickQueriesFindTheLastTouchBeganInTheRegion)
{
    CMouseEventManager queue;
    queue.PadTouchEvent(10, 10, FINGER_A);
    queue.PadMoveEvent(60, 60, FINGER_A);
    queue.PadTouchEvent(200, 100, FINGER_B);

    const STouchEvent* last = queue.isClicked();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->touch, FINGER_B);

    const Rect topLeft(0, 0, 50, 50);
    const STouchEvent* inside = queue.isRegionClicked(topLeft);
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(inside->touch, FINGER_A);
    // The move at (60, 60) is no click, and the rectangle's edges count as inside.
    EXPECT_EQ(queue.isRegionClicked(Rect(55, 55, 70, 70)), nullptr);
    EXPECT_NE(queue.isRegionClicked(Rect(200, 100, 210, 110)), nullptr);
    EXPECT_EQ(queue.isRegionClicked(Rect(201, 101, 210, 110)), nullptr);
}

TEST(CMouseEventManagerServiceTest, MoveQueriesMatchTheTouchOrTheRegion)
{
    CMouseEventManager queue;
    queue.PadTouchEvent(0, 0, FINGER_A);
    queue.PadMoveEvent(30, 40, FINGER_A);
    queue.PadMoveEvent(300, 200, FINGER_A);

    EXPECT_TRUE(queue.isMoved(FINGER_A));
    EXPECT_FALSE(queue.isMoved(FINGER_B));
    const STouchEvent* moved = queue.isRegionMoved(Rect(0, 0, 100, 100));
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->x, 30);
    EXPECT_EQ(queue.isRegionMoved(Rect(400, 0, 480, 360)), nullptr);
    const STouchEvent* lastMove = queue.isRegionMoved(Rect(0, 0, 480, 360));
    ASSERT_NE(lastMove, nullptr);
    EXPECT_EQ(lastMove->x, 300);
}

TEST(CMouseEventManagerServiceTest, EndQueriesTakeReleasesAndCancelsOfThatTouch)
{
    CMouseEventManager queue;
    queue.PadTouchEvent(20, 20, FINGER_A);
    queue.PadTouchEvent(20, 20, FINGER_B);
    EXPECT_FALSE(queue.isUnClicked(FINGER_A));

    queue.PadUntouchEvent(20, 20, FINGER_A);
    queue.PadCancelEvent(300, 300, FINGER_B);
    EXPECT_TRUE(queue.isUnClicked(FINGER_A));
    EXPECT_TRUE(queue.isUnClicked(FINGER_B));

    const Rect button(0, 0, 40, 40);
    EXPECT_TRUE(queue.isRegionUnClicked(button, FINGER_A));
    EXPECT_FALSE(queue.isRegionUnClicked(button, FINGER_B)); // ended outside
    EXPECT_TRUE(queue.isRegionUnClicked(Rect(290, 290, 310, 310), FINGER_B));

    queue.Clear();
    EXPECT_FALSE(queue.isUnClicked(FINGER_A));
    EXPECT_FALSE(queue.isRegionUnClicked(button, FINGER_A));
}
