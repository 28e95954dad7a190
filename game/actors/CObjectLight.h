// A light beam drawn along a polyline of up to 16 points as two crossed ribbons (a quarter turn apart about each
// segment), their texture repeating every 50 units along the beam and scrolled by the owner. Every array is a
// member: rebuilding or drawing the beam allocates nothing.
#pragma once

#include "game/actors/IObject.h"

#include "engine/core/irrTypes.h"
#include "engine/core/vector3d.h"
#include "engine/video/S3DVertex.h"

class CObjectLight : public IObject
{
public:
    static constexpr int MAX_POINTS = 16;
    static constexpr int VERTICES_PER_SEGMENT = 6;
    static constexpr int MAX_VERTICES = VERTICES_PER_SEGMENT * (MAX_POINTS - 1);

    //! Empty, half width 50; unlit (a beam gives light, it takes none), both faces drawn.
    CObjectLight();
    ~CObjectLight() override = default;

    //! Appends a point; with 16 held, nothing.
    void AddPoint(const irr::core::vector3df& p);
    //! Zeroes the points, the vertices and the indices; no point held.
    void Clear();
    //! Builds both ribbons for the camera's up vector, V starting at scroll on every segment; nothing below two
    //! points.
    void CalcRenderMeshBuff(const irr::core::vector3df& up, float scroll);
    //! Draws both ribbons in world coordinates (the world transform is restored), nudging their U by 0.1 first;
    //! nothing below two points.
    void Render() override;
    void Update(int) override {}

    irr::core::vector3df m_Points[MAX_POINTS];
    int m_nPointCount = 0;
    irr::video::S3DVertex m_Vertices1[MAX_VERTICES];
    irr::u16 m_Indices1[MAX_VERTICES];
    //! Half width of a ribbon in world units where the beam is square to the up vector.
    int m_nWidth = 50;
    irr::video::S3DVertex m_Vertices2[MAX_VERTICES];
    irr::u16 m_Indices2[MAX_VERTICES];

private:
    //! One segment's six vertices and indices into a ribbon, for the side offset s.
    static void WriteSegment(irr::video::S3DVertex* vertices, irr::u16* indices, int segment,
                             const irr::core::vector3df& p0, const irr::core::vector3df& p1,
                             const irr::core::vector3df& s, const irr::core::vector3df& normal, float v0, float v1);
    void DrawRibbon(irr::video::S3DVertex* vertices, const irr::u16* indices, int segments);
};
