// The demo stage's camera routes: a main route with a side-view stretch, a short-view node and a checkpoint, and a
// branch that leaves and rejoins it; stage 1's route from the hero's start down into the villager boss's arena. Also
// the way-point record maker the tests build their own routes with.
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

    //! The flag of a node on which a hero turned to face the camera keeps it near (1300) instead of pulling it back
    //! to 2600: where a wall or fence stands close behind the camera.
    static constexpr int KEEP_NEAR = 0x200;
    //! The flag of a node on which the camera looks only a short way ahead along the route (500) and stands 1900
    //! behind a hero walking toward it.
    static constexpr int SHORT_VIEW = 0x40;
    //! Stage 0's short-view node past its checkpoint, its id next after the demo's (ids are places in the list).
    static constexpr int STAGE_ZERO_STRAIGHT = 11;
    //! Stage 0's way points, ids 0 to STAGE_ZERO_POINTS - 1 in order; the stage's own chains follow.
    static constexpr int STAGE_ZERO_POINTS = 12;
    //! The demo's way points, ids from 0 in order.
    static std::vector<SDesignWayPoint> build();
    //! Stage 0's: the demo's, the start node keeping the camera near (KEEP_NEAR). West of the hero's start the
    //! route's first segment runs on toward the west fence while the camera looks east along it: a hero who turns
    //! back west and walks to the fence would pull the camera out 2600 behind him, far outside the fence. Past the
    //! checkpoint a short-view node (STAGE_ZERO_STRAIGHT) keeps the camera inside the north-east corner.
    static std::vector<SDesignWayPoint> buildStageZero();
    //! Stage 1's way points, ids 0 to STAGE_ONE_POINTS - 1 in order: one route from the hero's start down to the
    //! boss's arena and through it to its southern part, with a checkpoint a few steps down the way from the start.
    static std::vector<SDesignWayPoint> buildStageOne();
    //! As many as the demo's, so that stage 1's own chains keep their ids.
    static constexpr int STAGE_ONE_POINTS = 11;
    //! Stage 1's checkpoint, its place in the route.
    static constexpr int STAGE_ONE_CHECKPOINT = 1;
};

} // namespace content
