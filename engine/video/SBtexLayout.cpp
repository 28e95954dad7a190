/*
 * Checks a PVR header held in memory and records where each level lies, copying no pixels. parse()
 * reads header words through field(), takes the storage rules from PixelTypes through
 * findPixelType(), then walks down from level 0, adding each level's size to a running offset. A
 * failed parse leaves PixelType null and Levels empty.
 */
#include "engine/video/SBtexLayout.h"

#include <GLES/glext.h>

#include <cstring>

namespace irr
{
namespace video
{

namespace
{

constexpr u32 FieldHeight = 4;
constexpr u32 FieldWidth = 8;
constexpr u32 FieldMipCount = 12;
constexpr u32 FieldFlags = 16;
constexpr u32 FieldDataSize = 20;
constexpr u32 FieldBitsPerPixel = 24;
constexpr u32 FieldIdentifier = 44;
//! No GL takes sides beyond this; a header claiming more is lying.
constexpr u32 LargestSide = 0x10000;

// Compressed entries have format 0 because glCompressedTexImage2D takes only the internal format.
// findPixelType() hands out pointers into this table, which stay valid for the whole run.
constexpr SBtexPixelType PixelTypes[] = {
    {0x01, 16, GL_RGBA, GL_BGRA_EXT, GL_UNSIGNED_SHORT_5_5_5_1, false, 1, 1},
    {0x10, 16, GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, false, 1, 1},
    {0x11, 16, GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, false, 1, 1},
    {0x12, 32, GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE, false, 1, 1},
    {0x13, 16, GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, false, 1, 1},
    {0x15, 24, GL_RGB, GL_RGB, GL_UNSIGNED_BYTE, false, 1, 1},
    {0x16, 8, GL_LUMINANCE, GL_LUMINANCE, GL_UNSIGNED_BYTE, false, 1, 1},
    {0x17, 16, GL_LUMINANCE_ALPHA, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, false, 1, 1},
    {0x18, 2, GL_COMPRESSED_RGB_PVRTC_2BPPV1_IMG, 0, GL_UNSIGNED_BYTE, true, 8, 4},
    {0x19, 4, GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG, 0, GL_UNSIGNED_BYTE, true, 4, 4},
};

// Assembles a little-endian word bytewise, so neither alignment nor host byte order matters; the
// caller guarantees four readable bytes.
u32 field(const u8* p, u32 at)
{
    p += at;
    return static_cast<u32>(p[0]) | (static_cast<u32>(p[1]) << 8) | (static_cast<u32>(p[2]) << 16) |
           (static_cast<u32>(p[3]) << 24);
}

} // namespace

const SBtexPixelType* SBtexLayout::findPixelType(u32 type)
{
    for (const SBtexPixelType& info : PixelTypes)
        if (info.Type == type)
            return &info;
    return nullptr;
}

bool SBtexLayout::parse(const u8* data, size_t size)
{
    PixelType = nullptr;
    Levels.clear();
    // The size test must precede the field reads, and it also keeps size - HeaderSize from
    // wrapping.
    if (!data || size < HeaderSize || field(data, 0) != HeaderSize ||
        std::memcmp(data + FieldIdentifier, "PVR!", 4) != 0 || field(data, FieldDataSize) != size - HeaderSize)
        return false;
    const u32 flags = field(data, FieldFlags);
    const SBtexPixelType* type = findPixelType(flags & 0xFF);
    const u32 storedLevels = field(data, FieldMipCount);
    u32 w = field(data, FieldWidth);
    u32 h = field(data, FieldHeight);
    // A bits-per-pixel field that disagrees with the type would make GL read past a level's bytes.
    if (!type || field(data, FieldBitsPerPixel) != type->BitsPerPixel || storedLevels >= 32 || w == 0 || h == 0 ||
        w > LargestSide || h > LargestSide)
        return false;

    const u64 minBlocks = type->Compressed ? 2 : 1;
    size_t offset = HeaderSize;
    // The stored count leaves out level 0, hence <=: a count of 0 still gives one level.
    for (u32 level = 0; level <= storedLevels; ++level)
    {
        const u64 bx = w / type->BlockWidth < minBlocks ? minBlocks : w / type->BlockWidth;
        const u64 by = h / type->BlockHeight < minBlocks ? minBlocks : h / type->BlockHeight;
        // An 8x8 level of type 0x18 has 1x2 blocks, raised to 2x2: 4 * 2 * 8 * 4 / 8 = 32 bytes.
        // 64 bits are needed, as 65536 x 65536 at 32 bits overflows u32.
        const u64 bytes = bx * by * type->BitsPerPixel * type->BlockWidth * type->BlockHeight / 8;
        // Comparing with the remainder keeps offset <= size, so the subtraction cannot wrap.
        if (bytes > size - offset)
        {
            Levels.clear();
            return false;
        }
        Levels.push_back({w, h, offset, static_cast<size_t>(bytes)});
        offset += static_cast<size_t>(bytes);
        w = w > 1 ? w / 2 : 1;
        h = h > 1 ? h / 2 : 1;
    }
    PixelType = type;
    Alpha = (flags & AlphaFlag) != 0;
    return true;
}

} // namespace video
} // namespace irr
