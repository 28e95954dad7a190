// Writes Windows bitmaps from pictures made in code: 1-, 4- and 8-bit palette images (8 and 4 bits also
// run-length encoded), 16-bit (5-5-5), 24-bit and 32-bit images, bottom-up or top-down.
#pragma once

#include "tools/content/SPixelImage.h"

#include <cstdint>
#include <string>
#include <vector>

namespace content
{

struct SBmpOptions
{
    //! 1, 4 or 8 (a palette of the picture's distinct colours, alpha dropped), 16, 24 or 32.
    uint8_t BitCount = 24;
    //! Run-length encoding of 8- and 4-bit images (RLE8, RLE4); such images are always bottom-up.
    bool Rle = false;
    //! Rows stored from the top (a negative height).
    bool TopDown = false;
    //! 32-bit images: a version 4 header with channel masks that keep alpha; otherwise a plain header whose fourth
    //! byte readers ignore.
    bool AlphaMasks = true;
};

class CBmpWriter
{
public:
    //! The file's bytes; false with a reason in error (when not null) for an invalid picture or options, or a
    //! palette picture of more colours than its bit count indexes.
    static bool write(const SPixelImage& image, const SBmpOptions& options, std::vector<uint8_t>& out,
                      std::string* error = nullptr);

    //! write() into a file.
    static bool writeFile(const SPixelImage& image, const SBmpOptions& options, const std::string& path,
                          std::string* error = nullptr);

    //! Offsets of the fields that tests and tools patch: the pixel data offset (file header), and in the information
    //! header that starts at 14: width, height, bit count, compression and colours used.
    static constexpr size_t DATA_OFFSET_FIELD = 10;
    static constexpr size_t HEADER_SIZE_FIELD = 14;
    static constexpr size_t WIDTH_FIELD = 18;
    static constexpr size_t HEIGHT_FIELD = 22;
    static constexpr size_t BIT_COUNT_FIELD = 28;
    static constexpr size_t COMPRESSION_FIELD = 30;
    static constexpr size_t COLORS_USED_FIELD = 46;
};

} // namespace content
