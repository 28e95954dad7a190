// A picture in memory: pixels of one colour format, read and written as SColor or through a lock.
#pragma once

#include "engine/core/IReferenceCounted.h"
#include "engine/core/dimension2d.h"
#include "engine/core/rect.h"
#include "engine/video/ECOLOR_FORMAT.h"
#include "engine/video/SColor.h"

namespace irr
{
namespace video
{

//! Pixels lie row after row from the top, each row getPitch() bytes long. getPixel and setPixel translate between
//! the image's layout and SColor (so an A8R8G8B8 pixel, red in bits 16 to 23, comes back with red in the low byte).
class IImage : public virtual IReferenceCounted
{
public:
    //! The pixel memory for reading and writing, null for an image without pixels. Pair it with unlock().
    virtual void* lock() = 0;
    virtual void unlock() = 0;

    virtual const core::dimension2d<s32>& getDimension() const = 0;
    virtual ECOLOR_FORMAT getColorFormat() const = 0;
    virtual u32 getBitsPerPixel() const = 0;
    virtual u32 getBytesPerPixel() const = 0;
    //! Bytes of one row.
    virtual u32 getPitch() const = 0;
    virtual u32 getImageDataSizeInBytes() const = 0;
    virtual u32 getImageDataSizeInPixels() const = 0;

    //! The pixel at (x, y); 0 outside the image. An A8 pixel reads as white with its alpha.
    virtual SColor getPixel(s32 x, s32 y) const = 0;
    //! Writes the pixel at (x, y) in the image's format; ignored outside the image.
    virtual void setPixel(s32 x, s32 y, const SColor& color) = 0;
    //! Sets every pixel.
    virtual void fill(const SColor& color) = 0;

    //! Copies the whole image, scaled to width by height (nearest pixel), converted to format, into target rows
    //! pitch bytes apart (0: tightly packed).
    virtual void copyToScaling(void* target, s32 width, s32 height, ECOLOR_FORMAT format = ECF_A8R8G8B8,
                               u32 pitch = 0) = 0;
    //! Copies the whole image scaled to the size and converted to the format of target.
    virtual void copyToScaling(IImage* target) = 0;
    //! Copies the whole image into target with its upper-left corner at pos, converted, clipped to target.
    virtual void copyTo(IImage* target, const core::position2d<s32>& pos = core::position2d<s32>(0, 0)) = 0;
    //! Copies sourceRect of this image to pos in target, clipped to both images and to clipRect when given.
    virtual void copyTo(IImage* target, const core::position2d<s32>& pos, const core::rect<s32>& sourceRect,
                        const core::rect<s32>* clipRect = nullptr) = 0;

    //! Bits of one pixel of a format an image can hold; 0 for any other.
    static u32 getBitsPerPixelFromFormat(ECOLOR_FORMAT format)
    {
        switch (format)
        {
        case ECF_A1R5G5B5:
        case ECF_R5G6B5:
            return 16;
        case ECF_R8G8B8:
            return 24;
        case ECF_A8R8G8B8:
        case ECF_R8G8B8A8:
            return 32;
        case ECF_A8:
            return 8;
        default:
            return 0;
        }
    }

    ~IImage() override = default;
};

} // namespace video
} // namespace irr
