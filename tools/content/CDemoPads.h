// The bounce pads, the oil slick and the light ball of the demo bundle: the four bumpers, the chair, the couch, the
// springy pole and the bouncing leaves, each with a cushion that its bounce clip springs back up, the dark slick and
// the glowing ball whose shell flies apart in its burst clip; and a stage that places them with a climbing wall.
#pragma once

#include "tools/content/CDemoDoors.h"
#include "tools/content/CStageGenerator.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace content
{

class CZipWriter;

class CDemoPads
{
public:
    //! The stage (of no level), on level ground at GROUND_Y over x and z -2000 to 2000.
    static constexpr int STAGE = 34;
    static constexpr int GROUND_Y = 0;
    //! Actor ids on it, in the design's order, and their places (x, z) on the ground.
    static constexpr int BUMPER_ID = 1;
    static constexpr int BUMPER_AT[2] = {-1200, -400};
    static constexpr int CHAIR_ID = 2; //!< set off by a touch too (property 1 is 0)
    static constexpr int CHAIR_AT[2] = {0, -400};
    static constexpr int COUCH_ID = 3; //!< only by standing on it (property 1 is 1)
    static constexpr int COUCH_AT[2] = {1200, -400};
    static constexpr int POLE_ID = 4;
    static constexpr int POLE_AT[2] = {1200, 800};
    static constexpr int LEAVES_ID = 5; //!< the small leaves (237), set off within 600
    static constexpr int LEAVES_AT[2] = {-1200, 800};
    static constexpr int BALL_ID = 6;
    static constexpr int BALL_AT[2] = {0, 1000};
    static constexpr int OIL_ID = 7;
    static constexpr int OIL_AT[2] = {-1200, 1700};
    static constexpr int WALL_ID = 8;
    static constexpr int WALL_AT[2] = {1200, 1800};
    //! The wall's width and height.
    static constexpr int WALL_SIZE[2] = {600, 1500};
    //! Clip lengths (ms): a pad's bounce, the ball's burst.
    static constexpr int BOUNCE_MS = 500;
    static constexpr int BURST_MS = 600;

    //! The models by file name, in their key colours.
    static const std::vector<CDemoDoors::SModel>& models();
    //! The models and their textures for data2.bar.
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> getFiles();

    static SStageOptions getOptions();
    static std::vector<uint8_t> buildDesign();
    //! Adds the stage's files under "Stage/Stage34/"; false with a reason in error.
    static bool addTo(CZipWriter& zip, std::string* error = nullptr);
};

} // namespace content
