// Writes ".gtx" pictures of the online client: a 12-byte head (format, type, width, height, unused word) and the
// pixel rows from the picture's bottom row upwards, after a palette of R5G6B5 colours for the paletted formats.
#pragma once

#include "tools/content/SPixelImage.h"

#include <cstdint>
#include <vector>

namespace content
{

class CGtxWriter
{
public:
    //! GL_RGBA, one byte a component.
    static std::vector<uint8_t> rgba(const SPixelImage& picture);
    //! GL_RGB, one byte a component, four bytes kept a pixel (the fourth unused).
    static std::vector<uint8_t> rgbPadded(const SPixelImage& picture);
    //! 8-bit indices (rows from the top, width x height) into up to 256 R5G6B5 colours.
    static std::vector<uint8_t> palette8(const std::vector<uint16_t>& colours, const std::vector<uint8_t>& indices,
                                         int width, int height);
    //! 4-bit indices (one a byte here, rows from the top) into up to 16 R5G6B5 colours; two pixels a byte, the
    //! first in the high half.
    static std::vector<uint8_t> palette4(const std::vector<uint16_t>& colours, const std::vector<uint8_t>& indices,
                                         int width, int height);
    //! 0xAARRGGBB to R5G6B5.
    static uint16_t rgb565(uint32_t argb);
};

} // namespace content
