// The bounce barrels' and the speed boost's models and sounds: the barrel, the arrow barrel, the crate, the balloon and
// the boost pad, each a small mesh of boxes in a key colour of its own with the clips the game plays, the bounce and
// breaking sounds, and a stage that places them.
#pragma once

#include "tools/content/CDemoLevelCourse.h"
#include "tools/content/CDemoBundle.h"
#include "tools/content/CDemoPickups.h"
#include "tools/content/CStageGenerator.h"

#include <string>
#include <utility>
#include <vector>

namespace content
{

class CZipWriter;

class CDemoBarrels
{
public:
    //! The stage that places them (a level's), its show on level ground at height GROUND_Y over x and z -2000 to
    //! 2000.
    static constexpr int STAGE = 27;
    static constexpr int GROUND_Y = 0;
    //! Actor ids on it. Each stands on the ground where its box says: the barrels' boxes are centred on their place
    //! (half height 300), the crate's 90 above it (half height 180); the balloon crate floats.
    static constexpr int BARREL_ID = 1;
    static constexpr int ARROW_BARREL_ID = 2;
    static constexpr int CRATE_ID = 3;
    static constexpr int BALLOON_CRATE_ID = 4;
    static constexpr int BOOST_ID = 5;
    //! The barrel's coins, one a bounce, and the crate's pair A.
    static constexpr int BARREL_COINS = 3;
    static constexpr int CRATE_COINS = 2;
    //! Where they stand (x, y, z).
    static constexpr int BARREL_AT[3] = {-1000, GROUND_Y + 300, 0};
    static constexpr int ARROW_BARREL_AT[3] = {-1000, GROUND_Y + 300, 1000};
    static constexpr int CRATE_AT[3] = {1000, GROUND_Y + 90, 0};
    static constexpr int BALLOON_CRATE_AT[3] = {1000, GROUND_Y + 700, 1000};
    static constexpr int BOOST_AT[3] = {0, GROUND_Y, 0};

    //! The crate: a wooden box filling the crates' collision box (400 wide and deep, 360 high, from 90 below its
    //! place), banded at its foot and lid, with the barrels' three clips.
    static const CDemoPickups::SModel& crate();
    //! The crate's 16 x 16 texture: planks with a dark frame.
    static std::vector<uint8_t> buildCrateTexture();
    //! The models (CDemoPickups' model record); Clips says how many clips each carries.
    static const std::vector<CDemoPickups::SModel>& models();
    //! The model's scene: a node "pickup" over a node "body" drawing the boxes. Three clips (barrels): 0 rests,
    //! 1 squashes down and back over 300 ms, 2 bobs; two (the balloon): 0 sways, 1 rises far away; one (the
    //! boost): it turns.
    static std::vector<uint8_t> build(const CDemoPickups::SModel& model);
    //! The models and textures for data2.bar.
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> getFiles();
    //! The bounce (377), the bounce attack (276) and the breaking wood box (339).
    static std::vector<CDemoBundle::SEntry> getSounds(int rate);

    //! Level 11's stage after the dragon: its course (CDemoPropStage's) runs from the hero's start west of the
    //! barrels past them and the crates to the end band, which leads to the trolls' stage.
    static constexpr int NEXT_STAGE = 31;
    static CDemoLevelCourse::SCourse course();
    static SStageOptions getOptions();
    //! The stage's design: the hero at the course's start looking along it, the barrel, the arrow barrel, the crate,
    //! the balloon crate and the boost.
    static std::vector<uint8_t> buildDesign();
    //! Adds the stage's files under "Stage/Stage27/"; false with a reason in error.
    static bool addTo(CZipWriter& zip, std::string* error = nullptr);
};

} // namespace content
