// The building blocks of every scene-file record: slots (pointer fields), strings and counted arrays.
//
// A scene file is used in place, and its records were laid out for 32-bit pointers: every pointer field is 4 bytes
// wide. This program has 64-bit addresses, so a field cannot hold an address. The fields therefore keep their 32 bits
// and, after loading, hold an offset into the block; code reaches what they name only through res::File's typed
// accessor, which checks the offset, size and alignment against the block. Run-time objects that the records store
// in 4-byte fields (textures, track objects) live in a per-file side table (collada::CResFile) and the field holds
// their index there.
#pragma once

#include "engine/core/irrTypes.h"

namespace irr
{
namespace res
{

//! A pointer field: 0 is null, any other value the offset of a T in the block.
template <typename T> struct Ptr
{
    u32 Offset;
};

//! A slot naming a zero-terminated text in the block; 0 is null.
struct String
{
    u32 Offset;
};

//! Count consecutive T at a slot: {i32 count; slot}, 8 bytes.
template <typename T> struct vector
{
    s32 Count;
    u32 Offset;
};

static_assert(sizeof(Ptr<int>) == 4 && sizeof(String) == 4 && sizeof(vector<int>) == 8, "scene-file field widths");

} // namespace res
} // namespace irr
