// The layout of a "BTEX" texture: after the magic "BTEX" and the kind "pvr\0" comes the 52-byte legacy PVR header
// (sizes, level count, pixel type, data size, bits per pixel, identifier "PVR!") and then the levels, level 0
// first. parse() checks the header against the bytes that follow it and finds every level.
#pragma once

#include "engine/core/irrTypes.h"

#include <GLES/gl.h>

#include <cstddef>
#include <vector>

namespace irr
{
namespace video
{

//! How one "BTEX" pixel type is stored and uploaded.
struct SBtexPixelType
{
    u32 Type;
    u32 BitsPerPixel;
    GLenum InternalFormat;
    GLenum Format;
    GLenum DataType;
    bool Compressed;
    //! Block sides in pixels; PVRTC levels hold at least 2 blocks a side, the others at least 1.
    u32 BlockWidth;
    u32 BlockHeight;
};

struct SBtexLevel
{
    u32 Width;
    u32 Height;
    //! From the start of the PVR header.
    size_t Offset;
    size_t Size;
};

struct SBtexLayout
{
    //! Bytes of the PVR header, which starts 8 bytes into the file.
    static constexpr u32 HeaderSize = 52;
    static constexpr u32 AlphaFlag = 0x8000;

    //! Reads the header at data (the PVR header and everything after it, size bytes). False when the header size,
    //! identifier, data size, pixel type, bits per pixel or sizes do not hold, or a level runs past the data.
    bool parse(const u8* data, size_t size);

    //! The pixel type's entry, or null for a type that is refused (0x14 among them).
    static const SBtexPixelType* findPixelType(u32 type);

    const SBtexPixelType* PixelType = nullptr;
    //! PVRTC data with alpha (flag 0x8000).
    bool Alpha = false;
    std::vector<SBtexLevel> Levels;
};

} // namespace video
} // namespace irr
