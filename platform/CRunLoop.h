// The main thread's run loop: one-shot and repeating timers on the process clock, with the platform's event pump
// running while it waits.
#pragma once

#include "platform/IClock.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace platform
{

class CRunLoop
{
public:
    using TimerId = uint32_t;
    using Callback = std::function<void()>;
    //! Called while the loop waits; gets the longest time in ms it may block for new events (0: do not block).
    using EventPump = std::function<void(uint32_t maxWaitMs)>;

    explicit CRunLoop(IClock& clock) : m_clock(clock) {}

    //! Arms a timer that fires intervalMs from now; a repeating one re-arms itself from its due time.
    TimerId schedule(uint32_t intervalMs, bool repeats, Callback callback);
    //! Disarms a timer; unknown or already fired ids are ignored.
    void cancel(TimerId id);
    bool isScheduled(TimerId id) const;

    void setEventPump(EventPump pump) { m_pump = std::move(pump); }

    //! Any thread: runs callback on the loop's thread at its next turn, in the order posted.
    void post(Callback callback);
    //! Loop thread: runs what was posted so far (the loop does this every turn).
    void runPosted();

    //! Fires timers in due order until stop() is called. Timers due at the same time fire in the order armed.
    void run();
    void stop() { m_stopped = true; }
    bool stopped() const { return m_stopped; }

    IClock& clock() { return m_clock; }

private:
    struct STimer
    {
        TimerId id;
        uint32_t dueMs;
        uint32_t intervalMs;
        bool repeats;
        Callback callback;
    };

    // Index of the timer due first, or -1.
    int nextTimer() const;
    // Waits until dueMs while pumping events; returns early when stop() is called.
    void waitUntil(uint32_t dueMs);

    IClock& m_clock;
    EventPump m_pump;
    std::mutex m_postedMutex;
    std::vector<Callback> m_posted;
    std::vector<STimer> m_timers;
    TimerId m_nextId = 1;
    bool m_stopped = false;
};

} // namespace platform
