// The sub-state pair of the list screens: covers over a page, a box over a cover, and the page drawn meanwhile.
#include "online/SSubState.h"

#include <gtest/gtest.h>

TEST(SubStateTest, CoversReturnToThePageTheyCover)
{
    SSubState s(1, 7, 8);
    EXPECT_FALSE(s.Covered());
    EXPECT_EQ(s.Page(), 1);
    s.now = 2;
    s.Wait(s.now);
    EXPECT_EQ(s.now, 7);
    EXPECT_TRUE(s.Covered());
    EXPECT_EQ(s.Page(), 2);
    s.Box(5);
    EXPECT_EQ(s.now, 8);
    EXPECT_EQ(s.Page(), 5);
    s.Back();
    EXPECT_EQ(s.now, 5);
    EXPECT_FALSE(s.Covered());
}

TEST(SubStateTest, ABoxOverWhatIsShownNeverReturnsToACover)
{
    const struct
    {
        int now;
        int previous;
        int page;
    } cases[] = {
        {2, 1, 2}, // a page: the box covers it
        {7, 2, 2}, // the spinner: the box covers the page under it
        {8, 3, 3}, // a box already: the new one keeps its page (returning to the box would never end)
    };
    for (const auto& c : cases)
    {
        SSubState s(1, 7, 8);
        s.now = c.now;
        s.previous = c.previous;
        s.BoxOverShown();
        EXPECT_EQ(s.now, 8) << c.now;
        EXPECT_EQ(s.Page(), c.page) << c.now;
        s.Back();
        EXPECT_EQ(s.now, c.page) << c.now;
    }
}
