// Little-endian fields of a binary mesh file held whole in memory; the loader checks each offset against Size
// before it reads.
#pragma once

#include "engine/core/irrTypes.h"

#include <cstring>

namespace irr
{
namespace scene
{

struct SLittleEndianReader
{
    const u8* Data;
    u64 Size;

    u32 u32At(u64 at) const
    {
        u32 v;
        std::memcpy(&v, Data + at, 4);
        return v;
    }
    s32 s32At(u64 at) const
    {
        s32 v;
        std::memcpy(&v, Data + at, 4);
        return v;
    }
    f32 f32At(u64 at) const
    {
        f32 v;
        std::memcpy(&v, Data + at, 4);
        return v;
    }
};

} // namespace scene
} // namespace irr
