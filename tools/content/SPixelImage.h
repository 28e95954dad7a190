// A picture made in code for the image writers: rows from the top, each pixel a 0xAARRGGBB word.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace content
{

struct SPixelImage
{
    SPixelImage() = default;
    SPixelImage(uint32_t width, uint32_t height, uint32_t fill = 0xFF000000u)
        : Width(width), Height(height), Pixels(static_cast<size_t>(width) * height, fill)
    {
    }

    uint32_t& at(uint32_t x, uint32_t y) { return Pixels[static_cast<size_t>(y) * Width + x]; }
    uint32_t at(uint32_t x, uint32_t y) const { return Pixels[static_cast<size_t>(y) * Width + x]; }

    //! Whether Pixels holds exactly Width by Height pixels and neither side is 0.
    bool isValid() const { return Width > 0 && Height > 0 && Pixels.size() == static_cast<size_t>(Width) * Height; }

    static uint32_t argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b)
    {
        return ((a & 0xFFu) << 24) | ((r & 0xFFu) << 16) | ((g & 0xFFu) << 8) | (b & 0xFFu);
    }

    uint32_t Width = 0;
    uint32_t Height = 0;
    std::vector<uint32_t> Pixels;
};

} // namespace content
