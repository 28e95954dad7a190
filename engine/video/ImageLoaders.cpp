// The checks that every image loader shares, and the pixel rows the writers start from.
#include "engine/video/ImageLoaders.h"

#include "engine/core/irrAllocator.h"
#include "engine/core/irrString.h"
#include "engine/io/IReadFile.h"
#include "engine/os/Printer.h"
#include "engine/video/CColorConverter.h"
#include "engine/video/IImage.h"

#include <cstdio>
#include <cstring>

namespace irr
{
namespace video
{

namespace
{

// Only the ASCII letters A to Z change; other bytes come back as they are, whatever the locale.
c8 lower(c8 c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<c8>(c - 'A' + 'a') : c;
}

} // namespace

bool hasFileExtension(const c8* fileName, const c8* extension)
{
    if (!fileName || !extension)
        return false;
    const size_t nameLength = std::strlen(fileName);
    const size_t extensionLength = std::strlen(extension);
    // The name needs room for the dot as well as the extension, which also keeps tail[-1] inside
    // the string. For "a.bmp" and "bmp", 5 is not below 4, tail starts at index 2 and tail[-1] is
    // the dot.
    if (nameLength < extensionLength + 1)
        return false;
    const c8* tail = fileName + nameLength - extensionLength;
    if (tail[-1] != '.')
        return false;
    for (size_t i = 0; i < extensionLength; ++i)
        if (lower(tail[i]) != lower(extension[i]))
            return false;
    return true;
}

bool checkLoadedImageSize(const c8* format, s64 width, s64 height, u32 bytesPerPixel, const c8* fileName)
{
    bool ok = width >= 1 && height >= 1 && width <= MAX_LOADED_IMAGE_SIDE && height <= MAX_LOADED_IMAGE_SIDE;
    // Multiplied only once both sides are known to be in range, and in 64 bits so that it cannot
    // wrap. 4096 x 4096 at 4 bytes is exactly 64 MiB and passes; 16384 x 16384 at 4 bytes passes
    // the side test but fails here.
    if (ok)
        ok = static_cast<u64>(width) * static_cast<u64>(height) * bytesPerPixel <= MAX_LOADED_IMAGE_BYTES;
    if (!ok)
    {
        core::stringc message(format);
        message += ": image size out of range";
        os::Printer::log(message.c_str(), fileName, ELL_ERROR);
    }
    return ok;
}

bool SImageLoaderBuffer::allocate(u32 bytes)
{
    // The old block goes before the new one is requested, so its contents are lost even when the
    // allocation fails. Size stays 0 until the new block is there and zeroed.
    delete[] Data;
    Size = 0;
    // One byte at least, so that an empty block still counts as had.
    Data = new (EMH_DEFAULT) u8[bytes ? bytes : 1];
    if (!Data)
    {
        os::Printer::log("Could not allocate memory for an image file", ELL_ERROR);
        return false;
    }
    std::memset(Data, 0, bytes ? bytes : 1);
    Size = bytes;
    return true;
}

bool SImageLoaderBuffer::readRest(io::IReadFile* file)
{
    // A position beyond the end gives a negative count, which must be refused before the cast
    // turns it into a huge unsigned size.
    const s32 available = file->getSize() - file->getPos();
    if (available < 0 || !allocate(static_cast<u32>(available)))
        return false;
    // With nothing left to read, success needs no read call. A short read answers false but leaves
    // the new block and its Size in place.
    return available == 0 || file->read(Data, Size) == available;
}

bool hasAlphaChannel(ECOLOR_FORMAT format)
{
    return format == ECF_A1R5G5B5 || format == ECF_A8R8G8B8 || format == ECF_R8G8B8A8 || format == ECF_A8;
}

bool copyImageRows(IImage* image, E_ROW_CHANNELS channels, SImageLoaderBuffer& rows, const c8* format,
                   const c8* fileName)
{
    c8 text[128];
    const core::dimension2d<s32> size = image->getDimension();
    if (size.Width <= 0 || size.Height <= 0)
    {
        std::snprintf(text, sizeof(text), "%s writer: the image is empty", format);
        os::Printer::log(text, fileName, ELL_ERROR);
        return false;
    }
    const bool alpha = channels == ERC_RGBA || channels == ERC_BGRA;
    const bool bgr = channels == ERC_BGR || channels == ERC_BGRA;
    const u32 pixelBytes = alpha ? 4u : 3u;
    // Rows are packed: 5 pixels of ERC_BGR take 15 bytes, with no rounding up to a multiple of
    // four.
    const u32 pitch = static_cast<u32>(size.Width) * pixelBytes;
    const ECOLOR_FORMAT sourceFormat = image->getColorFormat();
    const u8* source = static_cast<const u8*>(image->lock());
    // The source is tested first, so rows keeps its old block when the lock yields no pixels.
    if (!source || !rows.allocate(pitch * static_cast<u32>(size.Height)))
    {
        image->unlock();
        std::snprintf(text, sizeof(text), "%s writer: no pixels to write", format);
        os::Printer::log(text, fileName, ELL_ERROR);
        return false;
    }
    const u32 sourceBytes = image->getBytesPerPixel();
    for (s32 y = 0; y < size.Height; ++y)
    {
        // Source rows are stepped by the image's own pitch, which need not equal width times pixel
        // size, while target rows use the packed pitch.
        const u8* s = source + static_cast<size_t>(y) * image->getPitch();
        u8* t = rows.Data + static_cast<size_t>(y) * pitch;
        for (s32 x = 0; x < size.Width; ++x, s += sourceBytes, t += pixelBytes)
        {
            // Going through SColor lets one loop serve every source format readPixel handles; only
            // the order of storing depends on channels.
            const SColor c = CColorConverter::readPixel(s, sourceFormat);
            t[0] = static_cast<u8>(bgr ? c.getBlue() : c.getRed());
            t[1] = static_cast<u8>(c.getGreen());
            t[2] = static_cast<u8>(bgr ? c.getRed() : c.getBlue());
            if (alpha)
                t[3] = static_cast<u8>(c.getAlpha());
        }
    }
    image->unlock();
    return true;
}

} // namespace video
} // namespace irr
