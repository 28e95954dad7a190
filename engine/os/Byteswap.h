// Byte-order reversal for the engine's file readers.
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
};

} // namespace os
} // namespace irr
