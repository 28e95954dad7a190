// One line of text rendered with FreeType into a picture, for pictures that carry a word (a language's name, a
// button's caption): DejaVu Sans Bold, and the Asian fallback fonts for the characters it lacks.
#pragma once

#include "tools/content/SPixelImage.h"

#include <cstdint>
#include <string>

namespace content
{

class CTextPicture
{
public:
    //! The text in colour on clear, as wide as its advances and as high as the font's line (ascender to descender,
    //! the baseline at the ascender); empty when no font loads or the text is empty.
    static SPixelImage render(const std::string& utf8, int pixelSize, uint32_t colour);
    //! The text at the largest size up to pixelSize whose width fits maxWidth pixels (down to half the size).
    static SPixelImage fit(const std::string& utf8, int pixelSize, int maxWidth, uint32_t colour);
    //! Draws a text picture over an image with its middle at (cx, cy), blending by the text's alpha.
    static void blend(SPixelImage& image, const SPixelImage& text, int cx, int cy);
};

} // namespace content
