// Online client pictures in textures: ".gtx" records (palettes, RGB, RGBA) and decoded PNG/JPEG bytes.
#include "online/CGLImage.h"

#include "engine/os/Printer.h"
#include "online/CQMLiveStream.h"
#include "online/QMLPlatform.h"

#include <GLES/gl.h>
#include <GLES/glext.h>

#include <cstdio>
#include <cstring>

namespace qmlive
{
namespace
{
constexpr uint32_t kPalette4 = 0x8B92;
constexpr uint32_t kPalette8 = 0x8B97;
constexpr uint32_t kPalette4A = 0x8B94;
constexpr uint32_t kPalette8A = 0x8B99;
constexpr uint32_t kRGB = 0x1907;
constexpr uint32_t kRGBA = 0x1908;
//! Larger sides are refused: no picture of the client comes near them.
constexpr int kMaxSide = 2048;

bool isByteType(int type)
{
    return type == 0x1400 || type == 0x1401;
}

bool isPowerOfTwo(int v)
{
    return v > 0 && (v & (v - 1)) == 0;
}

void logLine(const char* text)
{
    irr::os::Printer::log(text, irr::ELL_WARNING);
}

//! R5G5B5A1 to RGBA bytes.
void expand5551(uint16_t c, uint8_t* out)
{
    const int r = (c >> 11) & 31;
    const int g = (c >> 6) & 31;
    const int b = (c >> 1) & 31;
    out[0] = static_cast<uint8_t>((r << 3) | (r >> 2));
    out[1] = static_cast<uint8_t>((g << 3) | (g >> 2));
    out[2] = static_cast<uint8_t>((b << 3) | (b >> 2));
    out[3] = (c & 1) ? 255 : 0;
}
} // namespace

bool CGLImage::s_forceSoftwarePalettes = false;

uint16_t CGLImage::ConvertPaletteEntry(uint16_t rgb565)
{
    if (rgb565 == 0xF81F)
        return 0xFFFE;
    return static_cast<uint16_t>((rgb565 & 0xFFC0) | ((rgb565 & 0x1F) << 1) | 1);
}

bool CGLImage::PalettesSupported()
{
    if (s_forceSoftwarePalettes)
        return false;
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return extensions && std::strstr(extensions, "GL_OES_compressed_paletted_texture") != nullptr;
}

CGLImage::CGLImage(CQMLiveStream& stream, bool flip)
{
    const uint32_t format = static_cast<uint32_t>(stream.ReadUShortLE());
    const int type = stream.ReadUShortLE();
    const int width = stream.ReadUShortLE();
    const int height = stream.ReadUShortLE();
    stream.ReadUIntLE();
    if (stream.IsOverrun())
    {
        logLine("gtx: short header, image left empty");
        stream.Close();
        return;
    }
    if (!isPowerOfTwo(width) || !isPowerOfTwo(height) || width > kMaxSide || height > kMaxSide)
    {
        logLine("gtx: sides are not powers of two up to 2048, image left empty");
        stream.Close();
        return;
    }

    int bpp = 0;
    int pitch = 0;
    size_t size = 0;
    const size_t pixels = static_cast<size_t>(width) * height;
    if (format == kPalette4)
    {
        bpp = 4;
        pitch = width / 2;
        size = pixels / 2 + 32;
    }
    else if (format == kPalette8)
    {
        bpp = 8;
        pitch = width;
        size = pixels + 512;
    }
    else if (format == kRGB || format == kRGBA)
    {
        bpp = isByteType(type) ? 32 : 16;
        pitch = width * bpp / 8;
        size = pixels * (bpp / 8);
    }
    else
    {
        logLine("gtx: unknown pixel format, image left empty");
        stream.Close();
        return;
    }
    if (pitch == 0)
    {
        logLine("gtx: a 4-bit image one pixel wide has no rows, image left empty");
        stream.Close();
        return;
    }

    std::vector<uint8_t> data(size);
    const int got = stream.Read(data.data(), static_cast<int>(size));
    stream.Close();
    if (got != static_cast<int>(size))
    {
        logLine("gtx: less data than its sides ask for, image left empty");
        return;
    }

    m_format = format;
    m_bpp = static_cast<uint8_t>(bpp);
    m_extra = 0;
    SetSize(width, height, pitch);

    const bool palette = format == kPalette4 || format == kPalette8;
    const int entries = format == kPalette4 ? 16 : 256;
    const size_t paletteBytes = palette ? static_cast<size_t>(entries) * 2 : 0;
    if (palette)
    {
        for (int i = 0; i < entries; ++i)
        {
            const uint16_t v = static_cast<uint16_t>(data[2 * i] | (data[2 * i + 1] << 8));
            const uint16_t c = ConvertPaletteEntry(v);
            data[2 * i] = static_cast<uint8_t>(c & 0xFF);
            data[2 * i + 1] = static_cast<uint8_t>(c >> 8);
        }
        m_format = format == kPalette4 ? kPalette4A : kPalette8A;
    }
    if (flip)
    {
        uint8_t* rows = data.data() + paletteBytes;
        std::vector<uint8_t> row(pitch);
        for (int i = 0; i < height / 2; ++i)
        {
            uint8_t* a = rows + static_cast<size_t>(i) * pitch;
            uint8_t* b = rows + static_cast<size_t>(height - 1 - i) * pitch;
            std::memcpy(row.data(), a, pitch);
            std::memcpy(a, b, pitch);
            std::memcpy(b, row.data(), pitch);
        }
    }

    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    if (!palette)
    {
        if (format == kRGB && bpp == 32)
        {
            // The record keeps four bytes a pixel while GL_RGB with a byte type reads three: drop the fourth.
            std::vector<uint8_t> packed(pixels * 3);
            for (size_t p = 0; p < pixels; ++p)
                std::memcpy(&packed[p * 3], &data[p * 4], 3);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width, height, 0, GL_RGB, type, packed.data());
            glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        }
        else
        {
            glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, format, type, data.data());
        }
    }
    else if (PalettesSupported())
    {
        glCompressedTexImage2D(GL_TEXTURE_2D, 0, m_format, width, height, 0, static_cast<GLsizei>(size), data.data());
    }
    else
    {
        // A context without paletted textures gets the colours looked up here.
        std::vector<uint8_t> rgba(pixels * 4);
        const uint8_t* indices = data.data() + paletteBytes;
        for (size_t p = 0; p < pixels; ++p)
        {
            const int index = bpp == 8 ? indices[p] : ((indices[p / 2] >> ((p & 1) ? 0 : 4)) & 0x0F);
            const uint16_t c = static_cast<uint16_t>(data[2 * index] | (data[2 * index + 1] << 8));
            expand5551(c, &rgba[p * 4]);
        }
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    m_texture = name;
    m_bNoTexture = false;
}

CGLImage::CGLImage(char* data, int length)
{
    int width = 64;
    int height = 64;
    m_texture = GenTextureFromPNGBuf(data, length, width, height);
    m_bNoTexture = false;
    m_format = kRGBA;
    m_bpp = 32;
    SetSize(width, height, width * 4);
}

CGLImage::~CGLImage()
{
    if (!m_bNoTexture && m_texture != 0)
    {
        const GLuint name = m_texture;
        glDeleteTextures(1, &name);
    }
}

} // namespace qmlive
