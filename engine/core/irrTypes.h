// The engine's fixed-width scalar names, used throughout namespace irr.
#pragma once

#include <cstdint>

namespace irr
{

using u8 = uint8_t;
using s8 = int8_t;
using c8 = char;
using u16 = uint16_t;
using s16 = int16_t;
using u32 = uint32_t;
using s32 = int32_t;
using u64 = uint64_t;
using s64 = int64_t;
using f32 = float;
using f64 = double;

} // namespace irr
