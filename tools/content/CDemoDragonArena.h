// The dragon's two arenas of the demo bundle (level 11): one round field of level ground each, the dragon's ring of
// way points round it, three pillars inside the ring and the carried hero with the two anchors of the ropes the
// dragon's hands are tied to at the end. Stage 20 (the fight in the air and the first landings) has the ally who
// tosses the dragon's stones; stage 21 (the fight on the ground) the two shackles the hero locks onto its hands. The
// dragon's event keys run scripts that set level variables (the tests watch them), move play on to stage 21 (key
// 9), lock a shackle and mark the hand (keys 12 and 13) and end the level (key 11); stage 21's start script starts
// the dragon's ground fight.
#pragma once

#include "tools/content/CDesignFileWriter.h"
#include "tools/content/CStageGenerator.h"

#include <cstdint>
#include <string>
#include <vector>

namespace content
{

class CZipWriter;

class CDemoDragonArena
{
public:
    static constexpr int AIR_STAGE = 20;
    static constexpr int GROUND_STAGE = 21;
    //! Level ground at 0 over x and z -4800 to 4800 (32 tiles of 300 each way), walled round.
    static constexpr int GROUND_Y = 0;
    static constexpr int TILES = 32;
    static constexpr int TILE_SIZE = 300;

    //! Way points (ids are their places in the file): the camera's route of three (on the air stage from the
    //! middle, switched on, a circle zone: the circle camera looks from the hero at the node he is nearest, the
    //! middle; on the ground stage a reverse view along +z, the hero's respawn point inside its second segment so
    //! that the camera rides a segment toward the dragon), the dragon's ring and the two rope anchors (the first
    //! named by the hero, linked to the second).
    static constexpr int CAMERA_START = 0;
    static constexpr int CAMERA_POINTS = 3;
    static constexpr int RING_FIRST = CAMERA_POINTS;
    static constexpr int RING_COUNT = 8;
    static constexpr int RING_RADIUS = 3000;
    static constexpr int ANCHOR_A = RING_FIRST + RING_COUNT;
    static constexpr int ANCHOR_B = ANCHOR_A + 1;
    static constexpr int ANCHOR_A_AT[3] = {3400, 400, 0};
    static constexpr int ANCHOR_B_AT[3] = {-3400, 400, 0};

    //! Actor ids, the same on both stages where both have them.
    static constexpr int HERO_ID = 0;
    static constexpr int DRAGON_ID = 1;
    static constexpr int FIRST_PILLAR_ID = 2;
    static constexpr int PILLAR_COUNT = 3;
    static constexpr int PILLAR_RADIUS = 1800;
    static constexpr int FIRST_STONE_ID = FIRST_PILLAR_ID + PILLAR_COUNT;
    static constexpr int STONE_COUNT = 2;
    static constexpr int ALLY_ID = FIRST_STONE_ID + STONE_COUNT;         //!< air stage
    static constexpr int LEFT_SHACKLE_ID = FIRST_STONE_ID + STONE_COUNT; //!< ground stage: locked on key 12
    static constexpr int RIGHT_SHACKLE_ID = LEFT_SHACKLE_ID + 1;         //!< ground stage: locked on key 13

    //! Places (x, y, z). The dragon hovers over the ring's far side on the air stage and stands in the middle on the
    //! ground stage; the hero starts at the near side, on the ground stage at its respawn point.
    static constexpr int AIR_DRAGON_AT[3] = {0, 900, 2400};
    static constexpr int GROUND_DRAGON_AT[3] = {0, 0, 0};
    static constexpr int AIR_HERO_AT[3] = {0, 50, -1600};
    static constexpr int GROUND_HERO_AT[3] = {0, 50, 3590};
    //! The ally stands ahead of the hero's start, off to his left, where the circle camera looking from him at the
    //! middle sees her (a hidden ally does not update, so she would toss no stone).
    static constexpr int ALLY_AT[3] = {-700, 0, -600};
    static constexpr int STONE_AT[2][3] = {{-400, 0, -1200}, {400, 0, -1200}};
    static constexpr int SHACKLE_AT[2][3] = {{-900, 0, 2600}, {900, 0, 2600}};
    //! The dragon's hit points: at the start, in the air, on the ground of the air stage, on the ground stage (a
    //! stone takes 100, a punch 10).
    static constexpr int DRAGON_HP[4] = {100, 100, 30, 30};

    //! The level variables the event keys set: key k sets variable k to 1 (8 to 14); key 14 also clears variable 8,
    //! so that the second landing's key 8 shows again.
    static constexpr int KEY_VARIABLE_FIRST = 8;
    //! The stage the dragon's defeat names to play next: level 11 goes on on foot.
    static constexpr int NEXT_STAGE = 27;

    static SStageOptions getOptions(int stage);
    //! The ring's way point k (0 to RING_COUNT - 1): on the ground, k eighths of a turn from +z toward +x.
    static SDesignWayPoint ringPoint(int k);
    //! The pillar k's place: on the ground inside the ring, k thirds of a turn from +x toward +z.
    static std::vector<int> pillarAt(int k);
    static std::vector<uint8_t> buildDesign(int stage);
    //! Adds both stages' files under "Stage/Stage20/" and "Stage/Stage21/"; false with a reason in error.
    static bool addTo(CZipWriter& zip, std::string* error = nullptr);
};

} // namespace content
