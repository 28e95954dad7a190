// A clock that stands still except when somebody waits on it or advances it: reproducible runs and tests.
#pragma once

#include "platform/IClock.h"

namespace platform
{

class CAudioPacer;

class CVirtualClock : public IClock
{
public:
    //! minStepMs: each wait moves the clock to the due time or to the previous wake-up plus minStepMs, whichever is
    //! later, so a run whose ticks take no virtual time advances by exactly minStepMs a tick.
    explicit CVirtualClock(uint32_t minStepMs = 0) : m_minStepMs(minStepMs) {}

    uint32_t nowMs() const override { return m_now; }
    void waitUntil(uint32_t dueMs) override;
    bool isVirtual() const override { return true; }

    //! The program's clock keeps a sound capture in step with it (null: none).
    void setPacer(CAudioPacer* pacer) { m_pPacer = pacer; }

    //! Lets virtual time pass, as work inside a tick would.
    void advance(uint32_t ms) { m_now += ms; }

private:
    uint32_t m_now = 0;
    uint32_t m_lastWake = 0;
    uint32_t m_minStepMs;
    CAudioPacer* m_pPacer = nullptr;
};

} // namespace platform
