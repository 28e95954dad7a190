// Triangle mesh: loading, the cell grid, the height search, the segment tests and the sliding routines.
#include "game/physics/CM3DXPhysicsMesh.h"

#include "tests/game/physics/PhysicsFixture.h"

#include <set>

using irr::core::vector3df;
using namespace physics_test;

namespace
{

// Slack for coordinates that come out of arithmetic. Values that are stored or handed back
// unchanged are compared exactly instead.
const float MESH_TOL = 1e-2f;

// The reference points into the world, so the caller must keep the world alive while using it.
// EXPECT_EQ does not stop a test, so at(0) is what turns an empty list into an exception instead
// of an invalid read.
const CM3DXPhysicsMesh& OnlyMesh(const CM3DXPhysics& world)
{
    EXPECT_EQ(world.m_Meshes.size(), 1u);
    return *world.m_Meshes.at(0);
}

// Builds the mesh by writing a collision file and loading it, so each test here also depends on
// the writer and the loader agreeing.
std::unique_ptr<CM3DXPhysics> MeshWorldOf(const SCollisionMesh& mesh)
{
    content::CCollisionFileWriter writer;
    writer.addMesh(mesh);
    return LoadWorld(writer);
}

//! The cells whose lists hold triangle t.
std::set<int> CellsOf(const CM3DXPhysicsMesh& mesh, int t)
{
    // A set drops repeats, so a triangle listed twice in one cell looks the same as one listed
    // once. Check the cell's raw count where that matters.
    std::set<int> cells;
    for (int c = 0; c < mesh.GetBlockCount(); ++c)
        for (int k = 0; k < mesh.GetBlocks()[c].count; ++k)
            if (mesh.GetBlocks()[c].pTriangles[k] == t)
                cells.insert(c);
    return cells;
}

} // namespace

TEST(CM3DXPhysicsMeshTest, LoadsVerticesGroupsAndBounds)
{
    SCollisionMesh mesh = FlatSquare(2, 0, 0, 7);
    // Vertex 4 stretches the bounds to z = -20, while its height of 300 must leave the box alone.
    mesh.Vertices.push_back({100, 300, -20});
    // Group 4 with nothing in groups 1 to 3: the group table still needs slots 0 to 4, hence a
    // count of 5 for three triangles.
    mesh.Triangles.push_back(Tri(0, 2, 4, 0, 4));
    auto world = MeshWorldOf(mesh);
    const CM3DXPhysicsMesh& m = OnlyMesh(*world);
    EXPECT_EQ(m.GetMask(), 0x43);
    EXPECT_EQ(m.m_nTriangleCount, 3);
    ASSERT_EQ(m.m_nGroupCount, 5);
    EXPECT_EQ(m.m_pGroupSizes[0], 2);
    EXPECT_EQ(m.m_pGroupSizes[4], 1);
    EXPECT_EQ(m.m_pTriangles[2].group, 4);
    EXPECT_EQ(m.m_pTriangles[0].edgeFlags, 2);
    EXPECT_EQ(m.m_pVertices[4], vector3df(100, 300, -20));
    EXPECT_EQ(m.m_nMinX, 0);
    EXPECT_EQ(m.m_nMaxX, 1000);
    EXPECT_EQ(m.m_nMinZ, -20);
    EXPECT_EQ(m.m_nMaxZ, 1000);
    // X and Z come from the vertices, but Y is the fixed range -100000 to 100000, whatever the
    // heights 7 and 300 are.
    EXPECT_EQ(m.m_Box, irr::core::aabbox3df(0, -100000, -20, 1000, 100000, 1000));
    EXPECT_NEAR(m.m_pTriangles[0].normal.Y, 1.0f, 1e-6f);
}

TEST(CM3DXPhysicsMeshTest, GridSizeAndCells)
{
    struct Case
    {
        int width;
        int columns;
    };
    // (width + 1023) >> 10 columns; vertices that share one x still give one column.
    const Case cases[] = {{1024, 1}, {1025, 2}, {0, 1}, {4096, 4}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.width);
        SCollisionMesh mesh;
        // All z lie in 0 to 1, which gives one row, so a cell index equals its column. At width 0
        // the last two vertices coincide and the triangle has no area, yet it must still load.
        mesh.Vertices = {{0, 0, 0}, {0, 0, 1}, {c.width, 0, 1}};
        mesh.Triangles = {Tri(0, 1, 2)};
        auto world = MeshWorldOf(mesh);
        const CM3DXPhysicsMesh& m = OnlyMesh(*world);
        EXPECT_EQ(m.m_nBlockCols, c.columns);
        EXPECT_EQ(m.m_nBlockRows, 1);
        // The far border belongs to the last cell. At width 4096, 4096 / 1024 is 4, one past the
        // last column, and the result must be 3. At width 1024 the single column gives 0.
        EXPECT_EQ(m.GetCellIndex(static_cast<float>(c.width), 0), c.width == 1024 ? 0 : c.columns - 1);
        // Outside the grid: the nearest border cell.
        EXPECT_EQ(m.GetCellIndex(-5000, -5000), 0);
        EXPECT_EQ(m.GetCellIndex(1e9f, 1e9f), c.columns - 1);
        // NaN fails every ordered comparison, and C++ leaves its conversion to an integer
        // undefined, so it needs a settled cell, here 0.
        EXPECT_EQ(m.GetCellIndex(NAN, NAN), 0);
    }
}

TEST(CM3DXPhysicsMeshTest, TrianglesAreListedInEveryCellOfTheirBox)
{
    // 3000 x 3000: three columns and three rows.
    SCollisionMesh mesh;
    mesh.Vertices = {{0, 0, 0}, {0, 0, 3000}, {3000, 0, 3000}, {1100, 0, 100}, {1100, 0, 1100}, {2100, 0, 1100}};
    mesh.Triangles = {Tri(0, 1, 2), Tri(3, 4, 5)};
    auto world = MeshWorldOf(mesh);
    const CM3DXPhysicsMesh& m = OnlyMesh(*world);
    ASSERT_EQ(m.m_nBlockCols, 3);
    ASSERT_EQ(m.m_nBlockRows, 3);
    // Listing goes by bounding box, not by exact overlap. Triangle 0 covers the half where z >= x,
    // yet cell 2 (column 2, row 0), which it does not touch, lists it too. Cells are numbered row
    // * 3 + column.
    EXPECT_EQ(CellsOf(m, 0).size(), 9u);
    // x 1100..2100 spans columns 1..2, z 100..1100 rows 0..1.
    EXPECT_EQ(CellsOf(m, 1), (std::set<int>{1, 2, 4, 5}));
    // Collapsed to one cell, every triangle sits in it once.
    CM3DXPhysicsMesh& editable = const_cast<CM3DXPhysicsMesh&>(m);
    // Rebuilds the grid of the already loaded mesh in place, so the old lists have to be replaced,
    // not added to.
    ASSERT_EQ(editable.BuildGrid(true), CM3DXPhysicsMesh::LOAD_OK);
    EXPECT_EQ(m.GetBlockCount(), 1);
    // The raw count shows that neither triangle was entered twice, which CellsOf would hide.
    EXPECT_EQ(m.GetBlocks()[0].count, 2);
}

TEST(CM3DXPhysicsMeshTest, HeightSearchBounds)
{
    auto world = MeshWorldOf(FlatSquare(0, 0, 3, 100));
    const CM3DXPhysicsMesh& m = OnlyMesh(*world);
    int ground = -1;
    vector3df normal;
    struct Case
    {
        float low, high, expected;
    };
    // Low is exclusive, high inclusive.
    const Case cases[] = {{0, 200, 100}, {100, 200, -40000}, {0, 100, 100}, {0, 99.9f, -40000}};
    for (const Case& c : cases)
        EXPECT_EQ(m.GetHeight(500, 200, c.low, c.high, nullptr), c.expected);
    EXPECT_EQ(m.GetHeight(500, 200, 0, 200, &ground, &normal), 100);
    // The ground type reported is the group of the triangle found, 3 here, not its index.
    EXPECT_EQ(ground, 3);
    EXPECT_NEAR(normal.Y, 1, 1e-6f);
    EXPECT_EQ(m.GetHeight(1500, 200, 0, 200, &ground), -40000); // outside: border cell, no triangle over it
}

TEST(CM3DXPhysicsMeshTest, WallsAreHitBySegmentsNotByTheHeightSearch)
{
    SCollisionMesh wall;
    wall.Vertices = {{500, 0, 0}, {500, 200, 0}, {500, 200, 1000}, {500, 0, 1000}};
    wall.Triangles = {Tri(0, 1, 2), Tri(0, 2, 3)};
    auto world = MeshWorldOf(wall);
    const CM3DXPhysicsMesh& m = OnlyMesh(*world);
    // The point lies exactly on the wall's line and the range covers its whole height, but seen
    // from above the wall has no area.
    EXPECT_EQ(m.GetHeight(500, 500, -1000, 1000, nullptr), -40000);
    _M3DXIntersect_Info info;
    float t = 0;
    ASSERT_TRUE(m.IsIntersectSegment(_M3DXIntersect_Segment({100, 50, 500}, {900, 50, 500}), t, &info));
    // t is a distance from the segment's start, not a fraction: 500 - 100 = 400 on a segment 800
    // long.
    EXPECT_NEAR(t, 400, MESH_TOL);
    EXPECT_EQ(info.m_pMeshGeom, &m);
    EXPECT_NEAR(info.m_vMeshPoint.X, 500, MESH_TOL);
    // The sign depends on the winding, which this test leaves open.
    EXPECT_NEAR(std::fabs(info.m_vMeshNormal.X), 1, 1e-6f);
    // Short of the wall: nothing beyond the segment's end is taken.
    EXPECT_FALSE(m.IsIntersectSegment(_M3DXIntersect_Segment({100, 50, 500}, {400, 50, 500}), t, &info));
}

TEST(CM3DXPhysicsMeshTest, SegmentTestTakesTheNearestOfTrianglesInSeveralCells)
{
    // Two walls spanning many cells; the segment's box covers several of them.
    SCollisionMesh mesh;
    mesh.Vertices = {{1500, -100, 0}, {1500, 300, 0},    {1500, 300, 4000},  {1500, -100, 4000}, {2500, -100, 0},
                     {2500, 300, 0},  {2500, 300, 4000}, {2500, -100, 4000}, {0, -200, 0},       {4000, -200, 0}};
    // The far wall at x = 2500 comes first, so a search that stopped at its first hit would return
    // the wrong wall. The last triangle lies between y = -200 and -100, below the segment, but its
    // box spans the whole grid.
    mesh.Triangles = {Tri(4, 5, 6), Tri(4, 6, 7), Tri(0, 1, 2), Tri(0, 2, 3), Tri(8, 9, 3)};
    auto world = MeshWorldOf(mesh);
    const CM3DXPhysicsMesh& m = OnlyMesh(*world);
    _M3DXIntersect_Info info;
    float t = 0;
    ASSERT_TRUE(m.IsIntersectSegment(_M3DXIntersect_Segment({100, 0, 1800}, {3900, 0, 2300}), t, &info));
    EXPECT_NEAR(info.m_vMeshPoint.X, 1500, MESH_TOL);
    // At x = 1500 the segment has run 1400 of its 3800 in x and therefore 184.2 in z, which makes
    // about 1412.1.
    EXPECT_NEAR(t, std::sqrt(1400.0f * 1400.0f + (1400.0f * 500 / 3800) * (1400.0f * 500 / 3800)), 0.1f);
}

TEST(CM3DXPhysicsMeshTest, SlideOnGround)
{
    // Edge x = 1000 blocks (second triangle, bit 1); nothing beyond.
    auto world = MeshWorldOf(FlatSquare(0, 2));
    const CM3DXPhysicsMesh& m = OnlyMesh(*world);
    struct Case
    {
        float x, z, newX, newZ;
        int result;
        float endX, endZ;
    };
    // Result 1 is a completed move, 2 a slide along a blocking edge and 0 no move. In the second
    // case the step (200, 100) keeps just its part along the edge x = 1000, that is (0, 100),
    // which gives (900, 600).
    const Case cases[] = {
        {900, 500, 950, 520, 1, 950, 520},  // ground within the climb
        {900, 500, 1100, 600, 2, 900, 600}, // across the blocking edge: along it, no nudge (axis edge)
        {500, 900, 500, 1100, 0, 500, 900}, // across an unflagged edge to a hole: unchanged
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.newX << "," << c.newZ);
        // The position is passed by reference and changed by the slide, so each case starts from
        // fresh copies.
        float x = c.x, y = 0, z = c.z;
        int ground = -1;
        EXPECT_EQ(m.MoveSlide_OnGround(x, y, z, c.newX, c.newZ, 1.5f, 2.0f, &ground), c.result);
        EXPECT_NEAR(x, c.endX, MESH_TOL);
        EXPECT_NEAR(z, c.endZ, MESH_TOL);
        EXPECT_EQ(y, 0);
    }
}

TEST(CM3DXPhysicsMeshTest, SlideAlongADiagonalEdgeIsNudged)
{
    SCollisionMesh mesh;
    mesh.Vertices = {{0, 0, 0}, {0, 0, 1000}, {1000, 0, 0}};
    mesh.Triangles = {Tri(0, 1, 2, 2)}; // bit 1: the diagonal from (0, 1000) to (1000, 0)
    auto world = MeshWorldOf(mesh);
    const CM3DXPhysicsMesh& m = OnlyMesh(*world);
    float x = 300, y = 0, z = 300;
    // The step (500, 100) projected on the edge direction (1, -1) is (200, -200), which leads to
    // (500, 100). The nudge then takes 1 off x, so a slanting edge ends at 499 where an axis edge
    // ends exactly on the projection.
    EXPECT_EQ(m.MoveSlide_OnGround(x, y, z, 800, 400, 1.5f, 2.0f, nullptr), 2);
    EXPECT_NEAR(x, 499, MESH_TOL);
    EXPECT_NEAR(z, 100, MESH_TOL);
    // In the air the same edge slides too and the height never drops.
    x = 300, y = 50, z = 300;
    EXPECT_EQ(m.MoveSlide_InAir(x, y, z, 800, 400, 1.5f, 2.0f, nullptr), 2);
    EXPECT_NEAR(x, 499, MESH_TOL);
    EXPECT_EQ(y, 50);
}

TEST(CM3DXPhysicsMeshTest, BlockingEdgeAboveTheClimbDoesNotBlock)
{
    // A flagged edge of a raised plateau: the move passes under it.
    auto world = MeshWorldOf(FlatSquare(0, 2, 0, 500));
    const CM3DXPhysicsMesh& m = OnlyMesh(*world);
    // The same flagged edge gives a slide in SlideOnGround. Here it is 500 above the feet, so the
    // result is 0 and not 2.
    float x = 900, y = 0, z = 500;
    EXPECT_EQ(m.MoveSlide_OnGround(x, y, z, 1100, 600, 1.5f, 2.0f, nullptr), 0);
    EXPECT_EQ(x, 900);
}

TEST(CM3DXPhysicsMeshTest, EmptyMeshesFindNothing)
{
    // Two kinds of empty: no vertices at all, which leaves nothing to take bounds from, and
    // vertices that give bounds but no triangle to list. Both must load and register one mesh.
    SCollisionMesh noTriangles;
    noTriangles.Vertices = {{0, 0, 0}, {10, 0, 10}};
    for (const SCollisionMesh& mesh : {SCollisionMesh(), noTriangles})
    {
        auto world = MeshWorldOf(mesh);
        const CM3DXPhysicsMesh& m = OnlyMesh(*world);
        EXPECT_EQ(m.GetHeight(0, 0, -1e6f, 1e6f, nullptr), -40000);
        float t = 0, x = 0, y = 0, z = 0;
        _M3DXIntersect_Info info;
        EXPECT_FALSE(m.IsIntersectSegment(_M3DXIntersect_Segment({-5, 0, -5}, {5, 0, 5}), t, &info));
        // Vertical segments have their own entry point, so the empty case is checked for it
        // separately.
        EXPECT_FALSE(m.IsIntersectVerticalSegment(_M3DXIntersect_Segment({0, 5, 0}, {0, -40000, 0}), t, &info));
        EXPECT_EQ(m.MoveSlide_OnGround(x, y, z, 5, 5, 1.5f, 2, nullptr), 0);
    }
}
