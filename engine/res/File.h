// The "BRES" container of scene files: a 32-byte header, a table of slot offsets and the records, relocated once
// and then read where they lie. See ResTypes.h for why slots hold block offsets rather than addresses.
#pragma once

#include "engine/core/irrTypes.h"
#include "engine/res/ResTypes.h"

#include <cstdint>
#include <cstring>

namespace irr
{
namespace res
{

class FileReader;

//! The container header at the start of the block.
struct SFileHeader
{
    c8 Magic[4];
    u16 Unused0;
    //! Bit 15: the block is relocated.
    u16 Flags;
    s32 TableOffset;
    u32 Unused1;
    u32 SlotCount;
    s32 SlotTable;
    u32 Unused2;
    //! Slot of the root record.
    u32 Root;
};
static_assert(sizeof(SFileHeader) == 32, "container header");

class File
{
public:
    static constexpr u16 RELOCATED = 0x8000;

    //! Results of the two loads.
    enum E_RESULT
    {
        ER_OK = 0,
        //! Streamed load: the block does not start with "BRES" (handed over unrelocated).
        ER_BAD_MAGIC_STREAMED = 1,
        //! A count or offset of the file lies outside it, or the file is shorter than its header (the block, when
        //! one was made, is handed over unrelocated).
        ER_DAMAGED = 2,
        //! In-place load: the block does not start with "BRES"; nothing changed.
        ER_BAD_MAGIC = -1
    };

    //! Relocates the size bytes at data (the whole file) in place. ER_OK when relocated now or before.
    s32 Init();

    //! Reads the whole file through reader into a new block (left in data, size; the caller frees it with
    //! delete[]), leaving the slot table out of it, and relocates it. ER_OK when the block is valid.
    s32 Init(FileReader* reader);

    //! The header, or null when the block is shorter than one.
    SFileHeader* getHeader() const
    {
        return data && size >= sizeof(SFileHeader) ? reinterpret_cast<SFileHeader*>(data) : nullptr;
    }

    //! The one way to reach the block: count consecutive T at offset, or null when offset is 0 (null) or the
    //! range is not wholly inside the block or not aligned for T.
    template <typename T> T* at(u32 offset, u32 count = 1) const
    {
        if (!data || offset == 0 || count == 0)
            return nullptr;
        if ((reinterpret_cast<std::uintptr_t>(data) + offset) % alignof(T) != 0)
            return nullptr;
        if (static_cast<u64>(offset) + static_cast<u64>(count) * sizeof(T) > size)
            return nullptr;
        return reinterpret_cast<T*>(data + offset);
    }

    template <typename T> T* get(const Ptr<T>& slot) const { return at<T>(slot.Offset); }

    //! The text of a string slot; null for a null slot or a text not terminated inside the block.
    const c8* get(const String& slot) const
    {
        if (!data || slot.Offset == 0 || slot.Offset >= size)
            return nullptr;
        const void* end = std::memchr(data + slot.Offset, 0, size - slot.Offset);
        return end ? reinterpret_cast<const c8*>(data + slot.Offset) : nullptr;
    }

    //! The items of a counted array; null when it is empty or does not lie inside the block.
    template <typename T> T* items(const vector<T>& v) const
    {
        return v.Count > 0 ? at<T>(v.Offset, static_cast<u32>(v.Count)) : nullptr;
    }

    //! The number of items that items() gives (0 for an array that does not lie inside the block).
    template <typename T> u32 count(const vector<T>& v) const { return items(v) ? static_cast<u32>(v.Count) : 0u; }

    //! Item i of a counted array, or null outside it.
    template <typename T> T* item(const vector<T>& v, s32 i) const
    {
        T* first = items(v);
        return first && i >= 0 && i < v.Count ? first + i : nullptr;
    }

    //! The block (the file's bytes in memory).
    u8* data = nullptr;
    //! The block carries the magic and its offsets lie inside it.
    bool valid = false;
    //! The slot table while a streamed load runs; null otherwise.
    u32* table = nullptr;
    //! Bytes in the block.
    u32 size = 0;

private:
    //! Relocates the block over the table's entries (file offsets); shift is how far the records moved towards
    //! the start (4n when the table is left out of the block, else 0). Checks every entry and slot first and
    //! changes nothing when one lies outside the block.
    bool relocate(u32* entries, u32 slotCount, u32 shift);
};

} // namespace res
} // namespace irr
