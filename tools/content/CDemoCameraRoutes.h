// The demo stage's camera routes: a main route with a side-view stretch, a short-view node and a checkpoint, and a
// branch that leaves and rejoins it. Also the way-point record maker the tests build their own routes with.
#pragma once

#include "tools/content/CDesignFileWriter.h"

#include <vector>

namespace content
{

class CDemoCameraRoutes
{
public:
    //! A way point: scene position, link id (-1: none), name and the camera flag word.
    static SDesignWayPoint point(int id, int x, int y, int z, int link, const char* name, int flags = 0);

    //! The demo's way points, ids from 0 in order.
    static std::vector<SDesignWayPoint> build();
};

} // namespace content
