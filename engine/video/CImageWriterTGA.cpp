// TGA writer: an 18-byte header, the pixel rows top first and the format's closing signature.
#include "engine/video/CImageWriterTGA.h"

#include "engine/core/irrAllocator.h"
#include "engine/io/IWriteFile.h"
#include "engine/os/Byteswap.h"
#include "engine/os/Printer.h"
#include "engine/video/IImage.h"
#include "engine/video/ImageLoaders.h"

namespace irr
{
namespace video
{

namespace
{
constexpr u8 TYPE_TRUE_COLOR = 2;
constexpr u8 DESCRIPTOR_TOP_TO_BOTTOM = 0x20;
// Width and height are 16-bit fields in the header, so 65535 is the largest side it can state.
constexpr s32 MAX_SIDE = 0xFFFF;
// No extension or developer area, then the signature of the newer format revision.
const u8 FOOTER[26] = {0,   0,   0,   0,   0,   0,   0,   0,   'T', 'R', 'U', 'E', 'V',
                       'I', 'S', 'I', 'O', 'N', '-', 'X', 'F', 'I', 'L', 'E', '.', 0};

} // namespace

CImageWriterTGA::CImageWriterTGA()
{
    setDebugName("CImageWriterTGA");
}

bool CImageWriterTGA::isAWriteableFileExtension(const c8* fileName) const
{
    return hasFileExtension(fileName, "tga");
}

bool CImageWriterTGA::writeImage(io::IWriteFile* file, IImage* image, u32 param) const
{
    (void)param;
    if (!file || !image)
        return false;
    const core::dimension2d<s32> size = image->getDimension();
    // Tested before the pixels are converted, so a refused image costs no copy and leaves the file
    // untouched.
    if (size.Width > MAX_SIDE || size.Height > MAX_SIDE)
    {
        os::Printer::log("TGA writer: the image is too large for the format", file->getFileName(), ELL_ERROR);
        return false;
    }
    const bool alpha = hasAlphaChannel(image->getColorFormat());
    SImageLoaderBuffer rows;
    if (!copyImageRows(image, alpha ? ERC_BGRA : ERC_BGR, rows, "TGA", file->getFileName()))
        return false;

    // Bytes not set below stay zero, which in TGA means no image ID, no colour map and an origin
    // of 0, 0.
    u8 header[18] = {};
    header[2] = TYPE_TRUE_COLOR;
    // Low byte first: a width of 640, or 0x0280, is stored as 80 02.
    os::Byteswap::writeLittle16(header + 12, static_cast<u32>(size.Width));
    os::Byteswap::writeLittle16(header + 14, static_cast<u32>(size.Height));
    header[16] = alpha ? 32 : 24;
    // The low four bits give the number of alpha bits per pixel, so the byte is 0x28 with alpha
    // and 0x20 without.
    header[17] = static_cast<u8>(DESCRIPTOR_TOP_TO_BOTTOM | (alpha ? 8 : 0));
    // The three parts must go out in this order. The && stops at the first short write, so a
    // failure can leave a partly written file behind for the caller to deal with.
    const bool written = file->write(header, sizeof(header)) == static_cast<s32>(sizeof(header)) &&
                         file->write(rows.Data, rows.Size) == static_cast<s32>(rows.Size) &&
                         file->write(FOOTER, sizeof(FOOTER)) == static_cast<s32>(sizeof(FOOTER));
    if (!written)
        os::Printer::log("TGA writer: could not write to the file", file->getFileName(), ELL_ERROR);
    return written;
}

IImageWriter* createImageWriterTGA()
{
    return new (EMH_DEFAULT) CImageWriterTGA();
}

} // namespace video
} // namespace irr
