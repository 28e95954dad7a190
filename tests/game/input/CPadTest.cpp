// Key states of the pad and the touch-pad tables: one-frame press, release and click windows, holds, clearing.
#include "game/input/CPad.h"
#include "game/input/CTouchPad.h"

#include <gtest/gtest.h>

namespace
{
// Expects every key but except to be idle.
void ExpectOthersIdle(const CPad& pad, int except)
{
    // An except of -1 matches no index, so the check then covers the whole table. The streamed key
    // names the failing entry.
    for (int key = 0; key < CPad::KEY_COUNT; ++key)
    {
        if (key == except)
            continue;
        EXPECT_FALSE(pad.IsKeyHold(key)) << key;
        EXPECT_FALSE(pad.IsKeyPressed(key)) << key;
        EXPECT_FALSE(pad.IsKeyReleased(key)) << key;
        EXPECT_FALSE(pad.IsKeyClicked(key)) << key;
    }
}
} // namespace

TEST(CPadServiceTest, StartsWithEveryKeyIdle)
{
    CPad pad;
    ExpectOthersIdle(pad, -1);
}

TEST(CPadServiceTest, PressLastsUntilTheSecondUpdateWhileHoldLasts)
{
    CPad pad;
    // KeyClick sets the hold count to 1 by itself, without waiting for an update. Each update then
    // adds one, and the press shows at counts 1 and 2 but no longer at 3.
    pad.KeyClick(5, true);
    EXPECT_TRUE(pad.IsKeyPressed(5));
    EXPECT_TRUE(pad.IsKeyHold(5));
    EXPECT_EQ(pad.GetKeyHoldCount(5), 1);

    pad.UpdateKeyStatus(); // the frame after the press
    EXPECT_TRUE(pad.IsKeyPressed(5));
    EXPECT_EQ(pad.GetKeyHoldCount(5), 2);

    pad.UpdateKeyStatus();
    EXPECT_FALSE(pad.IsKeyPressed(5));
    EXPECT_TRUE(pad.IsKeyHold(5));
    EXPECT_EQ(pad.GetKeyHoldCount(5), 3);
    ExpectOthersIdle(pad, 5);
}

TEST(CPadServiceTest, ReleaseAndClickLastOneFrameAndEndTheHold)
{
    CPad pad;
    pad.KeyClick(0, true);
    // Two updates let the press window run out, so what shows after the release comes from the
    // release alone.
    pad.UpdateKeyStatus();
    pad.UpdateKeyStatus();
    pad.KeyClick(0, false);
    EXPECT_FALSE(pad.IsKeyHold(0));
    // The hold count drops to 0 at once, while the release and click marks outlive one update and
    // go with the second.
    EXPECT_EQ(pad.GetKeyHoldCount(0), 0);
    EXPECT_TRUE(pad.IsKeyReleased(0));
    EXPECT_TRUE(pad.IsKeyClicked(0));
    EXPECT_EQ(pad.GetKeyClickCount(0), 1);

    pad.UpdateKeyStatus();
    EXPECT_TRUE(pad.IsKeyReleased(0));
    EXPECT_TRUE(pad.IsKeyClicked(0));
    EXPECT_FALSE(pad.IsKeyHold(0)); // a released key does not start counting again

    pad.UpdateKeyStatus();
    EXPECT_FALSE(pad.IsKeyReleased(0));
    EXPECT_FALSE(pad.IsKeyClicked(0));
    EXPECT_EQ(pad.GetKeyClickCount(0), 0);
}

TEST(CPadServiceTest, ReleaseOfAKeyNeverHeldIsNoClick)
{
    CPad pad;
    // A release is recorded even when no press came before it, but a click needs a hold to end.
    pad.KeyClick(3, false);
    EXPECT_TRUE(pad.IsKeyReleased(3));
    EXPECT_FALSE(pad.IsKeyClicked(3));
    EXPECT_EQ(pad.GetKeyClickCount(3), 0);
}

TEST(CPadServiceTest, TapWithinOneFrameIsPressedReleasedAndClicked)
{
    CPad pad;
    pad.KeyClick(14, true);
    pad.KeyClick(14, false);
    pad.UpdateKeyStatus();
    // The game reads the frame's keys after this update: the quick tap must still show as a press.
    EXPECT_TRUE(pad.IsKeyPressed(14));
    EXPECT_TRUE(pad.IsKeyReleased(14));
    EXPECT_TRUE(pad.IsKeyClicked(14));
    EXPECT_FALSE(pad.IsKeyHold(14));
}

TEST(CPadServiceTest, DownWhileHeldIsNotANewPress)
{
    CPad pad;
    pad.KeyClick(7, true);
    pad.UpdateKeyStatus();
    pad.UpdateKeyStatus();
    // A second down must leave the running count alone. Restarting it at 1 would show a false
    // press; here it stays at 3.
    pad.KeyClick(7, true);
    EXPECT_FALSE(pad.IsKeyPressed(7));
    EXPECT_EQ(pad.GetKeyHoldCount(7), 3);
}

TEST(CPadServiceTest, PressAgainInTheKeptFrameStartsANewWindow)
{
    CPad pad;
    pad.KeyClick(2, true);
    pad.UpdateKeyStatus();
    // The up ends the first hold and the down starts a new one at 1. The next update makes it 2,
    // still a press; had the old count run on, it would be 3 and the press would be gone.
    pad.KeyClick(2, false);
    pad.KeyClick(2, true);
    pad.UpdateKeyStatus();
    EXPECT_TRUE(pad.IsKeyPressed(2));
    EXPECT_EQ(pad.GetKeyHoldCount(2), 2);
    pad.UpdateKeyStatus();
    EXPECT_FALSE(pad.IsKeyPressed(2));
}

TEST(CPadServiceTest, ClicksInFollowingFramesAddUpUntilAFrameWithout)
{
    CPad pad;
    // A click count survives one update, so a click in the next frame adds to it: 1, 2, 3. The
    // update that ends the last round still keeps 3; the one after the loop follows a frame
    // without a click and drops it to 0.
    for (int click = 1; click <= 3; ++click)
    {
        pad.KeyClick(9, true);
        pad.KeyClick(9, false);
        EXPECT_EQ(pad.GetKeyClickCount(9), click);
        pad.UpdateKeyStatus();
    }
    pad.UpdateKeyStatus();
    EXPECT_EQ(pad.GetKeyClickCount(9), 0);
    EXPECT_FALSE(pad.IsKeyClicked(9));
}

TEST(CPadServiceTest, ClearKeyPressClearsEveryState)
{
    CPad pad;
    for (int key = 0; key < CPad::KEY_COUNT; ++key)
        pad.KeyClick(key, true);
    // Key 4 goes up again so that release and click marks exist beside the holds and presses of
    // the other keys, giving the clear something of each kind to remove.
    pad.KeyClick(4, false);
    pad.ClearKeyPress();
    ExpectOthersIdle(pad, -1);
    EXPECT_EQ(pad.GetKeyClickCount(4), 0);
    // A key cleared while held goes down afresh.
    pad.KeyClick(1, true);
    EXPECT_TRUE(pad.IsKeyPressed(1));
}

TEST(CPadServiceTest, KeysOutsideTheTableAreIgnored)
{
    CPad pad;
    // One index below the table, the first one past its end, and one far outside.
    for (int key : {-1, CPad::KEY_COUNT, 1000})
    {
        pad.KeyClick(key, true);
        pad.KeyClick(key, false);
        EXPECT_FALSE(pad.IsKeyHold(key));
        EXPECT_FALSE(pad.IsKeyPressed(key));
        EXPECT_FALSE(pad.IsKeyReleased(key));
        EXPECT_EQ(pad.GetKeyClickCount(key), 0);
    }
    // An index let through could have landed on a neighbouring entry, so the valid keys are
    // checked as well.
    ExpectOthersIdle(pad, -1);
}

TEST(CPadServiceTest, HoldCounterStopsAtItsTopInsteadOfWrapping)
{
    CPad pad;
    pad.KeyClick(25, true);
    // The press counts 1 and the loop adds 65546, which makes 65547. A 16-bit counter that wrapped
    // would end at 11, so 0xFFFF (65535) proves that it stops.
    for (int frame = 0; frame < 0x10000 + 10; ++frame)
        pad.UpdateKeyStatus();
    EXPECT_TRUE(pad.IsKeyHold(25));
    EXPECT_EQ(pad.GetKeyHoldCount(25), 0xFFFF);
}

TEST(CTouchPadServiceTest, TablesFollowTouchesUntilCleared)
{
    CPad pad;
    CTouchPad touchPad(&pad);
    EXPECT_EQ(touchPad.GetPad(), &pad);
    EXPECT_FALSE(touchPad.IsPadTouched(16));
    EXPECT_FALSE(touchPad.IsPadUnTouched(16));

    touchPad.Touch(16);
    touchPad.Touch(254);
    EXPECT_TRUE(touchPad.IsPadTouched(16));
    EXPECT_TRUE(touchPad.IsPadTouched(254));
    touchPad.UnTouch(16);
    EXPECT_FALSE(touchPad.IsPadTouched(16));
    EXPECT_TRUE(touchPad.IsPadUnTouched(16));

    // At this point 16 stands in the released table and 254 is still touched, so one Clear has to
    // empty both tables.
    touchPad.Clear();
    EXPECT_FALSE(touchPad.IsPadUnTouched(16));
    EXPECT_FALSE(touchPad.IsPadTouched(254));

    for (int key : {-1, CTouchPad::KEY_COUNT})
    {
        touchPad.Touch(key);
        touchPad.UnTouch(key);
        EXPECT_FALSE(touchPad.IsPadTouched(key));
        EXPECT_FALSE(touchPad.IsPadUnTouched(key));
    }
}

namespace
{
// Records every hook call, as a subclass of the game would.
class CRecordingPad : public CPad
{
public:
    int m_calls = 0;
    int m_lastKey = -1;
    bool m_lastDown = false;
    // Sampled inside the hook, which lets a test tell whether the pad changed its state before or
    // after calling it.
    bool m_heldInHook = false;

protected:
    void OnKeyClick(int key, bool down) override
    {
        ++m_calls;
        m_lastKey = key;
        m_lastDown = down;
        m_heldInHook = IsKeyHold(key);
    }
};
} // namespace

TEST(CPadTest, HookRunsAfterTheStateChangedWithTheSameArguments)
{
    CRecordingPad pad;
    pad.KeyClick(3, true);
    EXPECT_EQ(pad.m_calls, 1);
    EXPECT_EQ(pad.m_lastKey, 3);
    EXPECT_TRUE(pad.m_lastDown);
    EXPECT_TRUE(pad.m_heldInHook);
    pad.KeyClick(3, true); // latched: no new edge, but the hook still hears it
    EXPECT_EQ(pad.m_calls, 2);
    pad.KeyClick(3, false);
    EXPECT_EQ(pad.m_calls, 3);
    EXPECT_FALSE(pad.m_lastDown);
    // The hook for the up already sees the hold ended, just as the hook for the down saw it begun.
    EXPECT_FALSE(pad.m_heldInHook);
}

TEST(CPadTest, DownInTwoFramesWithoutUpRaisesOneEdge)
{
    CPad pad;
    pad.KeyClick(10, true);
    EXPECT_TRUE(pad.IsKeyPressed(10)); // seen by this frame's session update
    pad.UpdateKeyStatus();
    // With no up in between, the count runs on from 2 and the next update makes it 3, past the
    // press window.
    pad.KeyClick(10, true);
    pad.UpdateKeyStatus();
    EXPECT_FALSE(pad.IsKeyPressed(10));
    EXPECT_TRUE(pad.IsKeyHold(10));
}

TEST(CPadTest, UpAndDownWithinOneFrameRaisesANewEdge)
{
    CPad pad;
    pad.KeyClick(11, true);
    pad.UpdateKeyStatus();
    pad.UpdateKeyStatus();
    // The first press must have aged out here, or the check after the second down would pass on
    // the old edge.
    ASSERT_FALSE(pad.IsKeyPressed(11));
    pad.KeyClick(11, false);
    pad.KeyClick(11, true);
    EXPECT_TRUE(pad.IsKeyPressed(11));
}

TEST(CTouchPadTest, TouchesReachThePadAndReleasesShowForOneFrame)
{
    CPad pad;
    CTouchPad touchPad(&pad);
    touchPad.Touch(2);
    EXPECT_TRUE(pad.IsKeyHold(2));
    EXPECT_TRUE(pad.IsKeyPressed(2));
    // UnTouch ends the hold on the pad too, but the press is only one frame old and stays visible.
    touchPad.UnTouch(2);
    EXPECT_FALSE(pad.IsKeyHold(2));
    EXPECT_TRUE(pad.IsKeyPressed(2)); // the edge ages out on its own

    touchPad.Touch(16);
    touchPad.UnTouch(16);
    EXPECT_TRUE(touchPad.IsPadUnTouched(16));
    touchPad.Touch(16); // touched again: the release is taken back
    EXPECT_FALSE(touchPad.IsPadUnTouched(16));
    touchPad.UnTouch(16);
    touchPad.Clear();
    EXPECT_FALSE(touchPad.IsPadUnTouched(16));

    // A cleared pad keeps the touch tables: the finger is still on the button.
    touchPad.Touch(1);
    // Clearing goes one way: the pad loses its hold and press, and the touch table is not told.
    pad.ClearKeyPress();
    EXPECT_TRUE(touchPad.IsPadTouched(1));
    EXPECT_FALSE(pad.IsKeyHold(1));
    EXPECT_FALSE(pad.IsKeyPressed(1));

    // Without a pad there is nothing to forward to, yet the touch tables must still work.
    CTouchPad detached(nullptr);
    detached.Touch(1);
    EXPECT_TRUE(detached.IsPadTouched(1));
}
