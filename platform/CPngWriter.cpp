#include "platform/CPngWriter.h"

#include "platform/CSurface.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace platform
{

namespace
{
bool holdsPicture(const SPicture& picture)
{
    return picture.width > 0 && picture.height > 0 &&
           picture.rgba.size() == static_cast<size_t>(picture.width) * picture.height * 4;
}

void appendBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void flushNothing(png_structp)
{
}

//! Writes the picture through libpng to a file (file set) or to memory (out set).
bool writePng(const SPicture& picture, std::FILE* file, std::vector<uint8_t>* out)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = png && info;
    if (ok && setjmp(png_jmpbuf(png)) == 0)
    {
        if (file)
            png_init_io(png, file);
        else
            png_set_write_fn(png, out, appendBytes, flushNothing);
        // Screenshots are written every few frames: speed matters more than size.
        png_set_compression_level(png, 1);
        png_set_IHDR(png, info, picture.width, picture.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        std::vector<png_const_bytep> rows(picture.height);
        for (int y = 0; y < picture.height; ++y)
            rows[y] = &picture.rgba[static_cast<size_t>(y) * picture.width * 4];
        png_write_image(png, const_cast<png_bytepp>(rows.data()));
        png_write_end(png, nullptr);
    }
    else
    {
        ok = false;
    }
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    return ok;
}
} // namespace

bool CPngWriter::encode(const SPicture& picture, std::vector<uint8_t>& out)
{
    out.clear();
    if (!holdsPicture(picture))
        return false;
    if (!writePng(picture, nullptr, &out))
    {
        out.clear();
        return false;
    }
    return true;
}

bool CPngWriter::write(const SPicture& picture, const std::string& path, std::string& error)
{
    if (!holdsPicture(picture))
    {
        error = "no picture to write";
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
    {
        error = "cannot create " + path;
        return false;
    }
    bool ok = writePng(picture, file, nullptr);
    if (std::fclose(file) != 0)
        ok = false;
    if (!ok)
    {
        std::remove(path.c_str());
        error = "cannot write " + path;
    }
    return ok;
}

} // namespace platform
