// What a stage of a level lays down besides its own actors: a camera route of its own with its checkpoints, the
// hero's end band across the route's end, whose entry ends the stage into the stage that follows, and on a level's
// last stage the level's key on the route before that band. Also the long field most level stages are built on.
#pragma once

#include "tools/content/CDesignFileWriter.h"
#include "tools/content/CStageGenerator.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace content
{

class CDemoLevelCourse
{
public:
    //! The long field: tiles of TILE along x by TILES_Z; tile rows BAND_J0 to BAND_J1 (z -1600 to 1600) are level
    //! ground at GROUND_Y between the generator's terraces.
    static constexpr int TILE = 200;
    static constexpr int TILES_Z = 24;
    static constexpr int BAND_J0 = 4;
    static constexpr int BAND_J1 = 19;
    static constexpr int GROUND_Y = 0;
    static constexpr int ROUTE_Y = 200;
    //! Scripts 0 to 2 are the start, entry 0 and the end band's; a stage's own scripts take ids from FIRST_SCRIPT.
    static constexpr int END_SCRIPT = 2;
    static constexpr int FIRST_SCRIPT = 3;
    struct SCourse
    {
        int Stage = -1;
        //! The stage the end band leads into.
        int Next = -1;
        //! The camera route's points (x, z), the first its start; the last leg runs into the end band.
        std::vector<std::array<int, 2>> Route;
        //! The route's points that are checkpoints ("CP1" on), in route order.
        std::vector<int> Checkpoints;
        //! The end band: its middle (x, z) and its half sizes along x and z.
        std::array<int, 4> End = {{0, 0, 0, 0}};
        //! The level's last stage: the key lies on the route's last point but one, where the last leg starts.
        bool Key = false;
        int GroundY = GROUND_Y;
        //! The end band's script id: END_SCRIPT, or the id after a stage's own scripts where those came first.
        int EndScript = END_SCRIPT;
    };

    //! The long field of tilesX tiles (x from -tilesX * TILE / 2), the stage's seed.
    static SStageOptions longField(int stage, int tilesX);
    //! The route's way points (ids 0 on).
    static std::vector<SDesignWayPoint> route(const SCourse& course);
    //! The key's place (x, z): the route's last point but one. A pickup shows, and can be taken, only while the
    //! route point nearest to it is in the camera's view, and the camera's look ahead never takes in a route's last
    //! point: a key nearest to it would stay out of reach.
    static std::array<int, 2> keyAt(const SCourse& course);
    //! The hero (id 0) on the course's ground lead along the route's first leg, looking along it.
    static SDesignActor hero(const SCourse& course, int lead);
    //! The design: actors (the hero first, the stage's own ids 1 on) with the hero's end-band event and the key
    //! (the last id) added; the route, then chains (ids from the route's size); triggers (ids from 0), then the end
    //! band; the start lines, entry 0's lines, the end band's script and scripts (ids from FIRST_SCRIPT).
    static std::vector<uint8_t>
    design(const SCourse& course, std::vector<SDesignActor> actors, std::vector<SDesignWayPoint> chains = {},
           std::vector<_ExportDefine_Trigger> triggers = {}, std::vector<_ExportDefine_Script_Line> startLines = {},
           std::vector<_ExportDefine_Script_Line> entryLines = {}, std::vector<SDesignScript> scripts = {});
    //! As design, on the course's route as the stage has shaped it (its heights and flags its own).
    static std::vector<uint8_t>
    designOn(const SCourse& course, std::vector<SDesignWayPoint> routePoints, std::vector<SDesignActor> actors,
             std::vector<SDesignWayPoint> chains = {}, std::vector<_ExportDefine_Trigger> triggers = {},
             std::vector<_ExportDefine_Script_Line> startLines = {},
             std::vector<_ExportDefine_Script_Line> entryLines = {}, std::vector<SDesignScript> scripts = {});
    //! A band trigger (shape 0) of id around (x, z) reaching halfX and halfZ to either side.
    static _ExportDefine_Trigger band(int id, int x, int z, int halfX, int halfZ);
};

} // namespace content
