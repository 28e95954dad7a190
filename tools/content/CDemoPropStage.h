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
    //! A prop stage that is also a level's stage: its level ground runs on west and east of the show along x,
    //! COURSE_TILES_X tiles long (x -6000 to 6000 level), as deep as the show's (z -2000 to 2000).
    static constexpr int COURSE_TILES_X = 64;
    static SStageOptions courseOptions(int stage, int groundY);
    //! The course: COURSE_POINTS way points (as many as the demo's camera routes, so that a stage's chains keep their
    //! ids) straight along +x (at z 0 unless the stage says) from the show's west edge across it and on east, as the
    //! demo's route ran, so that the camera starts over the show and looks along +x; the hero starts HERO_LEAD along
    //! the first leg (COURSE_HERO_AT). The seventh and the ninth point, east of the show, are checkpoints; the last but
    //! one holds the key, the last the end band across the ground.
    static constexpr int COURSE_POINTS = 11;
    static constexpr int COURSE_X[COURSE_POINTS] = {-2800, -1800, -800, 200, 1200, 2200, 3200, 3800, 4300, 4800, 5800};
    static constexpr int COURSE_CHECKPOINTS[2] = {6, 8};
    static constexpr int HERO_LEAD = 400;
    static constexpr int COURSE_HERO_X = -2800 + HERO_LEAD;
    //! The course at z, its end band leading into next, the key when the stage is its level's last; endScript the end
    //! band's script id, after the stage's own.
    static CDemoLevelCourse::SCourse course(int stage, int next, bool key, int endScript, int z = 0);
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
