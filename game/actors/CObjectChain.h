// A chain drawn as a three-sided tube through up to 32 points, rebuilt by its owner whenever the points move: Clear,
// then AddPoint from one end to the other. Every array is a member, so a rebuild allocates nothing, and the whole
// chain is one draw call.
#pragma once

#include "game/actors/IObject.h"

#include "engine/core/irrTypes.h"
#include "engine/core/vector3d.h"
#include "engine/video/S3DVertex.h"

class CObjectChain : public IObject
{
public:
    static constexpr int MAX_POINTS = 32;
    static constexpr int MAX_RING_VERTICES = 3 * MAX_POINTS;
    static constexpr int VERTICES_PER_SEGMENT = 18;
    static constexpr int MAX_VERTICES = VERTICES_PER_SEGMENT * (MAX_POINTS - 1);

    //! Solid, unlit, both faces drawn; empty, radius 50.
    CObjectChain();
    ~CObjectChain() override = default;

    //! Empties the chain.
    void Clear();
    //! Appends a point and, from the second point on, the segment joining it to the previous one. Points beyond the
    //! 32nd are ignored.
    void AddPoint(const irr::core::vector3df& p);
    //! One draw of every segment in world coordinates; nothing below two points. The world transform is restored.
    void Render() override;
    void Update(int) override {}

    int GetPointCount() const { return m_nRingVertexCount / 3; }

    //! Three ring vertices a point, in the order of the points.
    irr::core::vector3df m_RingVertices[MAX_RING_VERTICES];
    //! 0, 3, 6, ... 96.
    int m_nRingVertexCount = 0;
    //! Eighteen a segment: three sides of two triangles.
    irr::video::S3DVertex m_Vertices[MAX_VERTICES];
    irr::u16 m_Indices[MAX_VERTICES];
    //! Distance of the ring vertices from the chain line, in world units; owners write it after construction.
    int m_nRadius = 50;

private:
    //! Writes the segment from the ring before the last to the last ring.
    void WriteLastSegment();
};
