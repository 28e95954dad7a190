// Little-endian fields read in order from a mesh file held in memory. A read past the end marks the cursor failed
// and gives zero, so a loader checks once after a run of fields instead of before each one; counts read from the
// file are checked with fits() before anything is allocated for them.
#pragma once

#include "engine/core/irrString.h"
#include "engine/core/irrTypes.h"

#include <cstddef>

namespace irr
{
namespace scene
{

class CMeshFileCursor
{
public:
    CMeshFileCursor(const u8* data, size_t size) : m_data(data), m_size(size) {}

    u32 readU32();
    s32 readS32() { return static_cast<s32>(readU32()); }
    u16 readU16();
    f32 readF32();
    //! A 32-bit byte count, then that many bytes (no terminator).
    core::stringc readCountedString();
    //! A field of size bytes holding a zero-terminated (or full) name.
    core::stringc readFixedString(u32 size);
    //! Moves on by bytes; false (and failed) when they are not there.
    bool skip(u64 bytes);

    //! Whether count records of recordSize bytes still lie ahead (false once the cursor has failed).
    bool fits(u64 count, u64 recordSize) const;
    bool failed() const { return m_failed; }
    size_t position() const { return m_at; }
    //! Moves to an absolute position; false (and failed) beyond the end.
    bool seek(size_t position);

private:
    const u8* take(size_t bytes);
    //! A little-endian value of T's size; zero past the end.
    template <class T> T readValue();

    const u8* m_data;
    size_t m_size;
    size_t m_at = 0;
    bool m_failed = false;
};

} // namespace scene
} // namespace irr
