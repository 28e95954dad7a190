// The frame-rate counter: per-second figures over windows of at least 1.5 s, rounded up, and the last frame's counts.
#include "engine/video/CFPSCounter.h"

#include <gtest/gtest.h>

namespace
{

using irr::u32;
using irr::video::CFPSCounter;

// Registers count frames spread evenly over the window from start to end (the last one exactly at end).
void spread(CFPSCounter& counter, u32 start, u32 end, u32 count, u32 primitives = 0)
{
    for (u32 i = 1; i <= count; ++i)
        counter.registerFrame(start + (end - start) * i / count, primitives, 0, 0, 0);
}

TEST(FPSCounter, FreshCounterReportsSixty)
{
    CFPSCounter counter;
    EXPECT_EQ(counter.getFPS(), 60);
    EXPECT_EQ(counter.getPrimitive(), 0u);
    EXPECT_EQ(counter.getPrimitiveAverage(), 0);
    EXPECT_EQ(counter.getPrimitiveTotal(), 0u);
    counter.registerFrame(1499, 10, 1, 2, 3);
    EXPECT_EQ(counter.getFPS(), 60);
    EXPECT_EQ(counter.getPrimitiveAverage(), 0);
}

TEST(FPSCounter, FirstFrameLateEnoughClosesTheFirstWindow)
{
    CFPSCounter counter;
    counter.registerFrame(1500, 7, 0, 0, 0);
    EXPECT_EQ(counter.getFPS(), 1);              // one frame over 1.5 s, rounded up
    EXPECT_EQ(counter.getPrimitiveAverage(), 5); // 7 * 1000 / 1500 = 4.67
}

// Exact rates stay exact (50 frames in 2 s are 25 a second, not 26 through a float reciprocal); others round up.
TEST(FPSCounter, RatesAreRoundedUp)
{
    struct SCase
    {
        u32 Frames;
        u32 Window;
        int Expected;
    };
    for (const SCase& c : {SCase{45, 1500, 30}, SCase{46, 1500, 31}, SCase{30, 1500, 20}, SCase{60, 2000, 30},
                           SCase{50, 2000, 25}, SCase{61, 2000, 31}, SCase{1, 100000, 1}})
    {
        CFPSCounter counter;
        spread(counter, 0, c.Window, c.Frames);
        EXPECT_EQ(counter.getFPS(), c.Expected) << c.Frames << " frames in " << c.Window << " ms";
    }
}

TEST(FPSCounter, PrimitiveAverageAndTotal)
{
    CFPSCounter counter;
    spread(counter, 0, 1500, 45, 1000);
    EXPECT_EQ(counter.getPrimitiveAverage(), 30000);
    EXPECT_EQ(counter.getPrimitiveTotal(), 45000u);
    EXPECT_EQ(counter.getPrimitive(), 1000u);

    // The next window counts afresh; the total keeps growing.
    spread(counter, 1500, 3000, 30, 500);
    EXPECT_EQ(counter.getFPS(), 20);
    EXPECT_EQ(counter.getPrimitiveAverage(), 10000);
    EXPECT_EQ(counter.getPrimitiveTotal(), 60000u);
    EXPECT_EQ(counter.getPrimitive(), 500u);
}

TEST(FPSCounter, FiguresChangeOnlyWhenAWindowCloses)
{
    CFPSCounter counter;
    spread(counter, 0, 1500, 45);
    ASSERT_EQ(counter.getFPS(), 30);
    // Frames for the next 1499 ms, at a very different rate, leave the figure alone.
    for (u32 t = 1510; t < 3000; t += 10)
    {
        counter.registerFrame(t, 0, 0, 0, 0);
        ASSERT_EQ(counter.getFPS(), 30) << t;
    }
    counter.registerFrame(3000, 0, 0, 0, 0);
    EXPECT_EQ(counter.getFPS(), 100); // 150 frames over 1500 ms
}

TEST(FPSCounter, LastFrameCountsArePublishedEveryFrame)
{
    CFPSCounter counter;
    counter.registerFrame(10, 12, 3, 4, 5);
    EXPECT_EQ(counter.getPrimitive(), 12u);
    EXPECT_EQ(counter.getDrawCalls(), 3u);
    EXPECT_EQ(counter.getDrawCalls2D(), 4u);
    EXPECT_EQ(counter.getTextureBindings(), 5u);
    counter.registerFrame(20, 0, 1, 0, 2);
    EXPECT_EQ(counter.getPrimitive(), 0u);
    EXPECT_EQ(counter.getDrawCalls(), 1u);
    EXPECT_EQ(counter.getDrawCalls2D(), 0u);
    EXPECT_EQ(counter.getTextureBindings(), 2u);
}

TEST(FPSCounter, ClockGoingBackwardsClosesTheWindowAtOnce)
{
    CFPSCounter counter;
    counter.registerFrame(5000, 0, 0, 0, 0); // closes the first window; the next starts at 5000
    ASSERT_EQ(counter.getFPS(), 1);
    spread(counter, 5000, 5600, 6);
    ASSERT_EQ(counter.getFPS(), 1);

    // A time below the window's start reads as a huge elapsed time: the window closes with this frame.
    counter.registerFrame(4000, 0, 0, 0, 0);
    EXPECT_EQ(counter.getFPS(), 1);
    // The new window starts at 4000.
    counter.registerFrame(5499, 0, 0, 0, 0);
    counter.registerFrame(5499, 0, 0, 0, 0);
    EXPECT_EQ(counter.getFPS(), 1);
    counter.registerFrame(5500, 0, 0, 0, 0);
    EXPECT_EQ(counter.getFPS(), 2); // 3 frames over 1500 ms
}

TEST(FPSCounter, HugeCountsSaturate)
{
    CFPSCounter counter;
    counter.registerFrame(1500, 0xFFFFFFFFu, 0, 0, 0);
    // 0xFFFFFFFF * 1000 / 1500 does not fit the signed figure: it is held at the top.
    EXPECT_EQ(counter.getPrimitiveAverage(), 0x7FFFFFFF);
}

} // namespace
