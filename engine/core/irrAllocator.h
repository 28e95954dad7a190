// The engine's allocation hint, its hinted operator new / new[], and the typed allocator behind its containers.
//
// Engine objects and buffers are created with "new (irr::EMH_DEFAULT) T(...)" and released with the ordinary delete
// (or delete[] for the array form). Both hinted operators end in the game's IrrAlloc family, which draws from the
// same heap that the ordinary delete returns memory to, so the pairing is exact even under AddressSanitizer.
#pragma once

#include <cstddef>
#include <new>

#include "engine/core/irrTypes.h"

namespace irr
{

//! Allocation hint handed to the engine's operator new; every engine allocation passes 0. The allocator ignores it.
enum MemHint : s32
{
    EMH_DEFAULT = 0
};

} // namespace irr

//! The game's allocator for the engine: plain heap memory, the hint ignored. Null only when memory runs out.
//! The block must be released with IrrFree or with the ordinary operator delete.
void* IrrAlloc(std::size_t size, irr::MemHint hint);

//! Releases a block from IrrAlloc (null is ignored).
void IrrFree(void* memory);

//! The array form behind operator new[](size, MemHint); its blocks are released with the ordinary delete[] or
//! IrrFreeArray. It exists because the heap keeps single and array blocks apart (see irrAllocator.cpp).
void* IrrAllocArray(std::size_t size, irr::MemHint hint);
void IrrFreeArray(void* memory);

// Declared noexcept so that a failed allocation yields null instead of running a constructor on it.
void* operator new(std::size_t size, irr::MemHint hint) noexcept;
void* operator new[](std::size_t size, irr::MemHint hint) noexcept;
// Only called by the compiler when a constructor exits abnormally during a hinted new.
void operator delete(void* memory, irr::MemHint hint) noexcept;
void operator delete[](void* memory, irr::MemHint hint) noexcept;

namespace irr
{
namespace core
{

//! Stateless typed allocator of the engine containers: raw blocks from the hinted operator new, released with the
//! ordinary operator delete; construction and destruction are separate from allocation.
template <typename T>
struct irrAllocator
{
    //! A block for count elements, none constructed; null for a count of 0.
    static T* allocate(u32 count)
    {
        if (count == 0)
            return nullptr;
        return static_cast<T*>(operator new(static_cast<std::size_t>(count) * sizeof(T), EMH_DEFAULT));
    }

    static void deallocate(T* block) { ::operator delete(static_cast<void*>(block)); }

    static void construct(T* where, const T& value) { ::new (static_cast<void*>(where)) T(value); }
    static void constructDefault(T* where) { ::new (static_cast<void*>(where)) T(); }
    static void destruct(T* where) { where->~T(); }
};

} // namespace core
} // namespace irr
