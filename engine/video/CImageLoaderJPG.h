// Reads JPEG files through libjpeg.
#pragma once

#include "engine/video/IImageLoader.h"

namespace irr
{
namespace video
{

//! Colour, grey and CMYK JPEG files become R8G8B8 images. libjpeg's fatal errors come back here and end the load
//! with a log line; a file that ends before its last scan gives no image.
class CImageLoaderJPG : public IImageLoader
{
public:
    CImageLoaderJPG();

    //! ".jpg" and ".jpeg".
    bool isALoadableFileExtension(const c8* fileName) const override;
    //! Whether the file starts with a JPEG start-of-image marker followed by another marker.
    bool isALoadableFileFormat(io::IReadFile* file) const override;
    IImage* loadImage(io::IReadFile* file) const override;
};

} // namespace video
} // namespace irr
