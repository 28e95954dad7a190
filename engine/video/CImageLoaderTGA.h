// Reads Truevision TGA files: true-colour, grey and 8-bit colour-mapped images, raw or run-length encoded.
#pragma once

#include "engine/video/IImageLoader.h"

namespace irr
{
namespace video
{

//! 15- and 16-bit pixels become A1R5G5B5, 24-bit and grey R8G8B8, 32-bit A8R8G8B8; colour-mapped images take the
//! format of their map entries. Alpha is kept only when the header announces alpha bits. Both row orders and both
//! column orders of the header's descriptor are honoured.
class CImageLoaderTGA : public IImageLoader
{
public:
    CImageLoaderTGA();

    //! ".tga".
    bool isALoadableFileExtension(const c8* fileName) const override;
    //! Whether the 18-byte header describes an image this loader reads.
    bool isALoadableFileFormat(io::IReadFile* file) const override;
    IImage* loadImage(io::IReadFile* file) const override;
};

} // namespace video
} // namespace irr
