// Reads PNG files through libpng.
#pragma once

#include "engine/video/IImageLoader.h"

namespace irr
{
namespace video
{

//! Every PNG colour type and bit depth is read: images with an alpha channel or a transparency chunk become
//! A8R8G8B8, the others R8G8B8 (16-bit samples keep their high byte, grey is spread over the three colours).
//! libpng's errors come back here and end the load with a log line; they never end the process.
class CImageLoaderPNG : public IImageLoader
{
public:
    CImageLoaderPNG();

    //! ".png".
    bool isALoadableFileExtension(const c8* fileName) const override;
    //! Whether the file starts with the 8-byte PNG signature.
    bool isALoadableFileFormat(io::IReadFile* file) const override;
    IImage* loadImage(io::IReadFile* file) const override;
};

} // namespace video
} // namespace irr
