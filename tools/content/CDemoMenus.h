// The demo's front-end pictures and texts: the menu bank, the level slides, the more-games pictures, the iris mask
// and the menu texts of every language.
#pragma once

#include "tools/content/CDemoBundle.h"

#include <string>
#include <vector>

namespace content
{

class CDemoMenus
{
public:
    //! Key colours that the screens show at known spots (0xAARRGGBB), for pixel probes.
    static constexpr uint32_t KEY_TITLE_FRAME = 0xFFC87828u; //!< title menu frame strip (100, 95)-(380, 104)
    //! The face of level select's bar under the slide (0, 322)-(480, 360), a shelf of planks (CDemoMenuArt::shelf).
    static constexpr uint32_t KEY_LEVEL_FRAME = 0xFF5E3C22u;
    //! The level name's box (30, 72)-(340, 102): light, under the name's dark letters.
    static constexpr uint32_t KEY_LEVEL_NAME_BOX = 0xFFF2E6C8u;
    static constexpr uint32_t KEY_CORNER = 0xFF30A0A0u; //!< more-games picture's face round (469, 28)
    //! The face of the help and about entry column (0, 56)-(136, 276), under and round the entries.
    static constexpr uint32_t KEY_INFO_PANEL = 0xFF503828u;
    //! The face of the help pages' and credits' backdrop inside its rim: (140, 76)-(472, 316) on the help and about
    //! screen, (222, 76)-(476, 316) in the pause menu, both inside the screen.
    static constexpr uint32_t KEY_INFO_PAGES = 0xFF263A50u;
    //! The result screens' backdrop: a dark panel inside a rim, (184, 44)-(476, 298) round the tally and its corner
    //! line's plate (10, 22)-(150, 54); the counts, titles and prompt read on it at better than 4.5 : 1.
    static constexpr uint32_t KEY_RESULT_PANEL = 0xFF243448u;
    //! The play list's category column (0, 60)-(162, 206) and its lit category; the list's backdrop (166, 58)-(360,
    //! 180) under the song-list panel.
    static constexpr uint32_t KEY_PLAYLIST_COLUMN = 0xFF4A3060u;
    static constexpr uint32_t KEY_PLAYLIST_LIT = 0xFFF0D040u;
    static constexpr uint32_t KEY_PLAYLIST_LIST = 0xFF1E3A40u;
    //! The achievements' frame: a panel (96, 56)-(474, 330), down to the number under it, with the arrows (BUTTON)
    //! on it.
    static constexpr uint32_t KEY_ACHIEVEMENT_FRAME = 0xFF283848u;
    //! The face of the mini-game select's bar under a locked slide (0, 322)-(480, 360), a shelf like level select's.
    static constexpr uint32_t KEY_LOCKED_BAR = 0xFF6A6A78u;
    //! The achievements' pressed-arrow mark, 40 units square.
    static constexpr uint32_t KEY_ARROW_MARK = 0xFFF08030u;

    //! The face of a label's button (the title's, the boxes', the sound page's OK, the pad layout's top buttons): the
    //! menus' dark text reads on it at better than 10 : 1.
    static constexpr uint32_t KEY_LABEL_FACE = 0xFFF8F4ECu;
    //! The options' volume bar (frame 34) and knob (frame 35), drawn over the sound page's dim overlay.
    static constexpr uint32_t KEY_VOLUME_BAR = 0xFF90A0B0u;
    static constexpr uint32_t KEY_VOLUME_KNOB = 0xFFF06030u;
    //! The sound page's panel: each bar carries the band of the page behind its label, bar and knob, from
    //! SOUND_PANEL_ABOVE units above the bar's drawing point to SOUND_PANEL_BELOW below it. The bars are drawn
    //! 80 apart, so the three bands join into one panel over the options' list, which then shows nowhere under the
    //! page's labels.
    static constexpr int SOUND_PANEL_LEFT = 24, SOUND_PANEL_RIGHT = 456;
    static constexpr int SOUND_PANEL_ABOVE = 70, SOUND_PANEL_BELOW = 10;
    static constexpr uint32_t KEY_SOUND_PANEL = 0xFF2A2438u;
    static constexpr uint32_t SOUND_PANEL_RIM = 0xFFE8B848u;

    //! The stage loading screen's frame (bank 1's LOADING_FRAME, drawn at (0, 0) over the level's picture): a rim
    //! LOADING_RIM_WIDTH units wide round the picture above the dark band of the tip and the loading line, with a
    //! one-unit line inside it; the band's texts stand below it, clear of it.
    static constexpr int LOADING_FRAME = 92;
    static constexpr int LOADING_FRAME_BOTTOM = 280;
    static constexpr int LOADING_RIM_WIDTH = 4;
    static constexpr uint32_t LOADING_RIM = 0xFF3A2614u;
    static constexpr uint32_t LOADING_RIM_LINE = 0xFFC89A3Cu;

    //! Banks and textures for "sprite.bar".
    static std::vector<CDemoBundle::SEntry> getEntries();
    //! The menu texts of a language (0..7) as (string id, UTF-8 text).
    static std::vector<std::pair<int, std::string>> getTexts(int language);
};

} // namespace content
