// Wall-clock time from the operating system's monotonic clock.
#pragma once

#include "platform/IClock.h"

#include <chrono>

namespace platform
{

class CRealClock : public IClock
{
public:
    CRealClock();

    uint32_t nowMs() const override;
    void waitUntil(uint32_t dueMs) override;
    bool isVirtual() const override { return false; }

private:
    std::chrono::steady_clock::time_point m_start;
};

} // namespace platform
