// Collision geometry base: world/local transform about Y, bounding-box tests and the shared line and triangle tests.
#include "game/physics/CM3DXPhysicsGeom.h"

#include <climits>
#include <cmath>

using irr::core::vector3df;

namespace
{
// Moves points and segments between world space and a local space centred on m_vPosition and
// turned about Y, and answers basic intersection questions. The transforms read the cached m_fCosY
// and m_fSinY, so an angle has to be changed through SetRotationY. The box tests trust m_Box as
// the derived class last filled it in UpdateAABB. The static helpers keep no state and work on
// their arguments alone.
const float PI_SINGLE = 3.1415927f;
const float PARALLEL_EPSILON = 1e-6f;
} // namespace

// An argument of -90 stores exactly 0, which sends the transforms down their unrotated shortcut;
// an argument of 0 stores 90.
void CM3DXPhysicsGeom::SetRotationY(float degrees)
{
    m_fRotationY = degrees + 90.0f;
    const float radians = m_fRotationY * PI_SINGLE / 180.0f;
    m_fCosY = std::cos(radians);
    m_fSinY = std::sin(radians);
}

void CM3DXPhysicsGeom::WorldToLocal(const vector3df& world, vector3df& local) const
{
    const vector3df d = world - m_vPosition;
    if (m_fRotationY == 0.0f)
    {
        local = d;
        return;
    }
    // With 90 stored, an offset of (3, 0, 5) becomes about (5, 0, -3); LocalToWorld applies the
    // opposite turn and brings it back.
    local.set(d.X * m_fCosY + d.Z * m_fSinY, d.Y, d.Z * m_fCosY - d.X * m_fSinY);
}

void CM3DXPhysicsGeom::LocalToWorld(const vector3df& local, vector3df& world) const
{
    if (m_fRotationY == 0.0f)
    {
        world = local + m_vPosition;
        return;
    }
    world =
        vector3df(local.X * m_fCosY - local.Z * m_fSinY, local.Y, local.Z * m_fCosY + local.X * m_fSinY) + m_vPosition;
}

void CM3DXPhysicsGeom::TransformSegmentToLocalCoordinateSystem(const _M3DXIntersect_Segment& world,
                                                               _M3DXIntersect_Segment& local) const
{
    WorldToLocal(world.start, local.start);
    WorldToLocal(world.end, local.end);
    // A direction is turned but not shifted by the position. The length carries over because
    // turning and shifting keep distances, while the bounds must be rebuilt from the turned end
    // points.
    if (m_fRotationY == 0.0f)
        local.dir = world.dir;
    else
        local.dir.set(world.dir.X * m_fCosY + world.dir.Z * m_fSinY, world.dir.Y,
                      world.dir.Z * m_fCosY - world.dir.X * m_fSinY);
    local.length = world.length;
    local.vMin.set(std::fmin(local.start.X, local.end.X), std::fmin(local.start.Y, local.end.Y),
                   std::fmin(local.start.Z, local.end.Z));
    local.vMax.set(std::fmax(local.start.X, local.end.X), std::fmax(local.start.Y, local.end.Y),
                   std::fmax(local.start.Z, local.end.Z));
}

bool CM3DXPhysicsGeom::AABB_IntersectPoint(const vector3df& p) const
{
    return p.X >= m_Box.MinEdge.X && p.X <= m_Box.MaxEdge.X && p.Y >= m_Box.MinEdge.Y && p.Y <= m_Box.MaxEdge.Y &&
           p.Z >= m_Box.MinEdge.Z && p.Z <= m_Box.MaxEdge.Z;
}

bool CM3DXPhysicsGeom::AABB_IntersectSegment(const _M3DXIntersect_Segment& seg) const
{
    return seg.vMin.X <= m_Box.MaxEdge.X && seg.vMax.X >= m_Box.MinEdge.X && seg.vMin.Y <= m_Box.MaxEdge.Y &&
           seg.vMax.Y >= m_Box.MinEdge.Y && seg.vMin.Z <= m_Box.MaxEdge.Z && seg.vMax.Z >= m_Box.MinEdge.Z;
}

bool CM3DXPhysicsGeom::IsLineIntersectLine(float x1, float z1, float x2, float z2, float x3, float z3, float x4,
                                           float z4)
{
    // u / d is the crossing's fraction from point 2 toward point 1, w / d from point 4 toward
    // point 3; comparing with |d| avoids dividing. For (0, 0)-(10, 0) and (5, -5)-(5, 5), d is
    // -100 and u and w are -50, so both cross halfway. A segment of zero length gives d = 0 and
    // never meets anything.
    const float d = (x1 - x2) * (z4 - z3) - (x4 - x3) * (z1 - z2);
    if (d == 0.0f)
        return false;
    float u = (z4 - z3) * (x4 - x2) - (x4 - x3) * (z4 - z2);
    float w = (x1 - x2) * (z4 - z2) - (z1 - z2) * (x4 - x2);
    if (d < 0.0f)
    {
        u = -u;
        w = -w;
    }
    const float ad = std::fabs(d);
    return u >= 0.0f && u <= ad && w >= 0.0f && w <= ad;
}

bool CM3DXPhysicsGeom::IsVerticalRayIntersectTriangle(const vector3df* const triangle[3], float x, float z,
                                                      float& height)
{
    const vector3df& a = *triangle[0];
    const vector3df& b = *triangle[1];
    const vector3df& c = *triangle[2];
    // det is minus the Y of (B - A) x (C - A): only upward-facing triangles have det < 0.
    const float det = (a.X - c.X) * (b.Z - c.Z) - (b.X - c.X) * (a.Z - c.Z);
    if (det >= 0.0f)
        return false;
    // u and v are the weights of A and B, scaled by ad; C gets the rest. With A (0, 4, 10), B (10,
    // 8, 0), C at the origin and the point (5, 2), ad is 100, u 20 and v 50, so the height is 4.8.
    const float u = -((b.Z - c.Z) * (x - c.X) - (b.X - c.X) * (z - c.Z));
    const float v = -((a.X - c.X) * (z - c.Z) - (a.Z - c.Z) * (x - c.X));
    const float ad = std::fabs(det);
    if (u < 0.0f || v < 0.0f || u > ad || v > ad || ad - u - v < 0.0f)
        return false;
    height = c.Y + ((a.Y - c.Y) * u + (b.Y - c.Y) * v) / ad;
    return true;
}

bool CM3DXPhysicsGeom::IsRayIntersectTriangle(const _M3DXIntersect_Ray& ray, const vector3df* const triangle[3],
                                              float& distance, vector3df* point)
{
    const vector3df& a = *triangle[0];
    const vector3df& b = *triangle[1];
    const vector3df& c = *triangle[2];
    vector3df n = (b - a).crossProduct(c - a);
    // A triangle without area keeps a zero normal, so den is 0 and the parallel test below rejects
    // it.
    if (n.getLength() != 0.0f)
        n.normalize();
    const float den = n.dotProduct(ray.dir);
    if (std::fabs(den) <= PARALLEL_EPSILON)
        return false;
    const float s = (n.dotProduct(a) - n.dotProduct(ray.origin)) / den;
    const vector3df p = ray.origin + ray.dir * s;
    if (point)
        *point = p;

    // Inside or on the border: p lies on the same side of every edge as the vertex opposite it.
    if ((c - b).crossProduct(p - b).dotProduct((c - b).crossProduct(a - b)) < 0.0f)
        return false;
    if ((a - c).crossProduct(p - c).dotProduct((a - c).crossProduct(b - c)) < 0.0f)
        return false;
    if ((b - a).crossProduct(p - a).dotProduct((b - a).crossProduct(c - a)) < 0.0f)
        return false;

    // Every point not behind the origin counts; the caller bounds the distance.
    const float l2 = (ray.end - ray.origin).getLengthSQ();
    const float d1 = (p - ray.origin).getLengthSQ();
    const float d2 = (p - ray.end).getLengthSQ();
    // Squared distances tell ahead from behind. With the end 10 away, a hit at 15 has d1 = 225 and
    // d2 = 25 and counts; one 3 behind has 9 and 169 and does not.
    const bool counts = d1 <= l2 ? (d2 == 0.0f || d2 <= l2 || d1 >= d2) : d1 >= d2;
    if (!counts)
        return false;
    distance = std::sqrt(d1);
    return true;
}

int CM3DXPhysicsGeom::TruncateToInt(float value)
{
    // NaN fails both range comparisons below, so it must be caught before the cast.
    if (std::isnan(value))
        return 0;
    if (value >= 2147483520.0f) // the largest float below 2^31
        return INT_MAX;
    if (value <= -2147483648.0f)
        return INT_MIN;
    return static_cast<int>(value);
}
