// The front end's drawn pictures, for the menu banks: the symbols that buttons carry (arrows, back, help, about,
// share), the language flags with each language's own name, and the more-games corner in each language.
#pragma once

#include "tools/content/CDemoMenus.h"
#include "tools/content/CPictureSheet.h"
#include "tools/content/CShapeField.h"

#include <cstdint>

namespace content
{

class CDemoMenuArt
{
public:
    //! A symbol's two looks: light in a dark outline for a button at rest, dark for a light face or a pressed
    //! (lit) button.
    enum ELook
    {
        LOOK_LIGHT,
        LOOK_DARK
    };
    static constexpr uint32_t SYMBOL_LIGHT = 0xFFFFF4DCu;
    static constexpr uint32_t SYMBOL_DARK = 0xFF1E120Au;

    //! A symbol on clear, side x side layout units.
    static CPictureSheet::SPicture symbol(CShapeField::ESymbol symbol, int side, ELook look);
    //! A round badge of the given colour with a symbol in light on it, side x side units.
    static CPictureSheet::SPicture badge(CShapeField::ESymbol symbol, int side, uint32_t colour);

    //! A language's flag (0 English .. 7 Chinese, the string files' order) over a band with the language's own name,
    //! inset in a clear picture of FLAG_WIDTH x FLAG_HEIGHT: drawn where the language pages draw it, the flag lies
    //! inside the ring that lights a pressed cell (bank 4's frame 93), so the ring shows all round it.
    static constexpr int FLAG_WIDTH = 61;
    static constexpr int FLAG_HEIGHT = 35;
    static constexpr int FLAG_INSET_X = 3, FLAG_INSET_Y = 2;
    //! The field's height, from the flag's top; the name's band fills the rest.
    static constexpr int FLAG_FIELD_HEIGHT = 17;
    static constexpr uint32_t FLAG_NAME_BAND = 0xFFF8F4ECu;
    static constexpr uint32_t FLAG_NAME_TEXT = 0xFF202020u;
    static CPictureSheet::SPicture flag(int language);
    //! The two colours that tell a language's flag from the others: its field's and its mark's.
    struct SFlagColours
    {
        uint32_t Field, Mark;
    };
    static SFlagColours flagColours(int language);
    //! A language's own name, as its flag shows it.
    static const char* languageName(int language);

    //! The selects' bar under the slides: planks of the face colour between a light top edge and a dark foot, their
    //! joints (2 units wide) every SHELF_JOINT units from SHELF_JOINT / 2; the face shows unmarked halfway between
    //! two joints.
    static constexpr int SHELF_JOINT = 80;
    static constexpr int SHELF_EDGE = 3; //!< the light top edge's height
    static constexpr uint32_t SHELF_EDGE_COLOUR = 0xFFE8B848u;
    static CPictureSheet::SPicture shelf(int width, int height, uint32_t face);

    //! The click flash: a round glow of warm light, side x side units, strongest (GLOW_ALPHA) at its middle and
    //! fading to clear at its edge, so that a label under it reads through.
    static constexpr uint32_t GLOW_ALPHA = 110;
    static CPictureSheet::SPicture glow(int side);

    //! The more-games corner of a language: a teal tile with a game pad and "more games" in that language. Its bank
    //! is drawn unscaled, so the picture is in pixels of the 1024 x 768 screen (CORNER_WIDTH x CORNER_HEIGHT).
    static constexpr int CORNER_WIDTH = 170;
    static constexpr int CORNER_HEIGHT = 128;
    static constexpr uint32_t CORNER_FACE = CDemoMenus::KEY_CORNER;
    static constexpr uint32_t CORNER_TEXT = 0xFF0E2426u;
    static CPictureSheet::SPicture corner(int language);
    //! The caption the corner of a language carries.
    static const char* cornerCaption(int language);
};

} // namespace content
