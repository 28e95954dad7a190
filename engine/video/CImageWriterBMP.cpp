// BMP writer: the file header, a 40-byte information header and the padded rows, bottom row first.
#include "engine/video/CImageWriterBMP.h"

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
constexpr u32 FILE_HEADER_BYTES = 14;
constexpr u32 INFO_HEADER_BYTES = 40;
// 2835 pixels a metre: 72 dots an inch.
constexpr u32 PIXELS_PER_METRE = 2835;
} // namespace

CImageWriterBMP::CImageWriterBMP()
{
    setDebugName("CImageWriterBMP");
}

bool CImageWriterBMP::isAWriteableFileExtension(const c8* fileName) const
{
    return hasFileExtension(fileName, "bmp");
}

bool CImageWriterBMP::writeImage(io::IWriteFile* file, IImage* image, u32 param) const
{
    (void)param;
    if (!file || !image)
        return false;
    SImageLoaderBuffer rows;
    // Done before anything is written, so an image that cannot be converted leaves the file
    // untouched. The rows come in the blue, green, red order of the format and are read below
    // without gaps between them.
    if (!copyImageRows(image, ERC_BGR, rows, "BMP", file->getFileName()))
        return false;
    const core::dimension2d<s32> size = image->getDimension();
    const u32 rowBytes = static_cast<u32>(size.Width) * 3u;
    // Rounds up to a multiple of four: 5 pixels make 15 bytes and a stride of 16, while 4 pixels
    // make 12 and need no padding.
    const u32 stride = (rowBytes + 3u) & ~3u;
    const u64 pixelBytes = static_cast<u64>(stride) * static_cast<u32>(size.Height);
    // The product is formed in 64 bits so that it cannot wrap before this test. The limit keeps
    // the whole file, headers included, within a signed 32-bit size.
    if (pixelBytes > 0x7FFFFFFFu - FILE_HEADER_BYTES - INFO_HEADER_BYTES)
    {
        os::Printer::log("BMP writer: the image is too large for the format", file->getFileName(), ELL_ERROR);
        return false;
    }

    // Fields not set below stay zero, among them the reserved words, the compression and the
    // palette counts.
    u8 header[FILE_HEADER_BYTES + INFO_HEADER_BYTES] = {};
    header[0] = 'B';
    header[1] = 'M';
    os::Byteswap::writeLittle32(header + 2, static_cast<u32>(sizeof(header) + pixelBytes));
    // The pixels start right after the two headers, at byte 54, as a 24-bit image has no palette
    // here.
    os::Byteswap::writeLittle32(header + 10, sizeof(header));
    u8* info = header + FILE_HEADER_BYTES;
    os::Byteswap::writeLittle32(info, INFO_HEADER_BYTES);
    os::Byteswap::writeLittle32(info + 4, static_cast<u32>(size.Width));
    os::Byteswap::writeLittle32(info + 8, static_cast<u32>(size.Height)); // positive: bottom row first
    os::Byteswap::writeLittle16(info + 12, 1);                            // planes
    os::Byteswap::writeLittle16(info + 14, 24);                           // bits a pixel; compression 0 follows
    os::Byteswap::writeLittle32(info + 20, static_cast<u32>(pixelBytes));
    os::Byteswap::writeLittle32(info + 24, PIXELS_PER_METRE);
    os::Byteswap::writeLittle32(info + 28, PIXELS_PER_METRE);

    bool written = file->write(header, sizeof(header)) == static_cast<s32>(sizeof(header));
    const u8 padding[3] = {};
    // y is signed so that the countdown can pass zero and end. The first failed write clears
    // written and stops the loop.
    for (s32 y = size.Height - 1; written && y >= 0; --y)
    {
        written = file->write(rows.Data + static_cast<size_t>(y) * rowBytes, rowBytes) == static_cast<s32>(rowBytes);
        // Between one and three zero bytes, so the three-byte array is enough.
        if (written && stride > rowBytes)
            written = file->write(padding, stride - rowBytes) == static_cast<s32>(stride - rowBytes);
    }
    if (!written)
        os::Printer::log("BMP writer: could not write to the file", file->getFileName(), ELL_ERROR);
    return written;
}

IImageWriter* createImageWriterBMP()
{
    return new (EMH_DEFAULT) CImageWriterBMP();
}

} // namespace video
} // namespace irr
