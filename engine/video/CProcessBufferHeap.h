// The process-buffer heap: a stack-like scratch arena for short-lived per-frame and per-draw memory.
#pragma once

#include "engine/ILogger.h"
#include "engine/core/irrTypes.h"

namespace irr
{

//! Allocation is a pointer bump at the top and releases in reverse order pop it; a request that does not fit goes to
//! the general heap. Each block is framed by a header and a trailer word holding its size in words (negative while
//! free), so popping and merging need no search. Blocks are 4-byte aligned and not zero-filled.
class CProcessBufferHeap
{
public:
    //! An empty heap without arena; every request goes to the general heap.
    constexpr CProcessBufferHeap() = default;
    //! A heap with an arena of the given size in bytes.
    explicit CProcessBufferHeap(s32 bytes);
    //! Frees the arena; blocks still allocated are reported at error level first.
    ~CProcessBufferHeap();

    CProcessBufferHeap(const CProcessBufferHeap&) = delete;
    CProcessBufferHeap& operator=(const CProcessBufferHeap&) = delete;

    //! Result codes of setSize.
    enum E_RESIZE_RESULT
    {
        ERR_OK = 0,
        ERR_BLOCKS_ALLOCATED = 1, //!< the arena is kept unchanged
        ERR_OUT_OF_MEMORY = 2     //!< no arena afterwards
    };

    //! Replaces the arena by one of the given size (0: none). The same size answers ERR_OK without touching it.
    s32 setSize(s32 bytes);

    //! A block of at least the given size, from the arena when it fits at the top, else from the general heap; null
    //! only for a negative size or when the general heap is exhausted.
    void* allocate(s32 bytes);

    //! Gives back a block of either kind; null is ignored. Releasing out of order leaves a hole that is reused only
    //! once everything above it is released.
    void release(void* p);

    //! Logs one line "0x<address>: <usable bytes>" per allocated arena block and returns their number.
    s32 dumpAllocations(ILogger* logger, ELOG_LEVEL level) const;

    //! Whether p lies inside the arena.
    bool isInArena(const void* p) const;
    //! Arena capacity in bytes (a multiple of 4).
    u32 getCapacity() const;
    //! Bytes between the arena start and the top, headers and holes included.
    u32 getUsedSize() const;

private:
    void clear();

    s32* m_start = nullptr; //!< first block word, one past the sentinel
    s32* m_end = nullptr;   //!< one past the last word
    s32* m_top = nullptr;   //!< first free word
};

//! The process-wide heap behind the free functions below.
CProcessBufferHeap& getProcessBufferHeap();

//! 0 done, 1 blocks still allocated (arena kept), 2 out of memory (no arena).
s32 setProcessBufferHeapSize(s32 bytes);
void* allocProcessBuffer(s32 bytes);
void releaseProcessBuffer(void* p);
s32 dumpProcessBufferAllocations(ILogger* logger, ELOG_LEVEL level);

//! Size of the arena that the first engine device creates.
constexpr s32 PROCESS_BUFFER_HEAP_SIZE = 65536;

//! Engine devices call these from their constructor and destructor: the first one creates the 64 KB arena and the
//! last one releases it, reporting blocks still allocated (the arena is then kept for the next device).
void acquireProcessBufferHeap();
void releaseProcessBufferHeap();
//! Number of live devices holding the arena.
u32 getProcessBufferHeapUsers();

} // namespace irr
