// The walking stages of levels 4 to 10 in the demo bundle: level 4's stages 4 and 5, level 5's stage 6, level 6's
// stages 10 and 9 (its 8 is the flying stage, its 23 the hazards' stage), level 7's 11 and 12, level 8's 16 and 17,
// level 9's 13 and level 10's 15 (the levels' other stages are the family stages). Each is a long field along +x with
// a camera route of its own weaving down its level band, checkpoints on the route and the end band at its end; the
// enemies of the families the enemy stages show stand ahead of the hero, facing back along the route, and the traps,
// breakables, pickups and coins of theirs lie along it, more of them and of harder kinds from level to level.
#pragma once

#include "tools/content/CDemoLevelCourse.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace content
{

class CZipWriter;

class CDemoLevelStages
{
public:
    //! One thing a stage places: its level type, where it stands (x, z) and how high over the ground, its
    //! properties, whether it faces back along the route (-x) rather than along +z, and the stage's way point its
    //! path starts on (an index into SStage::Chains; -1: none).
    struct SPlaced
    {
        int Type;
        int X, Z, Y;
        std::vector<int32_t> Properties;
        bool FacesBack;
        int Chain = -1;
    };
    //! A way point of a thing's path: where it is (x, z, how high over the ground), the next point (an index into
    //! SStage::Chains; -1: the path ends), its name and the value after it (a rolling object's node parameter).
    struct SChainPoint
    {
        int X, Z, Y;
        int Next;
        std::string Name;
        int Param = 0;
    };
    //! A switch's script: when the thing Switch (an index into SStage::Things) raises Event, the thing Door is sent
    //! Value (its method 0), as the doors' stage's scripts do.
    struct SSwitchScript
    {
        int Switch, Event, Door, Value;
    };
    //! A run of Count coins (type 10) from (X, Z) on, Step apart along x.
    struct SCoinRun
    {
        int X, Z, Count, Step;
    };
    //! A band across the field whose entering by the hero sets a thing off: the thing (an index into
    //! SStage::Things), the band's middle (x, z) and half sizes, the command its script sends the thing (method,
    //! value), and whether the band then goes off for good.
    struct SSetOff
    {
        int Thing;
        int X, Z, HalfX, HalfZ;
        int Method, Value;
        bool Once;
    };
    //! A stage: its number, the stage its end leads into and whether it holds the level's key, the field's length
    //! in tiles, the camera route (x, z) and which of its points are checkpoints, its things, its coins, the
    //! things' paths (way points after the route's) and the bands that set things off (triggers 0 on, their
    //! scripts from CDemoLevelCourse::FIRST_SCRIPT on). The hero starts HERO_LEAD along the route's first leg, looking
    //! along it; the end band lies across the field at the route's last point.
    struct SStage
    {
        int Stage, Next;
        bool Key;
        int TilesX;
        std::vector<std::array<int, 2>> Route;
        std::vector<int> Checkpoints;
        std::vector<SPlaced> Things;
        std::vector<SCoinRun> Coins;
        std::vector<SChainPoint> Chains = {};
        std::vector<SSetOff> SetOffs = {};
        //! The switches' scripts, ids from CDemoLevelCourse::FIRST_SCRIPT on.
        std::vector<SSwitchScript> Switches = {};
        //! Raised rocks: tiles lifted above the field, the level band's among them, whose sides are walls the
        //! collision world and the scenery both have.
        std::vector<SStageClearing> Rocks = {};
    };
    static constexpr int HERO_LEAD = 400;
    //! The end band's half size along the route.
    static constexpr int END_HALF = 200;

    //! The stages in level order: 4, 5, 6, 10, 9, 11, 12, 16, 17, 13, 15.
    static const std::vector<SStage>& stages();
    //! The stage of that number; null when it is none of these.
    static const SStage* find(int stage);
    //! The stage's course: its route, checkpoints, end band across the level band and key.
    static CDemoLevelCourse::SCourse course(const SStage& stage);
    //! The stage's actors: the hero (id 0), its things (ids 1 on), then its coins.
    static std::vector<SDesignActor> actors(const SStage& stage);
    //! The things' paths as way points, ids on from the route's.
    static std::vector<SDesignWayPoint> chains(const SStage& stage);
    static std::vector<uint8_t> buildDesign(const SStage& stage);
    //! The stage's field: the long field with its rocks raised.
    static SStageOptions field(const SStage& stage);
    //! Adds every stage's files under "Stage/Stage<n>/"; false with a reason in error.
    static bool addTo(CZipWriter& zip, std::string* error = nullptr);
};

} // namespace content
