// A level stage's route, end band and key over the stage's own actors.
#include "tools/content/CDemoLevelCourse.h"

#include "tools/content/CDemoCameraRoutes.h"
#include "tools/content/CDemoPropStage.h"
#include "tools/content/CDemoStage.h"

#include "game/level/LevelRecords.h"

#include <cmath>
#include <utility>

namespace content
{

// Lays out what the level stages share and joins it to a stage's own actors, triggers and scripts
// to make the design's bytes. All of it is worked out from the SCourse passed in, with no state
// kept between calls. design builds the route and hands over to designOn, which adds the end band,
// the key and the end script before CDemoPropStage::designOnRoute writes the whole. New ids come
// from the sizes of the lists, so a caller must pass them complete and numbered without gaps.
SStageOptions CDemoLevelCourse::longField(int stage, int tilesX)
{
    SStageOptions options = CDemoStage::baseOptions();
    options.Seed = static_cast<uint32_t>(stage);
    options.TilesX = tilesX;
    options.TilesZ = TILES_Z;
    options.TileSize = TILE;
    options.Clearings.push_back({0, BAND_J0, tilesX - 1, BAND_J1, GROUND_Y});
    return options;
}

// Each point's id is its index and links to the next, the last to -1. Checkpoints are numbered as
// the walk meets them, whatever their order in the list: {2, 4} names point 2 "CP1" and point 4
// "CP2". A checkpoint at 0 would replace the start's name.
std::vector<SDesignWayPoint> CDemoLevelCourse::route(const SCourse& course)
{
    std::vector<SDesignWayPoint> points;
    const int count = static_cast<int>(course.Route.size());
    int checkpoint = 0;
    for (int k = 0; k < count; ++k)
    {
        std::string name = k == 0 ? "CameraStartWayPoint" : "route" + std::to_string(k);
        for (int c : course.Checkpoints)
            if (c == k)
                name = "CP" + std::to_string(++checkpoint);
        points.push_back(CDemoCameraRoutes::point(k, course.Route[k][0], course.GroundY + ROUTE_Y, course.Route[k][1],
                                                  k + 1 < count ? k + 1 : -1, name.c_str()));
    }
    return points;
}

// The route needs at least two points, as the unsigned size() - 2 would wrap below that.
std::array<int, 2> CDemoLevelCourse::keyAt(const SCourse& course)
{
    return course.Route[course.Route.size() - 2];
}

// The first two route points must differ, or the division by length fails. From (-8600, 0) towards
// (-6000, -800) the length is about 2720, so the look-at point lies (96, -29) from the hero.
SDesignActor CDemoLevelCourse::hero(const SCourse& course, int lead)
{
    const std::array<int, 2>& from = course.Route[0];
    const std::array<int, 2>& to = course.Route[1];
    const double dx = to[0] - from[0], dz = to[1] - from[1];
    const double length = std::hypot(dx, dz);
    auto along = [&](const std::array<int, 2>& at, double d)
    {
        return std::array<int, 2>{{at[0] + static_cast<int>(std::lround(dx / length * d)),
                                   at[1] + static_cast<int>(std::lround(dz / length * d))}};
    };
    const std::array<int, 2> at = along(from, lead);
    const std::array<int, 2> look = along(at, 100.0);
    SDesignActor hero = CDemoPropStage::hero(at[0], at[1], course.GroundY);
    hero.Record.LookAt[0] = look[0];
    hero.Record.LookAt[2] = look[1];
    return hero;
}

_ExportDefine_Trigger CDemoLevelCourse::band(int id, int x, int z, int halfX, int halfZ)
{
    // Zeroing the record leaves the height and vertical size at 0.
    _ExportDefine_Trigger t = {};
    t.ID = id;
    t.Shape = 0;
    t.Pos[0] = x;
    t.Pos[2] = z;
    t.Size[0] = halfX;
    t.Size[2] = halfZ;
    return t;
}

std::vector<uint8_t>
CDemoLevelCourse::design(const SCourse& course, std::vector<SDesignActor> actors, std::vector<SDesignWayPoint> chains,
                         std::vector<_ExportDefine_Trigger> triggers, std::vector<_ExportDefine_Script_Line> startLines,
                         std::vector<_ExportDefine_Script_Line> entryLines, std::vector<SDesignScript> scripts)
{
    return designOn(course, route(course), std::move(actors), std::move(chains), std::move(triggers),
                    std::move(startLines), std::move(entryLines), std::move(scripts));
}

std::vector<uint8_t>
CDemoLevelCourse::designOn(const SCourse& course, std::vector<SDesignWayPoint> routePoints,
                           std::vector<SDesignActor> actors, std::vector<SDesignWayPoint> chains,
                           std::vector<_ExportDefine_Trigger> triggers,
                           std::vector<_ExportDefine_Script_Line> startLines,
                           std::vector<_ExportDefine_Script_Line> entryLines, std::vector<SDesignScript> scripts)
{
    // The end band is the stage's last trigger; entering it switches it off (the stage ends once) and asks for the
    // level's report, naming the stage that follows.
    const int endTrigger = static_cast<int>(triggers.size());
    triggers.push_back(band(endTrigger, course.End[0], course.End[1], course.End[2], course.End[3]));
    // The hero must be the first actor, since the event that ends the stage is hung on him.
    actors.front().Events.push_back({3, endTrigger, course.EndScript, 1});
    if (course.Key)
    {
        const std::array<int, 2> at = keyAt(course);
        // The key's id is the next free one, so it has to be made after all the other actors.
        SDesignActor key = CDemoStage::levelKey(static_cast<int>(actors.size()), at[0], at[1]);
        key.Record.Pos[1] = key.Record.LookAt[1] = course.GroundY + 50;
        actors.push_back(key);
    }
    // Scripts are found by their place: the end band's goes where its id says, among the stage's own.
    scripts.insert(scripts.begin() + (course.EndScript - END_SCRIPT),
                   {course.EndScript,
                    {CDesignFileWriter::line(0, DESIGN_ELEMENT_TRIGGER, endTrigger, 0, 0, {0}),
                     CDemoStage::stageEnd(course.Next)}});
    // Entry lines go before start lines here, the reverse of this method's own order; both have
    // the same type, so a swap would still compile.
    return CDemoPropStage::designOnRoute(std::move(routePoints), std::move(actors), std::move(entryLines),
                                         std::move(chains), std::move(startLines), std::move(scripts),
                                         std::move(triggers));
}

} // namespace content
