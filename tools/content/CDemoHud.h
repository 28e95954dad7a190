// The demo's HUD banks for "sprite.bar": hint, menu, quick-time, HUD1, HUD2, achievement and helix, every frame a
// square of a colour of its own, so that a pixel tells which frame was drawn.
#pragma once

#include "tools/content/CDemoBundle.h"

#include <cstdint>
#include <vector>

namespace content
{

class CDemoHud
{
public:
    //! Side of every frame's square, in layout units (and texture pixels).
    static constexpr int SQUARE = 12;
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
};

} // namespace content
