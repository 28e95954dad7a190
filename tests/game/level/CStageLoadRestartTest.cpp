// The program's run on its fixed step restarts the random sequences and the engine's scene time with each stage load,
// so a replayed stage plays the same whatever the run did before it; any other run draws on: the real game, and a test
// that drives its own virtual clock through the game in-process.
#include "game/common/CRandom.h"
#include "game/level/CGameObjectManager.h"

#include "engine/os/Randomizer.h"
#include "engine/os/Timer.h"

#include "platform/CVirtualClock.h"
#include "platform/IClock.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
//! Installs a clock and marks the run reproducible or not for the test's length, then puts back the real clock and
//! the unmarked run.
class CStageRestartRun
{
public:
    CStageRestartRun(platform::IClock* clock, bool reproducible)
    {
        platform::setSystemClock(clock);
        CGameObjectManager::SetReproducibleRun(reproducible);
    }
    ~CStageRestartRun()
    {
        CGameObjectManager::SetReproducibleRun(false);
        platform::setSystemClock(nullptr);
    }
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

TEST(CStageLoadRestartTest, TheFixedStepRunStartsItsSequencesAndSceneTimeAgainWithEachLoad)
{
    platform::CVirtualClock clock(31);
    CStageRestartRun run(&clock, true);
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

TEST(CStageLoadRestartTest, EveryOtherRunDrawsOnAcrossALoad)
{
    // The real game (real clock, unmarked), a test driving the game on its own virtual clock (unmarked), and a mark
    // without the virtual clock, which no run of the program makes.
    struct SCase
    {
        const char* name;
        bool virtualClock, reproducible;
    };
    const SCase cases[] = {{"the real game", false, false},
                           {"an in-process test's virtual clock", true, false},
                           {"marked on the real clock", false, true}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<platform::CVirtualClock> clock;
        if (c.virtualClock)
            clock = std::make_unique<platform::CVirtualClock>(31);
        CStageRestartRun run(clock.get(), c.reproducible);
        ASSERT_EQ(platform::getSystemClock().isVirtual(), c.virtualClock);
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
}
