// Shared by the image-loader fuzz targets: loads the input with one loader and reads whatever loads back pixel by
// pixel, converted and scaled, so that a size that disagrees with the pixel memory shows up as a read outside it.
#pragma once

#include "engine/io/CMemoryReadFile.h"
#include "engine/os/Printer.h"
#include "engine/video/CImage.h"
#include "engine/video/IImageLoader.h"

#include <cstdint>
#include <cstring>

namespace fuzzimage
{

using namespace irr;

inline void exercise(video::IImage* image)
{
    const core::dimension2d<s32> size = image->getDimension();
    const u8* pixels = static_cast<const u8*>(image->lock());
    if (pixels && image->getImageDataSizeInBytes() > 0)
    {
        // Both ends of the pixel memory, so that AddressSanitizer sees a block shorter than its stated size.
        volatile u8 sink = pixels[0];
        sink = pixels[image->getImageDataSizeInBytes() - 1];
        (void)sink;
    }
    image->unlock();
    // Pixel by pixel only for small images: run-length files can describe big ones in a few bytes, and the loader
    // has already walked every pixel of those.
    if (image->getImageDataSizeInPixels() > 65536)
        return;
    u32 sum = 0;
    for (s32 y = 0; y < size.Height; ++y)
        for (s32 x = 0; x < size.Width; ++x)
            sum += image->getPixel(x, y).color;
    video::CImage converted(video::ECF_A1R5G5B5, image);
    video::CImage scaled(video::ECF_R8G8B8, core::dimension2d<s32>(7, 5));
    image->copyToScaling(&scaled);
    volatile u32 keep = sum + converted.getPixel(0, 0).color + scaled.getPixel(6, 4).color;
    (void)keep;
}

inline void silenceLog()
{
    // Refused files log; without a logger the lines cost nothing.
    irr::os::Printer::setLogger(nullptr);
}

inline int loadOne(video::IImageLoader& loader, const uint8_t* data, size_t size, const char* name)
{
    if (size > (1u << 20))
        return 0;
    // An exact-size copy, so that any read past the input is caught.
    u8* copy = new (EMH_DEFAULT) u8[size ? size : 1];
    if (size)
        std::memcpy(copy, data, size);
    io::IReadFile* file = io::createMemoryReadFile(copy, static_cast<s32>(size), name, true);
    loader.isALoadableFileFormat(file);
    file->seek(0);
    if (video::IImage* image = loader.loadImage(file))
    {
        exercise(image);
        image->drop();
    }
    file->drop();
    return 0;
}

} // namespace fuzzimage
