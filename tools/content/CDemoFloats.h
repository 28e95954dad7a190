// The floating boards, their spawner and the raft of the demo bundle: the narrow and the wide board and the raft in
// key colours of their own with the clips the game plays, and a stage of level ground under them with two boards on
// their drifts, a spawner started by the stage's entry and a raft.
#pragma once

#include "tools/content/CStageGenerator.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace content
{

class CZipWriter;

class CDemoFloats
{
public:
    //! The stage (of no level; stage numbers stop at 39), on level ground at height GROUND_Y over x and z -2000 to
    //! 2000: the plane the boards float over.
    static constexpr int STAGE = 37;
    static constexpr int GROUND_Y = 0;
    //! The boards float this high over the ground.
    static constexpr int FLOAT_Y = 200;
    //! Actor ids on it, in the design's order (an id is the record's place).
    static constexpr int BOARD_ID = 1;      //!< type 139, waits for the hero, floats on at its end
    static constexpr int WIDE_BOARD_ID = 2; //!< type 140, waits for the hero, sinks at its end
    static constexpr int EMITTER_ID = 3;    //!< type 141, either kind, started by the entry
    static constexpr int RAFT_ID = 4;       //!< type 151, looking north
    //! Their chains' first way points (ids are places in the stage's list, after the camera routes' 11) and the
    //! two ends (x, z) of each.
    static constexpr int BOARD_CHAIN = 11;
    static constexpr int BOARD_FROM[2] = {-600, -1200};
    static constexpr int BOARD_TO[2] = {-600, 1200};
    static constexpr int WIDE_CHAIN = 13;
    static constexpr int WIDE_FROM[2] = {600, -1200};
    static constexpr int WIDE_TO[2] = {600, 600};
    static constexpr int EMITTER_CHAIN = 15;
    static constexpr int EMITTER_FROM[2] = {1500, -1500};
    static constexpr int EMITTER_TO[2] = {1500, 1500};
    //! The drifts' speed (units per 500 ms) and the spawner's properties: kind (2 either), speed, interval (ms).
    static constexpr int DRIFT_SPEED = 150;
    static constexpr int EMITTER[3] = {2, 150, 3000};
    //! The raft's place (its y the level's, it floats 100 higher) and its paddle stroke.
    static constexpr int RAFT_AT[3] = {-1400, FLOAT_Y - 100, -400};
    static constexpr int RAFT_STROKE = 15;
    //! The clips' lengths (ms): the boards rock, the raft's pennant flutters.
    static constexpr int BOARD_CLIP_MS = 1600;
    static constexpr int RAFT_CLIP_MS = 1200;

    //! A board: planks filling its box (the node is scaled 2.5 across), cleats under them; wide: the broad one.
    static std::vector<uint8_t> buildBoard(bool wide);
    //! The raft: logs lashed side by side filling its box (the node is scaled 2), a mast with a pennant.
    static std::vector<uint8_t> buildRaft();
    //! The models and their textures for data2.bar.
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> getFiles();

    //! A board's properties: (unused), end mode, speed; the narrow board floats on at its way's end, the wide one
    //! sinks there.
    static std::vector<int32_t> boardProperties(bool wide);
    //! The spawner's properties: (unused), kind, speed, interval.
    static std::vector<int32_t> emitterProperties();

    static SStageOptions getOptions();
    static std::vector<uint8_t> buildDesign();
    //! Adds the stage's files under "Stage/Stage37/"; false with a reason in error.
    static bool addTo(CZipWriter& zip, std::string* error = nullptr);
};

} // namespace content
