// The flying witch boss of the demo bundle: a tall mint-green witch on her broom, skinned on the enemies' skeleton with
// her eight clips (flying, the flinch, three casts, three falls), and her arena: level ground, the hero, the witch
// woken by the entry script with her looped way-point chain just over it, and two electric nets of four posts each.
#pragma once

#include "tools/content/CDemoEnemyModels.h"
#include "tools/content/CDesignFileWriter.h"
#include "tools/content/CStageGenerator.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace content
{

class CZipWriter;

class CDemoWitchBoss
{
public:
    static constexpr const char* MODEL_FILE = "Actors/bosswitch2_anim.bdae";
    static constexpr const char* TEXTURE_FILE = "Actors/bosswitch2.tga";
    //! Her clips' lengths (ms), by clip number: none a whole number of frames of either frame mode, so that each
    //! ends inside a frame.
    static constexpr int CLIP_MS[8] = {1010, 710, 910, 830, 950, 1010, 830, 1010};

    //! The stage and its ground.
    static constexpr int STAGE = 22;
    static constexpr int GROUND_Y = 0;
    //! Actor ids (the hero is 0) and places.
    static constexpr int WITCH_ID = 1;
    static constexpr int NET_A_ID = 2;
    static constexpr int NET_B_ID = 3;
    static constexpr int HERO_AT[2] = {0, -1500};
    //! Where the witch waits: above the far side of the ground.
    static constexpr int WITCH_AT[3] = {0, 2500, 1800};
    //! The camera's route: eleven points along +z at x 0, from behind the hero to past her patrol.
    static constexpr int ROUTE_POINTS = 11;
    static constexpr int ROUTE_FIRST_Z = -2400;
    static constexpr int ROUTE_STEP = 600;
    //! Her way-point chain (after the camera route's 0 to 10): four corners at patrol height, closed into a loop (the
    //! last links to the first) so that she never reaches an end to fly away from; its legs (1790, 3200, 1780, 3200)
    //! are no whole number of frames of her flight in either frame mode.
    static constexpr int WITCH_FIRST_POINT = ROUTE_POINTS;
    static constexpr int WITCH_POINTS = 4;
    //! Her place's height on patrol (her model stands on it, her box 600 to 1800 above it), under the ground: her
    //! place is kept just over the ground, so that she skims it while her sway (800 every way) is more than 300 down
    //! and her box is within the hero's jump attack (its top some 750 over his ground) while the sway is less than
    //! some 450 up; higher she flies out of his reach, about half the time, never for much more than 10 s.
    static constexpr int WITCH_PATROL_Y = GROUND_Y - 300;
    static constexpr int WITCH_CHAIN[WITCH_POINTS][3] = {{-1600, WITCH_PATROL_Y, 1200},
                                                         {-1600, WITCH_PATROL_Y, -590},
                                                         {1600, WITCH_PATROL_Y, -590},
                                                         {1600, WITCH_PATROL_Y, 1190}};
    //! The nets: their places and the first way point of each chain of four posts round them (half side 400).
    static constexpr int NET_A_AT[2] = {-1200, 300};
    static constexpr int NET_B_AT[2] = {1200, 300};
    static constexpr int NET_HALF = 400;
    static constexpr int NET_POST_Y = 100;
    static constexpr int NET_A_FIRST_POINT = WITCH_FIRST_POINT + WITCH_POINTS;
    static constexpr int NET_B_FIRST_POINT = NET_A_FIRST_POINT + 4;
    //! The witch's properties: hit points, four award words, 5 unused, speed (per 1/15 s), cast interval (ms),
    //! variant, no-flight.
    static constexpr int WITCH_HP = 30;
    static constexpr int WITCH_SPEED = 40;
    static constexpr int WITCH_CAST_MS = 3000;
    static constexpr int WITCH_VARIANT = 1;
    //! Her defeat raises the event of DEFEAT_KEY, whose script ends the stage into NEXT_STAGE (the final boss's).
    static constexpr int DEFEAT_KEY = 4;
    static constexpr int DEFEAT_SCRIPT = 2;
    static constexpr int NEXT_STAGE = 18;

    static const CDemoEnemyModels::SKind& witch();
    //! The model and its texture for data2.bar.
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> getFiles();

    static SStageOptions getOptions();
    //! The posts of a net round (x, z): the corners in turn, the chain closing nowhere (an open chain of four).
    static std::vector<std::array<int, 3>> netPosts(const int (&at)[2]);
    static std::vector<uint8_t> buildDesign();
    //! Adds the stage's files under "Stage/Stage22/"; false with a reason in error.
    static bool addTo(CZipWriter& zip, std::string* error = nullptr);
};

} // namespace content
