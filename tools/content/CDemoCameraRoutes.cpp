// The demo stage's camera routes (ids 0 to 6 the main route, 7 the branch start, 8 and 9 the branch, 10 its end), and
// stage 1's single route.
#include "tools/content/CDemoCameraRoutes.h"

#include <cstdio>

namespace content
{

SDesignWayPoint CDemoCameraRoutes::point(int id, int x, int y, int z, int link, const char* name, int flags)
{
    SDesignWayPoint w;
    w.Record.ID = id;
    w.Record.Pos[0] = x;
    w.Record.Pos[1] = y;
    w.Record.Pos[2] = z;
    w.Record.Link = link;
    std::snprintf(w.Record.Name, sizeof w.Record.Name, "%s", name);
    w.Record.Flags = flags;
    return w;
}

std::vector<SDesignWayPoint> CDemoCameraRoutes::build()
{
    return {
        point(0, 400, 200, 1200, 1, "CameraStartWayPoint"),
        point(1, 1200, 200, 1200, 2, "camera1"),
        point(2, 2000, 200, 1200, 3, "CP1"),
        point(3, 2800, 200, 1200, 4, "camera3", SHORT_VIEW),
        point(4, 3400, 200, 1200, 5, "side4", 0x1),
        point(5, 4000, 200, 1200, 6, "side5", 0x1),
        point(6, 4400, 200, 2400, -1, "camera6"),
        // The branch: its start way point only says where it leaves, its last one where it rejoins.
        point(7, 1300, 200, 1300, 8, "CameraStartWayPoint1"),
        point(8, 1800, 200, 2200, 9, "branch8"),
        point(9, 2600, 200, 2200, 10, "branch9"),
        point(10, 2800, 200, 1300, -1, "branchEnd"),
    };
}

std::vector<SDesignWayPoint> CDemoCameraRoutes::buildStageZero()
{
    // Past the checkpoint the route's look-ahead reaches the side-view stretch outside the east fence and turns the
    // look up to 23 degrees south, so the camera stands north of the hero, outside the north fence when he walks
    // the field's north-east corner. A short-view node just past the checkpoint keeps the look there along the
    // route, due east, from the fence's side of the field; before it (the start, the chest's front) nothing changes.
    std::vector<SDesignWayPoint> points = build();
    points[0].Record.Flags |= KEEP_NEAR;
    points[2].Record.Link = STAGE_ZERO_STRAIGHT;
    points.push_back(point(STAGE_ZERO_STRAIGHT, 2010, 200, 1200, 3, "straight", SHORT_VIEW));
    return points;
}

std::vector<SDesignWayPoint> CDemoCameraRoutes::buildStageOne()
{
    // The camera looks along the route toward a point far ahead on it, so on the whole way down and in the arena it
    // looks south and stands north of the hero, inside the border walls: the arena lies against the map's southern
    // border. The route runs from the hero's start, where he comes back when no checkpoint is taken yet, south past
    // the plant by the path and on south-west to the arena's entry, then due south through the arena along its
    // middle (x 0). At the start the camera stands by the northern wall: facing it, the hero keeps it near (0x200)
    // instead of pulling it back through the wall. The checkpoint lies a few steps south of the start, out of the
    // plant's reach and every other enemy's, and short of the wave's band: a hero who comes back there does not set
    // the wave off where he stands (by the arena's entry a blow reaches a hero left standing there).
    std::vector<SDesignWayPoint> points = {
        point(0, 1100, 200, 1100, 1, "CameraStartWayPoint", KEEP_NEAR),
        point(STAGE_ONE_CHECKPOINT, 1250, 200, 800, 2, "CP1"),
        point(2, 850, 200, 0, 3, "camera2"),
        point(3, 600, 200, -300, 4, "camera3"),
        point(4, 400, 300, -500, 5, "camera4"),
        // Over the arena's level ground (60 high).
        point(5, 200, 100, -900, 6, "arena5"),
        point(6, 0, 100, -1300, 7, "arena6"),
        point(7, 0, 100, -1600, 8, "arena7"),
        point(8, 0, 100, -1900, 9, "arena8"),
        point(9, 0, 100, -2200, 10, "arena9"),
        point(10, 0, 100, -2350, -1, "arena10"),
    };
    return points;
}

} // namespace content
