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
    //! file): an open chain of three, a ring of four, a lone point and the ring of five from "Boss_Trace_1"; then
    //! the kitchen's ring of four and the open path of three north of it (the cooks), the yard's ring of four (the
    //! cabinet), the porter's open path of three, the pig's fire trail and the wolf's whirlwind path (open, three
    //! each), the fish's four leap points (a ring) and the standing witch's open flight of four.
    enum EChain
    {
        OPEN_CHAIN = 11,
        RING = 14,
        LONE_POINT = 18,
        BOSS_TRACE = 19,
        KITCHEN_RING = 24,
        NORTH_PATH = 28,
        YARD_RING = 31,
        PORTER_PATH = 35,
        PIG_TRAIL = 38,
        WOLF_PATH = 41,
        FISH_LEAPS = 44,
        WITCH_FLIGHT = 48
    };
    //! Stage 1's actors beside the first part's (ids 0 to 14), in this order: the cooks (one on the kitchen's ring,
    //! one on the path north of it) with the cleaner between them; the cabinet on the yard's ring and the statue at
    //! the yard's gate; the porter; the skeletons (two sworders, the rogue, the defender, two mages); the porcupine,
    //! the pig and the wolf; the fish; the standing witch; the north-west corner's spawner of an attacking witch; the
    //! spawner that sends two attacking witches into the yard; the five whack-a-mole holes; the stones south of the
    //! crypt that the hero throws at the rogue. The level's key comes last.
    enum EStageOneActor
    {
        KITCHEN_COOK = 15,
        CLEANER,
        PATH_COOK,
        CABINET,
        STATUE,
        PORTER,
        SWORDER,
        DARK_SWORDER,
        ROGUE,
        DEFENDER,
        MAGE,
        DARK_MAGE,
        PORCUPINE,
        PIG,
        WOLF,
        FISH,
        STANDING_WITCH,
        CORNER_SPAWNER,
        WITCH_SPAWNER,
        FIRST_HOLE,
        HOLE_COUNT = 5,
        FIRST_THROWING_STONE = FIRST_HOLE + HOLE_COUNT,
        THROWING_STONE_COUNT = 3
    };
    //! Stage 1's triggers beside the boss's arena: the yard, whose entry sends the spawner's two attacking witches
    //! down (once), the field of holes, whose entry starts the whack-a-mole game (once), and the wave's band, whose
    //! entry starts the spawner's wave (once).
    static constexpr int WITCH_YARD_TRIGGER = 1;
    static constexpr int HOLES_TRIGGER = 2;
    static constexpr int WAVE_TRIGGER = 3;
    //! The wave's band (middle x, z, half sizes along x and z): across the way south from the hero's start, so that
    //! the wave meets him on the way rather than at his start or at the checkpoint; its spawner (at
    //! WAVE_SPAWNER_AT) lies ahead of him beyond it, and the wave walks west from there.
    static constexpr int WAVE_BAND[4] = {1200, 500, 1000, 150};
    static constexpr int WAVE_SPAWNER_AT[2] = {1900, -100};
    //! The level script the won whack-a-mole game runs, and the level variable it sets.
    static constexpr int HOLES_WON_SCRIPT = 9;
    static constexpr int HOLES_WON_FLAG = 2;
    //! Stage 14's lone way point the wheel bounds on, the bats' ring of four in the air, the lizard's ring of four on
    //! the west wall and the rolling stone's open lane of three.
    static constexpr int WHEEL_POINT = 11;
    static constexpr int BAT_RING = 12;
    static constexpr int LIZARD_WALL = 16;
    static constexpr int STONE_LANE = 20;
    //! Stage 14's actors beside the first part's (ids 0 to 5): two bats, the lizard and the stone; the hero's entry
    //! into STONE_TRIGGER sets the stone rolling (again at every entry).
    static constexpr int FIRST_BAT = 6;
    static constexpr int BAT_COUNT = 2;
    static constexpr int LIZARD_ID = 8;
    static constexpr int STONE_ID = 9;
    static constexpr int STONE_TRIGGER = 0;
    //! The stone's properties (two unread words, then its roll: units an update); the level stages' stone rolls as
    //! stage 14's does.
    static constexpr int STONE_PROPS[3] = {0, 0, 25};
    //! The lizard's properties (hit points, an unread word, the least pause at each point in ms), the heights of
    //! its ring's four points over the ground at the wall's foot, how far out from the face they lie, and the
    //! crawling speed of each leg (units an update, a way point's parameter): stage 14's and the level stages'.
    static constexpr int LIZARD_PROPS[3] = {10, 0, 800};
    static constexpr int LIZARD_RING_Y[4] = {250, 650, 650, 250};
    static constexpr int LIZARD_OFF_WALL = 20;
    static constexpr int LIZARD_LEG_SPEED = 12;
    //! The actor id of stage 1's spawner (53), whose wave the wave's band sets up and starts.
    static constexpr int SPAWNER_ID = 14;
    //! Stage 1's villager boss (38), out of play until the hero enters trigger BOSS_ARENA_TRIGGER (a band across
    //! x -1000 to 1000, z -1200 to -600) and its script activates it.
    static constexpr int BOSS_ID = 7;
    //! The boss's arena (x0, z0, x1, z1): open, level ground against the map's southern border where only the group
    //! and the boss stand.
    static constexpr int BOSS_ARENA[4] = {-1000, -2400, 1000, -800};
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
    //! ending, the camera route and the enemies' chains; the yard's, the holes' and the wave's triggers and their
    //! scripts (the wave's sets up the spawner's wave and starts it); the statue, the fish and the holes, which are
    //! never beaten, stand outside the group; stones lie south of the crypt for the hero to throw at the rogue, which
    //! leaps back from his own blows. The stage is reported beaten once the group is beaten and the boss is down.
    static std::vector<uint8_t> buildStageOneDesign();
    //! Stage 14's design: the hero, a rat spawner (61), the two wood enemies (97, 98), a plain witch (66), the
    //! wheel (65), two bats (177), a wall lizard (204) and the rolling stone (221) with its trigger.
    static std::vector<uint8_t> buildStageFourteenDesign();
    //! Adds both stages' files under "Stage/Stage1/" and "Stage/Stage14/"; false with a reason in error.
    static bool addTo(CZipWriter& zip, std::string* error = nullptr);
};

} // namespace content
