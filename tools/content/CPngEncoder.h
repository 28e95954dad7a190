// Encodes pictures made in code as PNG files in memory (8-bit RGBA, one IDAT), for textures the game reads as PNG.
#pragma once

#include "tools/content/SPixelImage.h"

#include <cstdint>
#include <vector>

namespace content
{

class CPngEncoder
{
public:
    //! The file's bytes; false (out empty) for an invalid picture or a zlib failure.
    static bool encode(const SPixelImage& image, std::vector<uint8_t>& out);
    //! A picture of one colour with a border of another (colours 0xRRGGBBAA); empty for a side of 0.
    static std::vector<uint8_t> framed(uint32_t width, uint32_t height, uint32_t fill, uint32_t border,
                                       uint32_t borderWidth);
};

} // namespace content
