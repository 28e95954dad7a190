// JPEG writer over libjpeg. As in the reader, libjpeg's fatal errors log and jump back to the setjmp in encode();
// everything released afterwards lives in SJpegWrite, owned by writeImage's frame.
#include "engine/video/CImageWriterJPG.h"

#include "engine/core/irrAllocator.h"
#include "engine/io/IWriteFile.h"
#include "engine/os/Printer.h"
#include "engine/video/IImage.h"
#include "engine/video/ImageLoaders.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include <jerror.h>

namespace irr
{
namespace video
{

namespace
{

constexpr u32 DEFAULT_QUALITY = 75;
constexpr u32 OUTPUT_BLOCK = 4096;

// The libjpeg callbacks receive only libjpeg's own pointer and get back to this record through its
// err field, so Info.err must keep pointing to Errors.
struct SJpegWrite
{
    //! First member, so that libjpeg's error pointer is also a pointer to this record.
    jpeg_error_mgr Errors;
    std::jmp_buf Jump;
    //! libjpeg's destination, handing full blocks of Block to File.
    jpeg_destination_mgr Destination;
    jpeg_compress_struct Info;
    // Tells writeImage whether Info was set up and has to be destroyed.
    bool Created = false;
    io::IWriteFile* File = nullptr;
    u8 Block[OUTPUT_BLOCK];
};

SJpegWrite* stateOf(j_common_ptr info)
{
    return reinterpret_cast<SJpegWrite*>(info->err);
}

// libjpeg's compress structure begins with the common fields, err among them, which makes this
// cast valid.
SJpegWrite* stateOf(j_compress_ptr info)
{
    return stateOf(reinterpret_cast<j_common_ptr>(info));
}

// libjpeg does not expect this handler to return, so it leaves by the jump. The text is built in
// plain arrays, since the jump runs no destructors.
[[noreturn]] void errorExit(j_common_ptr info)
{
    c8 message[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, message);
    c8 text[JMSG_LENGTH_MAX + 16];
    std::snprintf(text, sizeof(text), "JPEG writer: %s", message);
    os::Printer::log(text, stateOf(info)->File->getFileName(), ELL_ERROR);
    std::longjmp(stateOf(info)->Jump, 1);
}

// Replaces libjpeg's default, which prints to stderr, with silence; fatal errors are logged by
// errorExit instead.
void outputMessage(j_common_ptr)
{
}

// Serves both as libjpeg's start callback and as the reset after each full block.
void initDestination(j_compress_ptr info)
{
    SJpegWrite* state = stateOf(info);
    state->Destination.next_output_byte = state->Block;
    state->Destination.free_in_buffer = OUTPUT_BLOCK;
}

//! Hands count bytes of the block to the file; a short write ends the compression through errorExit.
void flushBlock(j_compress_ptr info, u32 count)
{
    SJpegWrite* state = stateOf(info);
    if (count && state->File->write(state->Block, count) != static_cast<s32>(count))
        ERREXIT(info, JERR_FILE_WRITE);
}

boolean emptyOutputBuffer(j_compress_ptr info)
{
    // libjpeg calls this when the block is full and expects all of it to be written, whatever
    // free_in_buffer says at that moment.
    flushBlock(info, OUTPUT_BLOCK);
    initDestination(info);
    return TRUE;
}

void termDestination(j_compress_ptr info)
{
    // Writes only the used part of the last block: with 1000 bytes free, 3096 go out. With none
    // used, flushBlock writes nothing.
    flushBlock(info, OUTPUT_BLOCK - static_cast<u32>(stateOf(info)->Destination.free_in_buffer));
}

bool encode(SJpegWrite& state, const core::dimension2d<s32>& size, u32 quality, u8* rows)
{
    // Set before jpeg_create_compress, which can already report an error through errorExit.
    if (setjmp(state.Jump))
        return false;
    jpeg_compress_struct& info = state.Info;
    jpeg_create_compress(&info);
    state.Created = true;
    info.dest = &state.Destination;
    info.image_width = static_cast<JDIMENSION>(size.Width);
    info.image_height = static_cast<JDIMENSION>(size.Height);
    info.input_components = 3;
    // Has to be set before jpeg_set_defaults, which chooses the file's colour space from it. The
    // quality comes after, because the defaults would overwrite its tables.
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, static_cast<int>(quality), TRUE);
    jpeg_start_compress(&info, TRUE);
    const size_t pitch = static_cast<size_t>(size.Width) * 3u;
    // jpeg_write_scanlines advances next_scanline itself, so it serves as both loop counter and
    // row index.
    while (info.next_scanline < info.image_height)
    {
        JSAMPROW row = rows + info.next_scanline * pitch;
        jpeg_write_scanlines(&info, &row, 1);
    }
    // Flushes the remaining data through termDestination, so a write error can still jump back and
    // make encode() return false.
    jpeg_finish_compress(&info);
    return true;
}

} // namespace

CImageWriterJPG::CImageWriterJPG()
{
    setDebugName("CImageWriterJPG");
}

bool CImageWriterJPG::isAWriteableFileExtension(const c8* fileName) const
{
    return hasFileExtension(fileName, "jpg") || hasFileExtension(fileName, "jpeg");
}

bool CImageWriterJPG::writeImage(io::IWriteFile* file, IImage* image, u32 param) const
{
    if (!file || !image)
        return false;
    SImageLoaderBuffer rows;
    if (!copyImageRows(image, ERC_RGB, rows, "JPEG", file->getFileName()))
        return false;
    // 0 gives 75, 40 stays 40 and 250 becomes 100.
    const u32 quality = param == 0 ? DEFAULT_QUALITY : (param > 100 ? 100 : param);

    // Kept on the heap, so its contents stay valid across the jump and the 4096-byte block stays
    // off the stack.
    SJpegWrite* state = new (EMH_DEFAULT) SJpegWrite();
    if (!state)
        return false;
    state->File = file;
    // jpeg_std_error fills in every handler, so the two replacements must follow it. err itself
    // must be in place before encode() creates the compressor.
    state->Info.err = jpeg_std_error(&state->Errors);
    state->Errors.error_exit = errorExit;
    state->Errors.output_message = outputMessage;
    state->Destination.init_destination = initDestination;
    state->Destination.empty_output_buffer = emptyOutputBuffer;
    state->Destination.term_destination = termDestination;
    const bool ok = encode(*state, image->getDimension(), quality, rows.Data);
    // Runs after success and after a jump alike, and must precede the delete because Info lives
    // inside state.
    if (state->Created)
        jpeg_destroy_compress(&state->Info);
    delete state;
    return ok;
}

IImageWriter* createImageWriterJPG()
{
    return new (EMH_DEFAULT) CImageWriterJPG();
}

} // namespace video
} // namespace irr
