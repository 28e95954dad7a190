// Reads Windows bitmaps: 1-, 4- and 8-bit palette images (raw or run-length encoded), 16-, 24- and 32-bit images
// with or without channel masks, stored bottom-up or top-down.
#pragma once

#include "engine/video/IImageLoader.h"

namespace irr
{
namespace video
{

//! Palette and 24-bit images become R8G8B8; 16-bit images with the standard masks A1R5G5B5 (opaque) or R5G6B5;
//! 32-bit images and any other masks A8R8G8B8, with alpha only where a mask for it is given.
class CImageLoaderBMP : public IImageLoader
{
public:
    CImageLoaderBMP();

    //! ".bmp".
    bool isALoadableFileExtension(const c8* fileName) const override;
    //! Whether the file starts with "BM".
    bool isALoadableFileFormat(io::IReadFile* file) const override;
    IImage* loadImage(io::IReadFile* file) const override;
};

} // namespace video
} // namespace irr
