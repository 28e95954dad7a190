/*
 * Checks how the engine's virtual time follows a system clock that moves when a test advances it.
 * Advancing that clock shows in the real time at once, but virtual time takes it in at the next
 * tick, scaled by the speed and held while the timer is stopped. The timer is static state shared
 * by the process, so the fixture installs its own clock, brings time and speed to known values,
 * and takes the clock out again afterwards. The last test goes through the device's timer object
 * and finds the same shared state behind it.
 */
#include "engine/CTimer.h"
#include "engine/os/Timer.h"
#include "platform/CVirtualClock.h"

#include <gtest/gtest.h>

namespace
{

using irr::os::Timer;

// Drives the shared engine clock from a virtual clock, starting each test at virtual time 0, speed 1, running.
class OsTimerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::setSystemClock(&clock);
        Timer::initTimer();
        Timer::setSpeed(1.0f);
        Timer::setTime(0);
        ASSERT_FALSE(Timer::isStopped());
    }

    void TearDown() override
    {
        // Every test must leave its stops and starts balanced: the clock is shared by the whole process.
        EXPECT_FALSE(Timer::isStopped());
        Timer::setSpeed(1.0f);
        // The clock is a member of the fixture and dies with it, so the global pointer must be
        // cleared here.
        platform::setSystemClock(nullptr);
    }

    void pass(irr::u32 ms)
    {
        clock.advance(ms);
        Timer::tick();
    }

    platform::CVirtualClock clock;
};

TEST_F(OsTimerTest, VirtualTimeStaysConstantUntilTheNextTick)
{
    Timer::setTime(100);
    clock.advance(500);
    EXPECT_EQ(Timer::getTime(), 100u);
    EXPECT_EQ(Timer::getTime(), 100u);
    Timer::tick();
    EXPECT_EQ(Timer::getTime(), 600u);
}

TEST_F(OsTimerTest, RealTimeFollowsTheProcessClockWhateverSpeedAndStops)
{
    clock.advance(1234);
    EXPECT_EQ(Timer::getRealTime(), clock.nowMs());
    Timer::setSpeed(0.25f);
    Timer::stopTimer();
    clock.advance(66);
    EXPECT_EQ(Timer::getRealTime(), 1300u);
    Timer::startTimer();
}

TEST_F(OsTimerTest, SpeedScalesElapsedTimeTruncatingTowardZero)
{
    struct Case
    {
        float speed;
        irr::u32 elapsed;
        irr::u32 expectedAdvance;
    };
    // The product is cut, not rounded: 0.5 * 3 = 1.5 advances by 1, and 0.1 * 9 = 0.9 by nothing.
    const Case cases[] = {
        {1.0f, 250, 250}, {2.5f, 400, 1000}, {0.5f, 3, 1}, {0.0f, 1000, 0}, {0.1f, 9, 0}, {3.0f, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << " elapsed " << c.elapsed);
        Timer::setTime(5000);
        Timer::setSpeed(c.speed);
        EXPECT_EQ(Timer::getSpeed(), c.speed);
        EXPECT_EQ(Timer::getTime(), 5000u);
        pass(c.elapsed);
        EXPECT_EQ(Timer::getTime(), 5000u + c.expectedAdvance);
    }
}

// Each stretch counts at the speed in force while it passed: 100 * 1 + 50 * 2 + 40 * 0.5 = 220.
TEST_F(OsTimerTest, SpeedChangeKeepsTheTimeReachedSoFar)
{
    pass(100);
    Timer::setSpeed(2.0f);
    EXPECT_EQ(Timer::getTime(), 100u);
    pass(50);
    EXPECT_EQ(Timer::getTime(), 200u);
    Timer::setSpeed(0.5f);
    pass(40);
    EXPECT_EQ(Timer::getTime(), 220u);
}

// A negative speed is stored as 0, which is a different state from being stopped: isStopped stays
// false and no start is needed.
TEST_F(OsTimerTest, NegativeSpeedStandsStillWithoutStopping)
{
    pass(70);
    Timer::setSpeed(-2.0f);
    EXPECT_EQ(Timer::getSpeed(), 0.0f);
    EXPECT_FALSE(Timer::isStopped());
    pass(1000);
    EXPECT_EQ(Timer::getTime(), 70u);
}

// Time freezes at 1000 + 100 = 1100 on the first stop. The three passes of 50 before the second
// start are dropped, and the last 30 ms give 1130.
TEST_F(OsTimerTest, StopsNestAndTheLastStartResumesFromTheFirstStop)
{
    Timer::setTime(1000);
    pass(100);
    Timer::stopTimer();
    EXPECT_TRUE(Timer::isStopped());
    pass(50);
    Timer::stopTimer();
    pass(50);
    Timer::startTimer();
    EXPECT_TRUE(Timer::isStopped());
    pass(50);
    EXPECT_EQ(Timer::getTime(), 1100u);
    Timer::startTimer();
    EXPECT_FALSE(Timer::isStopped());
    EXPECT_EQ(Timer::getTime(), 1100u);
    pass(30);
    EXPECT_EQ(Timer::getTime(), 1130u);
}

TEST_F(OsTimerTest, SpeedChangedWhileStoppedTakesEffectAtTheStart)
{
    pass(10);
    Timer::stopTimer();
    pass(10);
    Timer::setSpeed(3.0f);
    EXPECT_EQ(Timer::getTime(), 10u);
    pass(100);
    EXPECT_EQ(Timer::getTime(), 10u);
    // The 110 ms spent stopped add nothing at either speed; after the start 10 ms * 3 brings 10 to
    // 40.
    Timer::startTimer();
    pass(10);
    EXPECT_EQ(Timer::getTime(), 40u);
}

TEST_F(OsTimerTest, SetTimeWhileStoppedIsKeptUntilTheStart)
{
    Timer::stopTimer();
    Timer::setTime(777);
    pass(100);
    EXPECT_EQ(Timer::getTime(), 777u);
    Timer::startTimer();
    pass(3);
    EXPECT_EQ(Timer::getTime(), 780u);
}

TEST_F(OsTimerTest, ElapsedTimeIsRightAcrossTheWrapOfTheRealClock)
{
    clock.advance(0xFFFFFF00u);
    Timer::setTime(42);
    // The clock wraps from 0xFFFFFF00 to 0x100, and the unsigned difference is still 0x200, so
    // virtual time reaches 42 + 512 = 554.
    pass(0x200);
    EXPECT_LT(clock.nowMs(), 0x200u);
    EXPECT_EQ(Timer::getTime(), 42u + 0x200u);
}

TEST_F(OsTimerTest, DeviceTimerForwardsToTheSharedClock)
{
    clock.advance(500);
    irr::CTimer* timer = new irr::CTimer;
    // Creating the device's timer restarts the real-time base, so the elapsed time counts from now.
    EXPECT_EQ(timer->getRealTime(), 500u);
    timer->setTime(20);
    EXPECT_EQ(Timer::getTime(), 20u);
    clock.advance(30);
    EXPECT_EQ(timer->getTime(), 20u);
    timer->tick();
    EXPECT_EQ(timer->getTime(), 50u);

    timer->setSpeed(2.0f);
    EXPECT_EQ(Timer::getSpeed(), 2.0f);
    EXPECT_EQ(timer->getSpeed(), 2.0f);
    timer->stop();
    EXPECT_TRUE(timer->isStopped());
    EXPECT_TRUE(Timer::isStopped());
    clock.advance(10);
    timer->tick();
    EXPECT_EQ(timer->getTime(), 50u);
    timer->start();
    EXPECT_FALSE(timer->isStopped());
    clock.advance(10);
    timer->tick();
    // The 10 ms passed while stopped are lost; the next 10 ms count double, 50 + 20 = 70.
    EXPECT_EQ(timer->getTime(), 70u);
    EXPECT_TRUE(timer->drop());
}

} // namespace
