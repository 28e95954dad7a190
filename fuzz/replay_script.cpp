// Fuzzes the replay-script parser: any text gives events or one error line, and every event it accepts turns into
// an SDL event without reading outside its data.
#include "platform/CReplayScript.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<platform::SReplayEvent> events;
    std::string error;
    if (!platform::CReplayScript::parse(text, "fuzz", events, error))
    {
        if (error.empty() || !events.empty())
            __builtin_trap();
        return 0;
    }
    uint32_t last = 0;
    for (const platform::SReplayEvent& e : events)
    {
        if (e.ms < last)
            __builtin_trap();
        last = e.ms;
        (void)platform::CReplayScript::toSdlEvent(e);
    }
    return 0;
}
