// A collision box turned about the vertical axis; boxes near the axis directions snap to one orientation.
#pragma once

#include "game/physics/CM3DXPhysicsGeom.h"

class CM3DXPhysicsBox : public CM3DXPhysicsGeom
{
public:
    CM3DXPhysicsBox() { m_nType = 3; }

    //! Half-extents x, y, z (their magnitudes, so files that store a negated size give the same box); snaps the
    //! rotation near 0, 90, 180 and 270 degrees and refreshes the bounding box.
    void SetSize(float x, float y, float z) override;
    void UpdateAABB() override;
    float GetSizeZ() const override { return m_fSizeZ; }
    float GetSizeX() const override { return m_fSizeX; }
    float GetSizeY() const override { return m_fSizeY; }
    //! Only ever finds the top face, from above.
    bool IsIntersectVerticalSegment(const _M3DXIntersect_Segment& seg, float& t,
                                    _M3DXIntersect_Info* info) const override;
    //! Enters through a side or the top from outside; never from below, never from inside.
    bool IsIntersectSegment(const _M3DXIntersect_Segment& seg, float& t, _M3DXIntersect_Info* info) const override;
    bool IsPointInThis(const irr::core::vector3df& p) const override;

    float m_fSizeX = 0.0f;
    float m_fSizeZ = 0.0f;
    float m_fSizeY = 0.0f;

private:
    //! Steps shared by both segment tests: enabled, overlapping the bounding box and the local box.
    bool OverlapsLocally(const _M3DXIntersect_Segment& seg, _M3DXIntersect_Segment& local) const;
    void RecordHit(const irr::core::vector3df& worldNormal, _M3DXIntersect_Info* info) const;
};
