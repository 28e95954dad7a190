// The demo's HUD banks for "sprite.bar": hint, menu, quick-time, HUD1, HUD2, achievement and helix. Every frame is a
// picture filled with a colour of its own (so that a pixel at the middle of its square, or at its probe, tells which
// frame was drawn) and outlined in dark: hearts, the coin, digits and the clocks' colon, the pause button, the hero's
// badge, the stick, the direction pad and the buttons with what they do (a fist, a jump, a roar) and the rings that
// call for them, the music button and its panel of keys, the level report's icons, the "GO!" sign after the
// countdown; the rest are rounded tiles.
#pragma once

#include "tools/content/CDemoBundle.h"
#include "tools/content/CShapeField.h"
#include "tools/content/SPixelImage.h"

#include <cstdint>
#include <vector>

namespace content
{

class CDemoHud
{
public:
    //! Side of every frame's square, in layout units (and texture pixels).
    static constexpr int SQUARE = 12;
    //! HUD1's start sign, shown after the countdown's 3-2-1, and the colon of the mini-games' clocks.
    static constexpr int START_SIGN_FRAME = 118;
    static constexpr int CLOCK_COLON_FRAME = 76;
    //! The start sign's board and its letters.
    static constexpr uint32_t START_SIGN_BOARD = 0xFF1C5A2Au;
    static constexpr uint32_t START_SIGN_LETTERS = 0xFFFFF6E4u;
    //! Animation frames of every animation, and the game frames each one lasts.
    static constexpr int ANIM_FRAMES = 2;
    static constexpr int ANIM_FRAME_TIME = 2;

    //! Bank files and textures, named as the game's sprite table asks for them; the menu bank (row 1) is left to the
    //! front end's content, which places these frames and animations in it.
    static std::vector<CDemoBundle::SEntry> getEntries();

    //! The opaque colour (0xAARRGGBB) of a frame of the bank of a sprite-table row; 0 for a frame the bank lacks.
    static uint32_t frameColour(int row, int frame);
    //! The frame that animation frame k of an animation shows; -1 outside the bank.
    static int animFrame(int row, int anim, int k);
    //! The colour animation frame k of an animation shows.
    static uint32_t animColour(int row, int anim, int k) { return frameColour(row, animFrame(row, anim, k)); }
    //! Where a frame shows its own colour, from the point it is drawn at (layout units): the middle of a square
    //! frame, a spot of the face of the music button and of the music panel, the top of a button prompt's ring.
    static SFieldPoint probe(int row, int frame);
    //! The picture of a frame as its module holds it, at a texture scale (1, or 2 for the "_x2" texture); empty
    //! for a frame the bank lacks.
    static SPixelImage picture(int row, int frame, int scale);
};

} // namespace content
