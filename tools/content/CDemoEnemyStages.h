// The enemy stages of the demo bundle: stage 1 (level 1's second) with a few of every kind whose death counts, and
// stage 14 (of no level) with the kinds whose deaths go uncounted or that cannot be beaten; both made as stage 0 is.
#pragma once

#include "tools/content/CDesignFileWriter.h"
#include "tools/content/CStageGenerator.h"

#include <cstdint>
#include <string>
#include <vector>

namespace content
{

class CZipWriter;

class CDemoEnemyStages
{
public:
    //! Way-point ids of stage 1's chains (after the camera route's 0 to 10: a way point's id is its place in the
    //! file): an open chain of three, a ring of four, a lone point and the ring of five from "Boss_Trace_1".
    enum EChain
    {
        OPEN_CHAIN = 11,
        RING = 14,
        LONE_POINT = 18,
        BOSS_TRACE = 19
    };
    //! Stage 14's lone way point the wheel bounds on.
    static constexpr int WHEEL_POINT = 11;
    //! The actor id of stage 1's spawner (53), which its start script sets up and starts.
    static constexpr int SPAWNER_ID = 14;
    //! Stage 1's villager boss (38), out of play until the hero enters trigger BOSS_ARENA_TRIGGER (a band across
    //! x -1000 to 1000, z -1200 to -600) and its script activates it.
    static constexpr int BOSS_ID = 7;
    static constexpr int BOSS_ARENA_TRIGGER = 0;
    //! The boss's ending: the cinematic its destroyed script runs in the background, and its length in ticks.
    static constexpr int BOSS_ENDING = 0;
    static constexpr int BOSS_ENDING_TICKS = 40;
    //! Level variables: set when the boss's ending has put it down, and when the group of the other counted enemies
    //! is beaten; the second of the two to be set reports the stage beaten.
    static constexpr int BOSS_DOWN_FLAG = 0;
    static constexpr int OTHERS_BEATEN_FLAG = 1;

    static SStageOptions getOptions(int stage);
    //! The record's place snapped to the middle of the nearest tile of layout that is level and not a hole, at its
    //! height.
    static void placeOnGround(const SStageLayout& layout, SDesignActor& actor);
    //! Stage 1's design: the hero, the counted kinds (the boss apart) in one group, the boss's arena trigger and its
    //! ending, the camera route and the enemies' chains, a start script that sets up the spawner's wave and starts
    //! it; the stage is reported beaten once the group is beaten and the boss is down.
    static std::vector<uint8_t> buildStageOneDesign();
    //! Stage 14's design: the hero, a rat spawner (61), the two wood enemies (97, 98), a plain witch (66) and the
    //! wheel (65).
    static std::vector<uint8_t> buildStageFourteenDesign();
    //! Adds both stages' files under "Stage/Stage1/" and "Stage/Stage14/"; false with a reason in error.
    static bool addTo(CZipWriter& zip, std::string* error = nullptr);
};

} // namespace content
