// The checks that every image loader shares.
#include "engine/video/ImageLoaders.h"

#include "engine/core/irrAllocator.h"
#include "engine/core/irrString.h"
#include "engine/io/IReadFile.h"
#include "engine/os/Printer.h"

#include <cstring>

namespace irr
{
namespace video
{

namespace
{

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
    const s32 available = file->getSize() - file->getPos();
    if (available < 0 || !allocate(static_cast<u32>(available)))
        return false;
    return available == 0 || file->read(Data, Size) == available;
}

} // namespace video
} // namespace irr
