// The achievement pop-up's panel in the menu bank, shared by the HUD's pop-up and the mini-game report's banner: a
// dark panel in a gold rim docked to the top right corner (its right edge runs off the screen, so the title, set
// against the screen's edge, meets no rim), under a band for the "ACHIEVEMENT" title, round the achievement's picture
// and its one-line text, and ending above the pad's third button at the screen's right. Frame 51 is the open panel; it
// opens (animation 6) and closes (animation 20) through two frames of its own, numbered after the hint boxes', the
// panel a third and two thirds open about its middle.
#pragma once

#include "tools/content/CDemoHintBoxes.h"

#include <vector>

namespace content
{

class CDemoAchievementBox
{
public:
    //! The open panel's frame and where the game draws it (layout units).
    static constexpr int PANEL_FRAME = 51;
    static constexpr int PANEL_X = -44, PANEL_Y = 300;
    //! The opening and closing animations and where the game draws them.
    static constexpr int OPEN_ANIM = 6, CLOSE_ANIM = 20;
    static constexpr int ANIM_X = 124, ANIM_Y = 300;
    //! The frames of the panel a third and two thirds open, after the hint boxes' frames of the bank.
    static constexpr int FIRST_FRAME = CDemoHintBoxes::FIRST_FRAME + CDemoHintBoxes::FRAME_COUNT;
    static constexpr int FRAME_COUNT = 2;
    //! The panel (layout units): the title ends at x 477 on the band's middle line (y 39), the picture stands at
    //! (257, 56) and the text's line runs from y 104 down. RIGHT lies past the screen's edge (480); BOTTOM stays above
    //! the third pad button's picture, whose top lies at y 122.
    static constexpr int LEFT = 246, RIGHT = 484, TOP = 22, BOTTOM = 121, BAND_BOTTOM = 54;

    //! The rectangles of the panel open by thirds (1 to 3), back to front, where they land on screen.
    static std::vector<CDemoHintBoxes::SRect> rects(int thirds);
    //! The frames an animation of the panel shows; none for another animation.
    static std::vector<int> animFrames(int anim);
};

} // namespace content
