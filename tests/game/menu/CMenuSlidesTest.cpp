// The selects' slide strip on its own: a move steps the selection one slide on or back and starts sliding, only
// while settled; past either end it only keeps the selection in range.
#include "game/menu/CMenuSlides.h"

#include <gtest/gtest.h>

TEST(CMenuSlides, AMoveStepsOneSlideAndStartsSlidingOnlyInsideTheRange)
{
    struct SCase
    {
        int select, highest;
        bool forward;
        int selectAfter;
        bool started;
    };
    const SCase cases[] = {
        {0, 2, true, 1, true},   // on
        {1, 2, false, 0, true},  // back
        {2, 2, true, 2, false},  // past the last
        {0, 2, false, 0, false}, // before the first
        {5, 2, true, 2, false},  // beyond the highest (a level no longer open): back to the highest
        {5, 2, false, 4, true},  // back from beyond it steps on down
        {3, 0, true, 0, false},  // nothing above the first
        {3, -1, true, 0, false}, // a highest below 0 keeps the first
    };
    for (const SCase& c : cases)
    {
        CMenuSlides slides;
        int select = c.select;
        EXPECT_EQ(slides.Move(select, c.highest, c.forward), c.started) << c.select << " " << c.forward;
        EXPECT_EQ(select, c.selectAfter) << c.select << " " << c.forward;
        EXPECT_EQ(slides.IsSettled(), !c.started) << c.select << " " << c.forward;
    }
}

TEST(CMenuSlides, NoMoveWhileSliding)
{
    CMenuSlides slides;
    int select = 0;
    ASSERT_TRUE(slides.Move(select, 2, true));
    EXPECT_FALSE(slides.Move(select, 2, true));
    EXPECT_FALSE(slides.Move(select, 2, false));
    EXPECT_EQ(select, 1);
    // Once the strip settles (five frames of 96), the next move goes.
    int frames = 0;
    while (!slides.Draw(select, [](int, int) {}))
        ++frames;
    EXPECT_EQ(frames, 4);
    EXPECT_TRUE(slides.Move(select, 2, true));
    EXPECT_EQ(select, 2);
}
