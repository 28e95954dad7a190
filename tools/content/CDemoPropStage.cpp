#include "tools/content/CDemoPropStage.h"

#include "tools/content/CDemoCameraRoutes.h"
#include "tools/content/CDemoStage.h"

#include "game/level/LevelRecords.h"

#include <utility>

namespace content
{

SStageOptions CDemoPropStage::flatOptions(int stage, int groundY)
{
    SStageOptions options = CDemoStage::baseOptions();
    options.Seed = static_cast<uint32_t>(stage);
    SStageClearing ground;
    ground.I0 = ground.J0 = 2;
    ground.I1 = ground.J1 = 21;
    ground.Height = groundY;
    options.Clearings.push_back(ground);
    return options;
}

SStageOptions CDemoPropStage::courseOptions(int stage, int groundY)
{
    SStageOptions options = flatOptions(stage, groundY);
    options.TilesZ = COURSE_TILES_Z;
    options.Clearings.front().J1 = COURSE_TILES_Z - 3;
    return options;
}

CDemoLevelCourse::SCourse CDemoPropStage::course(int stage, int next, bool key,
                                                 const std::array<std::array<int, 2>, SHOW_POINTS>& show,
                                                 int endScript)
{
    CDemoLevelCourse::SCourse c;
    c.Stage = stage;
    c.Next = next;
    c.Key = key;
    c.EndScript = endScript;
    c.Route.assign(show.begin(), show.end());
    for (const auto& p : TAIL)
        c.Route.push_back({{p[0], p[1]}});
    c.Checkpoints = {SHOW_POINTS, SHOW_POINTS + 3};
    // The band spans the level ground's width across the last point.
    const std::array<int, 2>& end = c.Route.back();
    c.End = {{end[0], end[1], 2000, 200}};
    return c;
}

SDesignActor CDemoPropStage::hero(int x, int z, int groundY)
{
    SDesignActor hero = CDemoStage::placedActor(0, 1, x, z);
    hero.Record.Pos[1] = hero.Record.LookAt[1] = groundY + 50;
    hero.Properties = {100, 10, 10, 20, 15, 20, 10, 1000}; // as stage 0's hero
    return hero;
}

SDesignActor CDemoPropStage::standing(int id, int type, const int (&at)[2], int groundY,
                                      std::vector<int32_t> properties)
{
    SDesignActor a = CDemoStage::placedActor(id, type, at[0], at[1]);
    a.Record.Pos[1] = a.Record.LookAt[1] = groundY;
    a.Properties = std::move(properties);
    return a;
}

std::vector<uint8_t> CDemoPropStage::design(std::vector<SDesignActor> actors,
                                            std::vector<_ExportDefine_Script_Line> entryLines,
                                            std::vector<SDesignWayPoint> wayPoints,
                                            std::vector<_ExportDefine_Script_Line> startLines,
                                            std::vector<SDesignScript> moreScripts)
{
    return designWith(CDemoCameraRoutes::build(), std::move(actors), std::move(entryLines), std::move(wayPoints),
                      std::move(startLines), std::move(moreScripts), {});
}

std::vector<uint8_t> CDemoPropStage::designOnRoute(std::vector<SDesignWayPoint> route, std::vector<SDesignActor> actors,
                                                   std::vector<_ExportDefine_Script_Line> entryLines,
                                                   std::vector<SDesignWayPoint> wayPoints,
                                                   std::vector<_ExportDefine_Script_Line> startLines,
                                                   std::vector<SDesignScript> moreScripts,
                                                   std::vector<_ExportDefine_Trigger> triggers)
{
    return designWith(std::move(route), std::move(actors), std::move(entryLines), std::move(wayPoints),
                      std::move(startLines), std::move(moreScripts), std::move(triggers));
}

std::vector<uint8_t> CDemoPropStage::designWith(std::vector<SDesignWayPoint> route, std::vector<SDesignActor> actors,
                                                std::vector<_ExportDefine_Script_Line> entryLines,
                                                std::vector<SDesignWayPoint> wayPoints,
                                                std::vector<_ExportDefine_Script_Line> startLines,
                                                std::vector<SDesignScript> moreScripts,
                                                std::vector<_ExportDefine_Trigger> triggers)
{
    enum
    {
        kStart,
        kEntry0
    };
    SDesignElement actorElement;
    actorElement.Type = DESIGN_ELEMENT_ACTOR;
    actorElement.Actors = std::move(actors);
    SDesignElement points;
    points.Type = DESIGN_ELEMENT_WAYPOINT;
    points.WayPoints = std::move(route);
    points.WayPoints.insert(points.WayPoints.end(), wayPoints.begin(), wayPoints.end());
    SDesignElement scripts;
    scripts.Type = DESIGN_ELEMENT_SCRIPT;
    entryLines.insert(entryLines.begin(), CDesignFileWriter::line(0, DESIGN_ELEMENT_APPLICATION, 0, 4, 2, {1}));
    scripts.Scripts = {{kStart, std::move(startLines)}, {kEntry0, std::move(entryLines)}};
    scripts.Scripts.insert(scripts.Scripts.end(), moreScripts.begin(), moreScripts.end());
    std::vector<SDesignElement> elements = {actorElement, points};
    if (!triggers.empty())
    {
        SDesignElement triggerElement;
        triggerElement.Type = DESIGN_ELEMENT_TRIGGER;
        triggerElement.Triggers = std::move(triggers);
        elements.push_back(std::move(triggerElement));
    }
    elements.push_back(CDemoStage::applicationOf(kStart, kEntry0));
    elements.push_back(std::move(scripts));
    return CDesignFileWriter::write(elements);
}

} // namespace content
