// The timed and way-point platforms of the demo bundle: the carrying platform, the up-down column, the two sliding
// planks, the sinking board and its sand, as meshes of boxes in key colours of their own with the clips the game
// plays, and a stage that places them.
#pragma once

#include "tools/content/CBdaeAnimationWriter.h"
#include "tools/content/CDemoLevelCourse.h"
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

class CDemoPlatforms
{
public:
    //! The stage (a level's; stage numbers stop at 39), its show on level ground at height GROUND_Y over x and z
    //! -2000 to 2000.
    static constexpr int STAGE = 30;
    static constexpr int GROUND_Y = 0;
    //! Actor ids on it, in the design's order (an id is the record's place).
    static constexpr int PLATFORM_ID = 1;      //!< waits for the hero, runs west to east along z -800
    static constexpr int AUTO_PLATFORM_ID = 2; //!< runs from the start, north and back along x 1600
    static constexpr int UPDOWN_ID = 3;
    static constexpr int BOARD_ID = 4;
    static constexpr int SHORT_PLANK_ID = 5;  //!< kind 1, set up first
    static constexpr int SCRIPT_PLANK_ID = 6; //!< kind 2, waiting for a script
    static constexpr int LONG_PLANK_ID = 7;   //!< kind 3, set up last: its length serves all three
    //! The platforms' chains (after the camera routes' way points 0 to 10); the deck's height above the ground.
    static constexpr int PLATFORM_CHAIN = 11;
    static constexpr int AUTO_CHAIN = 13;
    static constexpr int DECK_Y = 300;
    //! The riding platform's two ends (x, z), its end waits (1/30 s) and speed (units per 66.67 ms).
    static constexpr int PLATFORM_FROM[2] = {-1400, -800};
    static constexpr int PLATFORM_TO[2] = {1000, -800};
    static constexpr int PLATFORM_WAITS[2] = {0, 15};
    static constexpr int PLATFORM_SPEED = 25;
    static constexpr int AUTO_FROM[2] = {1600, -400};
    static constexpr int AUTO_TO[2] = {1600, 1400};
    static constexpr int AUTO_WAITS[2] = {6, 6};
    static constexpr int AUTO_SPEED = 40;
    //! The up-down column: its place (its top at the ground until it rises), start delay, wait, speed.
    static constexpr int UPDOWN_AT[3] = {-1500, GROUND_Y, 1200};
    static constexpr int UPDOWN_PROPERTIES[4] = {600, 1200, 30, 0};
    //! The planks: kind, speed (units a second), wait (ms), initial extension; places (x, y, z).
    static constexpr int SHORT_PLANK[4] = {1, 400, 500, 300};
    static constexpr int LONG_PLANK[4] = {3, 600, 500, 0};
    static constexpr int SCRIPT_PLANK[4] = {2, 400, 500, 0};
    static constexpr int SHORT_PLANK_AT[3] = {-600, 600, 400};
    static constexpr int LONG_PLANK_AT[3] = {-600, 1200, 1400};
    static constexpr int SCRIPT_PLANK_AT[3] = {600, 600, 400};
    //! The board: first wait, time afloat, time sunk (ms); its place.
    static constexpr int BOARD_TIMES[3] = {400, 1500, 1200};
    static constexpr int BOARD_AT[3] = {400, GROUND_Y + 40, 1500};
    //! The board's clip lengths (ms): afloat, sunk, rising, sinking.
    static constexpr int BOARD_CLIPS[4] = {1000, 500, 500, 1000};

    //! A box of a model part: its two corners.
    using Box = std::pair<std::array<float, 3>, std::array<float, 3>>;
    //! A part of a model: a node of boxes (none: an empty node) at a place and turned (a quaternion x, y, z, w), drawn
    //! with a look of the model (0: name.tga, k: the k-th further look), under the root or, when Parent names a part,
    //! under that part (its place and turn then relative to it).
    struct SPart
    {
        std::string Node;
        std::array<float, 3> At;
        std::vector<Box> Boxes;
        std::array<float, 4> Turn{{0.0f, 0.0f, 0.0f, 1.0f}};
        int Look = 0;
        std::string Parent{};
    };
    //! A further look of a model: its texture file beside the model, and whether it glows regardless of the lights
    //! (flames).
    struct SLook
    {
        std::string File;
        bool Glows = false;
    };
    //! A scene of parts over one textured material (name.tga) and the further looks; the animation (may be empty)
    //! moves them. With a glow (red, green, blue) the base material gives off that light of its own, as effects that
    //! shine do.
    static std::vector<uint8_t> buildParts(const std::string& name, const std::vector<SPart>& parts,
                                           CBdaeAnimationWriter animation, const std::vector<SLook>& moreLooks = {},
                                           const std::array<uint8_t, 3>* glow = nullptr);
    //! 16 x 16 in a key colour: a darker rim and a darker seam every fourth row (planks, courses of stone).
    static std::vector<uint8_t> seamedTexture(const std::array<uint8_t, 3>& key);
    //! An actor of the design at a place (x, y, z) looking north, with its properties.
    static SDesignActor placed(int id, int type, const int (&at)[3], std::vector<int32_t> properties);

    static std::vector<uint8_t> buildPlatform();
    static std::vector<uint8_t> buildColumn();
    //! The planks: "Dummy01" sits where the plank's box is made, the boards under it.
    static std::vector<uint8_t> buildPlank(bool wide);
    static std::vector<uint8_t> buildBoard();
    static std::vector<uint8_t> buildSand();
    //! The models and their textures for data2.bar.
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> getFiles();

    //! Level 8's last stage: its course (CDemoPropStage's) runs from the hero's start west of the platforms past
    //! them to the end band, which leads to the heroine's fight; the key lies before it.
    static constexpr int NEXT_STAGE = 19;
    static CDemoLevelCourse::SCourse course();
    static SStageOptions getOptions();
    static std::vector<uint8_t> buildDesign();
    //! Adds the stage's files under "Stage/Stage30/"; false with a reason in error.
    static bool addTo(CZipWriter& zip, std::string* error = nullptr);
};

} // namespace content
