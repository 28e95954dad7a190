// Writes images as uncompressed Truevision TGA files.
#pragma once

#include "engine/video/IImageWriter.h"

namespace irr
{
namespace video
{

//! Images with alpha are written as 32-bit BGRA with eight alpha bits, the others as 24-bit BGR; rows top first.
//! Sides above 65535 do not fit the header and are refused. The param of writeImage is not used.
class CImageWriterTGA : public IImageWriter
{
public:
    CImageWriterTGA();

    //! ".tga".
    bool isAWriteableFileExtension(const c8* fileName) const override;
    bool writeImage(io::IWriteFile* file, IImage* image, u32 param = 0) const override;
};

} // namespace video
} // namespace irr
