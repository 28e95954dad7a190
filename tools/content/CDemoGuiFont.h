// The GUI's built-in font for "data.bar": DejaVu Sans rendered with FreeType, white glyphs outlined in black on a
// clear texture ("GUI/builtinfont.png"), and the XML font file that names the texture and each glyph's rectangle
// ("GUI/builtinfont.xml"). Printable ASCII and Latin-1.
#pragma once

#include "tools/content/CDemoBundle.h"

#include <vector>

namespace content
{

class CDemoGuiFont
{
public:
    static constexpr const char* FONT_FILE = "GUI/builtinfont.xml";
    static constexpr const char* TEXTURE_FILE = "GUI/builtinfont.png";
    //! Glyph height asked of FreeType, in pixels.
    static constexpr int PIXEL_SIZE = 13;
    static constexpr int TEXTURE_SIDE = 256;

    //! Both files; empty when the font cannot be rendered.
    static std::vector<CDemoBundle::SEntry> getEntries();
};

} // namespace content
