#include "engine/res/File.h"

#include "engine/core/irrAllocator.h"
#include "engine/res/FileReader.h"

namespace irr
{
namespace res
{

namespace
{

constexpr u32 HeaderSize = sizeof(SFileHeader);

bool hasMagic(const u8* block)
{
    return block[0] == 'B' && block[1] == 'R' && block[2] == 'E' && block[3] == 'S';
}

// Maps a file offset to a block offset. Offsets below the table stay; offsets behind it move by shift; offsets
// inside the table, negative ones and ones beyond the block have no place in it.
bool mapOffset(s32 fileOffset, u32 slotCount, u32 shift, u32 blockSize, u32* blockOffset)
{
    if (fileOffset < 0)
        return false;
    const u64 x = static_cast<u64>(fileOffset);
    const u64 tableEnd = HeaderSize + 4ull * slotCount;
    u64 mapped = x;
    if (x >= tableEnd)
        mapped = x - shift;
    else if (x >= HeaderSize)
        return false;
    if (mapped > blockSize)
        return false;
    *blockOffset = static_cast<u32>(mapped);
    return true;
}

// A slot must be a whole aligned 32-bit field inside the block.
bool mapSlot(s32 fileOffset, u32 slotCount, u32 shift, u32 blockSize, u32* blockOffset)
{
    return mapOffset(fileOffset, slotCount, shift, blockSize, blockOffset) && *blockOffset % 4 == 0 &&
           static_cast<u64>(*blockOffset) + 4 <= blockSize;
}

u32 readU32(const u8* at)
{
    u32 value;
    std::memcpy(&value, at, 4);
    return value;
}

void writeU32(u8* at, u32 value)
{
    std::memcpy(at, &value, 4);
}

} // namespace

bool File::relocate(u32* entries, u32 slotCount, u32 shift)
{
    SFileHeader* header = getHeader();
    // The table follows the header; a file that says otherwise is not one this loader reads.
    if (header->TableOffset != static_cast<s32>(HeaderSize) || header->SlotTable != static_cast<s32>(HeaderSize))
        return false;

    // Every entry and every slot value is checked before anything is written, so a refused block stays as it was.
    for (u32 i = 0; i < slotCount; ++i)
    {
        u32 slot;
        if (!mapSlot(static_cast<s32>(entries[i]), slotCount, shift, size, &slot))
            return false;
        // The slot named by entry 0 is never rewritten, so its value is not an offset to check.
        u32 target;
        if (i != 0 && !mapOffset(static_cast<s32>(readU32(data + slot)), slotCount, shift, size, &target))
            return false;
    }

    header->Flags |= RELOCATED;
    for (u32 i = 0; i < slotCount; ++i)
    {
        u32 slot = 0;
        mapSlot(static_cast<s32>(entries[i]), slotCount, shift, size, &slot);
        entries[i] = slot;
        if (i == 0)
            continue;
        u32 target = 0;
        mapOffset(static_cast<s32>(readU32(data + slot)), slotCount, shift, size, &target);
        writeU32(data + slot, target);
    }
    return true;
}

s32 File::Init()
{
    valid = false;
    SFileHeader* header = getHeader();
    if (!header)
        return data && size >= 4 && !hasMagic(data) ? ER_BAD_MAGIC : ER_DAMAGED;
    if (!hasMagic(data))
        return ER_BAD_MAGIC;
    // The records are read as 32-bit fields where they lie.
    if (reinterpret_cast<std::uintptr_t>(data) % 4 != 0)
        return ER_DAMAGED;

    s32 result = ER_OK;
    if (!(header->Flags & RELOCATED))
    {
        const u32 slotCount = header->SlotCount;
        // In place the table stays in the block; its entries become block offsets, here equal to the file offsets.
        if (HeaderSize + 4ull * slotCount > size || !relocate(reinterpret_cast<u32*>(data + HeaderSize), slotCount, 0))
            result = ER_DAMAGED;
    }
    valid = result == ER_OK;
    return result;
}

s32 File::Init(FileReader* reader)
{
    data = nullptr;
    size = 0;
    valid = false;
    table = nullptr;
    if (!reader)
        return ER_DAMAGED;

    const u32 fileSize = reader->getSize();
    reader->seek(0, false);
    SFileHeader scratch;
    if (fileSize < HeaderSize || reader->read(&scratch, HeaderSize) != HeaderSize)
        return ER_DAMAGED;
    const u32 slotCount = scratch.SlotCount;
    // The table must fit the file, or the block would have a negative size.
    if (HeaderSize + 4ull * slotCount > fileSize)
        return ER_DAMAGED;

    table = new (EMH_DEFAULT) u32[slotCount ? slotCount : 1];
    data = new (EMH_DEFAULT) u8[fileSize - 4 * slotCount];
    size = fileSize - 4 * slotCount;
    if (!table || !data)
    {
        delete[] table;
        delete[] data;
        table = nullptr;
        data = nullptr;
        size = 0;
        return ER_DAMAGED;
    }
    std::memcpy(data, &scratch, HeaderSize);
    const u32 recordBytes = size - HeaderSize;
    const bool complete = reader->read(table, 4 * slotCount) == 4 * slotCount &&
                          reader->read(data + HeaderSize, recordBytes) == recordBytes;

    s32 result = ER_OK;
    if (!complete)
        result = ER_DAMAGED;
    else if (!hasMagic(data))
        result = ER_BAD_MAGIC_STREAMED;
    else if (!(getHeader()->Flags & RELOCATED) && !relocate(table, slotCount, 4 * slotCount))
        result = ER_DAMAGED;
    valid = result == ER_OK;

    delete[] table;
    table = nullptr;
    return result;
}

} // namespace res
} // namespace irr
