#include "engine/scene/CMeshFileCursor.h"

#include <cstring>

namespace irr
{
namespace scene
{

const u8* CMeshFileCursor::take(size_t bytes)
{
    if (m_failed || bytes > m_size - m_at)
    {
        m_failed = true;
        return nullptr;
    }
    const u8* at = m_data + m_at;
    m_at += bytes;
    return at;
}

template <class T> T CMeshFileCursor::readValue()
{
    T value{};
    if (const u8* at = take(sizeof(T)))
        std::memcpy(&value, at, sizeof(T));
    return value;
}

u32 CMeshFileCursor::readU32()
{
    return readValue<u32>();
}

u16 CMeshFileCursor::readU16()
{
    return readValue<u16>();
}

f32 CMeshFileCursor::readF32()
{
    return readValue<f32>();
}

core::stringc CMeshFileCursor::readCountedString()
{
    return readFixedString(readU32());
}

core::stringc CMeshFileCursor::readFixedString(u32 size)
{
    const u8* at = take(size);
    if (!at)
        return core::stringc();
    // The text ends at its first zero, should the field carry one.
    size_t end = 0;
    while (end < size && at[end])
        ++end;
    return core::stringc(reinterpret_cast<const c8*>(at), static_cast<u32>(end));
}

bool CMeshFileCursor::skip(u64 bytes)
{
    if (bytes > m_size)
    {
        m_failed = true;
        return false;
    }
    return take(static_cast<size_t>(bytes)) != nullptr;
}

bool CMeshFileCursor::fits(u64 count, u64 recordSize) const
{
    if (m_failed)
        return false;
    const u64 left = m_size - m_at;
    return recordSize == 0 || count <= left / recordSize;
}

bool CMeshFileCursor::seek(size_t position)
{
    if (m_failed || position > m_size)
    {
        m_failed = true;
        return false;
    }
    m_at = position;
    return true;
}

} // namespace scene
} // namespace irr
