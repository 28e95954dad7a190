// What the props' test stages share: level ground over x and z -2000 to 2000, the hero placed on it, and a design of
// the stage's actors over the camera routes' way points with the entry script that starts play.
#pragma once

#include "tools/content/CDemoLevelCourse.h"
#include "tools/content/CDesignFileWriter.h"
#include "tools/content/CStageGenerator.h"

#include <array>
#include <cstdint>
#include <vector>

namespace content
{

class CDemoPropStage
{
public:
    //! Stage 0's options with the stage's seed and one clearing of level ground at groundY.
    static SStageOptions flatOptions(int stage, int groundY);
    //! A prop stage that is also a level's stage: its level ground runs on north past the show (+z) to the course's
    //! end, COURSE_TILES_Z tiles deep (z -6000 to 6000 level), as wide as the show's.
    static constexpr int COURSE_TILES_Z = 64;
    static SStageOptions courseOptions(int stage, int groundY);
    //! The show's part of the course: the hero's start HERO_LEAD along its first leg (due north), then on through
    //! the show to the course's shared tail at z 2400.
    static constexpr int SHOW_POINTS = 5;
    static constexpr int HERO_LEAD = 400;
    //! The course's points after the show's: the first and the fourth are checkpoints, the last but one holds the
    //! key, the last the end band across the ground.
    static constexpr int TAIL_POINTS = 6;
    static constexpr int TAIL[TAIL_POINTS][2] = {{0, 2400}, {800, 3000}, {800, 3600}, {0, 4200}, {0, 4800}, {0, 5800}};
    //! The course: eleven way points (as many as the demo's camera routes, so that a stage's chains keep their ids),
    //! the end band leading into next, the key when the stage is its level's last; endScript the end band's script
    //! id, after the stage's own.
    static CDemoLevelCourse::SCourse course(int stage, int next, bool key,
                                            const std::array<std::array<int, 2>, SHOW_POINTS>& show, int endScript);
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
