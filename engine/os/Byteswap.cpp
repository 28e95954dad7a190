#include "engine/os/Byteswap.h"

#include <cstring>

namespace irr
{
namespace os
{

u16 Byteswap::byteswap(u16 num)
{
    return static_cast<u16>((num >> 8) | (num << 8));
}

s16 Byteswap::byteswap(s16 num)
{
    return static_cast<s16>(byteswap(static_cast<u16>(num)));
}

u32 Byteswap::byteswap(u32 num)
{
    return (num >> 24) | ((num >> 8) & 0x0000FF00u) | ((num << 8) & 0x00FF0000u) | (num << 24);
}

s32 Byteswap::byteswap(s32 num)
{
    return static_cast<s32>(byteswap(static_cast<u32>(num)));
}

f32 Byteswap::byteswap(f32 num)
{
    u32 bits;
    std::memcpy(&bits, &num, sizeof(bits));
    bits = byteswap(bits);
    f32 result;
    std::memcpy(&result, &bits, sizeof(result));
    return result;
}

} // namespace os
} // namespace irr
