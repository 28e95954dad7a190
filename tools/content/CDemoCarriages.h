// The carriages of the demo bundle: the bouncing carriage with its wreck and spring flash, the crash carriage and its
// small carriages, each a small mesh of boxes in a key colour of its own with the clips the game plays; the rolling
// barrels' and the spring's sounds; and a stage placing a barrel emitter on a slope, a bonus barrel, a bouncing
// carriage and a crash carriage with its target.
#pragma once

#include "tools/content/CDemoLevelCourse.h"
#include "tools/content/CDemoBundle.h"
#include "tools/content/CStageGenerator.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace content
{

class CZipWriter;

class CDemoCarriages
{
public:
    //! The stage that places them (a level's): its show on level ground at height 0 over x and z -2000 to 2000, with a
    //! slope over x 400 to 2000 and z 0 to 1000 rising east to SLOPE_TOP.
    static constexpr int STAGE = 25;
    static constexpr int GROUND_Y = 0;
    static constexpr int SLOPE_X0 = 400;
    static constexpr int SLOPE_X1 = 2000;
    static constexpr int SLOPE_TOP = 600;
    //! Actor ids: the barrel emitter at the slope's top, the bonus barrel, the bouncing and the crash carriage.
    static constexpr int EMITTER_ID = 1;
    static constexpr int BONUS_BARREL_ID = 2;
    static constexpr int CARRIAGE_ID = 3;
    static constexpr int CRASH_CARRIAGE_ID = 4;
    //! Places (x, z); the emitter stands on the slope at its height there.
    static constexpr int EMITTER_AT[2] = {1800, 500};
    static constexpr int BONUS_BARREL_AT[2] = {-1600, -600};
    static constexpr int CARRIAGE_AT[2] = {-1200, 1200};
    static constexpr int CRASH_CARRIAGE_AT[2] = {1500, -300};
    //! Way points (after the camera routes' 0 to 10): the emitter's way down the slope and on across the ground, the
    //! bonus barrel's across the ground, the crash carriage's target.
    static constexpr int ROLL_CHAIN = 11;
    static constexpr int ROLL_CHAIN_LENGTH = 5;
    static constexpr int BONUS_CHAIN = 16;
    static constexpr int CRASH_TARGET = 18;
    static constexpr int CRASH_TARGET_AT[2] = {300, -300};
    //! The records' properties.
    static constexpr int EMITTER_INTERVAL_UNITS = 30;
    static constexpr int ROLL_SPEED = 400;
    static constexpr int BONUS_COINS = 3;
    static constexpr int CRASH_TRIGGER = 1500;
    static constexpr int CRASH_COUNT = 3;
    static constexpr int CRASH_INTERVAL = 500;
    //! The trigger whose entering starts the bonus barrel: a band across x -2000 to 2000, z -1300 to -1100.
    static constexpr int BONUS_TRIGGER = 0;
    //! Clip lengths (ms): the bouncing carriage's idle and bounce, the crash carriage's waiting, crash and wreck,
    //! the wreck's collapse, the spring's flash, the small carriage's roll, the barrel glow's swell.
    static constexpr int CARRIAGE_CLIPS[2] = {1200, 500};
    static constexpr int CRASH_CLIPS[3] = {1000, 900, 1200};
    static constexpr int BROKEN_CLIP = 700;
    static constexpr int BOUNCE_EFFECT_CLIP = 600;
    static constexpr int SMALL_CARRIAGE_CLIP = 500;

    //! The slope's height at x (the ground's outside it).
    static int groundAt(int x, int z);

    static std::vector<uint8_t> buildCarriage();
    static std::vector<uint8_t> buildBrokenCarriage();
    static std::vector<uint8_t> buildBounceEffect();
    static std::vector<uint8_t> buildCrashCarriage();
    static std::vector<uint8_t> buildSmallCarriage();
    //! The models and their textures for data2.bar.
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> getFiles();
    //! The spring (328), the barrel breaking (367, 368) and the barrel's rolling loop (371).
    static std::vector<CDemoBundle::SEntry> getSounds(int rate);

    //! Level 7's last stage: its course (CDemoPropStage's) runs from the hero's start west of the show past the
    //! carriages and the rolling barrels to the end band, which leads to level 8's first stage; the key lies before it.
    //! The end band's script follows the bonus barrel's.
    static constexpr int NEXT_STAGE = 16;
    static constexpr int BONUS_SCRIPT = 2;
    static CDemoLevelCourse::SCourse course();
    static SStageOptions getOptions();
    static std::vector<uint8_t> buildDesign();
    //! Adds the stage's files under "Stage/Stage25/"; false with a reason in error.
    static bool addTo(CZipWriter& zip, std::string* error = nullptr);
};

} // namespace content
