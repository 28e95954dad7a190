// The rolling hazards of the demo bundle: the burning carriage, the stone wheel and the spiked log as meshes in key
// colours of their own with the clips the game plays, the sounds they make, and a stage whose paths run through a
// trunk and crates, with an emitter that releases wheels and logs down its own numbered chains.
#pragma once

#include "tools/content/CDemoBundle.h"
#include "tools/content/CStageGenerator.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace content
{

class CZipWriter;

class CDemoRollHazards
{
public:
    //! The stage (of no level), on level ground at height GROUND_Y over x and z -2000 to 2000.
    static constexpr int STAGE = 24;
    static constexpr int GROUND_Y = 0;
    //! Actor ids, in the design's order (an id is the record's place).
    enum
    {
        HERO_ID = 0,
        WHEEL_ID = 1,    //!< type 33 on the wheel chain, roll type 0, started by the entry script
        LOG_ID = 2,      //!< type 34 on the log chain run reversed (roll type 1), started by the entry script
        CARRIAGE_ID = 3, //!< type 27 on the "roll_end" chain, roll type 2, started by the band's script
        EMITTER_ID = 4,  //!< type 46, busy from the entry script
        TRUNK_ID = 5,    //!< the blocking trunk (decoration 9) across the wheel's way
        CRATE_ID = 6,    //!< two crates (47) on the wheel's way
        CRATE2_ID = 7,
    };
    //! The placed objects' properties: a first word, roll type, speed, damage.
    static constexpr int WHEEL_PROPS[4] = {0, 0, 60, 10};
    static constexpr int LOG_PROPS[4] = {0, 1, 40, 10};
    static constexpr int CARRIAGE_PROPS[4] = {0, 2, 80, 10};
    //! The emitter: a first word, the interval in updates, then a wheel record (kind 1, speed 60, damage 10,
    //! "WayPoint1", weight 3, roll type 0) and a log record (kind 2, speed 50, damage 10, "WayPoint2", weight 1,
    //! roll type 0); the carriage kind has weight 0.
    static constexpr int EMITTER_PROPS[14] = {0, 45, 1, 60, 10, 1, 3, 0, 2, 50, 10, 2, 1, 0};

    //! Way points (after the camera routes' 0 to 10), each (id, x, z, parameter); y is the ground's.
    struct SRollPoint
    {
        int Id, X, Z, Param;
    };
    //! The wheel's chain of four north along x -1200, the parameters 250, -1, 1500 and 2500.
    static constexpr int WHEEL_CHAIN = 11;
    static constexpr SRollPoint WHEEL_POINTS[4] = {
        {11, -1200, -1600, 250}, {12, -1200, -600, -1}, {13, -1200, 400, 1500}, {14, -1200, 1400, 2500}};
    //! The log's chain of three north along x 1200 (run from its north end).
    static constexpr int LOG_CHAIN = 15;
    static constexpr SRollPoint LOG_POINTS[3] = {{15, 1200, -1600, -1}, {16, 1200, 0, -1}, {17, 1200, 1600, -1}};
    //! "roll_end" (18) south along x 0 to "roll_start" (20), which still links on to a fourth point (21).
    static constexpr SRollPoint CARRIAGE_POINTS[4] = {
        {18, 0, 1600, -1}, {19, 0, 600, -1}, {20, 0, -400, -1}, {21, 0, -1400, -1}};
    //! "WayPoint1" (22) and "WayPoint2" (24), each linking to one more point south.
    static constexpr SRollPoint EMITTER_POINTS[4] = {
        {22, 1800, 1800, -1}, {23, 1800, -1800, -1}, {24, -1800, 1800, -1}, {25, -1800, -1800, -1}};
    //! The trunk and the crates on the wheel's way, and the emitter's place.
    static constexpr int TRUNK_AT[2] = {-1200, -100};
    static constexpr int CRATE_AT[2] = {-1200, 900};
    static constexpr int CRATE2_AT[2] = {-1200, 1100};
    static constexpr int EMITTER_AT[2] = {1800, 1900};
    //! The hero's start, looking north.
    static constexpr int HERO_AT[2] = {0, -1900};
    //! The band whose entering starts the carriage: x -300 to 300, z -1750 to -1550 (south of the box the
    //! carriage stands in at the end of its way: 1000 to each side of "roll_start").
    static constexpr int CARRIAGE_TRIGGER = 0;
    static constexpr int BAND_AT[2] = {0, -1650};
    static constexpr int BAND_SIZE[2] = {300, 100};

    //! Clip lengths (ms): the carriage rolls (0) and stands (1); the wheel and the log roll (0).
    static constexpr int CARRIAGE_CLIPS[2] = {800, 1200};
    static constexpr int WHEEL_CLIP_MS = 1000;
    static constexpr int LOG_CLIP_MS = 600;

    //! "Actors/carriage2_1.bdae": a cart box on four wheels ("wheels" turning in clip 0) under a burning hay
    //! load ("hay", swaying in clip 1).
    static std::vector<uint8_t> buildCarriage();
    //! "Actors/roll_stone_2.bdae": a stone disc 1000 across on edge, its face across x, turning about x in clip 0.
    static std::vector<uint8_t> buildWheel();
    //! "Actors/spike.bdae": a log 1400 long across x with rings of spikes, turning about x in clip 0.
    static std::vector<uint8_t> buildLog();
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> getFiles();
    //! The carriage's crash (364), its landing thud (365) and the log's rolling loop (366).
    static std::vector<CDemoBundle::SEntry> getSounds(int rate);

    static SStageOptions getOptions();
    static std::vector<uint8_t> buildDesign();
    //! Adds the stage's files under "Stage/Stage24/"; false with a reason in error.
    static bool addTo(CZipWriter& zip, std::string* error = nullptr);
};

} // namespace content
