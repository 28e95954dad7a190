#include "game/system/TTimer.h"

#include "engine/os/Timer.h"

#include <cstdio>
#include <cstring>

std::map<std::string, _TimeList> TTimer::TMap;
char TTimer::str1[1024];

namespace
{
int realTimeMs()
{
    return static_cast<int>(irr::os::Timer::getRealTime());
}

int (*s_clock)() = realTimeMs;
} // namespace

void TTimer::SetClock(int (*clock)())
{
    s_clock = clock ? clock : realTimeMs;
}

void TTimer::Begin(const char* name)
{
    TMap[name].begin = s_clock();
}

void TTimer::End(const char* name)
{
    _TimeList& t = TMap[name];
    t.end = s_clock();
    t.last = t.end - t.begin;
    // Truncated each step, so the average settles just below a steady duration (10 ms stays at 1 from 0).
    t.average = static_cast<int>(t.last * 0.1 + t.average * 0.9);
}

const char* TTimer::List()
{
    str1[0] = '\0';
    for (const auto& [name, t] : TMap)
    {
        char line[128];
        std::snprintf(line, sizeof line, "%s:%d\n", name.c_str(), t.average);
        // Entries that no longer fit are left out rather than cut in the middle.
        if (std::strlen(str1) + std::strlen(line) >= sizeof str1)
            break;
        std::strcat(str1, line);
    }
    return str1;
}
