// A writer of one image file format, used by the video driver's writeImageToFile.
#pragma once

#include "engine/core/IReferenceCounted.h"

namespace irr
{
namespace io
{
class IWriteFile;
}

namespace video
{

class IImage;

class IImageWriter : public virtual IReferenceCounted
{
public:
    //! Whether the file name has an extension this writer produces (letters compared without case).
    virtual bool isAWriteableFileExtension(const c8* fileName) const = 0;

    //! Writes the image into the file; param is a format-specific setting. False with a log line on failure.
    virtual bool writeImage(io::IWriteFile* file, IImage* image, u32 param = 0) const = 0;

    ~IImageWriter() override = default;
};

} // namespace video
} // namespace irr
