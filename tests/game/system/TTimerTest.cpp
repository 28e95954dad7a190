#include "game/system/GameAllocator.h"
#include "game/system/TTimer.h"

#include "platform/CVirtualClock.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Runs the timer over a fixed duration, driven by a virtual clock.
int settle(const char* name, uint32_t durationMs, int rounds, platform::CVirtualClock& clock)
{
    for (int i = 0; i < rounds; ++i)
    {
        TTimer::Begin(name);
        clock.advance(durationMs);
        TTimer::End(name);
    }
    return TTimer::TMap[name].average;
}
} // namespace

TEST(TTimerTest, AverageTruncatesTowardTheDuration)
{
    platform::CVirtualClock clock;
    platform::setSystemClock(&clock);
    struct SCase
    {
        const char* name;
        uint32_t duration;
        int afterOne, afterTwo, settled;
    };
    const SCase cases[] = {{"t10", 10, 1, 1, 1}, {"t20", 20, 2, 3, 11}, {"t100", 100, 10, 19, 91}};
    for (const SCase& c : cases)
    {
        EXPECT_EQ(settle(c.name, c.duration, 1, clock), c.afterOne) << c.name;
        EXPECT_EQ(settle(c.name, c.duration, 1, clock), c.afterTwo) << c.name;
        EXPECT_EQ(settle(c.name, c.duration, 200, clock), c.settled) << c.name;
        EXPECT_EQ(TTimer::TMap[c.name].last, static_cast<int>(c.duration));
    }
    std::string list = TTimer::List();
    EXPECT_NE(list.find("t10:1\nt100:91\nt20:11\n"), std::string::npos) << list; // by name
    platform::setSystemClock(nullptr);
}

TEST(TTimerTest, EndWithoutBeginMeasuresFromZero)
{
    platform::CVirtualClock clock;
    clock.advance(40);
    platform::setSystemClock(&clock);
    TTimer::End("never-begun");
    EXPECT_EQ(TTimer::TMap["never-begun"].last, 40);
    platform::setSystemClock(nullptr);
}

TEST(TTimerTest, AGivenClockIsReadUntilTheRealTimeIsRestored)
{
    platform::CVirtualClock clock;
    platform::setSystemClock(&clock);
    static int s_ticks = 0;
    TTimer::SetClock([] { return s_ticks; });
    TTimer::Begin("given");
    s_ticks += 1500; // microseconds, say, while the game's clock stands still
    TTimer::End("given");
    EXPECT_EQ(TTimer::TMap["given"].last, 1500);
    TTimer::SetClock(nullptr);
    TTimer::Begin("given");
    clock.advance(7);
    s_ticks += 1000;
    TTimer::End("given");
    EXPECT_EQ(TTimer::TMap["given"].last, 7);
    platform::setSystemClock(nullptr);
}

TEST(GameAllocatorTest, ZeroFilledAndNullForSizesOfZeroOrLess)
{
    EXPECT_EQ(operator new(0, __FILE__, __LINE__, 0, 0), nullptr);
    EXPECT_EQ(operator new[](static_cast<std::size_t>(-5), __FILE__, __LINE__, 0, 0), nullptr);
    unsigned char* one = static_cast<unsigned char*>(operator new(1, __FILE__, __LINE__, 0, 0));
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(*one, 0);
    ::operator delete(one);

    struct SRecord
    {
        int a;
        double b;
        char text[64];
    };
    SRecord* record = GAME_NEW SRecord;
    EXPECT_EQ(record->a, 0);
    EXPECT_EQ(record->b, 0.0);
    EXPECT_EQ(record->text[63], 0);
    delete record;
    int* many = new (__FILE__, __LINE__, 0, 0) int[1000];
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(many[i], 0);
    delete[] many;
}
