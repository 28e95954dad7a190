// What the props' test stages share: level ground over x and z -2000 to 2000, the hero placed on it, and a design of
// the stage's actors over the camera routes' way points with the entry script that starts play.
#pragma once

#include "tools/content/CDesignFileWriter.h"
#include "tools/content/CStageGenerator.h"

#include <cstdint>
#include <vector>

namespace content
{

class CDemoPropStage
{
public:
    //! Stage 0's options with the stage's seed and one clearing of level ground at groundY.
    static SStageOptions flatOptions(int stage, int groundY);
    //! The hero (id 0) standing at (x, groundY + 50, z), looking along +z, with stage 0's hero's properties.
    static SDesignActor hero(int x, int z, int groundY);
    //! A prop standing on the ground at (x, groundY, z), looking along +z.
    static SDesignActor standing(int id, int type, const int (&at)[2], int groundY, std::vector<int32_t> properties);
    //! The design: the actors, the camera routes' way points and the stage's own (chains of its props), the
    //! application's start and entry scripts, the entry running entryLines after starting play and the start script
    //! startLines; further scripts (ids from 2, for the actors' events) after them.
    static std::vector<uint8_t> design(std::vector<SDesignActor> actors,
                                       std::vector<_ExportDefine_Script_Line> entryLines = {},
                                       std::vector<SDesignWayPoint> wayPoints = {},
                                       std::vector<_ExportDefine_Script_Line> startLines = {},
                                       std::vector<SDesignScript> moreScripts = {});
    //! As design, on a camera route of the stage's own (its first point named "CameraStartWayPoint") in place of the
    //! demo's, with the stage's triggers (none: no trigger element).
    static std::vector<uint8_t> designOnRoute(std::vector<SDesignWayPoint> route, std::vector<SDesignActor> actors,
                                              std::vector<_ExportDefine_Script_Line> entryLines = {},
                                              std::vector<SDesignWayPoint> wayPoints = {},
                                              std::vector<_ExportDefine_Script_Line> startLines = {},
                                              std::vector<SDesignScript> moreScripts = {},
                                              std::vector<_ExportDefine_Trigger> triggers = {});

private:
    static std::vector<uint8_t> designWith(std::vector<SDesignWayPoint> route, std::vector<SDesignActor> actors,
                                           std::vector<_ExportDefine_Script_Line> entryLines,
                                           std::vector<SDesignWayPoint> wayPoints,
                                           std::vector<_ExportDefine_Script_Line> startLines,
                                           std::vector<SDesignScript> moreScripts,
                                           std::vector<_ExportDefine_Trigger> triggers);
};

} // namespace content
