// In-memory read file.
#include "engine/io/CMemoryReadFile.h"

#include "engine/core/irrAllocator.h"

#include <cstring>

namespace irr
{
namespace io
{

// The memory is used in place, not copied, so it must stay valid as long as this object. A
// negative length counts as 0.
CMemoryReadFile::CMemoryReadFile(const void* memory, s32 length, const c8* fileName, bool deleteMemoryWhenDropped)
    : m_buffer(memory), m_length(length < 0 ? 0 : length), m_position(0), m_fileName(fileName),
      m_deleteMemoryWhenDropped(deleteMemoryWhenDropped)
{
    setDebugName("CMemoryReadFile");
}

CMemoryReadFile::~CMemoryReadFile()
{
    // With the flag set, the object owns the memory, which must then have been allocated with
    // new[] as bytes.
    if (m_deleteMemoryWhenDropped)
        delete[] static_cast<const u8*>(m_buffer);
}

s32 CMemoryReadFile::read(void* buffer, u32 size)
{
    // Clipped to what is left: at position 6 of 10 bytes, a request for 8 copies 4, and the next
    // read returns 0.
    s64 count = static_cast<s64>(m_length) - m_position;
    if (static_cast<s64>(size) < count)
        count = size;
    if (count <= 0 || !m_buffer)
        return 0;
    std::memcpy(buffer, static_cast<const u8*>(m_buffer) + m_position, static_cast<size_t>(count));
    m_position += static_cast<s32>(count);
    return static_cast<s32>(count);
}

bool CMemoryReadFile::seek(s32 position, bool relative)
{
    // Summed in 64 bits so that a large relative step cannot overflow before the range check. From
    // position 2, a step of -4 gives -2, which is refused, and the position stays 2.
    const s64 target = relative ? static_cast<s64>(m_position) + position : static_cast<s64>(position);
    // A target before the start is refused as well, so no later read can leave the buffer.
    if (target > m_length || target < 0)
        return false;
    m_position = static_cast<s32>(target);
    return true;
}

const void* CMemoryReadFile::getBuffer(s32* position) const
{
    // The position is optional and reported separately, because the returned pointer is the start
    // of the whole buffer, not the current place in it.
    if (position)
        *position = m_position;
    return m_buffer;
}

IReadFile* createMemoryReadFile(const void* memory, s32 size, const c8* fileName, bool deleteMemoryWhenDropped)
{
    return new (EMH_DEFAULT) CMemoryReadFile(memory, size, fileName, deleteMemoryWhenDropped);
}

} // namespace io
} // namespace irr
