// The C heap behind the sound engine's allocation hooks.
#include "sound/VazAlloc.h"

#include <cstdlib>

namespace vaz
{

void* VazAlloc(size_t size)
{
    return std::malloc(size ? size : 1);
}

void* VazAlloc(size_t size, const char*, const char*, int)
{
    return VazAlloc(size);
}

void VazFree(void* pointer)
{
    std::free(pointer);
}

} // namespace vaz

extern "C" void* VazAlloc_c(size_t size, const char* file, const char* function, int line)
{
    return vaz::VazAlloc(size, file, function, line);
}

extern "C" void VazFree_c(void* pointer)
{
    vaz::VazFree(pointer);
}
