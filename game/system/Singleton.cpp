// The singleton base's failed check.
#include "game/system/Singleton.h"

#include <cstdio>
#include <cstdlib>

namespace singleton_detail
{

void Fail(const char* message, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: assertion failed: %s\n", file, line, message);
    std::fflush(stderr);
    std::abort();
}

} // namespace singleton_detail
