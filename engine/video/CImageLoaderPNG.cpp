// PNG reader over libpng. libpng reports fatal errors by calling our handler, which logs and jumps back to the
// setjmp in decode(); everything that must be released afterwards lives in SPngRead, owned by loadImage's frame, so
// the jump skips no destructor.
#include "engine/video/CImageLoaderPNG.h"

#include "engine/core/irrAllocator.h"
#include "engine/io/IReadFile.h"
#include "engine/os/Printer.h"
#include "engine/video/CColorConverter.h"
#include "engine/video/CImage.h"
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

// The count of bytes loadImage consumes before decode() starts, so png_set_sig_bytes has to report
// the same number to libpng.
constexpr u32 SIGNATURE_SIZE = 8;

// The pointers start null, so the clean-up in loadImage can run after a jump from anywhere in
// decode(): whatever is still null was never created.
struct SPngRead
{
    io::IReadFile* File = nullptr;
    png_structp Png = nullptr;
    png_infop Info = nullptr;
    CImage* Image = nullptr;
    u8** Rows = nullptr;
};

// libpng requires that this handler does not return. It finds the file through the error pointer
// given to png_create_read_struct, so File must be set before that call.
[[noreturn]] void pngError(png_structp png, png_const_charp message)
{
    const SPngRead* state = static_cast<const SPngRead*>(png_get_error_ptr(png));
    // A plain buffer: the jump below skips every destructor of this frame.
    c8 text[256];
    std::snprintf(text, sizeof(text), "PNG: %s", message ? message : "unknown error");
    os::Printer::log(text, state->File->getFileName(), ELL_ERROR);
    png_longjmp(png, 1);
}

void pngWarning(png_structp png, png_const_charp message)
{
    const SPngRead* state = static_cast<const SPngRead*>(png_get_error_ptr(png));
    c8 text[256];
    std::snprintf(text, sizeof(text), "PNG warning: %s", message ? message : "");
    os::Printer::log(text, state->File->getFileName(), ELL_WARNING);
}

// A short read becomes a fatal error, so libpng never goes on with a half-filled buffer. Lengths
// above the s32 range are refused first, because read() reports its count as an s32.
void pngRead(png_structp png, png_bytep data, png_size_t length)
{
    SPngRead* state = static_cast<SPngRead*>(png_get_io_ptr(png));
    if (length > 0x7FFFFFFFu || state->File->read(data, static_cast<u32>(length)) != static_cast<s32>(length))
        png_error(png, "file ends early");
}

//! Decodes into state.Image; false when libpng gave up or the image is refused (already logged).
bool decode(SPngRead& state)
{
    // The direct call gives 0 and goes on; a jump from pngError arrives here again with 1. Calls
    // that can fail in libpng therefore have to stay below this line.
    if (setjmp(png_jmpbuf(state.Png)))
        return false;

    png_set_read_fn(state.Png, &state, pngRead);
    // loadImage has already read the signature. Without this call libpng would look for it in the
    // bytes of the first chunk.
    png_set_sig_bytes(state.Png, SIGNATURE_SIZE);
    // The limits let png_read_info refuse an oversized header before any pixel memory is
    // requested.
    png_set_user_limits(state.Png, MAX_LOADED_IMAGE_SIDE, MAX_LOADED_IMAGE_SIDE);
    png_read_info(state.Png, state.Info);

    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colorType = 0;
    png_get_IHDR(state.Png, state.Info, &width, &height, &bitDepth, &colorType, nullptr, nullptr, nullptr);
    if (!checkLoadedImageSize("PNG", width, height, 4, state.File->getFileName()))
        return false;

    // From here to png_read_update_info each request brings one kind of file closer to 8-bit RGB
    // or RGBA. A 4-bit grey image with a tRNS chunk, for example, is widened to 8 bits, gains
    // alpha and is spread to four bytes a pixel.
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(state.Png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(state.Png);
    if (png_get_valid(state.Png, state.Info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(state.Png);
    if (bitDepth == 16)
        png_set_strip_16(state.Png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(state.Png);
    png_set_interlace_handling(state.Png);
    // Has to follow all the requests above: only then do the colour type and row size queried
    // below describe the converted rows.
    png_read_update_info(state.Png, state.Info);

    const bool alpha = (png_get_color_type(state.Png, state.Info) & PNG_COLOR_MASK_ALPHA) != 0;
    const u32 channels = alpha ? 4u : 3u;
    // libpng will write this many bytes into each row of the image, so a different layout must
    // stop here. A row of 100 pixels with alpha must be exactly 400 bytes.
    if (png_get_rowbytes(state.Png, state.Info) != static_cast<png_size_t>(width) * channels)
        png_error(state.Png, "unexpected row layout after conversion");

    const core::dimension2d<s32> size(static_cast<s32>(width), static_cast<s32>(height));
    // Stored in the state at once, so that loadImage can drop it if a later call jumps.
    state.Image = new (EMH_DEFAULT) CImage(alpha ? ECF_A8R8G8B8 : ECF_R8G8B8, size);
    u8* pixels = static_cast<u8*>(state.Image->lock());
    state.Rows = new (EMH_DEFAULT) u8*[height];
    if (!pixels || !state.Rows)
        png_error(state.Png, "out of memory");
    for (png_uint_32 y = 0; y < height; ++y)
        state.Rows[y] = pixels + static_cast<size_t>(y) * state.Image->getPitch();
    // Takes the whole table of rows because an interlaced file visits the rows in several passes.
    png_read_image(state.Png, state.Rows);
    png_read_end(state.Png, nullptr);

    if (alpha)
    {
        // libpng gave red, green, blue, alpha bytes; the image keeps A8R8G8B8 words.
        const u32 count = state.Image->getImageDataSizeInPixels();
        // Works in place: the four bytes are gathered into an SColor before writePixel overwrites
        // them. Images without alpha skip this step.
        for (u32 i = 0; i < count; ++i)
        {
            u8* p = pixels + static_cast<size_t>(i) * 4;
            CColorConverter::writePixel(p, ECF_A8R8G8B8, SColor(p[3], p[0], p[1], p[2]));
        }
    }
    state.Image->unlock();
    return true;
}

} // namespace

CImageLoaderPNG::CImageLoaderPNG()
{
    setDebugName("CImageLoaderPNG");
}

bool CImageLoaderPNG::isALoadableFileExtension(const c8* fileName) const
{
    return hasFileExtension(fileName, "png");
}

bool CImageLoaderPNG::isALoadableFileFormat(io::IReadFile* file) const
{
    if (!file)
        return false;
    // The probe advances the file and does not seek back, and loadImage also reads from the
    // current position.
    png_byte signature[SIGNATURE_SIZE];
    return file->read(signature, SIGNATURE_SIZE) == static_cast<s32>(SIGNATURE_SIZE) &&
           png_sig_cmp(signature, 0, SIGNATURE_SIZE) == 0;
}

IImage* CImageLoaderPNG::loadImage(io::IReadFile* file) const
{
    if (!file)
        return nullptr;
    png_byte signature[SIGNATURE_SIZE];
    if (file->read(signature, SIGNATURE_SIZE) != static_cast<s32>(SIGNATURE_SIZE) ||
        png_sig_cmp(signature, 0, SIGNATURE_SIZE) != 0)
    {
        os::Printer::log("PNG: not a PNG file", file->getFileName(), ELL_ERROR);
        return nullptr;
    }

    SPngRead state;
    state.File = file;
    state.Png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, pngError, pngWarning);
    if (state.Png)
        state.Info = png_create_info_struct(state.Png);
    if (!state.Png || !state.Info)
    {
        os::Printer::log("PNG: could not create the decoder", file->getFileName(), ELL_ERROR);
        // Png can exist without Info here, so it still has to be destroyed.
        png_destroy_read_struct(state.Png ? &state.Png : nullptr, nullptr, nullptr);
        return nullptr;
    }

    // Success and failure share the clean-up below. Rows only points into the image, so deleting
    // it leaves the pixels alone.
    const bool ok = decode(state);
    png_destroy_read_struct(&state.Png, &state.Info, nullptr);
    delete[] state.Rows;
    // A failure after the image was created leaves it partly filled; it is dropped and the caller
    // gets null. On success the reference from new passes to the caller.
    if (!ok && state.Image)
    {
        state.Image->drop();
        state.Image = nullptr;
    }
    return state.Image;
}

IImageLoader* createImageLoaderPNG()
{
    return new (EMH_DEFAULT) CImageLoaderPNG();
}

} // namespace video
} // namespace irr
