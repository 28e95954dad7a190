// Keeps a sound capture in step with the virtual clock. SDL's "disk" driver writes what the audio thread renders at
// its own pace, while a run on the virtual clock goes as fast as the machine lets it: the file would then hold more
// or less of the run's sound depending on the machine's speed and load. While a device on the "disk" driver runs and
// the virtual clock is in use, the audio thread renders no further than one buffer past the clock, and the clock
// waits for the audio thread when it falls two buffers behind: the capture then lays the sound out on the game's
// clock, the same on any machine. A real device or the "dummy" driver is never held back, nor is the clock by them.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace platform
{

class CAudioPacer
{
public:
    static CAudioPacer& shared();

    //! A capture device started (rate in frames a second, its buffer in frames) or stopped. While none runs, nothing
    //! waits.
    void deviceStarted(int sampleRate, int bufferFrames);
    void deviceStopped();
    //! The virtual clock now reads nowMs; waits while a running capture is more than two buffers behind it. Only the
    //! program's own clock reports here: until one does, and after it has gone, nothing waits.
    void clockReached(uint32_t nowMs);
    void clockDetached();
    //! On the audio thread, before it renders frameCount frames: waits until the clock has reached the sound already
    //! rendered, then counts the frames as rendered.
    void beforeRender(int frameCount);

private:
    //! Milliseconds of sound rendered since the device started, on the clock's scale.
    uint64_t renderedMs() const;

    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_running = false;
    bool m_clockSeen = false;
    int m_sampleRate = 0;
    uint64_t m_bufferMs = 0;
    uint64_t m_renderedFrames = 0;
    //! The clock's reading when the device started, and the clock now, both widened past the 32-bit wrap.
    uint64_t m_startMs = 0;
    uint64_t m_nowMs = 0;
};

} // namespace platform
