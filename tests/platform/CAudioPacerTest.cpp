// The pacer that keeps a sound capture on the virtual clock: the audio thread never renders more than a buffer past
// the clock, the clock never runs more than two buffers ahead of the audio thread, and stopping the device frees both.
#include "platform/CAudioPacer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using platform::CAudioPacer;

namespace
{
// 1000 frames a second and buffers of 10 frames: a buffer is 10 ms (11 with the pacer's margin).
const int kPacerRate = 1000;
const int kPacerBuffer = 10;

//! Renders buffers through the pacer on a thread of its own until told to stop; counts the buffers let through.
class CPacedAudioThread
{
public:
    explicit CPacedAudioThread(CAudioPacer& pacer)
        : m_thread(
              [this, &pacer]
              {
                  while (!m_stop.load())
                  {
                      pacer.beforeRender(kPacerBuffer);
                      m_buffers.fetch_add(1);
                  }
              })
    {
    }
    //! Returns once at least n buffers went through.
    void waitForBuffers(int n) const
    {
        while (m_buffers.load() < n)
            std::this_thread::yield();
    }
    //! Stops the device first, so that a render waiting on the clock goes on and the thread can end.
    int stop(CAudioPacer& pacer)
    {
        m_stop = true;
        pacer.deviceStopped();
        m_thread.join();
        return m_buffers.load();
    }

private:
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_buffers{0};
    std::thread m_thread;
};
} // namespace

TEST(CAudioPacerTest, WithoutARunningCaptureNeitherSideWaits)
{
    CAudioPacer pacer;
    // No device: the clock runs far ahead and renders go through.
    pacer.clockReached(0);
    pacer.clockReached(100000);
    for (int i = 0; i < 1000; ++i)
        pacer.beforeRender(kPacerBuffer);
    // A device that has stopped again holds nothing back either.
    pacer.deviceStarted(kPacerRate, kPacerBuffer);
    pacer.deviceStopped();
    pacer.clockReached(200000);
    for (int i = 0; i < 1000; ++i)
        pacer.beforeRender(kPacerBuffer);
}

TEST(CAudioPacerTest, TheClockWaitsForTheAudioWhichNeverGetsAheadOfItByMoreThanABuffer)
{
    CAudioPacer pacer;
    pacer.clockReached(5000);
    pacer.deviceStarted(kPacerRate, kPacerBuffer);
    CPacedAudioThread audio(pacer);
    // Returns only once the audio has rendered 978 ms of sound since the device started at 5000.
    pacer.clockReached(6000);
    const int buffers = audio.stop(pacer);
    // At least 98 buffers; at most the clock's second and one buffer past it, plus the one let through as it stopped.
    EXPECT_GE(buffers, 98);
    EXPECT_LE(buffers, 102);
}

TEST(CAudioPacerTest, StepByStepTheCaptureFollowsTheClockFromWhereItStarted)
{
    CAudioPacer pacer;
    pacer.clockReached(0xFFFFFF00u); // the 32-bit clock about to wrap
    pacer.deviceStarted(kPacerRate, kPacerBuffer);
    CPacedAudioThread audio(pacer);
    // A run of 31 ms steps across the wrap: each returns with the audio close behind.
    uint32_t now = 0xFFFFFF00u;
    for (int step = 0; step < 40; ++step)
        pacer.clockReached(now += 31);
    const int buffers = audio.stop(pacer);
    // 1240 ms of clock: between two buffers behind it and one past it, and the one let through as it stopped.
    EXPECT_GE(buffers, (1240 - 22) / kPacerBuffer);
    EXPECT_LE(buffers, 1240 / kPacerBuffer + 2);
}

TEST(CAudioPacerTest, StoppingTheDeviceFreesARenderWaitingOnTheClock)
{
    CAudioPacer pacer;
    pacer.clockReached(0);
    pacer.deviceStarted(kPacerRate, kPacerBuffer);
    // The clock never moves: the thread renders one buffer, then waits in the next until the device stops.
    CPacedAudioThread audio(pacer);
    audio.waitForBuffers(1);
    EXPECT_LE(audio.stop(pacer), 2);
}

TEST(CAudioPacerTest, WhenTheClockGoesAWaitingRenderGoesOnAndLaterOnesAreNotHeldBack)
{
    CAudioPacer pacer;
    pacer.clockReached(0);
    pacer.deviceStarted(kPacerRate, kPacerBuffer);
    CPacedAudioThread audio(pacer);
    audio.waitForBuffers(1);
    // The program's clock is gone (its host closed): the device renders on at its own pace.
    pacer.clockDetached();
    audio.waitForBuffers(1000);
    audio.stop(pacer);
}
