// The prop kinds the props' fuzz target and benchmark place, one row a level type: the props family whose counter
// it counts towards and the properties a record of it carries (the layout its class reads, with ordinary values).
// A prop class joins both programs by its rows here; a row whose class the level factory does not make yet is left
// out when the programs run, so rows may land before their class.
#pragma once

#include "game/level/CGameObjectManager_Actor.h"
#include "game/props/CActor_Prop.h"
#include "game/props/tables/PropTables.h"

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace prop_kinds
{

//! Which props counter a kind counts towards: the pickups' family (pickups, breakables, barrels, the fire barrel
//! and spike, the speed boost, decorations), the mechanisms' or the hazards'.
enum EPropFamily
{
    PF_PICKUP,
    PF_MECHANISM,
    PF_HAZARD,
};

struct SPropKind
{
    int Type;
    EPropFamily Family;
    std::vector<int32_t> Properties;
    //! A script switches it on in play (METHOD_ACTIVATE(1)): the emitters, which release nothing until then, and the
    //! rolling hazards, which wait on their way.
    bool Started = false;
};

inline const std::vector<SPropKind>& Rows()
{
    using namespace prop_tables;
    //! What breaks: hit points, then two award pairs (kind, count).
    static const std::vector<int32_t> breakable = {2, AWARD_BONUS_COIN, 3, AWARD_BONUS_HEALTH, 1};
    //! Barrels and crates: hit points, two award pairs, then the balloon crate's scale (percent), award mode and
    //! whether it stops the hero's jump (0: it does).
    static const std::vector<int32_t> barrel = {2, AWARD_BONUS_COIN, 3, AWARD_BONUS_HEALTH, 1, 100, 0, 0};
    static const std::vector<SPropKind> rows = {
        // Coin: 3 properties, the second the award kind, the third above 0 hides its shadow.
        {10, PF_PICKUP, {0, AWARD_BONUS_COIN, 0}},
        // The heart family: the second property is a letter's kind (0 to 2).
        {31, PF_PICKUP, {0, 0}},
        {44, PF_PICKUP, {0, 0}},
        {172, PF_PICKUP, {0, 0}},
        {173, PF_PICKUP, {0, 1}},
        {196, PF_PICKUP, {0, 0}},
        // The gift reads no property; the chest's are the award pairs after a first word.
        {32, PF_PICKUP, {0}},
        {35, PF_PICKUP, breakable},
        {7, PF_PICKUP, breakable},
        {58, PF_PICKUP, breakable},
        {59, PF_PICKUP, breakable},
        {8, PF_PICKUP, breakable},
        {127, PF_PICKUP, breakable},
        {128, PF_PICKUP, breakable},
        {129, PF_PICKUP, breakable},
        {163, PF_PICKUP, breakable},
        {36, PF_PICKUP, breakable},
        {176, PF_PICKUP, breakable},
        {28, PF_PICKUP, barrel},
        {43, PF_PICKUP, barrel},
        {47, PF_PICKUP, barrel},
        {68, PF_PICKUP, barrel},
        // The fire barrel: hit points, two unread words, the hero's distance that starts it and its move mode (its
        // legs follow the record's way points); the spiked log: hit points.
        {124, PF_PICKUP, {100, 0, 0, 3000, 0}},
        {164, PF_PICKUP, {100}},
        // A decoration (a forest tree): a first word, then a clip or scale percent and, for those standing in a
        // box, its size.
        {2, PF_PICKUP, {0, 0, 0, 0}},
        // The speed boost reads no property.
        {229, PF_PICKUP, {0}},
        // The doors: the castle door's mode and its waits in updates; the prison gate's second word 101 starts it
        // open; the stone door's clip set; the sliding door's clip pair.
        {67, PF_MECHANISM, {0, 0, 5, 5}},
        {113, PF_MECHANISM, {0, 0, 0}},
        {185, PF_MECHANISM, {0, 2}},
        {188, PF_MECHANISM, {0}},
        {245, PF_MECHANISM, {0, 1}},
        // The lever reads no property; the plate keeps the breakables' words.
        {114, PF_MECHANISM, {0}},
        {175, PF_MECHANISM, breakable},
        // The way-point platform: two unread words, then auto start and speed (its chain from the record's way
        // point); the up-down column: start delay, wait, speed and activation flag after a first word; the sliding
        // plank: kind, speed, wait and initial extension; the sinking board: the first wait, the time afloat and
        // the time sunk.
        {37, PF_MECHANISM, {0, 0, 1, 20}},
        {171, PF_MECHANISM, {0, 600, 1200, 30, 0}},
        {153, PF_MECHANISM, {0, 1, 400, 500, 100}},
        {184, PF_MECHANISM, {0, 400, 1500, 1200}},
        // The drifting boards: the end mode (0 sinks, 1 floats on) and the drift's speed (their chain from the
        // record's way point); the spawner: the board kind (1 wide, 2 either), speed and interval (ms); the raft:
        // an unread word and the paddle stroke.
        {139, PF_MECHANISM, {0, 1, 20}},
        {140, PF_MECHANISM, {0, 0, 20}},
        {141, PF_MECHANISM, {0, 2, 20, 2000}},
        {151, PF_MECHANISM, {0, 0, 15}},
        // The boat: its kind (1 a ferry, 2 fixed, else rocking) and the ferry's speed (its route from the record's
        // way point); the lotus leaf reads no property.
        {90, PF_MECHANISM, {0, 0, 20}},
        {19, PF_MECHANISM, {0}},
        // The wheels: their spin in degrees a second after a first word; the staircase: the box count, speed
        // (units a second), wait on each step (ms) and loop flag after three unread words.
        {115, PF_MECHANISM, {0, 45}},
        {123, PF_MECHANISM, {0, 60}},
        {118, PF_MECHANISM, {0, 0, 0, 4, 400, 300, 1}},
        // The swing points (ring, lamp, vine, leaves) read no property; the rope's third picks its texture (1: the
        // second rope's), its ends follow the record's way points.
        {105, PF_MECHANISM, {0}},
        {112, PF_MECHANISM, {0}},
        {152, PF_MECHANISM, {0}},
        {228, PF_MECHANISM, {0}},
        {162, PF_MECHANISM, {0, 0, 1}},
        // The fire vent: scale in hundredths, start delay (ms), an unread word, the pause unit (ms); the candlestick
        // and the flag read none.
        {138, PF_MECHANISM, {0, 100, 0, 0, 200}},
        {166, PF_MECHANISM, {0}},
        {167, PF_MECHANISM, {0}},
        // The bounce pads: a first word, then whether the chair and couch ignore a touch (0: they react to it).
        {54, PF_MECHANISM, {0, 1}},
        {55, PF_MECHANISM, {0, 1}},
        {56, PF_MECHANISM, {0, 1}},
        {57, PF_MECHANISM, {0, 1}},
        {142, PF_MECHANISM, {0, 0}},
        {143, PF_MECHANISM, {0, 0}},
        {154, PF_MECHANISM, {0, 1}},
        {237, PF_MECHANISM, {0, 1}},
        {240, PF_MECHANISM, {0, 1}},
        // The climb wall: a first word, its width and height.
        {106, PF_MECHANISM, {0, 1000, 2000}},
        // The quick-time reactor reads no property.
        {232, PF_MECHANISM, {0}},
        // The oil slick and the light ball: hit points (the ball's), the scale in hundredths.
        {121, PF_MECHANISM, {0, 100}},
        {191, PF_MECHANISM, {10, 100}},
        // The chain balls: the motion (0 swing, 1 circle), the chain's length or radius, the amplitude (degrees) or
        // speed (degrees per 10 ms), the start angle; the long spears: the first wait and the waits (timer units),
        // the speed (units per 66.67 ms) and the mode; the short spear: its mode, first wait, time in and time out
        // (ms); the shields: the turn's sense, its acceleration, the path's speed and the blade count (their chain
        // from the record's way point); the dragon: its speed in hundredths.
        {100, PF_HAZARD, {0, 800, 45, 0}},
        {197, PF_HAZARD, {1, 500, 3, 0}},
        {178, PF_HAZARD, {600, 1200, 40, 0}},
        {179, PF_HAZARD, {600, 1200, 40, 0}},
        {180, PF_HAZARD, {0, 0, 40, 1}},
        {181, PF_HAZARD, {600, 1200, 40, 0}},
        {192, PF_HAZARD, {1, 400, 800, 600}},
        {117, PF_HAZARD, {1, 400, 20, 3}, true},
        {260, PF_HAZARD, {150}, true},
        // The rolling hazards: a first word, the roll type (0 to 4), speed and damage (their path from the record's
        // way point, or the "roll_end" chain); the emitter: a first word, the interval in updates and two release
        // records of kind, speed, damage, way-point number, weight and roll type.
        {27, PF_HAZARD, {0, 0, 40, 10}, true},
        {33, PF_HAZARD, {0, 1, 40, 10}, true},
        {34, PF_HAZARD, {0, 3, 40, 10}, true},
        {46, PF_HAZARD, {0, 30, 1, 40, 10, 1, 2, 0, 2, 30, 10, 2, 1, 1}, true},
        // The bonus rolling barrel: hit points, two award pairs, speed (units a 500 ms), damage and scale in
        // hundredths (its way from the record's way point); its emitter: the same awards, the interval in units of
        // 66.666664 ms, speed, damage and scale.
        {87, PF_HAZARD, {1, AWARD_BONUS_COIN, 3, AWARD_BONUS_HEALTH, 1, 400, 10, 100}},
        {88, PF_HAZARD, {1, AWARD_BONUS_COIN, 2, AWARD_BONUS_HEALTH, 1, 30, 400, 10, 100}, true},
        // The bouncing carriage: a first word and its scale in hundredths; the crash carriage: a first word, the
        // trigger distance, scale, the small carriages' count, interval (ms) and kind (1 thrown); its target is the
        // record's way point.
        {85, PF_HAZARD, {0, 100}},
        {125, PF_HAZARD, {0, 1500, 100, 3, 500, 1}},
        // The light puzzle's lamp, mirror and hourglass: the mirror's second word lets the hero turn it (1).
        {135, PF_HAZARD, {0}},
        {136, PF_HAZARD, {0, 1}},
        {137, PF_HAZARD, {0}},
        // The troll: its kind (0 walks between the record's second way point and its link, 1 throws, 10 stands
        // for decoration, 11 waits for a script); the heroine reads none; the chandelier none; the cage its
        // variant (0 frees its troll, 1 hands over to the script).
        {186, PF_HAZARD, {0, 1}},
        {194, PF_HAZARD, {0}},
        {168, PF_HAZARD, {0}},
        {264, PF_HAZARD, {0, 0}},
        // The stone emitter: two unread words, 100 for bottomless stones, the interval (ms); the cart and the
        // trunk read none.
        {201, PF_HAZARD, {0, 0, 0, 2000}, true},
        {183, PF_HAZARD, {0}},
        {39, PF_HAZARD, {0}},
        // The birds read none; the particle decorations none but the fountain's strength.
        {49, PF_PICKUP, {0}},
        {89, PF_PICKUP, {0}},
        {94, PF_PICKUP, {0}},
        {218, PF_PICKUP, {0}},
        {222, PF_PICKUP, {0}},
        {224, PF_PICKUP, {0}},
        {256, PF_PICKUP, {0}},
        {238, PF_PICKUP, {3}},
    };
    return rows;
}

//! An actor's class name (its type name without the length the compiler puts before it).
inline std::string ClassName(const CActorBase& actor)
{
    const char* name = typeid(actor).name();
    while (*name >= '0' && *name <= '9')
        ++name;
    return name;
}

//! The prop class the level factory makes for a level type, by its name; empty when it makes no prop.
inline std::string FactoryPropClass(int type)
{
    CGameObject_Actor record;
    record.m_Record.Type = type;
    std::unique_ptr<CActorBase> made(CActorBase::CreateActor(&record));
    record.m_pActor = nullptr;
    const CActorBase* actor = made.get();
    return dynamic_cast<const CActor_Prop*>(actor) ? ClassName(*actor) : std::string();
}

} // namespace prop_kinds
