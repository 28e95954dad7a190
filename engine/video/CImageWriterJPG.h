// Writes images as JPEG files through libjpeg.
#pragma once

#include "engine/video/IImageWriter.h"

namespace irr
{
namespace video
{

//! Every image is written as a baseline colour JPEG; alpha is dropped. The param of writeImage is the quality,
//! 1 to 100 (larger values count as 100); 0 means 75. libjpeg's errors end the write with a log line and false.
class CImageWriterJPG : public IImageWriter
{
public:
    CImageWriterJPG();

    //! ".jpg" and ".jpeg".
    bool isAWriteableFileExtension(const c8* fileName) const override;
    bool writeImage(io::IWriteFile* file, IImage* image, u32 param = 0) const override;
};

} // namespace video
} // namespace irr
