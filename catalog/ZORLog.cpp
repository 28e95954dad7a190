// The catalog's log on standard output.
#include "catalog/ZORLog.h"

#include <cstdarg>
#include <cstdio>

namespace
{
// Lets levels 1, 16, 32, 64, 128 and 256 through; 2, 4 and 8 stay silent, among them the link
// resolver's level 4 lines.
const int kTraceMask = 0x1F1;
}

std::string traceLine(int level, const std::string& message)
{
    if ((level & kTraceMask) == 0)
        return std::string();
    int n = 1;
    // Finds the lowest set bit, counted from 1: level 128 stops at bit 8 and prints "[Debug 8]".
    for (int bit = 1; bit < 31 && !(level & 1 << (bit - 1)); ++bit)
        n = bit + 1;
    return "[Debug " + std::to_string(n) + "]" + message;
}

void trace(int level, const char* format, ...)
{
    if ((level & kTraceMask) == 0)
        return;
    char text[1024];
    va_list args;
    va_start(args, format);
    // A message longer than 1023 bytes is cut off.
    std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    const std::string line = traceLine(level, text);
    std::fputs(line.c_str(), stdout);
    std::fflush(stdout);
}
