// Writes images as PNG files through libpng.
#pragma once

#include "engine/video/IImageWriter.h"

namespace irr
{
namespace video
{

//! Images with alpha (A1R5G5B5, A8R8G8B8, R8G8B8A8, A8) are written as 8-bit RGBA, the others as 8-bit RGB. The
//! param of writeImage is not used. libpng's errors end the write with a log line and false.
class CImageWriterPNG : public IImageWriter
{
public:
    CImageWriterPNG();

    //! ".png".
    bool isAWriteableFileExtension(const c8* fileName) const override;
    bool writeImage(io::IWriteFile* file, IImage* image, u32 param = 0) const override;
};

} // namespace video
} // namespace irr
