// The sound engine's allocation hooks: every engine object and buffer comes from and goes back through them.
#pragma once

#include <cstddef>
#include <new>
#include <utility>

namespace vaz
{

//! Fresh memory from the C heap, not zeroed; null on failure.
void* VazAlloc(size_t size);
//! As above; the debugging arguments are ignored.
void* VazAlloc(size_t size, const char* file, const char* function, int line);
void VazFree(void* pointer);

//! Constructs an engine object in hook memory; null when the memory cannot be had.
template <class T, class... Args> T* VazNew(Args&&... args)
{
    void* memory = VazAlloc(sizeof(T));
    return memory ? new (memory) T(std::forward<Args>(args)...) : nullptr;
}

//! Destroys an object made by VazNew (through its virtual destructor) and frees its memory; null is ignored.
template <class T> void VazDelete(T* object)
{
    if (!object)
        return;
    object->~T();
    VazFree(static_cast<void*>(object));
}

} // namespace vaz

extern "C"
{
    //! The C-linkage hooks that the Musepack library's allocations go through.
    void* VazAlloc_c(size_t size, const char* file, const char* function, int line);
    void VazFree_c(void* pointer);
}
