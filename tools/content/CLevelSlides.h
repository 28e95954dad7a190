// The level-select slides: a picture of each level's stage, drawn by the content builder from the stage's own
// scenery (level 1 is the demo stage 0; the others are generated stages in the colours of their places).
#pragma once

#include "tools/content/CDemoBundle.h"
#include "tools/content/CStageScenery.h"

#include <vector>

namespace content
{

class CLevelSlides
{
public:
    static constexpr int COUNT = 11;
    //! The slide's size in layout units; its "_x2" picture has twice as many pixels each way.
    static constexpr uint32_t WIDTH = 480;
    static constexpr uint32_t HEIGHT = 320;

    //! The stage shown on level index's slide (0..10).
    static CStageScenery getScenery(int index);
    //! The stage seen from above one corner, width x height pixels, sky behind.
    static SPixelImage render(const CStageScenery& scenery, uint32_t width, uint32_t height);
    //! Slide bank "Sprites/levelN_M.bsprite" of each level (frame 0 the whole picture) with its texture
    //! "Sprites/levelN_M.tga" and the double-size "Sprites/levelN_M_x2.tga".
    static std::vector<CDemoBundle::SEntry> getEntries();
};

} // namespace content
