// Renders the online client's fonts with FreeType: white glyphs with coverage as alpha, fourteen sizes on one
// 1024 x 1024 RGBA sheet "font.gtx", and one bank "fontN.bsprite" each whose frame 0 holds glyphs 0 .. 218
// (0 the space, 1 .. 95 the printable ASCII characters, 161 .. 218 the accented letters and signs, the rest '?').
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content
{

class COnlineFontWriter
{
public:
    static constexpr int kFonts = 14;
    static constexpr int kGlyphs = 219;
    static constexpr int kSheetSide = 1024;

    //! The zlib pack "qml_font.pak"; empty with a reason in error when the font cannot be rendered.
    static std::vector<uint8_t> fontPack(std::string* error = nullptr);
    //! The character a glyph shows.
    static uint32_t codePointOfGlyph(int glyph);
    //! Glyph heights in screen pixels of font1 .. font14.
    static const int kPixelSizes[kFonts];
};

} // namespace content
