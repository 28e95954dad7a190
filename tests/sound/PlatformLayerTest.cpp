// The platform sound layer: the interruption latch and its lock-outs, killing emitters while interrupted, and
// ducking under the device's music player.
#include "platform/CAudioSession.h"
#include "sound/EmitterObj.h"
#include "sound/VazIphoneInternal.h"
#include "tests/sound/SoundTestSupport.h"
#include "tools/content/CWavWriter.h"

#include <gtest/gtest.h>

using soundtest::CEngineFixture;
using vaz::VazIphoneInternal;

namespace
{

//! Runs one engine update and tells whether it did the emitter work (the master fade advanced).
bool updateWorked(CEngineFixture& f)
{
    const float before = f.internal()->GetMasterFader().elapsed;
    f.update();
    return f.internal()->GetMasterFader().elapsed != before;
}

//! The index (1-based) of the first update after which the layer works again, at most limit.
int updatesUntilResumed(CEngineFixture& f, int limit)
{
    for (int i = 1; i <= limit; ++i)
    {
        if (updateWorked(f))
            return i - 1; // the update before this one resumed
    }
    return -1;
}

void beginInterruption()
{
    platform::CAudioSession::shared().deliverInterruption(1);
}

void endInterruption()
{
    platform::CAudioSession::shared().deliverInterruption(0);
}

int lastPlayerState = -1;
void recordPlayerState(int state)
{
    lastPlayerState = state;
}

} // namespace

TEST(VazIphoneTest, AnInterruptionOverHalfASecondResumesOnThe17thUpdateAfterItsEnd)
{
    CEngineFixture f;
    f.engine()->SetMasterGain(0.5f, 1000.0f); // a long fade shows which updates do the work
    beginInterruption();
    EXPECT_EQ(f.internal()->GetNestingCount(), 1);
    EXPECT_FALSE(platform::CAudioSession::shared().isActive());
    for (int i = 0; i < 8; ++i)
        EXPECT_FALSE(updateWorked(f));
    endInterruption();
    EXPECT_EQ(f.internal()->GetNestingCount(), -1);
    for (int i = 1; i <= 16; ++i)
        EXPECT_FALSE(updateWorked(f)) << "update " << i;
    EXPECT_FALSE(updateWorked(f)); // the 17th resumes at its end
    EXPECT_EQ(f.internal()->GetNestingCount(), 0);
    EXPECT_TRUE(platform::CAudioSession::shared().isActive());
    EXPECT_TRUE(f.driver()->GetOutputUnit().isRunning());
    for (int i = 18; i <= 30; ++i)
        EXPECT_TRUE(updateWorked(f)) << "update " << i;
}

TEST(VazIphoneTest, ResumeTimingFollowsTheLockedOutTime)
{
    const struct
    {
        int updatesInside;
        int nestedBegins;
        int resumedAfter;
    } cases[] = {{0, 1, 24}, {8, 1, 17}, {12, 1, 17}, {3, 2, 21}}; // 0.2 s gathered inside: 5 + 8 + 8
    for (const auto& k : cases)
    {
        CEngineFixture f;
        f.engine()->SetMasterGain(0.5f, 1000.0f);
        for (int b = 0; b < k.nestedBegins; ++b)
            beginInterruption();
        EXPECT_EQ(f.internal()->GetNestingCount(), k.nestedBegins);
        for (int i = 0; i < k.updatesInside; ++i)
            f.update();
        endInterruption();
        EXPECT_EQ(f.internal()->GetNestingCount(), -1);
        EXPECT_EQ(updatesUntilResumed(f, 40), k.resumedAfter) << k.updatesInside << " inside";
    }
}

TEST(VazIphoneTest, ABeginAfterTheEndDoesNotTakeTheLatchTwice)
{
    CEngineFixture f;
    f.engine()->SetMasterGain(0.5f, 1000.0f);
    beginInterruption();
    endInterruption();
    beginInterruption(); // nesting 0, still latched
    EXPECT_EQ(f.internal()->GetNestingCount(), 0);
    beginInterruption(); // a plain lock here would wait for ever on the held latch
    EXPECT_EQ(f.internal()->GetNestingCount(), 1);
    endInterruption();
    EXPECT_EQ(f.internal()->GetNestingCount(), -1);
    EXPECT_EQ(updatesUntilResumed(f, 40), 24);
    EXPECT_TRUE(updateWorked(f));
}

TEST(VazIphoneTest, KillingAnEmitterWhileInterruptedLeavesTheOutputSuspended)
{
    CEngineFixture f;
    const vaz::DataHandle data = f.load(content::CWavWriter::pcm16File(std::vector<int16_t>(1000, 5), 1, 32000));
    const vaz::EmitterHandle e = f.engine()->CreateEmitter(data, 2, nullptr);
    beginInterruption();
    f.engine()->KillEmitter(e);
    EXPECT_FALSE(f.engine()->IsValid(e));
    EXPECT_FALSE(f.driver()->GetOutputUnit().isRunning());
    EXPECT_FALSE(platform::CAudioSession::shared().isActive());
    endInterruption();
}

TEST(VazIphoneTest, ForcedUpdateStopsOneShotsAndFadesTheMasterIn)
{
    CEngineFixture f;
    const vaz::DataHandle data = f.load(content::CWavWriter::pcm16File(std::vector<int16_t>(32000, 5), 1, 32000));
    const vaz::EmitterHandle once = f.engine()->CreateEmitter(data, 2, nullptr);
    const vaz::EmitterHandle looped = f.engine()->CreateEmitter(data, 2, nullptr);
    f.engine()->Play(once, false, 0.0f);
    f.engine()->Play(looped, true, 0.0f);
    f.update();
    f.internal()->ForceUpdateEmitters(true);
    EXPECT_EQ(f.internal()->FindEmitter(once.GetId())->m_requestedState, 3);
    EXPECT_EQ(f.internal()->FindEmitter(looped.GetId())->m_requestedState, 1);
    EXPECT_EQ(f.internal()->GetMasterFader().start, 0.0f);
    EXPECT_EQ(f.internal()->GetMasterFader().duration, 0.5f);
}

TEST(VazIphoneTest, DuckingSetsInterruptibleGainsAsideUntilThePlayerStops)
{
    CEngineFixture f;
    vaz::g_bPlayerIpod = false;
    f.engine()->SetInterruptableGroup(2);
    f.engine()->SetiPodPlayerStateChangedCallback(recordPlayerState);
    f.engine()->SetGroupGain(1u << 1, 0.8f, 0.0f);
    VazIphoneInternal::iPodStateChanged(vaz::PLATFORM_PLAYBACK_PLAYING);
    EXPECT_TRUE(vaz::g_bPlayerIpod);
    EXPECT_EQ(lastPlayerState, 0);
    EXPECT_EQ(f.engine()->GetGroupGain(1), 0.0f);
    EXPECT_EQ(f.internal()->GetSavedGain(1), 0.8f);

    f.engine()->SetGroupGain(1u << 1, 0.4f, 0.0f); // remembered, not applied
    EXPECT_EQ(f.engine()->GetGroupGain(1), 0.0f);
    EXPECT_EQ(f.internal()->GetSavedGain(1), 0.4f);
    f.engine()->SetGroupGain(1u << 2, 0.5f, 0.0f); // applied and remembered
    EXPECT_EQ(f.engine()->GetGroupGain(2), 0.5f);
    EXPECT_EQ(f.internal()->GetSavedGain(2), 0.5f);

    VazIphoneInternal::iPodStateChanged(vaz::PLATFORM_PLAYBACK_PAUSED);
    EXPECT_FALSE(vaz::g_bPlayerIpod);
    EXPECT_EQ(lastPlayerState, 1);
    EXPECT_EQ(f.engine()->GetGroupGain(1), 0.4f);
    EXPECT_EQ(f.engine()->GetGroupGain(2), 0.5f);

    // A pause while the layer believes no player plays changes no gain.
    VazIphoneInternal::iPodStateChanged(vaz::PLATFORM_PLAYBACK_PAUSED);
    EXPECT_EQ(lastPlayerState, 1);
    EXPECT_EQ(f.engine()->GetGroupGain(1), 0.4f);
}

TEST(VazIphoneTest, PlayerStatesMapToFourValues)
{
    const int expected[] = {2, 0, 1, 1, 0, 0, 3, 3};
    for (int state = 0; state < 8; ++state)
        EXPECT_EQ(VazIphoneInternal::MapPlayerState(state), expected[state]) << state;
    CEngineFixture f;
    EXPECT_FALSE(f.engine()->iPod_IsAvailable());
    EXPECT_EQ(f.engine()->iPod_GetPlaybackState(), 3);
    EXPECT_EQ(f.engine()->iPod_GetSongCount(), 0);
    EXPECT_TRUE(f.engine()->iPod_GetNowPlayingItemTitle().empty());
}
