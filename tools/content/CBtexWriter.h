// Writes "BTEX" textures: the magic and kind, the 52-byte legacy PVR header, then level 0 and its mip-map levels,
// raw in one of eight pixel layouts or PVRTC compressed by CPvrtcEncoder.
#pragma once

#include "tools/content/SPixelImage.h"

#include <cstdint>
#include <string>
#include <vector>

namespace content
{

//! The pixel types of a "BTEX" file (the low byte of its flags).
enum EBtexPixelType : uint32_t
{
    EBPT_ARGB_1555 = 0x01,
    EBPT_RGBA_4444 = 0x10,
    EBPT_RGBA_5551 = 0x11,
    EBPT_RGBA_8888 = 0x12,
    EBPT_RGB_565 = 0x13,
    EBPT_RGB_888 = 0x15,
    EBPT_I_8 = 0x16,
    EBPT_AI_88 = 0x17,
    EBPT_PVRTC_2 = 0x18,
    EBPT_PVRTC_4 = 0x19
};

struct SBtexOptions
{
    EBtexPixelType PixelType = EBPT_RGBA_8888;
    //! Levels stored after level 0, each half the size of the one before (at least 1 x 1).
    uint32_t ExtraLevels = 0;
    //! The alpha flag (0x8000) of PVRTC data; raw types ignore it.
    bool Alpha = true;
};

class CBtexWriter
{
public:
    //! Bits per pixel of a pixel type, 0 for an unknown one.
    static uint32_t bitsPerPixel(EBtexPixelType type);
    //! Bytes of one level of width x height in type (PVRTC at least 2 x 2 blocks).
    static uint32_t levelSize(EBtexPixelType type, uint32_t width, uint32_t height);
    //! The pixels of one level in type; empty for an unknown type or, for PVRTC, sides not powers of two.
    static std::vector<uint8_t> encodeLevel(const SPixelImage& image, EBtexPixelType type, bool alpha);
    //! The image halved with a 2 x 2 box filter (a side of 1 stays 1).
    static SPixelImage halve(const SPixelImage& image);

    //! The file's bytes; false with a reason in error for an invalid picture or an unknown type.
    static bool write(const SPixelImage& image, const SBtexOptions& options, std::vector<uint8_t>& out,
                      std::string* error = nullptr);
    static bool writeFile(const SPixelImage& image, const SBtexOptions& options, const std::string& path,
                          std::string* error = nullptr);
};

} // namespace content
