// The heroine boss of the demo bundle: her model with her body on "Dummy02" and her right hand on "Dummy01" through
// the 23 clips of her fight, laid on the timeline so that the ring release (42200 ms) falls inside her shock-wave
// clip and the leap's take-off and landing (60250 and 60600 ms) inside her leap; her aura, her charge column and her
// glowing clone; her dash, leap and wave sounds and the boss music; and her arena, a level clearing with her home way
// point, the hero, and the script her defeat runs.
#pragma once

#include "tools/content/CDemoBundle.h"
#include "tools/content/CDemoDoors.h"
#include "tools/content/CStageGenerator.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace content
{

class CZipWriter;

class CDemoHeroineBoss
{
public:
    //! Her arena (of no level), on level ground at GROUND_Y over x and z -2000 to 2000.
    static constexpr int STAGE = 19;
    static constexpr int GROUND_Y = 0;
    static constexpr int BOSS_ID = 1;
    //! Where she is placed and her home way point (x, z): the same spot, her home the next way point after the
    //! camera routes' 0 to 10.
    static constexpr int BOSS_AT[2] = {0, 1000};
    static constexpr int HOME_WAYPOINT = 11;
    static constexpr int HERO_AT[2] = {0, -1000};
    //! The level variable her defeat's script (event key 4) sets to 1; the script then ends the stage into
    //! NEXT_STAGE (level 9's first).
    static constexpr int GONE_VARIABLE = 20;
    static constexpr int NEXT_STAGE = 13;

    //! Her clips' lengths (ms), by clip number.
    static const std::vector<int>& clipLengths();
    //! The start of clip index on her timeline (clips one after another, 10 ms apart).
    static int clipStart(int index);

    static const std::vector<CDemoDoors::SModel>& models();
    //! The models and their textures for data2.bar.
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> getFiles();
    //! Sounds 336 to 338 and the boss music 296 and 297.
    static std::vector<CDemoBundle::SEntry> getSounds(int rate);

    static SStageOptions getOptions();
    static std::vector<uint8_t> buildDesign();
    //! Adds the stage's files under "Stage/Stage19/"; false with a reason in error.
    static bool addTo(CZipWriter& zip, std::string* error = nullptr);
};

} // namespace content
