// Triangle-mesh geometry: loading a mesh record, the cell index, height search, segment tests and edge sliding.
#include "game/physics/CM3DXPhysicsMesh.h"

#include "game/physics/CPhysicsFileCursor.h"
#include "game/system/GameAllocator.h"

#include <cmath>
#include <cstring>

using irr::core::vector3df;

namespace
{
// Turns a mesh record into world-space triangles sorted into square cells of 1024 units over X and
// Z, and answers height, segment and movement queries from those cells. loadFromFile fills the
// arrays and bounds and ends with BuildGrid, which lists each triangle in every cell its X/Z
// rectangle touches. Point queries therefore read a single cell, while segment queries walk a
// rectangle of cells and use marks to avoid testing a triangle twice. The slide moves first look
// for ground at the target through GetHeight and turn to the flagged edges only when they find
// none. A block count of zero means no index, and the queries then find nothing.
const int CELL_SHIFT = 10;
const int CELL_ROUND_UP = 1023;
const int PIECE_OFFSET = 60000;
const int BOUND_START = 100000;
const float NOTHING_FOUND = -40000.0f;
// Must stay above NOTHING_FOUND, so that a failed height search can never pass as ground for a
// slide.
const float SLIDE_LOWEST_GROUND = -39000.0f;
const float SLIDE_NUDGE = 1.0f;
//! A segment that ends on a triangle touches it (this much over its length is allowed for the distance's rounding):
//! the height search counts the edges of the ground under a wall, so a move let through to end on the wall would
//! leave the mover standing on its plane.
const float END_TOUCH = 1e-3f;
} // namespace

// The counts are cleared along with the pointers because the queries check m_nBlockCount before
// touching an array. Calling this twice in a row does no harm, as deleting a null pointer does
// nothing.
void CM3DXPhysicsMesh::ReleaseMemory()
{
    delete[] m_pVertices;
    m_pVertices = nullptr;
    delete[] m_pGroupSizes;
    m_pGroupSizes = nullptr;
    delete[] m_pTriangleMarks;
    m_pTriangleMarks = nullptr;
    delete[] m_pTriangles;
    m_pTriangles = nullptr;
    delete[] m_pBlocks;
    m_pBlocks = nullptr;
    m_nBlockCount = m_nBlockCols = m_nBlockRows = 0;
    m_nTriangleCount = m_nGroupCount = m_nVertexCount = 0;
}

// The box spans -100000 to 100000 in height, so within that range only X and Z decide whether a
// segment can reach the mesh. Vertices are already in world space, so m_vPosition and the rotation
// play no part.
void CM3DXPhysicsMesh::UpdateAABB()
{
    m_Box.MinEdge.set(static_cast<float>(m_nMinX), -static_cast<float>(BOUND_START), static_cast<float>(m_nMinZ));
    m_Box.MaxEdge.set(static_cast<float>(m_nMaxX), static_cast<float>(BOUND_START), static_cast<float>(m_nMaxZ));
}

// Reads the record strictly in order: bounds, counts, group sizes, vertices, triangles. A failure
// before BuildGrid leaves the block count at zero, so the partly loaded mesh answers no query, and
// the next load releases what was allocated.
int CM3DXPhysicsMesh::loadFromFile(CPhysicsFileCursor& cursor, int column, int row)
{
    ReleaseMemory();
    const int offsetX = PIECE_OFFSET * column;
    const int offsetZ = -PIECE_OFFSET * row;

    // The stored bounds are read and then replaced by the bounds of the vertices.
    int bounds[4];
    for (int& b : bounds)
        if (!cursor.ReadS16(b))
            return LOAD_BAD_RECORD;
    // Negating Z swaps its ends: stored values 100 and 500 become a maximum of -100 and a minimum
    // of -500 in row 0.
    m_nMinX = bounds[0] + offsetX;
    m_nMaxZ = -bounds[1] + offsetZ;
    m_nMaxX = bounds[2] + offsetX;
    m_nMinZ = -bounds[3] + offsetZ;

    int vertexCount = 0;
    int groupCount = 0;
    // Negative counts must be refused here, before they are multiplied as unsigned sizes or used
    // to allocate.
    if (!cursor.ReadS16(vertexCount) || !cursor.ReadS16(groupCount) || vertexCount < 0 || groupCount < 0)
        return LOAD_BAD_RECORD;
    // The whole table is checked at once, which is why the reads in the loop ignore their results.
    // The vertices (6 bytes each) and triangles (8 bytes each) are handled in the same way.
    if (!cursor.Has(2u * groupCount))
        return LOAD_BAD_RECORD;
    m_pGroupSizes = GAME_NEW int[groupCount ? groupCount : 1];
    if (!m_pGroupSizes)
        return LOAD_NO_VERTEX_MEMORY;
    m_nGroupCount = groupCount;
    int triangleCount = 0;
    for (int g = 0; g < groupCount; ++g)
    {
        cursor.ReadS16(m_pGroupSizes[g]);
        // Refusing negative sizes keeps the total equal to the triangles handed out later; the
        // group walk below relies on that to stop inside the array.
        if (m_pGroupSizes[g] < 0)
            return LOAD_BAD_RECORD;
        triangleCount += m_pGroupSizes[g];
    }
    // The cell lists store triangle numbers as uint16_t, so MAX_TRIANGLES must not exceed 65536.
    if (triangleCount > MAX_TRIANGLES)
        return LOAD_BAD_RECORD;

    if (!cursor.Has(6u * vertexCount))
        return LOAD_BAD_RECORD;
    m_pVertices = GAME_NEW vector3df[vertexCount ? vertexCount : 1];
    if (!m_pVertices)
        return LOAD_NO_VERTEX_MEMORY;
    m_nVertexCount = vertexCount;
    // File order (x, a, b) is world (x, b, -a).
    for (int i = 0; i < vertexCount; ++i)
    {
        int x = 0, a = 0, b = 0;
        cursor.ReadS16(x);
        cursor.ReadS16(a);
        cursor.ReadS16(b);
        m_pVertices[i].set(static_cast<float>(x + offsetX), static_cast<float>(b), static_cast<float>(-a + offsetZ));
    }

    // Minimum and maximum start crossed over, so the first vertex replaces both. With no vertices
    // they stay crossed, and BuildGrid makes no cells.
    m_nMinX = m_nMinZ = BOUND_START;
    m_nMaxX = m_nMaxZ = -BOUND_START;
    for (int i = 0; i < vertexCount; ++i)
    {
        const int x = TruncateToInt(m_pVertices[i].X);
        const int z = TruncateToInt(m_pVertices[i].Z);
        if (x < m_nMinX)
            m_nMinX = x;
        if (x > m_nMaxX)
            m_nMaxX = x;
        if (z < m_nMinZ)
            m_nMinZ = z;
        if (z > m_nMaxZ)
            m_nMaxZ = z;
    }
    UpdateAABB();

    if (!cursor.Has(8u * triangleCount))
        return LOAD_BAD_RECORD;
    m_pTriangles = GAME_NEW M3DXPhysics_MeshTriangle[triangleCount ? triangleCount : 1];
    m_pTriangleMarks = GAME_NEW uint8_t[triangleCount ? triangleCount : 1];
    if (!m_pTriangles || !m_pTriangleMarks)
        return LOAD_NO_VERTEX_MEMORY;
    m_nTriangleCount = triangleCount;
    int group = 0;
    int leftInGroup = groupCount ? m_pGroupSizes[0] : 0;
    for (int i = 0; i < triangleCount; ++i)
    {
        // A loop rather than a single step, because groups may be empty. With sizes 2, 0, 3,
        // triangles 0 and 1 get group 0 and triangles 2 to 4 get group 2.
        while (leftInGroup == 0)
            leftInGroup = m_pGroupSizes[++group];
        --leftInGroup;
        M3DXPhysics_MeshTriangle& tri = m_pTriangles[i];
        tri.group = static_cast<uint16_t>(group);
        for (uint16_t& index : tri.index)
        {
            int value = 0;
            cursor.ReadU16(value);
            // The check has to come before TriangleVertices, which follows the indices without
            // testing them.
            if (value >= vertexCount)
                return LOAD_BAD_RECORD;
            index = static_cast<uint16_t>(value);
        }
        int flags = 0;
        cursor.ReadU16(flags);
        tri.edgeFlags = static_cast<uint16_t>(flags);
        const vector3df* p[3];
        TriangleVertices(i, p);
        // The vertex order decides the facing: triangles that GetHeight can find have a normal
        // with positive Y, and IsIntersectSegmentFromFront compares this normal with the segment's
        // direction.
        tri.normal = (*p[1] - *p[0]).crossProduct(*p[2] - *p[0]);
        tri.normal.normalize();
    }
    return BuildGrid(false);
}

// The pointers lead into m_pVertices and are valid only until ReleaseMemory runs, which every load
// does first.
void CM3DXPhysicsMesh::TriangleVertices(int triangle, const vector3df* out[3]) const
{
    const M3DXPhysics_MeshTriangle& tri = m_pTriangles[triangle];
    out[0] = &m_pVertices[tri.index[0]];
    out[1] = &m_pVertices[tri.index[1]];
    out[2] = &m_pVertices[tri.index[2]];
}

// Points outside the grid are clamped to the nearest border cell, so the result is a valid index
// whenever cells exist. With an origin of (-500, 0), 3 columns and at least 3 rows, the point
// (700, 2100) gives column 1, row 2 and index 7.
int CM3DXPhysicsMesh::GetCellIndex(float x, float z) const
{
    if (m_nBlockCount == 0)
        return 0;
    // Subtracting in 64 bits keeps a coordinate clamped to INT_MIN or INT_MAX from overflowing
    // against the origin.
    long long ix = static_cast<long long>(TruncateToInt(x)) - m_nGridOriginX;
    long long iz = static_cast<long long>(TruncateToInt(z)) - m_nGridOriginZ;
    if (ix < 0)
        ix = 0;
    if (iz < 0)
        iz = 0;
    long long col = ix >> CELL_SHIFT;
    long long row = iz >> CELL_SHIFT;
    // Needed inside the bounds as well: a width of 2048 makes 2 columns, yet a vertex on the far
    // border computes column 2 and belongs in column 1.
    if (col > m_nBlockCols - 1)
        col = m_nBlockCols - 1;
    if (row > m_nBlockRows - 1)
        row = m_nBlockRows - 1;
    return static_cast<int>(col + static_cast<long long>(m_nBlockCols) * row);
}

// c0 and c1 are the low and high corners of a cell rectangle, and c0 must not lie in a later
// column than c1. The callers ensure this by taking the corners from minimum and maximum
// coordinates. They also make sure there is at least one column, since the span is found by a
// remainder.
template <class F> void CM3DXPhysicsMesh::ForEachCellBetween(int c0, int c1, F&& visit) const
{
    if (c1 < c0)
        return;
    // The remainder drops the whole rows and leaves the column difference. With 4 columns, corners
    // 5 and 11 give 6 % 4 + 1 = 3, so cells 5 to 7 and 9 to 11 are visited.
    const int span = ((c1 - c0) % m_nBlockCols) + 1;
    for (int rowStart = c0; rowStart <= c1; rowStart += m_nBlockCols)
        for (int cell = rowStart; cell < rowStart + span; ++cell)
            visit(m_pBlocks[cell]);
}

// Works in two passes, first counting the entries of each cell and then filling lists of exactly
// that size. The vertices, triangles and integer bounds must be in place beforehand. With
// singleCell, all triangles share one list.
int CM3DXPhysicsMesh::BuildGrid(bool singleCell)
{
    delete[] m_pBlocks;
    m_pBlocks = nullptr;
    m_nBlockCount = m_nBlockCols = m_nBlockRows = 0;
    m_nGridOriginX = m_nMinX;
    m_nGridOriginZ = m_nMinZ;
    m_nGridWidth = m_nMaxX - m_nMinX;
    m_nGridDepth = m_nMaxZ - m_nMinZ;
    // Without vertices there is nothing to index; every query then finds nothing.
    if (m_nVertexCount == 0)
        return LOAD_OK;
    // At least one column and one row, also when every vertex shares one x or one z.
    m_nBlockCols = singleCell ? 1 : ((m_nGridWidth + CELL_ROUND_UP) >> CELL_SHIFT);
    // Rounds up so that a partly covered strip gets its own cell: a depth of 1500 gives 2523 >> 10
    // = 2 rows.
    m_nBlockRows = singleCell ? 1 : ((m_nGridDepth + CELL_ROUND_UP) >> CELL_SHIFT);
    if (m_nBlockCols < 1)
        m_nBlockCols = 1;
    if (m_nBlockRows < 1)
        m_nBlockRows = 1;
    m_pBlocks = GAME_NEW M3DXPhysics_MeshBlock[static_cast<size_t>(m_nBlockCols) * m_nBlockRows];
    if (!m_pBlocks)
        return LOAD_NO_CELL_MEMORY;
    // Must be set before the passes below, because GetCellIndex answers 0 for everything while the
    // block count is zero.
    m_nBlockCount = m_nBlockCols * m_nBlockRows;

    // Both passes use this same range, so the fill visits exactly the cells that were counted. It
    // covers the triangle's bounding rectangle, so a cell may list a triangle that only comes near
    // it.
    auto cellRange = [this](int triangle, int& c0, int& c1)
    {
        const vector3df* p[3];
        TriangleVertices(triangle, p);
        const float minX = std::fmin(p[0]->X, std::fmin(p[1]->X, p[2]->X));
        const float maxX = std::fmax(p[0]->X, std::fmax(p[1]->X, p[2]->X));
        const float minZ = std::fmin(p[0]->Z, std::fmin(p[1]->Z, p[2]->Z));
        const float maxZ = std::fmax(p[0]->Z, std::fmax(p[1]->Z, p[2]->Z));
        c0 = GetCellIndex(static_cast<float>(TruncateToInt(minX)), static_cast<float>(TruncateToInt(minZ)));
        c1 = GetCellIndex(static_cast<float>(TruncateToInt(maxX)), static_cast<float>(TruncateToInt(maxZ)));
    };
    for (int i = 0; i < m_nTriangleCount; ++i)
    {
        int c0 = 0, c1 = 0;
        cellRange(i, c0, c1);
        ForEachCellBetween(c0, c1, [](M3DXPhysics_MeshBlock& block) { ++block.count; });
    }
    for (int c = 0; c < m_nBlockCount; ++c)
    {
        m_pBlocks[c].pTriangles = GAME_NEW uint16_t[m_pBlocks[c].count ? m_pBlocks[c].count : 1];
        if (!m_pBlocks[c].pTriangles)
            return LOAD_NO_CELL_MEMORY;
    }
    for (int i = 0; i < m_nTriangleCount; ++i)
    {
        int c0 = 0, c1 = 0;
        cellRange(i, c0, c1);
        ForEachCellBetween(c0, c1,
                           [i](M3DXPhysics_MeshBlock& block)
                           {
                               if (block.used < block.count)
                                   block.pTriangles[block.used++] = static_cast<uint16_t>(i);
                           });
    }
    return LOAD_OK;
}

// Returns the highest upward-facing surface at (x, z) above low and up to high, or NOTHING_FOUND.
// groundType and normal may be null, and they are left unchanged when nothing is found.
float CM3DXPhysicsMesh::GetHeight(float x, float z, float low, float high, int* groundType, vector3df* normal) const
{
    float best = NOTHING_FOUND;
    if (m_nBlockCount == 0)
        return best;
    const M3DXPhysics_MeshBlock& block = m_pBlocks[GetCellIndex(x, z)];
    for (int k = 0; k < block.count; ++k)
    {
        const int t = block.pTriangles[k];
        const vector3df* p[3];
        TriangleVertices(t, p);
        // These three rejections compare only the triangle's extents, which spares most candidates
        // the full test; touching an extent does not reject.
        if ((x < p[0]->X && x < p[1]->X && x < p[2]->X) || (x > p[0]->X && x > p[1]->X && x > p[2]->X))
            continue;
        if ((z < p[0]->Z && z < p[1]->Z && z < p[2]->Z) || (z > p[0]->Z && z > p[1]->Z && z > p[2]->Z))
            continue;
        if ((p[0]->Y > high && p[1]->Y > high && p[2]->Y > high) || (p[0]->Y < low && p[1]->Y < low && p[2]->Y < low))
            continue;
        float h = 0.0f;
        if (!IsVerticalRayIntersectTriangle(p, x, z, h))
            continue;
        // low itself is excluded and high included. Of two surfaces at the same height, the first
        // one listed wins.
        if (low < h && h <= high && h > best)
        {
            best = h;
            if (groundType)
                *groundType = m_pTriangles[t].group;
            if (normal)
                *normal = m_pTriangles[t].normal;
        }
    }
    return best;
}

bool CM3DXPhysicsMesh::IsIntersectVerticalSegment(const _M3DXIntersect_Segment& seg, float& t,
                                                  _M3DXIntersect_Info* info) const
{
    int groundType = 0;
    vector3df normal;
    // The segment's vertical extent is the search window, so a surface exactly at its lower end
    // does not count while one at its upper end does. The highest surface wins, which is the first
    // one met on the way down.
    const float h = GetHeight(seg.start.X, seg.start.Z, seg.vMin.Y, seg.vMax.Y, &groundType, &normal);
    // Every accepted height lies above the starting best of -40000.
    if (!(h > NOTHING_FOUND))
        return false;
    t = seg.vMax.Y - h;
    if (info)
    {
        const vector3df point(seg.start.X, h, seg.start.Z);
        info->m_pMeshGeom = const_cast<CM3DXPhysicsMesh*>(this);
        info->m_vMeshPoint = point;
        info->m_pActor = m_pOwner;
        info->m_vMeshNormal = normal;
        info->m_vPoint = point;
        info->m_nGroundType = groundType;
        info->m_vNormal = normal;
        info->m_pGeom = const_cast<CM3DXPhysicsMesh*>(this);
    }
    return true;
}

bool CM3DXPhysicsMesh::IsIntersectSegment(const _M3DXIntersect_Segment& seg, float& t, _M3DXIntersect_Info* info) const
{
    return NearestSegmentHit(seg, false, t, info);
}

bool CM3DXPhysicsMesh::IsIntersectSegmentFromFront(const _M3DXIntersect_Segment& seg, float& t,
                                                   _M3DXIntersect_Info* info) const
{
    return NearestSegmentHit(seg, true, t, info);
}

// On a miss, t still receives the segment's length and info is untouched. The marks belong to the
// mesh although the method is const, so two tests on the same mesh must not run at the same time.
bool CM3DXPhysicsMesh::NearestSegmentHit(const _M3DXIntersect_Segment& seg, bool frontOnly, float& t,
                                         _M3DXIntersect_Info* info) const
{
    if (!m_bEnable || m_nBlockCount == 0 || !AABB_IntersectSegment(seg))
        return false;
    _M3DXIntersect_Ray ray;
    ray.origin = seg.start;
    ray.end = seg.end;
    ray.dir = seg.dir;
    float best = seg.length;
    bool hit = false;
    const int c0 = GetCellIndex(seg.vMin.X, seg.vMin.Z);
    const int c1 = GetCellIndex(seg.vMax.X, seg.vMax.Z);
    // Only the triangles of the visited cells can carry a mark, so clearing theirs clears them all for this test.
    ForEachCellBetween(c0, c1,
                       [this](const M3DXPhysics_MeshBlock& block)
                       {
                           for (int k = 0; k < block.count; ++k)
                               m_pTriangleMarks[block.pTriangles[k]] = 0;
                       });
    ForEachCellBetween(c0, c1,
                       [&](const M3DXPhysics_MeshBlock& block)
                       {
                           for (int k = 0; k < block.count; ++k)
                           {
                               const int i = block.pTriangles[k];
                               // A triangle spanning several cells appears in each of their lists;
                               // the mark lets only its first appearance be tested.
                               if (m_pTriangleMarks[i])
                                   continue;
                               m_pTriangleMarks[i] = 1;
                               const vector3df* p[3];
                               TriangleVertices(i, p);
                               if ((seg.vMax.Y < p[0]->Y && seg.vMax.Y < p[1]->Y && seg.vMax.Y < p[2]->Y) ||
                                   (p[0]->Y < seg.vMin.Y && p[1]->Y < seg.vMin.Y && p[2]->Y < seg.vMin.Y) ||
                                   (seg.vMax.Z < p[0]->Z && seg.vMax.Z < p[1]->Z && seg.vMax.Z < p[2]->Z) ||
                                   (p[0]->Z < seg.vMin.Z && p[1]->Z < seg.vMin.Z && p[2]->Z < seg.vMin.Z) ||
                                   (seg.vMax.X < p[0]->X && seg.vMax.X < p[1]->X && seg.vMax.X < p[2]->X) ||
                                   (p[0]->X < seg.vMin.X && p[1]->X < seg.vMin.X && p[2]->X < seg.vMin.X))
                                   continue;
                               // Only triangles whose normal points against the direction pass;
                               // one parallel to the segment gives 0 and is skipped.
                               if (frontOnly && !(m_pTriangles[i].normal.dotProduct(seg.dir) < 0.0f))
                                   continue;
                               float d = 0.0f;
                               vector3df point;
                               // Before any hit, a distance up to length + 0.001 is accepted, so a
                               // segment of length 10 still hits at 10 or 10.0005. After that only
                               // a strictly nearer hit replaces the best one, and info ends up
                               // describing the nearest.
                               if (!IsRayIntersectTriangle(ray, p, d, &point) ||
                                   !(d < best || (!hit && d <= seg.length + END_TOUCH)))
                                   continue;
                               best = d;
                               hit = true;
                               if (info)
                               {
                                   const M3DXPhysics_MeshTriangle& tri = m_pTriangles[i];
                                   info->m_pMeshGeom = const_cast<CM3DXPhysicsMesh*>(this);
                                   info->m_vMeshPoint = point;
                                   info->m_pActor = m_pOwner;
                                   info->m_vMeshNormal = tri.normal;
                                   info->m_nGroundType = tri.group;
                                   info->m_vPoint = point;
                                   info->m_vNormal = tri.normal;
                                   info->m_pGeom = const_cast<CM3DXPhysicsMesh*>(this);
                               }
                           }
                       });
    t = best;
    return hit;
}

// Returns 0 when the move crosses no flagged edge and 2 when it does, even if no ground was found
// beside the edge and the position is unchanged. Only the cell of the starting point is searched.
int CM3DXPhysicsMesh::SlideAlongBlockingEdges(float& x, float& y, float& z, float newX, float newZ, float maxH,
                                              bool onGround, int* groundType) const
{
    int result = 0;
    if (m_nBlockCount == 0)
        return result;
    // Row e holds the corners of the edge that bit e of edgeFlags switches on.
    static const int EDGE_ENDS[3][2] = {{0, 1}, {1, 2}, {0, 2}};
    const M3DXPhysics_MeshBlock& block = m_pBlocks[GetCellIndex(x, z)];
    for (int k = 0; k < block.count; ++k)
    {
        const M3DXPhysics_MeshTriangle& tri = m_pTriangles[block.pTriangles[k]];
        if (tri.edgeFlags == 0)
            continue;
        for (int e = 0; e < 3; ++e)
        {
            if (!(tri.edgeFlags & (1 << e)))
                continue;
            const vector3df& a = m_pVertices[tri.index[EDGE_ENDS[e][0]]];
            const vector3df& b = m_pVertices[tri.index[EDGE_ENDS[e][1]]];
            // The move lies wholly beside the edge, or passes under it.
            if ((x < a.X && x < b.X && newX < a.X && newX < b.X) || (x > a.X && x > b.X && newX > a.X && newX > b.X))
                continue;
            if ((z < a.Z && z < b.Z && newZ < a.Z && newZ < b.Z) || (z > a.Z && z > b.Z && newZ > a.Z && newZ > b.Z))
                continue;
            if (a.Y > maxH && b.Y > maxH)
                continue;
            if (!IsLineIntersectLine(x, z, newX, newZ, a.X, a.Z, b.X, b.Z))
                continue;

            // Keep the part of the move that runs along the edge.
            const float ex = b.X - a.X;
            const float ez = b.Z - a.Z;
            // k2 projects the move onto the edge. For a move from (0, 0) to (10, 5) and an edge
            // from (-5, 2) to (15, 2), k2 is 200 / 400 = 0.5 and the slide ends at (10, 0). The
            // divisor cannot be zero, because an edge without horizontal length has already failed
            // the crossing test.
            const float k2 = ((newX - x) * ex + (newZ - z) * ez) / (ex * ex + ez * ez);
            float sx = x + k2 * ex;
            float sz = z + k2 * ez;
            if (ex != 0.0f && ez != 0.0f)
            {
                // A diagonal edge: step off it toward the side of the slide point that faces away from the target.
                const float dx = sx - newX;
                const float dz = sz - newZ;
                // Only the axis with the larger gap is shifted, X on a tie. Moving from (0, 0) to
                // (10, 0) across the edge (0, -5)-(10, 5) slides to (5, 5), with gaps of -5 and 5,
                // and is nudged to (4, 5), further from the edge.
                if (std::fabs(dx) >= std::fabs(dz))
                    sx += dx > 0.0f ? SLIDE_NUDGE : -SLIDE_NUDGE;
                else
                    sz += dz > 0.0f ? SLIDE_NUDGE : -SLIDE_NUDGE;
            }

            const float h = GetHeight(sx, sz, SLIDE_LOWEST_GROUND, maxH, onGround ? groundType : nullptr);
            const bool found =
                onGround ? (h >= SLIDE_LOWEST_GROUND && h <= maxH) : (h > SLIDE_LOWEST_GROUND && h <= maxH);
            if (found)
            {
                x = sx;
                z = sz;
                // On the ground the mover snaps to the surface; in the air it keeps its height
                // unless the surface is higher.
                y = onGround ? h : std::fmax(y, h);
                return 2;
            }
            // No ground at this slide point, so the remaining edges are still tried, but the move
            // already counts as blocked.
            result = 2;
        }
    }
    return result;
}

// climb and drop are slopes: from y = 100 over a distance of 10, climb 0.5 and drop 1 accept
// ground from just above 90 up to 105. Returns 1 for a plain step, which leaves groundType
// unchanged, and otherwise the slide's result. A move of zero length has an empty height window
// and crosses no edge, so it returns 0.
int CM3DXPhysicsMesh::MoveSlide_OnGround(float& x, float& y, float& z, float newX, float newZ, float climb, float drop,
                                         int* groundType) const
{
    const float d = std::sqrt((newX - x) * (newX - x) + (newZ - z) * (newZ - z));
    const float maxH = y + d * climb;
    const float minH = y - d * drop;
    const float h = GetHeight(newX, newZ, minH, maxH, nullptr);
    if (minH <= h && h <= maxH)
    {
        x = newX;
        z = newZ;
        y = h;
        return 1;
    }
    return SlideAlongBlockingEdges(x, y, z, newX, newZ, maxH, true, groundType);
}

int CM3DXPhysicsMesh::MoveSlide_InAir(float& x, float& y, float& z, float newX, float newZ, float climb, float /*drop*/,
                                      int* /*groundType*/) const
{
    const float d = std::sqrt((newX - x) * (newX - x) + (newZ - z) * (newZ - z));
    const float maxH = y + d * climb;
    // Any ground at or below the mover will do, however far down, and the step does not lower y to
    // it. climb matters only for the slide, where it sets how high an edge or landing surface may
    // be.
    const float h = GetHeight(newX, newZ, NOTHING_FOUND, y, nullptr);
    if (h > NOTHING_FOUND)
    {
        x = newX;
        z = newZ;
        if (h > y)
            y = h;
        return 1;
    }
    return SlideAlongBlockingEdges(x, y, z, newX, newZ, maxH, false, nullptr);
}
