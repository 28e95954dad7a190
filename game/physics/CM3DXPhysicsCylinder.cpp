// Collision cylinder: bounds, point, side and top-cap tests.
#include "game/physics/CM3DXPhysicsCylinder.h"

#include <cmath>

using irr::core::vector3df;

// A turn about the vertical axis does not change a cylinder, so the rotation is cleared and the
// third size is ignored.
void CM3DXPhysicsCylinder::SetSize(float radius, float halfHeight, float /*third*/)
{
    m_fRadius = std::fabs(radius);
    m_fHalfHeight = std::fabs(halfHeight);
    SetRotationY(0.0f);
    UpdateAABB();
}

void CM3DXPhysicsCylinder::UpdateAABB()
{
    const float r = m_fRadius * m_fScale;
    const float h = m_fHalfHeight * m_fScale;
    m_Box.MinEdge = m_vPosition - vector3df(r, h, r);
    m_Box.MaxEdge = m_vPosition + vector3df(r, h, r);
}

// Drops the fractions before squaring, so offsets 3.9 and 4.2 give 9 + 16 = 25. The 64-bit type
// matters: 60000 squared no longer fits a 32-bit int.
long long CM3DXPhysicsCylinder::SquaredOffset(float dx, float dz)
{
    const long long ix = TruncateToInt(dx);
    const long long iz = TruncateToInt(dz);
    return ix * ix + iz * iz;
}

bool CM3DXPhysicsCylinder::IsPointInThis(const vector3df& p) const
{
    if (!AABB_IntersectPoint(p))
        return false;
    const float r = m_fRadius * m_fScale;
    // The truncation makes the rim slightly generous: with radius 10, offsets 7.9 and 7.9 count as
    // 98 against 100 and are inside, though the real distance is about 11.2.
    return static_cast<double>(SquaredOffset(p.X - m_vPosition.X, p.Z - m_vPosition.Z)) <= r * r;
}

// Finds where the segment comes down through the level of the top, then checks that this point
// lies within the radius. t is written before that check, so it means something only when the
// result is true.
bool CM3DXPhysicsCylinder::IsIntersectTopCap(const _M3DXIntersect_Segment& seg, float& t,
                                             _M3DXIntersect_Info* info) const
{
    const float r = m_fRadius * m_fScale;
    const float top = m_vPosition.Y + m_fHalfHeight * m_fScale;
    if (!(seg.start.Y > top))
        return false;
    // Both callers test the bounding box first; a segment that starts above the top and reaches
    // the box must descend, so the divisor is not zero. From height 100 to 0 with the top at 40
    // and length 100, t is 60.
    t = seg.length * (top - seg.start.Y) / (seg.end.Y - seg.start.Y);
    const int ix = TruncateToInt(seg.start.X + t * seg.dir.X - m_vPosition.X);
    const int iz = TruncateToInt(seg.start.Z + t * seg.dir.Z - m_vPosition.Z);
    if (ix < -r || ix > r || iz < -r || iz > r)
        return false;
    const long long sq = static_cast<long long>(ix) * ix + static_cast<long long>(iz) * iz;
    // Strict, unlike IsPointInThis: with radius 10, whole offsets 6 and 8 miss the cap.
    if (!(static_cast<double>(sq) < r * r))
        return false;
    if (info)
    {
        info->m_pShapeGeom = const_cast<CM3DXPhysicsCylinder*>(this);
        info->m_pGeom = const_cast<CM3DXPhysicsCylinder*>(this);
        info->m_vShapeNormal = vector3df(0, 1, 0);
        info->m_vNormal = vector3df(0, 1, 0);
        info->m_pActor = m_pOwner;
    }
    return true;
}

bool CM3DXPhysicsCylinder::IsIntersectVerticalSegment(const _M3DXIntersect_Segment& seg, float& t,
                                                      _M3DXIntersect_Info* info) const
{
    if (!AABB_IntersectSegment(seg))
        return false;
    return IsIntersectTopCap(seg, t, info);
}

// Tries the side first, as a line against a circle seen from above, and falls back to the top cap.
bool CM3DXPhysicsCylinder::IsIntersectSegment(const _M3DXIntersect_Segment& seg, float& t,
                                              _M3DXIntersect_Info* info) const
{
    if (!m_bEnable || !AABB_IntersectSegment(seg))
        return false;
    float kx = seg.dir.X;
    float kz = seg.dir.Z;
    if (kx != 0.0f || kz != 0.0f)
    {
        if (seg.dir.Y != 0.0f)
        {
            float len = std::sqrt(kx * kx + kz * kz);
            // Squares of tiny components can underflow to zero; this keeps the division defined.
            if (len == 0.0f)
                len = 1.0f;
            kx /= len;
            kz /= len;
        }
        const float r = m_fRadius * m_fScale;
        const float h = m_fHalfHeight * m_fScale;
        float ex = m_vPosition.X - seg.start.X;
        float ez = m_vPosition.Z - seg.start.Z;
        float g = ex * ex + ez * ez;
        const float q = r * r;
        float t0 = 0.0f;
        // From far away, first step to one radius short of the axis distance.
        if (g >= 4.0f * q)
        {
            t0 = static_cast<float>(std::sqrt(static_cast<double>(g))) - r;
            ex = m_vPosition.X - (seg.start.X + kx * t0);
            ez = m_vPosition.Z - (seg.start.Z + kz * t0);
            g = ex * ex + ez * ez;
        }
        const float f = kx * ex + kz * ez;
        const float m = g - f * f;
        // f is how far ahead the axis lies and m the squared distance at which the line passes it;
        // beyond the radius there is no side hit.
        if (f > 0.0f && m >= 0.0f && q >= m)
        {
            // A level line aimed at the axis from 100 away with radius 10 has t0 = 90, f = 10 and
            // m = 0, so t = 10 + 90 - 10 = 90.
            t = f + t0 - std::sqrt(q - m);
            const float y = seg.start.Y + t * seg.dir.Y - m_vPosition.Y;
            if (t <= seg.length && y >= -h && y <= h)
            {
                if (info)
                {
                    vector3df normal(seg.start.X + t * seg.dir.X - m_vPosition.X, 0.0f,
                                     seg.start.Z + t * seg.dir.Z - m_vPosition.Z);
                    // A hit on the axis itself, possible with radius zero, has no direction to
                    // normalize and keeps the zero vector.
                    if (normal.getLength() != 0.0f)
                        normal.normalize();
                    info->m_pShapeGeom = const_cast<CM3DXPhysicsCylinder*>(this);
                    info->m_pActor = m_pOwner;
                    info->m_vShapeNormal = normal;
                    info->m_vNormal = normal;
                    info->m_pGeom = const_cast<CM3DXPhysicsCylinder*>(this);
                }
                return true;
            }
        }
    }
    // Also reached when the side was met above the top or beyond the end, and by vertical
    // segments, which skip the side test.
    return IsIntersectTopCap(seg, t, info);
}
