// The achievement pop-up's panel (menu bank frame 51 and its opening frames) as the HUD's pop-up and the mini-game
// report's banner lay it out, in layout units. It stands whole on the screen in its top right corner, its rim on every
// side, and ends above the pad's third button and the ring that calls for it (their square starts at y 112). Plain
// constants: the content builder draws the panel from them.
#pragma once

//! The panel's outer edges.
constexpr int ACHIEVEMENT_PANEL_LEFT = 246, ACHIEVEMENT_PANEL_TOP = 8;
constexpr int ACHIEVEMENT_PANEL_RIGHT = 477, ACHIEVEMENT_PANEL_BOTTOM = 107;
//! The band for the title ends here, ruled off the part that holds the picture and the text.
constexpr int ACHIEVEMENT_BAND_BOTTOM = 40;
//! The title, right-aligned on the band's middle line, clear of the rim.
constexpr int ACHIEVEMENT_TITLE_RIGHT = 470, ACHIEVEMENT_TITLE_Y = 25;
//! The top of the achievement's picture, just under the band's rule.
constexpr int ACHIEVEMENT_PICTURE_Y = 42;
//! The pop-up's text: the top of its line, beside the picture's foot, its left end and its width.
constexpr int ACHIEVEMENT_TEXT_X = 316, ACHIEVEMENT_TEXT_Y = 90, ACHIEVEMENT_TEXT_WIDTH = 150;
