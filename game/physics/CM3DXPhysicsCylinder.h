// An upright collision cylinder standing on the vertical axis through its centre.
#pragma once

#include "game/physics/CM3DXPhysicsGeom.h"

class CM3DXPhysicsCylinder : public CM3DXPhysicsGeom
{
public:
    CM3DXPhysicsCylinder() { m_nType = 4; }

    //! Radius and half-height (magnitudes); the third size is not used.
    void SetSize(float radius, float halfHeight, float third) override;
    void UpdateAABB() override;
    float GetSizeZ() const override { return m_fRadius; }
    float GetSizeX() const override { return m_fRadius; }
    float GetSizeY() const override { return m_fHalfHeight; }
    //! The top cap only; the enable flag is not looked at.
    bool IsIntersectVerticalSegment(const _M3DXIntersect_Segment& seg, float& t,
                                    _M3DXIntersect_Info* info) const override;
    //! The side, else the top cap.
    bool IsIntersectSegment(const _M3DXIntersect_Segment& seg, float& t, _M3DXIntersect_Info* info) const override;
    //! Whole-number distance test: the offsets from the axis are truncated toward zero first.
    bool IsPointInThis(const irr::core::vector3df& p) const override;

    float m_fRadius = 0.0f;
    float m_fHalfHeight = 0.0f;

private:
    bool IsIntersectTopCap(const _M3DXIntersect_Segment& seg, float& t, _M3DXIntersect_Info* info) const;
    //! ix * ix + iz * iz in 64 bits, so that no offset overflows.
    static long long SquaredOffset(float dx, float dz);
};
