// A picture for image views and buttons: RGBA pixels decoded from PNG bytes (at most 4096 pixels a side).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform
{

class CImage
{
public:
    //! Null when the bytes do not decode.
    static std::shared_ptr<CImage> fromPng(const unsigned char* data, size_t length);
    static std::shared_ptr<CImage> fromPng(const std::vector<unsigned char>& bytes)
    {
        return fromPng(bytes.data(), bytes.size());
    }
    //! A picture of one colour (0xRRGGBBAA).
    static std::shared_ptr<CImage> filled(int width, int height, uint32_t rgba);

    CImage();
    //! A number no other picture of the process has (texture caches key on it).
    uint64_t serial() const { return m_serial; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    const std::vector<uint8_t>& rgba() const { return m_rgba; }
    //! Pixels to fill (a picture being made).
    std::vector<uint8_t>& pixels() { return m_rgba; }

private:
    uint64_t m_serial;
    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_rgba;
};

} // namespace platform
