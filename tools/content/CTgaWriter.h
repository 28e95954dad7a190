// Writes Truevision TGA files from pictures made in code: true-colour (16, 24, 32 bits), grey and 8-bit colour-mapped
// images, raw or run-length encoded, with the TGA 2.0 footer.
#pragma once

#include "tools/content/SPixelImage.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace content
{

//! The kinds of image a TGA file holds.
enum ETgaKind
{
    ETK_TRUE_COLOR,  //!< pixels of Depth bits: 16 (A1R5G5B5, alpha bit from alpha >= 128), 24 or 32
    ETK_GREY,        //!< 8-bit grey: the green channel of each pixel
    ETK_COLOR_MAPPED //!< 8-bit indices into a colour map of the picture's distinct colours, entries of Depth bits
};

struct STgaOptions
{
    ETgaKind Kind = ETK_TRUE_COLOR;
    //! Pixel depth for true colour, map entry depth (16, 24 or 32) for colour-mapped images; grey ignores it.
    uint8_t Depth = 32;
    bool Rle = false;
    //! Run-length packets may continue from the end of one row into the next (as TGA 1.0 allowed).
    bool RleAcrossRows = false;
    //! Rows stored from the top (descriptor bit 5); otherwise from the bottom, the TGA default.
    bool TopOrigin = false;
    //! Index of the first colour map entry (colour-mapped images): indices start there.
    uint16_t ColorMapFirst = 0;
    //! Identification text written after the header (at most 255 bytes).
    std::string Id;
    bool Footer = true;
};

class CTgaWriter
{
public:
    //! The file's bytes; false with a reason in error (when not null) for an invalid picture or options, or a
    //! colour-mapped picture of more colours than the map can hold.
    static bool write(const SPixelImage& image, const STgaOptions& options, std::vector<uint8_t>& out,
                      std::string* error = nullptr);

    //! The bytes of a run-length coded true-colour file; empty for an invalid picture.
    static std::vector<uint8_t> rleBytes(const SPixelImage& image);

    //! The bytes of a w x h true-colour file whose pixel (x, y) is pixel(x, y) (0xAARRGGBB).
    static std::vector<uint8_t> paint(uint32_t w, uint32_t h, const std::function<uint32_t(uint32_t, uint32_t)>& pixel);

    //! write() into a file.
    static bool writeFile(const SPixelImage& image, const STgaOptions& options, const std::string& path,
                          std::string* error = nullptr);
};

} // namespace content
