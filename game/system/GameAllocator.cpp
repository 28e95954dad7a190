#include "game/system/GameAllocator.h"

#include <cstring>
#include <new>

namespace
{
// Memory from the ordinary allocator, so that the ordinary delete releases it.
void* allocateZeroed(std::size_t size, bool array) noexcept
{
    // A size that is zero or negative when read as signed gets nothing, as callers computing sizes expect.
    if (static_cast<long>(size) <= 0)
        return nullptr;
    void* memory = array ? ::operator new[](size, std::nothrow) : ::operator new(size, std::nothrow);
    if (memory)
        std::memset(memory, 0, size);
    return memory;
}
} // namespace

void* operator new(std::size_t size, const char*, int, int, int) noexcept
{
    return allocateZeroed(size, false);
}

void* operator new[](std::size_t size, const char*, int, int, int) noexcept
{
    return allocateZeroed(size, true);
}

void operator delete(void* memory, const char*, int, int, int) noexcept
{
    ::operator delete(memory);
}

void operator delete[](void* memory, const char*, int, int, int) noexcept
{
    ::operator delete[](memory);
}
