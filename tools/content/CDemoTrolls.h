// The captive trolls, the ally heroine, the falling chandelier and the troll cage of the demo bundle: the big troll
// whose head and hands move through its ten clips, the heroine with her left hand ("Bip01_L_Hand") in twelve, the
// chandelier and the cage hanging from their "Dummy01" with a sway and a crash each; their sounds; and a stage that
// places trolls of every kind (a walker on its two way points), a chandelier, two cages and the heroine.
#pragma once

#include "tools/content/CDemoLevelCourse.h"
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

class CDemoTrolls
{
public:
    //! The stage (a level's), its show on level ground at GROUND_Y over x and z -2000 to 2000.
    static constexpr int STAGE = 31;
    static constexpr int GROUND_Y = 0;
    //! Actor ids on it, in the design's order, and their places (x, z).
    static constexpr int WALKER_ID = 1; //!< kind 0, resting at A
    static constexpr int WALKER_A[2] = {-1200, -600};
    static constexpr int WALKER_B[2] = {-1200, 800};
    //! Way-point ids index the stage's way points: the next two after the camera routes' 0 to 10.
    static constexpr int WAYPOINT_A = 11;
    static constexpr int WAYPOINT_B = 12;
    static constexpr int THROWER_ID = 2; //!< kind 1
    static constexpr int THROWER_AT[2] = {0, 0};
    static constexpr int DECORATION_ID = 3; //!< kind 10
    static constexpr int DECORATION_AT[2] = {1600, 1600};
    static constexpr int SCRIPTED_ID = 4; //!< kind 11, asleep until a script wakes it
    static constexpr int SCRIPTED_AT[2] = {1400, -1000};
    static constexpr int CHANDELIER_ID = 5;
    static constexpr int CHANDELIER_AT[2] = {-400, 1200};
    static constexpr int CHANDELIER_Y = 900;
    static constexpr int CAGE_ID = 6; //!< variant 0: the troll is freed
    static constexpr int CAGE_AT[2] = {1000, 400};
    static constexpr int CAGE_Y = 800;
    static constexpr int HEROINE_ID = 7;
    static constexpr int HEROINE_AT[2] = {600, 1700};
    static constexpr int SCRIPT_CAGE_ID = 8; //!< variant 1: handed to the script
    static constexpr int SCRIPT_CAGE_AT[2] = {-1600, 1600};

    //! Clip lengths (ms): the troll's ten by state, the heroine's throw (her other eleven 1000), the chandelier's
    //! and the cage's crash (their sways 1200).
    static constexpr int TROLL_CLIPS[10] = {1200, 800, 800, 1500, 1000, 600, 600, 1500, 800, 500};
    static constexpr int HEROINE_THROW_MS = 800;
    static constexpr int CRASH_MS = 700;

    static const std::vector<CDemoDoors::SModel>& models();
    //! The models and their textures for data2.bar.
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> getFiles();
    //! The falling things' sounds.
    static std::vector<CDemoBundle::SEntry> getSounds(int rate);

    //! Level 11's stage after the barrels: its course (CDemoPropStage's) runs from the hero's start west of the show
    //! past the trolls to the end band, which leads to the falling things' stage.
    static constexpr int NEXT_STAGE = 26;
    static CDemoLevelCourse::SCourse course();
    static SStageOptions getOptions();
    static std::vector<uint8_t> buildDesign();
    //! Adds the stage's files under "Stage/Stage31/"; false with a reason in error.
    static bool addTo(CZipWriter& zip, std::string* error = nullptr);
};

} // namespace content
