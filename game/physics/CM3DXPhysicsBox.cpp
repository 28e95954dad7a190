// Collision box: snapping, bounds, point, face and top tests.
#include "game/physics/CM3DXPhysicsBox.h"

#include "game/physics/CM3DXPhysics.h"

#include "engine/core/line3d.h"

#include <cmath>
#include <utility>

using irr::core::vector3df;

// The angle must be set before this runs, because the snapping reads the current rotation. Sizes
// given while the box stands at 90 degrees, x 100 and z 20, are stored as x 20 and z 100 at
// rotation 0. The limits are strict, so exactly 88 or 92 degrees keeps its rotation.
void CM3DXPhysicsBox::SetSize(float x, float y, float z)
{
    m_fSizeX = std::fabs(x);
    m_fSizeY = std::fabs(y);
    m_fSizeZ = std::fabs(z);
    const float a = m_fRotationY;
    if (a < 2.0f || a > 358.0f || (a > 178.0f && a < 182.0f))
    {
        SetRotationY(0.0f);
    }
    else if ((a > 88.0f && a < 92.0f) || (a > 268.0f && a < 272.0f))
    {
        // The angle was copied beforehand, so clearing the rotation here does not disturb the
        // choice of case. A quarter turn equals exchanging the two horizontal half-extents.
        SetRotationY(0.0f);
        std::swap(m_fSizeX, m_fSizeZ);
    }
    UpdateAABB();
}

void CM3DXPhysicsBox::UpdateAABB()
{
    const float s = m_fScale;
    const float c = std::fabs(m_fCosY);
    const float n = std::fabs(m_fSinY);
    // Each world axis collects the projections of both local half-extents. At 45 degrees and scale
    // 1, sizes x 100 and z 50 give about 106 on both axes.
    const float hx = c * m_fSizeX * s + n * m_fSizeZ * s;
    const float hz = n * m_fSizeX * s + c * m_fSizeZ * s;
    const float hy = m_fSizeY * s;
    m_Box.MinEdge = m_vPosition - vector3df(hx, hy, hz);
    m_Box.MaxEdge = m_vPosition + vector3df(hx, hy, hz);
}

bool CM3DXPhysicsBox::IsPointInThis(const vector3df& p) const
{
    if (!AABB_IntersectPoint(p))
        return false;
    // Without rotation the bounding box is the box itself. Otherwise its corners stick out, and x
    // and z are checked again locally; the height is settled already, as the turn is about the
    // vertical axis.
    if (m_fRotationY == 0.0f)
        return true;
    vector3df l;
    WorldToLocal(p, l);
    return std::fabs(l.X) <= m_fSizeX * m_fScale && std::fabs(l.Z) <= m_fSizeZ * m_fScale;
}

bool CM3DXPhysicsBox::OverlapsLocally(const _M3DXIntersect_Segment& seg, _M3DXIntersect_Segment& local) const
{
    if (!m_bEnable || !AABB_IntersectSegment(seg))
        return false;
    TransformSegmentToLocalCoordinateSystem(seg, local);
    const float sx = m_fSizeX * m_fScale;
    const float sy = m_fSizeY * m_fScale;
    const float sz = m_fSizeZ * m_fScale;
    // Touching counts as overlap. This compares only extents, so a slanted segment passing a
    // corner can still get through, and IsIntersectSegment needs its face test.
    return !(local.vMin.X > sx || local.vMax.X < -sx || local.vMin.Y > sy || local.vMax.Y < -sy || local.vMin.Z > sz ||
             local.vMax.Z < -sz);
}

void CM3DXPhysicsBox::RecordHit(const vector3df& worldNormal, _M3DXIntersect_Info* info) const
{
    if (!info)
        return;
    info->m_pShapeGeom = const_cast<CM3DXPhysicsBox*>(this);
    info->m_vShapeNormal = worldNormal;
    info->m_pGeom = const_cast<CM3DXPhysicsBox*>(this);
    info->m_vNormal = worldNormal;
    info->m_pActor = m_pOwner;
}

bool CM3DXPhysicsBox::IsIntersectSegment(const _M3DXIntersect_Segment& seg, float& t, _M3DXIntersect_Info* info) const
{
    _M3DXIntersect_Segment local;
    if (!OverlapsLocally(seg, local))
        return false;
    const float sx = m_fSizeX * m_fScale;
    const float sy = m_fSizeY * m_fScale;
    const float sz = m_fSizeZ * m_fScale;
    irr::core::line3df line(local.start, local.start + local.dir);
    irr::core::aabbox3df box(-sx, -sy, -sz, sx, sy, sz);
    float distance = 0.0f;
    const int face = CM3DXPhysics::IntersectionRay3AABB(&line, &box, &distance);
    if (face == 0)
        return false;
    // Indexed by the face code of IntersectionRay3AABB, so the order must match it; entry 0 only
    // fills the place of "no face".
    static const vector3df LOCAL_NORMALS[6] = {vector3df(0, 0, 0),  vector3df(0, 0, -1), vector3df(0, 0, 1),
                                               vector3df(-1, 0, 0), vector3df(1, 0, 0),  vector3df(0, 1, 0)};
    vector3df world;
    LocalToWorld(LOCAL_NORMALS[face], world);
    // LocalToWorld also adds the position; taking it off leaves the turned direction.
    world -= m_vPosition;
    t = distance;
    RecordHit(world, info);
    return true;
}

bool CM3DXPhysicsBox::IsIntersectVerticalSegment(const _M3DXIntersect_Segment& seg, float& t,
                                                 _M3DXIntersect_Info* info) const
{
    _M3DXIntersect_Segment local;
    if (!OverlapsLocally(seg, local))
        return false;
    const float sy = m_fSizeY * m_fScale;
    if (local.start.Y < sy)
        return false;
    // Expects a downward vertical segment, so the height difference is the distance: start 120
    // over the centre with half-height 50 gives 70. A start exactly on the top counts, with 0.
    t = local.start.Y - sy;
    RecordHit(vector3df(0, 1, 0), info);
    return true;
}
