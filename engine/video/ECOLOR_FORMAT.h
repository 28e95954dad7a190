// Pixel layouts of images and textures.
#pragma once

namespace irr
{
namespace video
{

//! How one pixel lies in memory. 16- and 32-bit layouts are native-endian words, so the names read from the
//! highest bit down: an A8R8G8B8 pixel holds alpha in bits 24 to 31 and red in bits 16 to 23.
enum ECOLOR_FORMAT
{
    //! 16 bits: alpha bit 15, then 5 bits each of red, green and blue.
    ECF_A1R5G5B5 = 0,
    //! 16 bits: 5 bits red, 6 green, 5 blue.
    ECF_R5G6B5 = 1,
    //! 24 bits: three bytes red, green, blue in that order in memory.
    ECF_R8G8B8 = 2,
    //! 32 bits: alpha, red, green, blue from the top byte down.
    ECF_A8R8G8B8 = 3,
    //! 32 bits: red, green, blue, alpha from the top byte down.
    ECF_R8G8B8A8 = 4,
    //! 8 bits of alpha only.
    ECF_A8 = 5,
    //! Any other layout (compressed and special texture formats); images cannot hold it.
    ECF_UNKNOWN = 10
};

} // namespace video
} // namespace irr
