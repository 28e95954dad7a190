// The menu base: the dim ramp, the timed wait with its clock-jump rule, items and their release.
#include "game/menu/CGameMenuBase.h"
#include "game/menu/CGameMenuItem.h"

#include "platform/CVirtualClock.h"
#include "platform/IClock.h"

#include <gtest/gtest.h>

namespace
{
// Passes a null pointer to the base and calls Release() in its destructor, so a test that releases
// the menu itself also exercises a repeated release.
class CProbeMenu : public CGameMenuBase
{
public:
    CProbeMenu() : CGameMenuBase(nullptr) {}
    ~CProbeMenu() override { Release(); }
};
} // namespace

TEST(CGameMenuBaseTest, RampOpensOverEighteenFramesAndClosesInReverse)
{
    // Each value is n * 80 / 17 rounded down: frame 7 gives 560 / 17 = 32, and frame 17 reaches
    // the full 80.
    const int opening[18] = {0, 4, 9, 14, 18, 23, 28, 32, 37, 42, 47, 51, 56, 61, 65, 70, 75, 80};
    for (int n = 0; n < 18; ++n)
    {
        EXPECT_EQ(CGameMenuBase::RampAlpha(n, true), opening[n]) << n;
        EXPECT_EQ(CGameMenuBase::RampAlpha(n, false), opening[17 - n]) << n;
    }
    // Past frame 17 the ramp holds its end value, 80 when opening and 0 when closing.
    EXPECT_EQ(CGameMenuBase::RampAlpha(40, true), 80);
    EXPECT_EQ(CGameMenuBase::RampAlpha(40, false), 0);
}

TEST(CGameMenuBaseTest, RenderAdvancesTheRampFrameToSeventeenOnly)
{
    CProbeMenu menu;
    menu.StartMenuAnim(0);
    // 25 renders overrun the 18-frame ramp, so the counter has to stop at 17.
    for (int i = 0; i < 25; ++i)
        menu.Render(); // no driver: nothing drawn, the counter still moves
    EXPECT_EQ(menu.GetAnimFrame(), 17);
    menu.EndMenuAnim(1);
    EXPECT_EQ(menu.GetAnimFrame(), 0);
}

TEST(CGameMenuBaseTest, WaitEndsAtItsDeadlineOrWhenTheClockJumpsBack)
{
    platform::CVirtualClock clock;
    platform::setSystemClock(&clock);
    // Starting at 10000 puts the 300 ms deadline at 10300.
    clock.advance(10000);
    CProbeMenu menu;
    menu.WaitToExit(300, 1, 0);
    EXPECT_EQ(menu.m_bWaitToExit, 1);
    EXPECT_EQ(menu.m_nWaitParam1, 1);
    EXPECT_FALSE(menu.UpdateWaitToExit());
    // 10299 is one short of the deadline; the next step lands exactly on it, which already ends
    // the wait.
    clock.advance(299);
    EXPECT_FALSE(menu.UpdateWaitToExit());
    clock.advance(1);
    EXPECT_TRUE(menu.UpdateWaitToExit());

    // Deadline 20300: a clock reading 16300 or less (more than 4 s before it) can only have jumped back.
    platform::CVirtualClock later;
    later.advance(20000);
    platform::setSystemClock(&later);
    menu.WaitToExit(300, 0, 0);
    platform::CVirtualClock slightlyBack;
    // 17000 is behind the start time but only 3300 before the deadline, within the 4 s allowance,
    // so the wait goes on.
    slightlyBack.advance(17000);
    platform::setSystemClock(&slightlyBack);
    EXPECT_FALSE(menu.UpdateWaitToExit());
    platform::setSystemClock(&clock); // 10300
    EXPECT_TRUE(menu.UpdateWaitToExit());
    // The clocks are locals of this test, so the global pointer must be dropped before they are
    // destroyed.
    platform::setSystemClock(nullptr);
}

TEST(CGameMenuBaseTest, ReleaseTwiceDeletesEachItemOnceAndKeepsTheListLength)
{
    CProbeMenu menu;
    menu.InitMenuItem(3, 1032, 7);
    // Fatal on failure, because the loop below dereferences entries 0 to 2.
    ASSERT_EQ(menu.GetMenuItemCount(), 3);
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_NE(menu.GetMenuItem(i), nullptr);
        EXPECT_EQ(menu.GetMenuItem(i)->m_nStringID, 1032 + i);
        EXPECT_EQ(menu.GetMenuItem(i)->m_nFont, 7);
        EXPECT_EQ(menu.GetMenuItem(i)->m_nScale, 100);
    }
    menu.Release();
    menu.Release(); // the destructor runs it a third time; sanitizers catch a double delete
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(menu.GetMenuItem(i), nullptr);
    menu.RenderMenuItem(); // null entries draw nothing
}

TEST(CGameMenuBaseTest, FreshScreenHasNoSelectionNoRequestAndFromValueZero)
{
    CProbeMenu menu;
    menu.Initialize();
    EXPECT_EQ(menu.GetSelect(), -1);
    EXPECT_FALSE(menu.IsChangeMenu());
    EXPECT_EQ(menu.GetNextMenu(), -1);
    // Unlike the selection and the next menu, which use -1 for none, the from value starts at 0.
    EXPECT_EQ(menu.GetFromMenu(), 0);
    EXPECT_FALSE(menu.IsExit());
    menu.Exit();
    EXPECT_TRUE(menu.IsExit());
    EXPECT_EQ(menu.Update(), -1);
    EXPECT_EQ(menu.UpdatePadEvent(), -1);
}
