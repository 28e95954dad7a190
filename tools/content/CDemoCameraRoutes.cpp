// The demo stage's camera routes (ids 0 to 6 the main route, 7 the branch start, 8 and 9 the branch, 10 its end).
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
        point(3, 2800, 200, 1200, 4, "camera3", 0x40),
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

} // namespace content
