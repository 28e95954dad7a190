// The scrolling credits that the help and about screen and the ending both show: 272 entries laid out down a
// window by their measured line counts, each placement with its own window, centre and fonts. They start over as
// soon as their last entry has left the window's top.
#pragma once

#include "engine/core/rect.h"

class CGame;
class StringManager;

class CMenuCredits
{
public:
    static constexpr int FIRST = 21504;
    static constexpr int COUNT = 272;
    //! The entry drawn as one line with the version text under it.
    static constexpr int VERSION_ENTRY = 21506;
    static constexpr float TOP = 170.f;

    struct SPlacement
    {
        irr::core::rect<int> Window; //!< layout units, scissored
        int CentreX;
        int BandTop, BandBottom; //!< entries with y outside are not drawn
        int BodyFont, HeadingFont;
        int Slot4Spacing; //!< line spacing of font slot 4 while each entry is drawn, -1 to leave it
    };
    static const SPlacement INFO;
    static const SPlacement ENDING;

    //! Whether the game runs 60 ms frames (frame mode 0): the credits then move 1 a frame, else 0.5.
    static bool IsSixtyMsFrames(CGame* game);
    //! The offset at which the credits, laid out in the current language, have wholly left the placement's window
    //! at its top (their last line of text gone): the offset they wrap to from above TOP, and from below which they
    //! wrap to TOP.
    static float End(StringManager* strings, const SPlacement& placement);
    //! An offset brought back inside its range: above TOP to end, below end to TOP.
    static float Wrap(float offset, float end);
    //! The offset after one automatic step, wrapped.
    static float Step(float offset, bool sixtyMsFrames, float end);
    //! Draws the credits at offset; returns the y of the last entry.
    static int Render(CGame* game, StringManager* strings, const SPlacement& placement, float offset);
};
