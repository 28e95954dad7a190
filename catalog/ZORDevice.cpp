// Device facts for the catalog.
#include "catalog/ZORDevice.h"

#include "platform/CApplicationHost.h"

#include <mutex>

namespace
{
// Answers with the running host's facts or, when there is no host, with a copy of g_facts, which
// g_factsMutex guards against a setFacts() on another thread.
std::mutex g_factsMutex;
platform::SDeviceFacts g_facts;
} // namespace

platform::SDeviceFacts ZORDevice::facts()
{
    if (platform::CApplicationHost* host = platform::CApplicationHost::shared())
        return host->deviceFacts();
    std::lock_guard<std::mutex> lock(g_factsMutex);
    return g_facts;
}

void ZORDevice::setFacts(const platform::SDeviceFacts& facts)
{
    std::lock_guard<std::mutex> lock(g_factsMutex);
    g_facts = facts;
}
