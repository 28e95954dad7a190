#include "platform/views/CImage.h"

#include <png.h>

#include <atomic>

namespace platform
{

CImage::CImage()
{
    static std::atomic<uint64_t> next{1};
    m_serial = next++;
}

std::shared_ptr<CImage> CImage::fromPng(const unsigned char* data, size_t length)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!data || length == 0 || !png_image_begin_read_from_memory(&image, data, length))
        return nullptr;
    if (image.width == 0 || image.height == 0 || image.width > 4096 || image.height > 4096)
    {
        png_image_free(&image);
        return nullptr;
    }
    image.format = PNG_FORMAT_RGBA;
    auto out = std::make_shared<CImage>();
    out->m_width = static_cast<int>(image.width);
    out->m_height = static_cast<int>(image.height);
    out->m_rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out->m_rgba.data(), 0, nullptr))
        return nullptr;
    return out;
}

std::shared_ptr<CImage> CImage::filled(int width, int height, uint32_t rgba)
{
    auto out = std::make_shared<CImage>();
    out->m_width = width;
    out->m_height = height;
    out->m_rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (size_t i = 0; i < out->m_rgba.size(); i += 4)
    {
        out->m_rgba[i] = static_cast<uint8_t>(rgba >> 24);
        out->m_rgba[i + 1] = static_cast<uint8_t>(rgba >> 16);
        out->m_rgba[i + 2] = static_cast<uint8_t>(rgba >> 8);
        out->m_rgba[i + 3] = static_cast<uint8_t>(rgba);
    }
    return out;
}

} // namespace platform
