// The achievement pop-up's panel in the menu bank, shared by the HUD's pop-up and the mini-game report's banner: a
// dark panel in a gold rim, whole in the screen's top right corner, under a band for the "ACHIEVEMENT" title, round the
// achievement's picture and its one-line text, and ending above the pad's third button and its call ring. Frame 51 is
// the open panel; it opens (animation 6) and closes (animation 20) through two frames of its own, numbered after the
// hint boxes', the panel a third and two thirds open about its middle.
#pragma once

#include "tools/content/CDemoHintBoxes.h"

#include "game/hud/AchievementPanel.h"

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
    //! The panel (layout units), where the game lays out its title, picture and text.
    static constexpr int LEFT = ACHIEVEMENT_PANEL_LEFT, RIGHT = ACHIEVEMENT_PANEL_RIGHT;
    static constexpr int TOP = ACHIEVEMENT_PANEL_TOP, BOTTOM = ACHIEVEMENT_PANEL_BOTTOM;
    static constexpr int BAND_BOTTOM = ACHIEVEMENT_BAND_BOTTOM;

    //! The rectangles of the panel open by thirds (1 to 3), back to front, where they land on screen.
    static std::vector<CDemoHintBoxes::SRect> rects(int thirds);
    //! The frames an animation of the panel shows; none for another animation.
    static std::vector<int> animFrames(int anim);
};

} // namespace content
