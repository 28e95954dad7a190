// Segment set-up shared by every line and probe test.
#include "game/physics/M3DXIntersect.h"

#include <cmath>

namespace
{
const float SAME_POINT_EPSILON = 1e-6f;
}

void _M3DXIntersect_Segment::Set(const irr::core::vector3df& from, const irr::core::vector3df& to)
{
    start = from;
    end = to;
    const irr::core::vector3df d = to - from;
    length = d.getLength();
    // The test guards the division, since coincident end points would otherwise give NaN
    // components. From (0, 0, 0) to (0, 3, 4) the length is 5 and the direction (0, 0.6, 0.8).
    dir = length > 0.0f ? d / length : irr::core::vector3df(0, 0, 0);
    vMin.set(std::fmin(from.X, to.X), std::fmin(from.Y, to.Y), std::fmin(from.Z, to.Z));
    vMax.set(std::fmax(from.X, to.X), std::fmax(from.Y, to.Y), std::fmax(from.Z, to.Z));
}

bool _M3DXIntersect_Segment::SamePoint(const irr::core::vector3df& a, const irr::core::vector3df& b)
{
    // Near the origin, points 5e-7 apart match here although Set still gives their segment a unit
    // direction.
    return std::fabs(a.X - b.X) < SAME_POINT_EPSILON && std::fabs(a.Y - b.Y) < SAME_POINT_EPSILON &&
           std::fabs(a.Z - b.Z) < SAME_POINT_EPSILON;
}
