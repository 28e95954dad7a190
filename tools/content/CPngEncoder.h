// A small PNG encoder (8-bit RGBA, no filtering, zlib-compressed) for the catalog's generated pictures.
#pragma once

#include <cstdint>
#include <vector>

namespace content
{

class CPngEncoder
{
public:
    //! rgba holds width * height * 4 bytes, rows from the top.
    static std::vector<uint8_t> encode(uint32_t width, uint32_t height, const std::vector<uint8_t>& rgba);
    //! A picture of one colour with a border of another (colours 0xRRGGBBAA).
    static std::vector<uint8_t> framed(uint32_t width, uint32_t height, uint32_t fill, uint32_t border,
                                       uint32_t borderWidth);
};

} // namespace content
