// One fuzz target of the seed runner: its entry points, renamed after it when its source was compiled into the
// runner. fuzz/CMakeLists.txt writes the table of them.
#pragma once

#include <cstddef>
#include <cstdint>

struct SFuzzTarget
{
    //! The source's name without ".cpp": "zip_archive" for fuzz/zip_archive.cpp.
    const char* Name;
    int (*TestOneInput)(const uint8_t* data, size_t size);
    //! Null for a target without one.
    int (*Initialize)(int* argc, char*** argv);
};

extern const SFuzzTarget g_FuzzTargets[];
extern const size_t g_FuzzTargetCount;
