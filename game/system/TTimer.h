// Profiling timers: named spans of the frame in milliseconds with a smoothed average, listed by the debug overlay.
#pragma once

#include <map>
#include <string>

struct _TimeList
{
    int begin = 0;   //!< ms
    int end = 0;     //!< ms
    int average = 0; //!< smoothed, ms
    int last = 0;    //!< last duration, ms
};

class TTimer
{
public:
    static void Begin(const char* name);
    static void End(const char* name);

    //! Rebuilds str1: every timer by name, "name:average" a line.
    static const char* List();
    //! The clock the spans are read from: the engine's real time (null restores it). A profiler running the game on
    //! a virtual clock gives a real one, in whatever unit it wants the spans in.
    static void SetClock(int (*clock)());

    static std::map<std::string, _TimeList> TMap;
    static char str1[1024];
};
