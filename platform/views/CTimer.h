// Timers of the pages: one-shot or repeating on the process clock, fired on the main thread by the window's tick
// (so a run on the virtual clock repeats exactly).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace platform
{

class CTimer : public std::enable_shared_from_this<CTimer>
{
public:
    //! Arms a timer seconds from now.
    static std::shared_ptr<CTimer> schedule(double seconds, bool repeats, std::function<void()> callback);
    //! Fires every due timer once (a repeating one re-arms from its due time).
    static void fireDue(uint32_t nowMs);
    //! Timers armed and not invalidated.
    static int activeCount();

    void invalidate();
    bool isValid() const { return m_valid; }

private:
    uint32_t m_dueMs = 0;
    uint32_t m_intervalMs = 0;
    bool m_repeats = false;
    bool m_valid = true;
    std::function<void()> m_callback;
};

} // namespace platform
