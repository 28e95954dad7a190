// Writes images as Windows bitmap files.
#pragma once

#include "engine/video/IImageWriter.h"

namespace irr
{
namespace video
{

//! Every image is written as an uncompressed 24-bit bitmap, rows from the bottom up, each padded to four bytes;
//! alpha is dropped. The param of writeImage is not used.
class CImageWriterBMP : public IImageWriter
{
public:
    CImageWriterBMP();

    //! ".bmp".
    bool isAWriteableFileExtension(const c8* fileName) const override;
    bool writeImage(io::IWriteFile* file, IImage* image, u32 param = 0) const override;
};

} // namespace video
} // namespace irr
