// JPEG reader over libjpeg. The library's error_exit would end the process; ours logs and jumps back to the setjmp
// in decode(). Everything released afterwards lives in SJpegRead, owned by loadImage's frame, so the jump skips no
// destructor.
#include "engine/video/CImageLoaderJPG.h"

#include "engine/core/irrAllocator.h"
#include "engine/io/IReadFile.h"
#include "engine/os/Printer.h"
#include "engine/video/CImage.h"
#include "engine/video/ImageLoaders.h"

#include <csetjmp>
#include <cstdio>

#include <jerror.h>
#include <jpeglib.h>

namespace irr
{
namespace video
{

namespace
{

// Everything that must survive a jump out of libjpeg. loadImage reads the outcome from here,
// because locals of decode are gone by then.
struct SJpegRead
{
    //! First member, so that libjpeg's error pointer is also a pointer to this record.
    jpeg_error_mgr Errors;
    // Valid only while decode is running, since longjmp needs the frame that called setjmp.
    std::jmp_buf Jump;
    jpeg_decompress_struct Info;
    // Set once jpeg_create_decompress has returned; loadImage destroys the decompressor only then.
    bool Created = false;
    bool Truncated = false;
    io::IReadFile* File = nullptr;
    SImageLoaderBuffer Data;
    SImageLoaderBuffer Row;
    CImage* Image = nullptr;
};

// Works only while info->err points at the Errors member of an SJpegRead, as loadImage sets it up.
SJpegRead* stateOf(j_common_ptr info)
{
    return reinterpret_cast<SJpegRead*>(info->err);
}

void logMessage(j_common_ptr info, ELOG_LEVEL level)
{
    c8 message[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, message);
    // The extra 16 characters leave room for the prefix before a message of full length.
    c8 text[JMSG_LENGTH_MAX + 16];
    std::snprintf(text, sizeof(text), "JPEG: %s", message);
    os::Printer::log(text, stateOf(info)->File->getFileName(), level);
}

// libjpeg does not expect this handler to return. The jump makes setjmp in decode yield 1, and
// decode then returns false.
[[noreturn]] void errorExit(j_common_ptr info)
{
    logMessage(info, ELL_ERROR);
    std::longjmp(stateOf(info)->Jump, 1);
}

void outputMessage(j_common_ptr info)
{
    logMessage(info, ELL_WARNING);
}

void emitMessage(j_common_ptr info, int level)
{
    if (level >= 0)
        return; // trace messages
    // Noted before the counter is looked at, so an early end is remembered even when another
    // warning was logged first.
    if (info->err->msg_code == JWRN_JPEG_EOF)
        stateOf(info)->Truncated = true;
    // Damaged data can warn once per block; the first warning says enough.
    if (info->err->num_warnings++ == 0)
        outputMessage(info);
}

bool decode(SJpegRead& state)
{
    // Has to come before the first libjpeg call, as any of them may end in errorExit and jump
    // here.
    if (setjmp(state.Jump))
        return false;
    jpeg_decompress_struct& info = state.Info;
    jpeg_create_decompress(&info);
    state.Created = true;
    // libjpeg reads from this memory without copying it, so Data must stay untouched until
    // decompression is over.
    jpeg_mem_src(&info, state.Data.Data, state.Data.Size);
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK)
    {
        os::Printer::log("JPEG: the file holds no image", state.File->getFileName(), ELL_ERROR);
        return false;
    }
    if (!checkLoadedImageSize("JPEG", info.image_width, info.image_height, 4, state.File->getFileName()))
        return false;

    // libjpeg turns YCCK into CMYK but not CMYK into RGB, so four-component files are delivered as
    // CMYK and the pixel loop below does the last step.
    switch (info.jpeg_color_space)
    {
    case JCS_GRAYSCALE:
        info.out_color_space = JCS_GRAYSCALE;
        break;
    case JCS_CMYK:
    case JCS_YCCK:
        info.out_color_space = JCS_CMYK;
        break;
    default:
        info.out_color_space = JCS_RGB;
        break;
    }
    jpeg_start_decompress(&info);
    const u32 components = static_cast<u32>(info.output_components);
    const u32 expected = info.out_color_space == JCS_GRAYSCALE ? 1u : info.out_color_space == JCS_CMYK ? 4u : 3u;
    // The row buffer and the pixel loop are built on these numbers; any other layout would read or
    // write the wrong number of bytes.
    if (components != expected || info.output_width != info.image_width || info.output_height != info.image_height)
    {
        os::Printer::log("JPEG: unexpected output layout", state.File->getFileName(), ELL_ERROR);
        return false;
    }
    const u32 width = info.output_width;
    const u32 height = info.output_height;
    if (!state.Row.allocate(width * components))
        return false;
    state.Image =
        new (EMH_DEFAULT) CImage(ECF_R8G8B8, core::dimension2d<s32>(static_cast<s32>(width), static_cast<s32>(height)));
    u8* pixels = static_cast<u8*>(state.Image->lock());
    if (!pixels)
        return false;
    // Adobe files store CMYK inverted, which is how libjpeg hands it over.
    const bool invertedCmyk = info.saw_Adobe_marker;

    while (info.output_scanline < height)
    {
        // Taken before the read, because jpeg_read_scanlines advances output_scanline.
        u8* out = pixels + static_cast<size_t>(info.output_scanline) * state.Image->getPitch();
        JSAMPROW row = state.Row.Data;
        if (jpeg_read_scanlines(&info, &row, 1) != 1)
        {
            os::Printer::log("JPEG: could not read a scan line", state.File->getFileName(), ELL_ERROR);
            return false;
        }
        const u8* in = state.Row.Data;
        for (u32 x = 0; x < width; ++x, out += 3, in += components)
        {
            if (components == 1)
            {
                out[0] = out[1] = out[2] = in[0];
            }
            else if (components == 3)
            {
                out[0] = in[0];
                out[1] = in[1];
                out[2] = in[2];
            }
            else
            {
                // Both branches turn ink into light and scale by the light black lets through.
                // Inverted values 200 with k 128 give 200 * 128 / 255 = 100, and so do the plain
                // values 55 and 127.
                const u32 k = invertedCmyk ? in[3] : 255u - in[3];
                for (u32 c = 0; c < 3; ++c)
                {
                    const u32 v = invertedCmyk ? in[c] : 255u - in[c];
                    out[c] = static_cast<u8>(v * k / 255u);
                }
            }
        }
    }
    // Reads on to the end mark and can still meet the end of the data, so Truncated is tested only
    // after it.
    jpeg_finish_decompress(&info);
    state.Image->unlock();
    if (state.Truncated)
    {
        os::Printer::log("JPEG: the file ends before the image does", state.File->getFileName(), ELL_ERROR);
        return false;
    }
    return true;
}

} // namespace

CImageLoaderJPG::CImageLoaderJPG()
{
    setDebugName("CImageLoaderJPG");
}

bool CImageLoaderJPG::isALoadableFileExtension(const c8* fileName) const
{
    return hasFileExtension(fileName, "jpg") || hasFileExtension(fileName, "jpeg");
}

bool CImageLoaderJPG::isALoadableFileFormat(io::IReadFile* file) const
{
    if (!file)
        return false;
    u8 marker[3];
    // A shorter file gives false. The file position is not put back.
    return file->read(marker, 3) == 3 && marker[0] == 0xFF && marker[1] == 0xD8 && marker[2] == 0xFF;
}

IImage* CImageLoaderJPG::loadImage(io::IReadFile* file) const
{
    if (!file)
        return nullptr;
    SJpegRead state;
    state.File = file;
    if (!state.Data.readRest(file) || state.Data.Size == 0)
    {
        os::Printer::log("JPEG: could not read the file", file->getFileName(), ELL_ERROR);
        return nullptr;
    }
    // jpeg_std_error fills in every handler, so the three replacements must follow it, and err
    // must be set before decode creates the decompressor.
    state.Info.err = jpeg_std_error(&state.Errors);
    state.Errors.error_exit = errorExit;
    state.Errors.output_message = outputMessage;
    state.Errors.emit_message = emitMessage;

    const bool ok = decode(state);
    // Runs after success, an ordinary failure and a jump alike.
    if (state.Created)
        jpeg_destroy_decompress(&state.Info);
    // A failure can leave a partly filled image behind; it is dropped so that the caller gets
    // either a complete image or null.
    if (!ok && state.Image)
    {
        state.Image->drop();
        state.Image = nullptr;
    }
    return state.Image;
}

IImageLoader* createImageLoaderJPG()
{
    return new (EMH_DEFAULT) CImageLoaderJPG();
}

} // namespace video
} // namespace irr
