// A reader of one image file format; the video driver keeps a list of them and asks each in turn.
#pragma once

#include "engine/core/IReferenceCounted.h"

namespace irr
{
namespace io
{
class IReadFile;
}

namespace video
{

class IImage;

class IImageLoader : public virtual IReferenceCounted
{
public:
    //! Whether the file name has an extension this loader reads (letters compared without case).
    virtual bool isALoadableFileExtension(const c8* fileName) const = 0;

    //! Whether the file's contents look like this format. Reads from the current position and does not restore it.
    virtual bool isALoadableFileFormat(io::IReadFile* file) const = 0;

    //! Decodes the file from its current position; a new image (one reference for the caller), or null with a log
    //! line when the file is not a readable image of this format.
    virtual IImage* loadImage(io::IReadFile* file) const = 0;

    ~IImageLoader() override = default;
};

} // namespace video
} // namespace irr
