#include "platform/CRunLoop.h"
#include "platform/CVirtualClock.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using platform::CRunLoop;
using platform::CVirtualClock;

namespace
{
// A frame timer like the view's: one-shot, 9 ms, re-armed at the end of each tick whose work takes workMs.
struct SFrameTimer
{
    CRunLoop& loop;
    CVirtualClock& clock;
    uint32_t workMs;
    int stopAfter;
    std::vector<uint32_t> starts;
    std::vector<uint32_t> ends;

    void arm()
    {
        loop.schedule(9, false, [this] { tick(); });
    }
    void tick()
    {
        starts.push_back(clock.nowMs());
        clock.advance(workMs);
        ends.push_back(clock.nowMs());
        if (static_cast<int>(starts.size()) == stopAfter)
            loop.stop();
        else
            arm();
    }
};
} // namespace

TEST(RunLoopTest, OneShotTimerTicksNineMillisecondsAfterTheWorkEnds)
{
    for (uint32_t work : {0u, 5u, 40u})
    {
        CVirtualClock clock;
        CRunLoop loop(clock);
        SFrameTimer timer{loop, clock, work, 5, {}, {}};
        timer.arm();
        loop.run();
        ASSERT_EQ(timer.starts.size(), 5u);
        EXPECT_EQ(timer.starts[0], 9u);
        for (size_t i = 1; i < timer.starts.size(); ++i)
            EXPECT_EQ(timer.starts[i], timer.ends[i - 1] + 9) << "work " << work << " tick " << i;
    }
}

TEST(RunLoopTest, FixedStepAdvancesExactlyOneStepPerTick)
{
    CVirtualClock clock(31);
    CRunLoop loop(clock);
    SFrameTimer timer{loop, clock, 0, 4, {}, {}};
    timer.arm();
    loop.run();
    EXPECT_EQ(timer.starts, (std::vector<uint32_t>{31, 62, 93, 124}));
}

TEST(RunLoopTest, RepeatingAndOneShotTimersInterleaveInDueOrder)
{
    CVirtualClock clock;
    CRunLoop loop(clock);
    std::vector<std::pair<char, uint32_t>> fired;
    loop.schedule(67, true, [&] { fired.push_back({'a', clock.nowMs()}); });
    loop.schedule(100, false, [&] { fired.push_back({'o', clock.nowMs()}); });
    loop.schedule(200, false, [&] { loop.stop(); });
    loop.run();
    std::vector<std::pair<char, uint32_t>> expected = {{'a', 67}, {'o', 100}, {'a', 134}};
    EXPECT_EQ(fired, expected);
}

TEST(RunLoopTest, CancelledTimerNeverFiresAndStopEndsTheLoopFromThePump)
{
    CVirtualClock clock;
    CRunLoop loop(clock);
    bool fired = false;
    CRunLoop::TimerId id = loop.schedule(10, false, [&] { fired = true; });
    EXPECT_TRUE(loop.isScheduled(id));
    loop.cancel(id);
    EXPECT_FALSE(loop.isScheduled(id));
    int pumps = 0;
    loop.setEventPump([&](uint32_t) {
        if (++pumps == 3)
            loop.stop();
    });
    loop.run();
    EXPECT_FALSE(fired);
    EXPECT_EQ(pumps, 3);
}

TEST(RunLoopTest, WorkPostedFromAnotherThreadRunsOnTheLoopsThreadInPostOrder)
{
    CVirtualClock clock(10);
    CRunLoop loop(clock);
    std::vector<int> ran;
    std::vector<std::thread::id> threads;
    std::thread poster([&] {
        for (int i = 0; i < 3; ++i)
            loop.post([&, i] {
                ran.push_back(i);
                threads.push_back(std::this_thread::get_id());
            });
    });
    poster.join();
    // Nothing runs until the loop turns.
    EXPECT_TRUE(ran.empty());
    loop.schedule(10, false, [&] { loop.stop(); });
    loop.run();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    for (const std::thread::id& id : threads)
        EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(RunLoopTest, WorkPostedWhileRunningPostedWorkWaitsForTheNextTurn)
{
    CVirtualClock clock;
    CRunLoop loop(clock);
    int outer = 0;
    int inner = 0;
    loop.post([&] {
        ++outer;
        loop.post([&] { ++inner; });
    });
    loop.runPosted();
    EXPECT_EQ(outer, 1);
    EXPECT_EQ(inner, 0);
    loop.runPosted();
    EXPECT_EQ(inner, 1);
}
