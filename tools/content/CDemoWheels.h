// The spinning wheels and the rising staircase of the demo bundle: the big water wheel with its wave node, the small
// wheel, the staircase's stone box, in key colours of their own with the clips the game plays, and a stage that
// places two wheels and two staircases.
#pragma once

#include "tools/content/CStageGenerator.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace content
{

class CZipWriter;

class CDemoWheels
{
public:
    //! The stage (of no level; stage numbers stop at 39), on level ground at height GROUND_Y over x -4800 to 4800 and
    //! z -4000 to 4000.
    static constexpr int STAGE = 35;
    static constexpr int GROUND_Y = 0;
    //! Actor ids on it, in the design's order (an id is the record's place).
    static constexpr int BIG_WHEEL_ID = 1;   //!< type 115, one turn a second, looking east
    static constexpr int SMALL_WHEEL_ID = 2; //!< type 123, slow, looking south-east
    static constexpr int STAIR_ID = 3;       //!< three boxes, stops once risen
    static constexpr int LOOP_STAIR_ID = 4;  //!< four boxes, falls back and climbs again
    //! The wheels' places (x, y, z), look-at offsets (x, z) and spins (degrees a second).
    static constexpr int BIG_WHEEL_AT[3] = {-1600, 600, 0};
    static constexpr int BIG_WHEEL_LOOK[2] = {1000, 0};
    static constexpr int BIG_WHEEL_SPIN = 360;
    static constexpr int SMALL_WHEEL_AT[3] = {3000, 400, -2000};
    static constexpr int SMALL_WHEEL_LOOK[2] = {1000, -1000};
    static constexpr int SMALL_WHEEL_SPIN = 30;
    //! The staircases' places (their y the ground the boxes rise from), look-at offsets (x, z) and properties: box
    //! count, speed (units a second), wait (ms), loop flag.
    static constexpr int STAIR_AT[3] = {1800, GROUND_Y, 1000};
    static constexpr int STAIR_LOOK[2] = {1000, 0};
    static constexpr int STAIR[4] = {3, 500, 400, 0};
    static constexpr int LOOP_STAIR_AT[3] = {1800, GROUND_Y, 2600};
    static constexpr int LOOP_STAIR_LOOK[2] = {1000, 0};
    static constexpr int LOOP_STAIR[4] = {4, 600, 300, 1};
    //! A wheel's properties for its spin, a staircase's for its box count, speed, wait and loop flag.
    static std::vector<int32_t> wheelProperties(int spin);
    static std::vector<int32_t> stairProperties(const int (&stair)[4]);
    //! The wheels' clip (a pennant on the hub flutters) and its length (ms).
    static constexpr int WHEEL_CLIP_MS = 1200;
    //! Where the big wheel's "Dummy01" node sits in the model: under the hub, where the water would be.
    static constexpr float WAVE_NODE_AT[3] = {0.0f, -260.0f, 0.0f};

    //! A wheel of the kind's size: a hub, three arms at their angles and spokes (circle1 with the "Dummy01" node).
    static std::vector<uint8_t> buildWheel(bool big);
    //! The staircase's box: a stone pillar as tall as the whole climb, twice over (it rises out of the ground).
    static std::vector<uint8_t> buildStairBox();
    //! The models and their textures for data2.bar.
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> getFiles();

    static SStageOptions getOptions();
    static std::vector<uint8_t> buildDesign();
    //! Adds the stage's files under "Stage/Stage35/"; false with a reason in error.
    static bool addTo(CZipWriter& zip, std::string* error = nullptr);
};

} // namespace content
