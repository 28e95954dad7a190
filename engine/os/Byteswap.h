// Byte-order reversal for the engine's file readers and writers.
#pragma once

#include "engine/core/irrTypes.h"

namespace irr
{
namespace os
{

class Byteswap
{
public:
    static u16 byteswap(u16 num);
    //! Sign-extends the swapped value: 0x00FF gives -256.
    static s16 byteswap(s16 num);
    static u32 byteswap(u32 num);
    static s32 byteswap(s32 num);
    //! Reverses the float's 32 bits as an integer and hands them back as a float.
    static f32 byteswap(f32 num);

    //! Little-endian values as file formats store them, read byte by byte (no alignment needed).
    static u16 readLittle16(const u8* p) { return static_cast<u16>(p[0] | (p[1] << 8)); }
    static u32 readLittle32(const u8* p)
    {
        return static_cast<u32>(p[0]) | (static_cast<u32>(p[1]) << 8) | (static_cast<u32>(p[2]) << 16) |
               (static_cast<u32>(p[3]) << 24);
    }
    //! The same for the file writers.
    static void writeLittle16(u8* p, u32 v)
    {
        p[0] = static_cast<u8>(v);
        p[1] = static_cast<u8>(v >> 8);
    }
    static void writeLittle32(u8* p, u32 v)
    {
        writeLittle16(p, v);
        writeLittle16(p + 2, v >> 16);
    }
};

} // namespace os
} // namespace irr
