/*
 * Serves short-lived buffers from one arena used like a stack, and falls back to the ordinary heap
 * when the arena is absent or too full. Each block carries its length in words at both ends,
 * positive while in use and negative once freed, so release can find and merge its neighbours.
 * Blocks freed out of order stay as holes until those above them go. The free functions share one
 * global heap, whose arena is set up for the first user and given back after the last.
 */
#include "engine/video/CProcessBufferHeap.h"

#include "engine/core/irrAllocator.h"
#include "engine/os/Printer.h"

#include <cinttypes>
#include <cstdio>

namespace irr
{

namespace
{
// Constant-initialised so that it can serve static constructors, and destroyed after every dynamically initialised
// static, which may still hold blocks.
CProcessBufferHeap g_processBufferHeap;
u32 g_heapUsers = 0;

// Rounds up to whole 4-byte words: 10 bytes give (10 + 3) / 4 = 3 words.
constexpr s64 wordsForBytes(s64 bytes)
{
    return (bytes + 3) / 4;
}
} // namespace

CProcessBufferHeap::CProcessBufferHeap(s32 bytes)
{
    setSize(bytes);
}

CProcessBufferHeap::~CProcessBufferHeap()
{
    if (!m_start)
        return;
    if (m_top != m_start)
    {
        os::Printer::log("Destroying process buffer heap with allocated blocks:", ELL_ERROR);
        dumpAllocations(os::Printer::getLogger(), ELL_ERROR);
    }
    clear();
}

void CProcessBufferHeap::clear()
{
    // The array begins one word below m_start, at the sentinel, and delete[] needs that original
    // pointer.
    if (m_start)
        delete[] (m_start - 1);
    m_start = m_end = m_top = nullptr;
}

// Asking for the present size succeeds even with blocks in use; any other size is refused until
// they are released, since their pointers would dangle. Zero or less frees the arena.
s32 CProcessBufferHeap::setSize(s32 bytes)
{
    s64 words = wordsForBytes(bytes);
    if (words < 0)
        words = 0;

    if (m_start)
    {
        if (m_end - m_start == words)
            return ERR_OK;
        if (m_top != m_start)
            return ERR_BLOCKS_ALLOCATED;
        clear();
    }
    if (words == 0)
        return ERR_OK;

    s32* arena = new (EMH_DEFAULT) s32[static_cast<size_t>(words) + 1];
    if (!arena)
        return ERR_OUT_OF_MEMORY;
    // The sentinel 0 below the first block stops merging and popping at the arena start.
    arena[0] = 0;
    m_start = arena + 1;
    m_end = m_start + words;
    m_top = m_start;
    return ERR_OK;
}

void* CProcessBufferHeap::allocate(s32 bytes)
{
    if (bytes < 0)
        return nullptr;

    // The two extra words hold the length at each end, so 10 bytes take 3 + 2 = 5 words.
    const s64 n = wordsForBytes(bytes) + 2;
    if (!m_start || m_end - m_top < n)
        return new (EMH_DEFAULT) u8[static_cast<size_t>(bytes)];

    s32* header = m_top;
    header[0] = static_cast<s32>(n);
    m_top += n;
    m_top[-1] = static_cast<s32>(n);
    return header + 1;
}

void CProcessBufferHeap::release(void* p)
{
    if (!p)
        return;
    // Blocks from the fallback lie outside the arena and have no length words, so the address
    // alone decides how to free them.
    if (!isInArena(p))
    {
        delete[] static_cast<u8*>(p);
        return;
    }

    s32* header = static_cast<s32*>(p) - 1;
    const s32 n = header[0];
    header[0] = -n;
    header[n - 1] = -n;

    // The last word below m_top belongs to the highest block. It can be negative only if that
    // block was freed just now, because a free block is never left on top.
    if (m_top[-1] < 0)
    {
        // The highest block: pop it, and the free block below it, if any (free blocks are always merged, so one).
        m_top -= n;
        if (m_top[-1] < 0)
            m_top += m_top[-1];
        return;
    }

    // A hole in the middle: merge it with its free neighbours so that a later pop takes them in one step.
    s32* lower = header;
    s32 size = n;
    // The word just below the header is the end mark of the lower neighbour. Freeing 5 words
    // between holes of 4 and 7 leaves one hole of 16, marked -16 at both ends.
    if (header[-1] < 0)
    {
        size += -header[-1];
        lower = header + header[-1];
    }
    s32* above = header + n;
    if (above[0] < 0)
        size += -above[0];
    lower[0] = -size;
    lower[size - 1] = -size;
}

s32 CProcessBufferHeap::dumpAllocations(ILogger* logger, ELOG_LEVEL level) const
{
    s32 count = 0;
    for (const s32* block = m_start; block && block < m_top;)
    {
        const s32 n = block[0];
        if (n > 0)
        {
            ++count;
            if (logger)
            {
                // Addresses printed whole: 64-bit pointers must not lose their high half.
                char line[64];
                std::snprintf(line, sizeof(line), "0x%0*" PRIxPTR ": %8d", static_cast<int>(sizeof(void*) * 2),
                              reinterpret_cast<uintptr_t>(block + 1), 4 * n - 8);
                logger->log(line, level);
            }
            block += n;
        }
        else
        {
            // n is negative for a hole, so subtracting it moves forward to the next block.
            block -= n;
        }
    }
    return count;
}

bool CProcessBufferHeap::isInArena(const void* p) const
{
    // Compared as integers, because ordering pointers into unrelated arrays has no defined result
    // in C++.
    const auto address = reinterpret_cast<uintptr_t>(p);
    return m_start && address >= reinterpret_cast<uintptr_t>(m_start) && address < reinterpret_cast<uintptr_t>(m_end);
}

u32 CProcessBufferHeap::getCapacity() const
{
    return static_cast<u32>(m_end - m_start) * 4;
}

u32 CProcessBufferHeap::getUsedSize() const
{
    return static_cast<u32>(m_top - m_start) * 4;
}

CProcessBufferHeap& getProcessBufferHeap()
{
    return g_processBufferHeap;
}

s32 setProcessBufferHeapSize(s32 bytes)
{
    return g_processBufferHeap.setSize(bytes);
}

void* allocProcessBuffer(s32 bytes)
{
    return g_processBufferHeap.allocate(bytes);
}

void releaseProcessBuffer(void* p)
{
    g_processBufferHeap.release(p);
}

s32 dumpProcessBufferAllocations(ILogger* logger, ELOG_LEVEL level)
{
    return g_processBufferHeap.dumpAllocations(logger, level);
}

void acquireProcessBufferHeap()
{
    if (g_heapUsers == 0)
        setProcessBufferHeapSize(PROCESS_BUFFER_HEAP_SIZE);
    ++g_heapUsers;
}

void releaseProcessBufferHeap()
{
    if (g_heapUsers == 0)
        return;
    // Users are counted, so each acquire needs one release; only the last one tries to free the
    // arena.
    if (--g_heapUsers != 0)
        return;
    // With blocks still in use the arena stays as it is, so they can be released normally later,
    // and the next first user finds it at the right size and carries on with it.
    if (setProcessBufferHeapSize(0) == CProcessBufferHeap::ERR_BLOCKS_ALLOCATED)
    {
        os::Printer::log("Failed to free process buffer heap due to the following allocated blocks:", ELL_ERROR);
        dumpProcessBufferAllocations(os::Printer::getLogger(), ELL_ERROR);
    }
}

u32 getProcessBufferHeapUsers()
{
    return g_heapUsers;
}

} // namespace irr
