// Software decoding of PVRTC (version 1) compressed levels, 2 and 4 bits per pixel, into RGBA8888, for graphics
// libraries that cannot sample PVRTC themselves.
#pragma once

#include "engine/core/irrTypes.h"

#include <cstddef>

namespace irr
{
namespace video
{

//! Bytes of a PVRTC level of width x height: at least 2 x 2 blocks of 8 bytes, a block covering 8 x 4 pixels at
//! 2 bits per pixel and 4 x 4 at 4 bits.
size_t getPVRTCLevelSize(u32 width, u32 height, bool twoBitsPerPixel);

//! Decodes one level of width x height (both at least 1) whose blocks lie in Morton order in data (size bytes) into
//! rgba (width * height * 4 bytes, rows from the first texel row). Without alpha every texel comes out opaque.
//! False, with rgba untouched, when size is smaller than the level needs.
bool decodePVRTC(const u8* data, size_t size, u32 width, u32 height, bool twoBitsPerPixel, bool hasAlpha, u8* rgba);

} // namespace video
} // namespace irr
