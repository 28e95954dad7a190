// The records the collision queries pass around: the result of a query, the tested segment and the ray of the
// triangle test.
#pragma once

#include "engine/core/vector3d.h"

class CActorBase;
class CM3DXPhysicsGeom;
class CM3DXPhysicsMesh;

//! What a collision query found. Queries write only the fields they name, so one record serving several queries
//! keeps the findings of the earlier ones.
struct _M3DXIntersect_Info
{
    irr::core::vector3df m_vPoint;
    irr::core::vector3df m_vNormal;
    CM3DXPhysicsGeom* m_pGeom = nullptr;
    //! The last box or cylinder hit.
    CM3DXPhysicsGeom* m_pShapeGeom = nullptr;
    CActorBase* m_pActor = nullptr;
    irr::core::vector3df m_vShapeNormal;
    irr::core::vector3df m_vShapePoint;
    CM3DXPhysicsMesh* m_pMeshGeom = nullptr;
    irr::core::vector3df m_vMeshPoint;
    irr::core::vector3df m_vMeshNormal;
    //! Group index of the mesh triangle hit; -1 until one is.
    int m_nGroundType = -1;

    //! Every field zero, the ground type included (the vertical probes start from this).
    void ClearToZero()
    {
        *this = _M3DXIntersect_Info();
        m_nGroundType = 0;
    }
};

//! A line segment under test, with its length, unit direction and component-wise bounds.
struct _M3DXIntersect_Segment
{
    irr::core::vector3df start;
    irr::core::vector3df end;
    float length = 0.0f;
    irr::core::vector3df dir;
    irr::core::vector3df vMin;
    irr::core::vector3df vMax;

    _M3DXIntersect_Segment() = default;
    _M3DXIntersect_Segment(const irr::core::vector3df& from, const irr::core::vector3df& to) { Set(from, to); }

    //! Rebuilds every field from the two end points; a zero-length segment gets a zero direction.
    void Set(const irr::core::vector3df& from, const irr::core::vector3df& to);
    //! Start and end closer than 1e-6 on every axis.
    bool IsDegenerate() const { return SamePoint(start, end); }

    static bool SamePoint(const irr::core::vector3df& a, const irr::core::vector3df& b);
};

//! The ray of the triangle test, taken from a segment.
struct _M3DXIntersect_Ray
{
    irr::core::vector3df origin;
    irr::core::vector3df end;
    irr::core::vector3df dir;
};
