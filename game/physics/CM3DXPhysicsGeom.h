// The base of every collision geometry: owner, centre, rotation about Y, mask, bounding box and the geometric
// helpers the box, cylinder and mesh share.
#pragma once

#include "game/physics/M3DXIntersect.h"

#include "engine/core/aabbox3d.h"

class CActorBase;

class CM3DXPhysicsGeom
{
public:
    CM3DXPhysicsGeom() = default;
    virtual ~CM3DXPhysicsGeom() = default;
    CM3DXPhysicsGeom(const CM3DXPhysicsGeom&) = delete;
    CM3DXPhysicsGeom& operator=(const CM3DXPhysicsGeom&) = delete;

    //! Stores degrees + 90 and caches its cosine and sine; the caller refreshes the bounding box afterwards.
    virtual void SetRotationY(float degrees);
    virtual void SetRotationX(float /*degrees*/) {}
    virtual void SetSize(float a, float b, float c) = 0;
    virtual void UpdateAABB() = 0;
    virtual float GetSizeZ() const = 0;
    virtual float GetSizeX() const = 0;
    virtual float GetSizeY() const = 0;
    virtual int GetGeomCoverCount(int) { return 0; }
    virtual void GetGeomCovers(irr::core::vector3df*, int, int) {}
    //! A probe straight down from seg.start; t receives the drop from the start to the hit.
    virtual bool IsIntersectVerticalSegment(const _M3DXIntersect_Segment& seg, float& t,
                                            _M3DXIntersect_Info* info) const = 0;
    //! t receives the distance along seg.dir from seg.start to the hit.
    virtual bool IsIntersectSegment(const _M3DXIntersect_Segment& seg, float& t, _M3DXIntersect_Info* info) const = 0;
    virtual bool IsPointInThis(const irr::core::vector3df& p) const = 0;
    virtual bool IsIntersectPhysicsGeom(const CM3DXPhysicsGeom&, _M3DXIntersect_Info*) const { return false; }
    virtual bool IsIntersectSphere(const irr::core::vector3df&, float, const irr::core::vector3df&,
                                   _M3DXIntersect_Info*) const
    {
        return false;
    }
    //! A debugging aid; nothing draws geoms.
    virtual void Render() const {}
    virtual int Move(int&, int&, int&, int, int, int) { return -1; }

    void WorldToLocal(const irr::core::vector3df& world, irr::core::vector3df& local) const;
    void LocalToWorld(const irr::core::vector3df& local, irr::core::vector3df& world) const;
    void TransformSegmentToLocalCoordinateSystem(const _M3DXIntersect_Segment& world,
                                                 _M3DXIntersect_Segment& local) const;
    //! The point lies in m_Box, bounds included.
    bool AABB_IntersectPoint(const irr::core::vector3df& p) const;
    //! The segment's bounds overlap m_Box on all three axes (touching counts).
    bool AABB_IntersectSegment(const _M3DXIntersect_Segment& seg) const;

    //! The segment (x1, z1)-(x2, z2) meets (x3, z3)-(x4, z4), end points included; parallel ones never do.
    static bool IsLineIntersectLine(float x1, float z1, float x2, float z2, float x3, float z3, float x4, float z4);
    //! The vertical line through (x, z) meets the triangle; only triangles facing up in vertex order are found.
    static bool IsVerticalRayIntersectTriangle(const irr::core::vector3df* const triangle[3], float x, float z,
                                               float& height);
    //! Two-sided ray-triangle test; point receives the plane hit even on a miss.
    static bool IsRayIntersectTriangle(const _M3DXIntersect_Ray& ray, const irr::core::vector3df* const triangle[3],
                                       float& distance, irr::core::vector3df* point);
    //! Truncates toward zero after clamping into the int range; NaN gives 0 (a plain cast would be undefined).
    static int TruncateToInt(float value);

    //! The collision mask: the low byte of m_nMask.
    int GetMask() const { return m_nMask & 0xFF; }
    void SetMask(int mask) { m_nMask = (m_nMask & ~0xFF) | (mask & 0xFF); }

    CActorBase* m_pOwner = nullptr;
    irr::core::vector3df m_vPosition;
    float m_fRotationY = 0.0f;
    float m_fScale = 1.0f;
    int m_nMask = 0;
    float m_fCosY = 1.0f;
    float m_fSinY = 0.0f;
    irr::core::aabbox3df m_Box;
    int m_nType = 0;
    bool m_bEnable = true;
};
