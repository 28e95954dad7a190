// The allocation functions behind the engine's hinted operator new and new[].
//
// The blocks come from the C++ global heap functions, whose storage is the C library heap. They are used instead of
// malloc directly because the engine releases hinted allocations with the ordinary delete: taking them from
// ::operator new (and array blocks from ::operator new[]) keeps each allocation and its release a matching pair,
// which AddressSanitizer checks.
#include "engine/core/irrAllocator.h"

void* IrrAlloc(std::size_t size, irr::MemHint)
{
    return ::operator new(size, std::nothrow);
}

void IrrFree(void* memory)
{
    ::operator delete(memory);
}

void* IrrAllocArray(std::size_t size, irr::MemHint)
{
    return ::operator new[](size, std::nothrow);
}

void IrrFreeArray(void* memory)
{
    ::operator delete[](memory);
}

void* operator new(std::size_t size, irr::MemHint hint) noexcept
{
    return IrrAlloc(size, hint);
}

void* operator new[](std::size_t size, irr::MemHint hint) noexcept
{
    return IrrAllocArray(size, hint);
}

void operator delete(void* memory, irr::MemHint) noexcept
{
    IrrFree(memory);
}

void operator delete[](void* memory, irr::MemHint) noexcept
{
    IrrFreeArray(memory);
}
