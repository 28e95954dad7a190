// Key states of the pad and the touch-pad tables: one-frame press, release and click windows, holds, clearing.
#include "game/input/CPad.h"
#include "game/input/CTouchPad.h"

#include <gtest/gtest.h>

namespace
{
// Expects every key but except to be idle.
void ExpectOthersIdle(const CPad& pad, int except)
{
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
    pad.SetKeyDown(5);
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
    pad.SetKeyDown(0);
    pad.UpdateKeyStatus();
    pad.UpdateKeyStatus();
    pad.SetKeyUp(0);
    EXPECT_FALSE(pad.IsKeyHold(0));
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
    pad.SetKeyUp(3);
    EXPECT_TRUE(pad.IsKeyReleased(3));
    EXPECT_FALSE(pad.IsKeyClicked(3));
    EXPECT_EQ(pad.GetKeyClickCount(3), 0);
}

TEST(CPadServiceTest, TapWithinOneFrameIsPressedReleasedAndClicked)
{
    CPad pad;
    pad.SetKeyDown(14);
    pad.SetKeyUp(14);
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
    pad.SetKeyDown(7);
    pad.UpdateKeyStatus();
    pad.UpdateKeyStatus();
    pad.SetKeyDown(7);
    EXPECT_FALSE(pad.IsKeyPressed(7));
    EXPECT_EQ(pad.GetKeyHoldCount(7), 3);
}

TEST(CPadServiceTest, PressAgainInTheKeptFrameStartsANewWindow)
{
    CPad pad;
    pad.SetKeyDown(2);
    pad.UpdateKeyStatus();
    pad.SetKeyUp(2);
    pad.SetKeyDown(2);
    pad.UpdateKeyStatus();
    EXPECT_TRUE(pad.IsKeyPressed(2));
    EXPECT_EQ(pad.GetKeyHoldCount(2), 2);
    pad.UpdateKeyStatus();
    EXPECT_FALSE(pad.IsKeyPressed(2));
}

TEST(CPadServiceTest, ClicksInFollowingFramesAddUpUntilAFrameWithout)
{
    CPad pad;
    for (int click = 1; click <= 3; ++click)
    {
        pad.SetKeyDown(9);
        pad.SetKeyUp(9);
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
        pad.SetKeyDown(key);
    pad.SetKeyUp(4);
    pad.ClearKeyPress();
    ExpectOthersIdle(pad, -1);
    EXPECT_EQ(pad.GetKeyClickCount(4), 0);
    // A key cleared while held goes down afresh.
    pad.SetKeyDown(1);
    EXPECT_TRUE(pad.IsKeyPressed(1));
}

TEST(CPadServiceTest, KeysOutsideTheTableAreIgnored)
{
    CPad pad;
    for (int key : {-1, CPad::KEY_COUNT, 1000})
    {
        pad.SetKeyDown(key);
        pad.SetKeyUp(key);
        EXPECT_FALSE(pad.IsKeyHold(key));
        EXPECT_FALSE(pad.IsKeyPressed(key));
        EXPECT_FALSE(pad.IsKeyReleased(key));
        EXPECT_EQ(pad.GetKeyClickCount(key), 0);
    }
    ExpectOthersIdle(pad, -1);
}

TEST(CPadServiceTest, HoldCounterStopsAtItsTopInsteadOfWrapping)
{
    CPad pad;
    pad.SetKeyDown(25);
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

    touchPad.SetPadTouched(16);
    touchPad.SetPadTouched(254);
    EXPECT_TRUE(touchPad.IsPadTouched(16));
    EXPECT_TRUE(touchPad.IsPadTouched(254));
    touchPad.SetPadUnTouched(16);
    EXPECT_FALSE(touchPad.IsPadTouched(16));
    EXPECT_TRUE(touchPad.IsPadUnTouched(16));

    touchPad.Clear();
    EXPECT_FALSE(touchPad.IsPadUnTouched(16));
    EXPECT_FALSE(touchPad.IsPadTouched(254));

    for (int key : {-1, CTouchPad::KEY_COUNT})
    {
        touchPad.SetPadTouched(key);
        touchPad.SetPadUnTouched(key);
        EXPECT_FALSE(touchPad.IsPadTouched(key));
        EXPECT_FALSE(touchPad.IsPadUnTouched(key));
    }
}
