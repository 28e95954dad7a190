// PNG writer over libpng. As in the reader, libpng's fatal errors jump back to the setjmp in encode(); what must be
// released lives in SPngWrite, owned by writeImage's frame.
#include "engine/video/CImageWriterPNG.h"

#include "engine/core/irrAllocator.h"
#include "engine/io/IWriteFile.h"
#include "engine/os/Printer.h"
#include "engine/video/IImage.h"
#include "engine/video/ImageLoaders.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>

namespace irr
{
namespace video
{

namespace
{

// The same object serves as libpng's error pointer and as its io pointer, so the callbacks below
// reach the output file through it. Png, Info and Rows start out null, which lets the cleanup tell
// what was created.
struct SPngWrite
{
    io::IWriteFile* File = nullptr;
    png_structp Png = nullptr;
    png_infop Info = nullptr;
    u8** Rows = nullptr;
};

// libpng does not expect its error handler to return. The jump lands in encode, which then answers
// false. Messages longer than 255 characters are cut to fit the buffer.
[[noreturn]] void pngError(png_structp png, png_const_charp message)
{
    const SPngWrite* state = static_cast<const SPngWrite*>(png_get_error_ptr(png));
    c8 text[256];
    std::snprintf(text, sizeof(text), "PNG writer: %s", message ? message : "unknown error");
    os::Printer::log(text, state->File->getFileName(), ELL_ERROR);
    png_longjmp(png, 1);
}

// Unlike pngError this one returns, so encoding goes on after the log line.
void pngWarning(png_structp png, png_const_charp message)
{
    const SPngWrite* state = static_cast<const SPngWrite*>(png_get_error_ptr(png));
    c8 text[256];
    std::snprintf(text, sizeof(text), "PNG writer warning: %s", message ? message : "");
    os::Printer::log(text, state->File->getFileName(), ELL_WARNING);
}

void pngWrite(png_structp png, png_bytep data, png_size_t length)
{
    SPngWrite* state = static_cast<SPngWrite*>(png_get_io_ptr(png));
    // The length must fit an s32, because the result of write is compared as one. A short write
    // counts as a failure too, and png_error does not come back.
    if (length > 0x7FFFFFFFu || state->File->write(data, static_cast<u32>(length)) != static_cast<s32>(length))
        png_error(png, "could not write to the file");
}

// Deliberately empty: given a null flush function, libpng would use its default, which treats the
// io pointer as a C FILE.
void pngFlush(png_structp)
{
}

bool encode(SPngWrite& state, const core::dimension2d<s32>& size, bool alpha, u8* pixels, u32 pitch)
{
    // Must be armed before the libpng calls below. It yields zero here, and a nonzero value when
    // pngError jumps back.
    if (setjmp(png_jmpbuf(state.Png)))
        return false;
    png_set_write_fn(state.Png, &state, pngWrite, pngFlush);
    png_set_IHDR(state.Png, state.Info, static_cast<png_uint_32>(size.Width), static_cast<png_uint_32>(size.Height), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The rows lie one after another in a single buffer, so the table only points into it. With a
    // pitch of 300, row 2 starts at byte 600.
    for (s32 y = 0; y < size.Height; ++y)
        state.Rows[y] = pixels + static_cast<size_t>(y) * pitch;
    png_write_info(state.Png, state.Info);
    png_write_image(state.Png, state.Rows);
    png_write_end(state.Png, nullptr);
    return true;
}

} // namespace

CImageWriterPNG::CImageWriterPNG()
{
    setDebugName("CImageWriterPNG");
}

bool CImageWriterPNG::isAWriteableFileExtension(const c8* fileName) const
{
    return hasFileExtension(fileName, "png");
}

bool CImageWriterPNG::writeImage(io::IWriteFile* file, IImage* image, u32 param) const
{
    (void)param;
    if (!file || !image)
        return false;
    const bool alpha = hasAlphaChannel(image->getColorFormat());
    const u32 pitch = static_cast<u32>(image->getDimension().Width) * (alpha ? 4u : 3u);
    SImageLoaderBuffer rgba;
    // Runs before any libpng object exists, so this return has nothing to release.
    if (!copyImageRows(image, alpha ? ERC_RGBA : ERC_RGB, rgba, "PNG", file->getFileName()))
        return false;
    const core::dimension2d<s32> size = image->getDimension();

    SPngWrite state;
    state.File = file;
    state.Png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, pngError, pngWarning);
    if (state.Png)
        state.Info = png_create_info_struct(state.Png);
    state.Rows = new (EMH_DEFAULT) u8*[static_cast<u32>(size.Height)];
    bool ok = false;
    if (!state.Png || !state.Info || !state.Rows)
        os::Printer::log("PNG writer: could not create the encoder", file->getFileName(), ELL_ERROR);
    else
        ok = encode(state, size, alpha, rgba.Data, pitch);
    // Reached after success and failure alike, with null standing for a structure that was never
    // created.
    png_destroy_write_struct(state.Png ? &state.Png : nullptr, state.Info ? &state.Info : nullptr);
    delete[] state.Rows;
    return ok;
}

IImageWriter* createImageWriterPNG()
{
    return new (EMH_DEFAULT) CImageWriterPNG();
}

} // namespace video
} // namespace irr
