// The triangle mesh of a stage's ground and walls, indexed by a grid of 1024-unit cells in the x-z plane: height
// search, segment tests and the sliding routines along blocking edges.
#pragma once

#include "game/physics/CM3DXPhysicsGeom.h"

#include <cstdint>

class CPhysicsFileCursor;

struct M3DXPhysics_MeshTriangle
{
    uint16_t index[3] = {0, 0, 0};
    //! Bit 0: edge 0-1 blocks, bit 1: edge 1-2, bit 2: edge 0-2.
    uint16_t edgeFlags = 0;
    //! The triangle's group index, its ground type.
    uint16_t group = 0;
    irr::core::vector3df normal;
};

//! One grid cell: the triangles whose x-z extent reaches it, in triangle order.
struct M3DXPhysics_MeshBlock
{
    uint16_t* pTriangles = nullptr;
    uint16_t count = 0;
    uint16_t used = 0;

    M3DXPhysics_MeshBlock() = default;
    ~M3DXPhysics_MeshBlock() { delete[] pTriangles; }
    M3DXPhysics_MeshBlock(const M3DXPhysics_MeshBlock&) = delete;
    M3DXPhysics_MeshBlock& operator=(const M3DXPhysics_MeshBlock&) = delete;
};

class CM3DXPhysicsMesh : public CM3DXPhysicsGeom
{
public:
    //! loadFromFile results beyond success.
    enum
    {
        LOAD_OK = 0,
        LOAD_NO_VERTEX_MEMORY = -1,
        //! Damaged record: past the end, a negative count, an index outside the vertices, too many triangles.
        LOAD_BAD_RECORD = -2,
        LOAD_NO_CELL_MEMORY = -101,
    };
    //! Cell lists hold 16-bit triangle indices.
    static const int MAX_TRIANGLES = 65535;

    CM3DXPhysicsMesh() { m_nType = 7; }
    ~CM3DXPhysicsMesh() override { ReleaseMemory(); }

    //! Reads one mesh record; vertices are moved by (60000 x column, 0, -60000 x row). Returns a LOAD_ code.
    int loadFromFile(CPhysicsFileCursor& cursor, int column = 0, int row = 0);
    //! Rebuilds the cell index; singleCell puts every triangle into one cell (the brute-force baseline of tests and
    //! benchmarks). Returns LOAD_OK or LOAD_NO_CELL_MEMORY.
    int BuildGrid(bool singleCell);
    void ReleaseMemory();

    //! Highest upward-facing ground under (x, z) with low < height <= high, or -40000. groundType and normal (either
    //! may be null) receive the group and normal of each higher ground found.
    float GetHeight(float x, float z, float low, float high, int* groundType,
                    irr::core::vector3df* normal = nullptr) const;
    //! Walking: 1 moved onto ground within the climb and drop, 2 slid along a blocking edge, 0 nothing (unchanged).
    int MoveSlide_OnGround(float& x, float& y, float& z, float newX, float newZ, float climb, float drop,
                           int* groundType) const;
    //! Falling or jumping: 1 ground below the target, 2 slid along a blocking edge, 0 nothing.
    int MoveSlide_InAir(float& x, float& y, float& z, float newX, float newZ, float climb, float drop,
                        int* groundType) const;

    void SetSize(float, float, float) override {}
    using CM3DXPhysicsGeom::SetRotationY;
    virtual void SetRotationY(int) {}
    void UpdateAABB() override;
    float GetSizeZ() const override { return m_Box.MaxEdge.Z - m_Box.MinEdge.Z; }
    float GetSizeX() const override { return m_Box.MaxEdge.X - m_Box.MinEdge.X; }
    float GetSizeY() const override { return m_Box.MaxEdge.Y - m_Box.MinEdge.Y; }
    bool IsIntersectVerticalSegment(const _M3DXIntersect_Segment& seg, float& t,
                                    _M3DXIntersect_Info* info) const override;
    bool IsIntersectSegment(const _M3DXIntersect_Segment& seg, float& t, _M3DXIntersect_Info* info) const override;
    //! As IsIntersectSegment, counting only the triangles the segment meets from the side their normal faces, so a
    //! surface's back never hides a front at the same distance or just behind it (a two-sided fence).
    bool IsIntersectSegmentFromFront(const _M3DXIntersect_Segment& seg, float& t, _M3DXIntersect_Info* info) const;
    bool IsPointInThis(const irr::core::vector3df& p) const override { return AABB_IntersectPoint(p); }

    //! The cell holding (x, z); points outside fall into the nearest border cell (0 without a grid).
    int GetCellIndex(float x, float z) const;
    int GetTriangleCount() const { return m_nTriangleCount; }
    int GetBlockCount() const { return m_nBlockCount; }
    const M3DXPhysics_MeshBlock* GetBlocks() const { return m_pBlocks; }

    irr::core::vector3df* m_pVertices = nullptr;
    int* m_pGroupSizes = nullptr;
    int m_nTriangleCount = 0;
    //! Scratch of IsIntersectSegment: triangles already tried by the current test.
    mutable uint8_t* m_pTriangleMarks = nullptr;
    M3DXPhysics_MeshTriangle* m_pTriangles = nullptr;
    M3DXPhysics_MeshBlock* m_pBlocks = nullptr;
    int m_nGroupCount = 0;
    int m_nVertexCount = 0;
    int m_nMinX = 0;
    int m_nMinZ = 0;
    int m_nMaxX = 0;
    int m_nMaxZ = 0;
    int m_nBlockCount = 0;
    int m_nBlockCols = 0;
    int m_nBlockRows = 0;
    int m_nGridOriginX = 0;
    int m_nGridOriginZ = 0;
    int m_nGridWidth = 0;
    int m_nGridDepth = 0;

private:
    bool NearestSegmentHit(const _M3DXIntersect_Segment& seg, bool frontOnly, float& t,
                           _M3DXIntersect_Info* info) const;
    void TriangleVertices(int triangle, const irr::core::vector3df* out[3]) const;
    //! The cells of the row-major rectangle from cell c0 to cell c1 (both corners included).
    template <class F> void ForEachCellBetween(int c0, int c1, F&& visit) const;
    //! Walks the blocking edges of the current point's cell that the move (x, z) -> (newX, newZ) crosses, sliding
    //! along each; returns 2 at the first slide point with ground, 0 when no edge was crossed, 2 when every crossed
    //! edge had no ground beside it (position unchanged then).
    int SlideAlongBlockingEdges(float& x, float& y, float& z, float newX, float newZ, float maxH, bool onGround,
                                int* groundType) const;
};
