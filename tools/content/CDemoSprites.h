// The demo's sprite banks and their textures for "sprite.bar": the splash logo, the title picture and the title's
// banner of every language.
#pragma once

#include "tools/content/CBitmapFontWriter.h"
#include "tools/content/CDemoBundle.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace content
{

class CDemoSprites
{
public:
    //! Bank files and textures, named as the game's sprite table asks for them.
    static std::vector<CDemoBundle::SEntry> getEntries();

    //! One Latin font bank: its file name, glyph height in pixels, fill and outline colours (0xAARRGGBB), the
    //! outline's thickness in pixels and the modules that screens paint by number (module, code).
    struct SFontStyle
    {
        const char* Name;
        int Size;
        uint32_t Colour, Outline;
        int OutlineWidth;
        std::vector<std::pair<int, int>> ScreenModules = {};
        //! Pixels the glyphs stand higher than the common text line.
        int Lift = 0;
    };
    //! The loading fonts ride this many pixels high: the loading line is centred five layout units above the screen's
    //! foot, less than half the glyphs' height with their outline, so that line would lose its bottom rows.
    static constexpr int LOADING_FONT_LIFT = 8;
    //! The Asian loading fonts also draw most menus' texts beside Latin digits, so they rise only as far as the loading
    //! line's outline needs to clear the screen's foot.
    static constexpr int ASIAN_LOADING_FONT_LIFT = 3;
    //! The Latin font banks 12 to 23 in bank order.
    static const std::vector<SFontStyle>& latinFonts();
    //! How a Latin font bank is rendered (CBitmapFontWriter) in its style.
    static SBitmapFontOptions latinFontOptions(const SFontStyle& style);
};

} // namespace content
