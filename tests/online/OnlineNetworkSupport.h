// Driving the online client's network objects in tests: the millisecond clock stands still unless a test moves it,
// and loops wait (in real time) for the loopback server.
#pragma once

#include "online/QMXPlayerObserver.h"
#include "platform/CVirtualClock.h"
#include "platform/IClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

class CVirtualClockScope
{
public:
    CVirtualClockScope() { platform::setSystemClock(&m_clock); }
    ~CVirtualClockScope() { platform::setSystemClock(nullptr); }
    platform::CVirtualClock& clock() { return m_clock; }

private:
    platform::CVirtualClock m_clock;
};

//! Calls step until done() holds, sleeping a millisecond between calls; false after 120 s. The limit is real time, not
//! a count of calls: on a loaded machine (an instrumented build, a suite running beside it) the servers' answers can
//! take far longer than a count of quick calls allows; a passing wait ends as soon as done() holds.
inline bool stepUntil(const std::function<void()>& step, const std::function<bool()>& done)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (std::chrono::steady_clock::now() < until)
    {
        step();
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

//! Writes every callback of the web components as one line: "network", "timeout <id>", "success <id> <payload>",
//! "failure <id> <code>".
class CObserverCalls : public qmlive::QMXPlayerObserver
{
public:
    std::vector<std::string> calls;
    int lastLength = -1;

    void OnNetworkError() override { calls.push_back("network"); }
    void OnRequestTimeout(int id) override { calls.push_back("timeout " + std::to_string(id)); }
    void OnRequestSuccess(int id, char* payload, int length) override
    {
        lastLength = length;
        calls.push_back("success " + std::to_string(id) + " " + std::string(payload, static_cast<size_t>(length)));
    }
    void OnRequestFailure(int id, int code) override
    {
        calls.push_back("failure " + std::to_string(id) + " " + std::to_string(code));
    }
};
