// Pixel conversion between the image colour formats, and between a pixel and SColor.
#pragma once

#include "engine/video/ECOLOR_FORMAT.h"
#include "engine/video/SColor.h"

namespace irr
{
namespace video
{

class CColorConverter
{
public:
    //! Whether images can hold this format (every ECOLOR_FORMAT except ECF_UNKNOWN).
    static bool isImageFormat(ECOLOR_FORMAT format);

    //! The colour of the pixel at source. 5- and 6-bit channels widen by repeating their top bits (31 gives 255);
    //! an A8 pixel reads as white with that alpha.
    static SColor readPixel(const void* source, ECOLOR_FORMAT format);

    //! Writes color at target in format. Narrow channels keep their top bits; A1R5G5B5 sets its alpha bit for an
    //! alpha of 128 and more; R5G6B5 and R8G8B8 drop alpha; A8 keeps only alpha.
    static void writePixel(void* target, ECOLOR_FORMAT format, const SColor& color);

    //! Converts count pixels; source and target must not overlap unless the formats are equal. Nothing happens
    //! when either format is not an image format.
    static void convert(const void* source, ECOLOR_FORMAT sourceFormat, u32 count, void* target,
                        ECOLOR_FORMAT targetFormat);

    //! Widens an n-bit channel value (n 1 to 8) to 0..255 by repeating its bits.
    static u32 widen(u32 value, u32 bits);
};

} // namespace video
} // namespace irr
