// The HUD's hint boxes in the menu bank: a dark panel in a coloured rim under a band for the title, round the text
// column the HUD writes into, with a badge in the margin left of the text. The first box style has a gold rim and an
// "i" badge, the second a blue rim and a "?" badge; each style has a small box (its text shown from y 65 to 131) and a
// big one (65 to 185). Each box is a frame of its own, numbered after the front end's frames of the bank, so that no
// menu picture ever shows in a box; its animation is that frame alone for one game frame, as the HUD writes the
// title and text only once the animation is over and keeps drawing its first frame after: so the box is over at the
// HUD's first update and never shows without its text. (The squares CDemoHud numbers for these animations stay
// unshown.)
#pragma once

#include "tools/content/CPictureSheet.h"

#include <cstdint>
#include <vector>

namespace content
{

class CDemoHintBoxes
{
public:
    //! The boxes' frames of the menu bank: FIRST_FRAME on, after the front end's 0 to FIRST_FRAME - 1.
    static constexpr int FIRST_FRAME = 134;
    static constexpr int FRAME_COUNT = 4;
    //! Where the HUD draws its hint-box instance (layout units); the frames are placed from there.
    static constexpr int DRAW_X = 124, DRAW_Y = 340;
    //! The box as the HUD shows it (layout units): the title centred at x 370 over the band, the text column from x
    //! 310, 160 wide.
    static constexpr int LEFT = 262, RIGHT = 478, TOP = 8, SMALL_BOTTOM = 140, BIG_BOTTOM = 194;
    static constexpr int BAND_BOTTOM = 46;
    static constexpr uint32_t OUTLINE = 0xFF1E120Au;
    static constexpr uint32_t PANEL = 0xFF2C1C10u;
    static constexpr uint32_t BAND = 0xFF503420u;

    //! A filled rectangle (layout units, where it lands on screen) and its colour (0xAARRGGBB).
    struct SRect
    {
        int l, t, r, b;
        uint32_t argb;
    };
    //! A picture and where its top-left corner lands on screen.
    struct SIcon
    {
        int x = 0, y = 0;
        CPictureSheet::SPicture picture;
    };

    //! Whether a menu-bank animation opens a hint box: the first style's big (5) and small (23) box, the second
    //! style's big (21) and small (25) one.
    static bool isBoxAnim(int anim);
    //! The frame of the box a box animation shows; -1 for any other animation.
    static int frame(int anim);
    //! The rectangles of a box frame, back to front; none for a frame that is no box's.
    static std::vector<SRect> rects(int frame);
    //! The badge of a box frame; false for a frame without one.
    static bool icon(int frame, SIcon& out);
    //! The bottom edge of the box an animation opens (SMALL_BOTTOM or BIG_BOTTOM); 0 for another animation.
    static int bottom(int anim);
};

} // namespace content
