// A run on the virtual clock restarts the random sequences and the engine's scene time with each stage load, so a
// replayed stage plays the same whatever the run did before it; the real clock's run draws on.
#include "game/common/CRandom.h"
#include "game/level/CGameObjectManager.h"

#include "engine/os/Randomizer.h"
#include "engine/os/Timer.h"

#include "platform/CVirtualClock.h"
#include "platform/IClock.h"

#include <gtest/gtest.h>

namespace
{
//! Installs a clock for the test's length and puts the real one back.
class CStageRestartClock
{
public:
    explicit CStageRestartClock(platform::IClock* clock) { platform::setSystemClock(clock); }
    ~CStageRestartClock() { platform::setSystemClock(nullptr); }
};

//! Moves every sequence and the scene time away from their starts, as a front end and an earlier stage would.
void StageRestartAdvanceEverything(CRandom& random)
{
    for (int i = 0; i < 7; ++i)
        random.Next();
    for (int i = 0; i < 5; ++i)
        irr::os::Randomizer::rand();
    irr::os::Timer::setSpeed(1.0f);
    irr::os::Timer::setTime(5000);
}
} // namespace

TEST(CStageLoadRestartTest, TheVirtualClocksRunStartsItsSequencesAndSceneTimeAgainWithEachLoad)
{
    platform::CVirtualClock clock(31);
    CStageRestartClock installed(&clock);
    CRandom random;
    CGameObjectManager manager;
    for (int load = 0; load < 2; ++load)
    {
        SCOPED_TRACE("load " + std::to_string(load));
        clock.advance(4321);
        StageRestartAdvanceEverything(random);
        ASSERT_NE(random.GetState(), 0u);

        manager.StartLoad(20, 0);
        EXPECT_EQ(random.GetState(), 0u);
        // From state 0: x = 1013904223, v = x >> 16 = 15470, so Random(0, 99) = 70; then x = 1013904223 * 1664525 +
        // 1013904223 mod 2^32, v = 18256, 56.
        EXPECT_EQ(CRandom::Random(0, 99), 70);
        EXPECT_EQ(CRandom::Random(0, 99), 56);
        // From the engine's initial seed 252645135: 40692 * (252645135 mod 52774) - 3791 * (252645135 / 52774) =
        // 40692 * 15997 - 3791 * 4787.
        EXPECT_EQ(irr::os::Randomizer::rand(), 632802407);
        EXPECT_EQ(irr::os::Timer::getTime(), 0u);
        clock.advance(62);
        irr::os::Timer::tick();
        EXPECT_EQ(irr::os::Timer::getTime(), 62u);
    }
}

TEST(CStageLoadRestartTest, TheRealClocksRunDrawsOnAcrossALoad)
{
    CStageRestartClock installed(nullptr);
    ASSERT_FALSE(platform::getSystemClock().isVirtual());
    CRandom random;
    CGameObjectManager manager;
    StageRestartAdvanceEverything(random);
    const irr::u32 state = random.GetState();
    irr::os::Randomizer::reset();
    irr::os::Randomizer::rand(); // the engine's sequence one draw on: a restart would repeat its first value

    manager.StartLoad(20, 0);
    EXPECT_EQ(random.GetState(), state);
    EXPECT_NE(irr::os::Randomizer::rand(), 632802407);
    EXPECT_GE(irr::os::Timer::getTime(), 5000u);
}
