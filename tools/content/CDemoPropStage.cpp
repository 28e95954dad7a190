#include "tools/content/CDemoPropStage.h"

#include "tools/content/CDemoCameraRoutes.h"
#include "tools/content/CDemoStage.h"

#include "game/level/LevelRecords.h"

#include <iterator>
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
    options.TilesX = COURSE_TILES_X;
    options.Clearings.front().I1 = COURSE_TILES_X - 3;
    return options;
}

CDemoLevelCourse::SCourse CDemoPropStage::course(int stage, int next, bool key, int endScript, int z)
{
    CDemoLevelCourse::SCourse c;
    c.Stage = stage;
    c.Next = next;
    c.Key = key;
    c.EndScript = endScript;
    for (int x : COURSE_X)
        c.Route.push_back({{x, z}});
    c.Checkpoints.assign(std::begin(COURSE_CHECKPOINTS), std::end(COURSE_CHECKPOINTS));
    // The band spans the level ground's depth across the last point.
    c.End = {{COURSE_X[COURSE_POINTS - 1], 0, 200, 2000}};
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
