// A simple PVRTC (version 1) encoder for the content builder: per block the darkest and brightest corner of its
// colours' box as the two base colours, then per texel the modulation that comes closest once the base colours are
// blended across blocks the way a decoder blends them.
#pragma once

#include "tools/content/SPixelImage.h"

#include <cstdint>
#include <vector>

namespace content
{

class CPvrtcEncoder
{
public:
    //! The blocks of image in Morton order: 4 x 4 texels a block at 4 bits per pixel, 8 x 4 at 2 bits, at least
    //! 2 x 2 blocks; the image's sides must be powers of two (a side below the blocks' reach is repeated).
    //! Without alpha the base colours are stored opaque. Empty for an invalid image or sides not powers of two.
    static std::vector<uint8_t> encode(const SPixelImage& image, bool twoBitsPerPixel, bool alpha);
};

} // namespace content
