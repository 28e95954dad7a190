// Collision world: the collision file (conversion, pieces, refusal of damaged files), the geom registry, and the
// height and movement queries against values worked out by hand from the geometry.
#include "game/actors/CActorBase.h"
#include "game/physics/CM3DXPhysicsBox.h"
#include "game/physics/CM3DXPhysicsMesh.h"

#include "tests/engine/os/CCaptureLogger.h"
#include "tests/game/physics/PhysicsFixture.h"

using irr::core::vector3df;
using namespace physics_test;

namespace
{

const float TOL = 1e-2f;
const float CLIMB = 1.5f;
const float DROP = 2.0f;

//! Little-endian bytes written by hand, for records the writer would refuse to make.
struct RawFile
{
    std::vector<uint8_t> bytes;
    RawFile& s16(int v)
    {
        bytes.push_back(static_cast<uint8_t>(v & 0xFF));
        bytes.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
        return *this;
    }
    RawFile& u8(int v)
    {
        bytes.push_back(static_cast<uint8_t>(v));
        return *this;
    }
    //! A mesh record header: four bounds, V, N and the group sizes.
    RawFile& meshHeader(int vertices, std::vector<int> groups)
    {
        s16(0).s16(0).s16(0).s16(0).s16(vertices).s16(static_cast<int>(groups.size()));
        for (int g : groups)
            s16(g);
        return *this;
    }
};

int Load(CM3DXPhysics& world, const std::vector<uint8_t>& bytes, int column = 0, int row = 0)
{
    return world.LoadPhysicsFromMemory(bytes.data(), bytes.size(), column, row, "Stage/Stage0/Stage.PHY");
}

SCollisionMesh Slope()
{
    SCollisionMesh mesh;
    mesh.Vertices = {{0, 0, 0}, {0, 0, 1000}, {1000, 500, 0}};
    mesh.Triangles = {Tri(0, 1, 2)};
    return mesh;
}

std::unique_ptr<CM3DXPhysics> WorldOf(const SCollisionMesh& mesh)
{
    content::CCollisionFileWriter writer;
    writer.addMesh(mesh);
    return LoadWorld(writer);
}

} // namespace

TEST(CM3DXPhysicsTest, EmptyFileGivesEmptyLists)
{
    CM3DXPhysics world(nullptr);
    EXPECT_EQ(Load(world, RawFile().s16(0).s16(0).bytes), CM3DXPhysics::LOAD_OK);
    EXPECT_TRUE(world.m_Geoms.empty());
    EXPECT_TRUE(world.m_Meshes.empty());
    EXPECT_EQ(world.m_nGeomCount, 0);
}

TEST(CM3DXPhysicsTest, FileTriplesBecomeWorldTriples)
{
    // Vertex (100, 20, 300) is world (100, 300, -20); a record at (10, 20, 30) sized (5, 6, 7) is a geom at
    // (10, 30, -20) given the sizes (5, 7, -6).
    RawFile file;
    file.s16(1).meshHeader(1, {}).s16(100).s16(20).s16(300);
    file.s16(1).u8(3).u8(0x41).s16(0).s16(10).s16(20).s16(30).s16(5).s16(6).s16(7);
    CM3DXPhysics world(nullptr);
    ASSERT_EQ(Load(world, file.bytes), CM3DXPhysics::LOAD_OK);
    ASSERT_EQ(world.m_Meshes.size(), 1u);
    EXPECT_EQ(world.m_Meshes[0]->m_pVertices[0], vector3df(100, 300, -20));
    ASSERT_EQ(world.m_Geoms.size(), 2u);
    const auto* box = dynamic_cast<const CM3DXPhysicsBox*>(world.m_Geoms[1]);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->m_vPosition, vector3df(10, 30, -20));
    EXPECT_EQ(box->GetMask(), 0x41);
    EXPECT_EQ(box->m_pOwner, nullptr);
    // Angle 0 snaps with X and Z exchanged: x 5, z 6 (the magnitude of -6), y 7.
    EXPECT_EQ(box->m_fSizeX, 6);
    EXPECT_EQ(box->m_fSizeZ, 5);
    EXPECT_EQ(box->m_fSizeY, 7);
}

TEST(CM3DXPhysicsTest, PieceOffsetsMoveMeshVerticesOnly)
{
    EXPECT_EQ(CM3DXPhysics::index_6[3][0], -1);
    EXPECT_EQ(CM3DXPhysics::index_6[3][1], 2);
    RawFile file;
    file.s16(1).meshHeader(1, {}).s16(0).s16(0).s16(0);
    file.s16(1).u8(4).u8(0x43).s16(0).s16(10).s16(20).s16(30).s16(5).s16(6).s16(7);
    CM3DXPhysics world(nullptr);
    ASSERT_EQ(Load(world, file.bytes, CM3DXPhysics::index_6[3][0], CM3DXPhysics::index_6[3][1]), CM3DXPhysics::LOAD_OK);
    EXPECT_EQ(world.m_Meshes[0]->m_pVertices[0], vector3df(-60000, 0, -120000));
    EXPECT_EQ(world.m_Geoms[1]->m_vPosition, vector3df(10, 30, -20));
}

TEST(CM3DXPhysicsTest, RecordsFollowEachOtherByTheirGroupTables)
{
    content::CCollisionFileWriter writer;
    SCollisionMesh first = FlatSquare(0, 0, 2);
    first.Triangles.push_back(Tri(0, 1, 3, 0, 0));
    writer.addMesh(first);
    writer.addMesh(Slope());
    writer.addBox(0x43, 0, {0, 50, 0}, {100, 50, 200});
    writer.addCylinder(0x43, {500, 20, 500}, 30, 20);
    auto world = LoadWorld(writer);
    ASSERT_EQ(world->m_Meshes.size(), 2u);
    EXPECT_EQ(world->m_Meshes[0]->m_nTriangleCount, 3);
    EXPECT_EQ(world->m_Meshes[1]->m_pVertices[2], vector3df(1000, 500, 0));
    ASSERT_EQ(world->m_Geoms.size(), 4u);
    EXPECT_EQ(world->m_Geoms[0], world->m_Meshes[0]);
    EXPECT_EQ(world->m_Geoms[2]->m_nType, 3);
    EXPECT_EQ(world->m_Geoms[3]->m_nType, 4);
    EXPECT_EQ(world->m_nGeomCount, 4);
}

TEST(CM3DXPhysicsTest, DamagedFilesAreRefusedWhole)
{
    content::CCollisionFileWriter writer;
    writer.addMesh(FlatSquare());
    writer.addBox(0x43, 0, {0, 50, 0}, {10, 10, 10});
    const std::vector<uint8_t> good = FileBytes(writer);

    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases = {
        {"empty", {}},
        {"one byte", {1}},
        {"negative vertex count", RawFile().s16(1).meshHeader(-1, {}).s16(0).bytes},
        {"negative group count", RawFile().s16(1).meshHeader(0, {}).bytes},
        {"negative group size", RawFile().s16(1).meshHeader(0, {1, -1}).s16(0).bytes},
        {"too many triangles", RawFile().s16(1).meshHeader(0, {30000, 30000, 6000}).bytes},
        {"index outside the vertices",
         RawFile().s16(1).meshHeader(1, {1}).s16(0).s16(0).s16(0).s16(0).s16(0).s16(1).s16(0).s16(0).bytes},
        {"geom records past the end", RawFile().s16(0).s16(2).u8(3).u8(0).bytes},
    };
    // A negative group count: patch N of a header written with none.
    cases[3].bytes[2 + 10] = 0xFF;
    cases[3].bytes[2 + 11] = 0xFF;
    // Every cut of the good file short of its end.
    for (size_t cut = 1; cut < good.size(); cut += 7)
        cases.push_back({"truncated", std::vector<uint8_t>(good.begin(), good.begin() + cut)});

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        irr::test::CScopedCaptureLogger log;
        CM3DXPhysics world(nullptr);
        EXPECT_LT(Load(world, c.bytes), 0);
        EXPECT_TRUE(world.m_Geoms.empty());
        EXPECT_TRUE(world.m_Meshes.empty());
        EXPECT_EQ(world.m_nGeomCount, 0);
        ASSERT_EQ(log->entries.size(), 1u);
        EXPECT_EQ(log->entries[0].hint, "Stage/Stage0/Stage.PHY");
        EXPECT_EQ(log->entries[0].level, irr::ELL_ERROR);
    }
}

TEST(CM3DXPhysicsTest, BadPieceTakesItsGeomsBackOut)
{
    content::CCollisionFileWriter main;
    main.addMesh(FlatSquare());
    main.addBox(0x43, 0, {0, 50, 0}, {10, 10, 10});
    auto world = LoadWorld(main);
    CActorBase actor;
    CM3DXPhysicsGeom* actorBox = world->AddOnePhysicsGeom(vector3df(0, 0, 0), 0, 3, 5, 5, 5);
    actorBox->m_pOwner = &actor;

    std::vector<uint8_t> piece = FileBytes(main);
    piece.pop_back();
    irr::test::CScopedCaptureLogger log;
    EXPECT_EQ(Load(*world, piece, 0, 1), CM3DXPhysics::LOAD_BAD_FILE);
    ASSERT_EQ(world->m_Geoms.size(), 3u);
    EXPECT_EQ(world->m_Geoms[2], actorBox);
    EXPECT_EQ(world->m_Meshes.size(), 1u);
    EXPECT_EQ(world->m_nGeomCount, 3);
}

TEST(CM3DXPhysicsTest, UnknownGeomTypeIsSkippedWithALogLine)
{
    RawFile file;
    file.s16(0).s16(2);
    file.u8(9).u8(0x43).s16(0).s16(0).s16(0).s16(0).s16(1).s16(1).s16(1);
    file.u8(3).u8(0x43).s16(0).s16(0).s16(0).s16(0).s16(1).s16(1).s16(1);
    irr::test::CScopedCaptureLogger log;
    CM3DXPhysics world(nullptr);
    EXPECT_EQ(Load(world, file.bytes), CM3DXPhysics::LOAD_OK);
    ASSERT_EQ(world.m_Geoms.size(), 1u);
    EXPECT_EQ(world.m_Geoms[0]->m_nType, 3);
    EXPECT_EQ(log->entries.size(), 1u);
}

TEST(CM3DXPhysicsTest, Registry)
{
    auto world = WorldOf(FlatSquare());
    CM3DXPhysicsGeom* first = world->AddOnePhysicsGeom(vector3df(0, 0, 0), 0, 3, 5, 5, 5);
    CM3DXPhysicsGeom* second = world->AddOnePhysicsGeom(vector3df(0, 0, 0), 0, 4, 5, 5, 0);
    EXPECT_EQ(world->AddOnePhysicsGeom(vector3df(0, 0, 0), 0, 5, 1, 1, 1), nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetMask(), 0);
    EXPECT_EQ(world->m_nGeomCount, 3);
    world->UnRegisterGeom(first, true);
    ASSERT_EQ(world->m_Geoms.size(), 2u);
    EXPECT_EQ(world->m_Geoms[1], second);
    EXPECT_EQ(world->m_nGeomCount, 2);

    // Not registered, or null: nothing changes and nothing is destroyed.
    CM3DXPhysicsBox stranger;
    world->UnRegisterGeom(&stranger, true);
    world->UnRegisterGeom(nullptr, true);
    EXPECT_EQ(world->m_nGeomCount, 2);

    // Kept and registered again.
    world->UnRegisterGeom(second, false);
    EXPECT_EQ(world->m_nGeomCount, 1);
    world->m_Geoms.push_back(second);
    ++world->m_nGeomCount;

    // A deleted mesh leaves both lists.
    world->UnRegisterGeom(world->m_Meshes[0], true);
    EXPECT_TRUE(world->m_Meshes.empty());
    EXPECT_EQ(world->m_Geoms.size(), 1u);
    float y = 0;
    EXPECT_FALSE(world->GetHeight(500, 500, 100, &y, nullptr, nullptr, nullptr, 0));
    // The world deletes the actor geom it still holds (the leak checker would see it otherwise).
}

TEST(CM3DXPhysicsTest, GetHeightOverMeshesOnly)
{
    auto world = WorldOf(Slope());
    float y = -7;
    int ground = -1;
    vector3df normal(9, 9, 9);
    ASSERT_TRUE(world->GetHeight(400, 300, 1000, &y, nullptr, &ground, &normal, 0));
    EXPECT_NEAR(y, 200, TOL);
    EXPECT_EQ(ground, 0);
    EXPECT_NEAR(normal.X, -0.4472f, 1e-3f);
    EXPECT_NEAR(normal.Y, 0.8944f, 1e-3f);
    // Nothing below top: outputs untouched.
    y = -7, ground = -1, normal.set(9, 9, 9);
    EXPECT_FALSE(world->GetHeight(400, 300, 150, &y, nullptr, &ground, &normal, 0));
    EXPECT_EQ(y, -7);
    EXPECT_EQ(ground, -1);
    EXPECT_EQ(normal, vector3df(9, 9, 9));
    // Null outputs are accepted.
    EXPECT_TRUE(world->GetHeight(400, 300, 1000, nullptr, nullptr, nullptr, nullptr, 0));
    // Actors' geoms do not count.
    world->AddOnePhysicsGeom(vector3df(400, 300, 300), 0, 3, 50, 50, 50);
    ASSERT_TRUE(world->GetHeight(400, 300, 1000, &y, nullptr, nullptr, nullptr, 0));
    EXPECT_NEAR(y, 200, TOL);
}

TEST(CM3DXPhysicsTest, FileBoxTopIsFoundWhicheverSignItsDepthIsStoredWith)
{
    // Angle 0, centred at the origin, half-extents x 100, y 50, z 200; the depth stored as -200 and as +200.
    for (int storedDepth : {-200, 200})
    {
        SCOPED_TRACE(storedDepth);
        CM3DXPhysics world(nullptr);
        RawFile file;
        file.s16(0).s16(1).u8(3).u8(0x43).s16(0).s16(0).s16(0).s16(0).s16(100).s16(storedDepth).s16(50);
        ASSERT_EQ(Load(world, file.bytes), CM3DXPhysics::LOAD_OK);
        float y = 0;
        ASSERT_TRUE(world.GetHeightWithActor(50, 150, 1000, &y, nullptr, 0, nullptr));
        EXPECT_NEAR(y, 50, TOL);
        EXPECT_FALSE(world.GetHeightWithActor(150, 50, 1000, &y, nullptr, 0, nullptr));
    }
    // The builder stores the depth negated and gives the same box.
    content::CCollisionFileWriter writer;
    writer.addBox(0x43, 0, {0, 0, 0}, {100, 50, 200});
    const std::vector<uint8_t> bytes = FileBytes(writer);
    EXPECT_EQ(bytes[4 + 12], static_cast<uint8_t>(-200 & 0xFF));
    auto world = LoadWorld(writer);
    float y = 0;
    EXPECT_TRUE(world->GetHeightWithActor(50, 150, 1000, &y, nullptr, 0, nullptr));
    EXPECT_NEAR(y, 50, TOL);
}

TEST(CM3DXPhysicsTest, HeightWithActorsHonoursLiveness)
{
    auto world = WorldOf(FlatSquare());
    CActorBase actor;
    CM3DXPhysicsGeom* box = world->AddOnePhysicsGeom(vector3df(500, 50, 500), 90, 3, 40, 50, 40);
    box->m_pOwner = &actor;
    box->SetMask(0x43);
    struct Case
    {
        bool active;
        int inView;
        unsigned char neverClip;
        float expected; // GetHeightWithActor
    };
    const Case cases[] = {{true, 1, 0, 100}, {false, 1, 0, 0}, {true, 0, 0, 0}, {true, 0, 1, 100}};
    for (const Case& c : cases)
    {
        actor.m_bActive = c.active;
        actor.m_bInView = c.inView;
        actor.m_bNoCameraClip = c.neverClip;
        float y = -1;
        _M3DXIntersect_Info info;
        ASSERT_TRUE(world->GetHeightWithActor(510, 490, 500, &y, nullptr, 0, &info));
        EXPECT_NEAR(y, c.expected, TOL);
        EXPECT_EQ(info.m_nGroundType, 0); // the probe clears the record to zero
        // The start-up probe counts every geom.
        ASSERT_TRUE(world->GetInitiaHeightWithActor(510, 490, 500, &y, nullptr, 0, &info));
        EXPECT_NEAR(y, 100, TOL);
    }
    // Skipping the owner finds the ground.
    actor.m_bActive = true;
    actor.m_bInView = 1;
    float y = -1;
    ASSERT_TRUE(world->GetHeightWithActor(510, 490, 500, 0.0f, &y, &actor, 0, nullptr));
    EXPECT_NEAR(y, 0, TOL);
    EXPECT_FALSE(world->GetHeightWithActor(510, 490, -40000, &y, nullptr, 0, nullptr));
}

TEST(CM3DXPhysicsTest, MoveUpASlopeMeetsItAndSettlesOnIt)
{
    auto world = WorldOf(Slope());
    // The probe (y 90) meets the slope at x = 180; the end (200, 90, 100) is projected on the plane and pushed
    // 0.5 out: (195.78, 98.45, 100); raised by 40 x normal.y it is searched down from 134.22 and lands at 97.89.
    vector3df pos(100, 50, 100);
    int ground = -1;
    vector3df normal;
    _M3DXIntersect_Info info;
    EXPECT_EQ(world->Move(pos, vector3df(100, 0, 0), nullptr, &ground, &normal, &info, true, CLIMB, DROP), 0);
    EXPECT_NEAR(pos.X, 195.78f, TOL);
    EXPECT_NEAR(pos.Y, 97.89f, TOL);
    EXPECT_NEAR(pos.Z, 100, TOL);
    EXPECT_EQ(ground, 0);
    EXPECT_NEAR(info.m_vMeshPoint.X, 195.78f, TOL);
    EXPECT_NEAR(info.m_vMeshPoint.Y, 98.45f, TOL);
}

TEST(CM3DXPhysicsTest, MoveSlidesAlongBlockingEdges)
{
    struct Case
    {
        const char* what;
        SCollisionMesh mesh;
        vector3df from, speed, to;
    };
    SCollisionMesh triangle;
    triangle.Vertices = {{0, 0, 0}, {0, 0, 1000}, {1000, 0, 0}};
    triangle.Triangles = {Tri(0, 1, 2, 2)};
    const Case cases[] = {
        {"axis edge", FlatSquare(0, 2), {900, 0, 500}, {200, 0, 100}, {900, 0, 600}},
        {"diagonal edge, nudged", triangle, {300, 0, 300}, {500, 0, 100}, {499, 0, 100}},
        {"unflagged edge: stays", FlatSquare(0, 0), {900, 0, 500}, {200, 0, 100}, {900, 0, 500}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto world = WorldOf(c.mesh);
        vector3df pos = c.from;
        int ground = -1;
        vector3df normal;
        EXPECT_EQ(world->Move(pos, c.speed, nullptr, &ground, &normal, nullptr, true, CLIMB, DROP), 2);
        EXPECT_NEAR(pos.X, c.to.X, TOL);
        EXPECT_NEAR(pos.Y, c.to.Y, TOL);
        EXPECT_NEAR(pos.Z, c.to.Z, TOL);
    }
}

TEST(CM3DXPhysicsTest, MoveStepRules)
{
    // A plateau of height h beside flat ground at 0; the move of 200 along x crosses onto it.
    struct Case
    {
        int step;
        uint16_t group;
        int result;
        float endX, endY;
        int groundAfter;
    };
    const Case cases[] = {
        {20, 0, 0, 1100, 20, 0},   // 20 < 1.5 x |E2 - S|; the probe 40 above the feet passes over the riser
        {35, 0, 0, 1100, 35, 0},   //
        {300, 0, 0, 999.5f, 0, 0}, // the riser stops the probe: pushed back 0.5 from it, still on the ground
        {0, 1, 0, 1100, 0, 1},     // ground type 1: level is fine
        {5, 4, 2, 900, 0, 0},      // ground type 4: steps from 1.0 on are refused and the type reset
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.step << " group " << c.group);
        SCollisionMesh mesh = FlatSquare(0, 0, c.group);
        const uint16_t base = static_cast<uint16_t>(mesh.Vertices.size());
        mesh.Vertices.insert(mesh.Vertices.end(), {{1000, c.step, 0},
                                                   {1000, c.step, 1000},
                                                   {2000, c.step, 1000},
                                                   {2000, c.step, 0},
                                                   {1000, 0, 0},
                                                   {1000, 0, 1000}});
        mesh.Triangles.push_back(Tri(base, base + 1, base + 2, 0, c.group));
        mesh.Triangles.push_back(Tri(base, base + 2, base + 3, 0, c.group));
        if (c.step != 0) // the riser, facing -x
        {
            mesh.Triangles.push_back(Tri(base + 4, base + 1, base, 0, 0));
            mesh.Triangles.push_back(Tri(base + 4, base + 5, base + 1, 0, 0));
        }
        auto world = WorldOf(mesh);
        vector3df pos(900, 0, 500);
        int ground = -1;
        vector3df normal;
        EXPECT_EQ(world->Move(pos, vector3df(200, 0, 0), nullptr, &ground, &normal, nullptr, true, CLIMB, DROP),
                  c.result);
        EXPECT_NEAR(pos.X, c.endX, TOL);
        EXPECT_NEAR(pos.Y, c.endY, TOL);
        EXPECT_NEAR(pos.Z, 500, TOL);
        EXPECT_EQ(ground, c.groundAfter);
    }
}

TEST(CM3DXPhysicsTest, MoveAcceptsAnyDropAndKeepsAirHeight)
{
    SCollisionMesh mesh = FlatSquare();
    mesh.Vertices.insert(mesh.Vertices.end(), {{1000, -5000, 0}, {1000, -5000, 1000}, {2000, -5000, 1000}});
    mesh.Triangles.push_back(Tri(4, 5, 6));
    auto world = WorldOf(mesh);
    vector3df pos(900, 0, 500);
    EXPECT_EQ(world->Move(pos, vector3df(300, 0, 100), nullptr, nullptr, nullptr, nullptr, true, CLIMB, DROP), 0);
    EXPECT_NEAR(pos.Y, -5000, TOL);
    // Air mode over ground: 40 above the feet plus the vertical speed.
    pos.set(500, 100, 500);
    EXPECT_EQ(world->Move(pos, vector3df(10, -15, 0), nullptr, nullptr, nullptr, nullptr, false, CLIMB, DROP), 0);
    EXPECT_NEAR(pos.X, 510, TOL);
    EXPECT_NEAR(pos.Y, 125, TOL);
    // Zero speed (and in ground mode, a purely vertical one) changes nothing.
    pos.set(1, 2, 3);
    EXPECT_EQ(world->Move(pos, vector3df(0, 5, 0), nullptr, nullptr, nullptr, nullptr, true, CLIMB, DROP), 0);
    EXPECT_EQ(pos, vector3df(1, 2, 3));
}

TEST(CM3DXPhysicsTest, MoveSlidesAlongAMeshWall)
{
    // A wall x = 600 facing -x; the move runs diagonally into it.
    SCollisionMesh mesh = FlatSquare();
    mesh.Vertices.insert(mesh.Vertices.end(), {{600, -100, 0}, {600, 500, 0}, {600, 500, 1000}, {600, -100, 1000}});
    mesh.Triangles.push_back(Tri(4, 6, 5));
    mesh.Triangles.push_back(Tri(4, 7, 6));
    auto world = WorldOf(mesh);
    vector3df pos(500, 0, 500);
    _M3DXIntersect_Info info;
    EXPECT_EQ(world->Move(pos, vector3df(200, 0, 100), nullptr, nullptr, nullptr, &info, true, CLIMB, DROP), 0);
    // The end (700, 40, 600) projected on the wall and pushed 0.5 back: x 599.5, z 600.
    EXPECT_NEAR(pos.X, 599.5f, TOL);
    EXPECT_NEAR(pos.Z, 600, TOL);
    EXPECT_NEAR(pos.Y, 0, TOL);
    EXPECT_NEAR(info.m_vMeshNormal.X, -1, 1e-5f);
}

namespace
{
//! The flat square with a wall along its edge x = 1000 facing back over it (-x), as a stage's border wall stands
//! where its ground ends: nothing lies beyond.
SCollisionMesh BorderWallMesh()
{
    SCollisionMesh mesh = FlatSquare();
    mesh.Vertices.insert(mesh.Vertices.end(), {{1000, -100, 0}, {1000, 800, 0}, {1000, 800, 1000}, {1000, -100, 1000}});
    mesh.Triangles.push_back(Tri(4, 6, 5));
    mesh.Triangles.push_back(Tri(4, 7, 6));
    return mesh;
}

std::unique_ptr<CM3DXPhysics> BorderWallWorld()
{
    return WorldOf(BorderWallMesh());
}
} // namespace

TEST(CM3DXPhysicsTest, AMoveEndingOnAWallIsHeldOffItsPlane)
{
    // The ground search counts the square's edge under the wall; a move that ends right on the wall touches it and
    // is pushed back off it, walking or in the air, straight or slanting in.
    struct SCase
    {
        vector3df From, Speed;
        bool Ground;
    };
    const SCase cases[] = {
        {{900, 0, 500}, {100, 0, 0}, true},
        {{940, 0, 400}, {60, 0, 80}, true},
        {{900, 100, 500}, {100, -10, 0}, false},
    };
    auto world = BorderWallWorld();
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.Ground ? "walking" : "in the air");
        vector3df pos = c.From;
        _M3DXIntersect_Info info;
        world->Move(pos, c.Speed, nullptr, nullptr, nullptr, &info, c.Ground, CLIMB, DROP);
        EXPECT_NEAR(pos.X, 999.5f, TOL);
        EXPECT_NEAR(pos.Z, c.From.Z + c.Speed.Z, TOL);
    }
}

TEST(CM3DXPhysicsTest, AnActorOnOrBehindAWallsPlaneGetsBackInFrontOfIt)
{
    // However an actor came to stand on a wall's plane or behind it, a move back over the ground takes him out in
    // front of it (0.5 off it), and the next one on as far as it goes: the wall does not hold him.
    struct SCase
    {
        float X;
        vector3df Speed;
        bool Ground;
    };
    const SCase cases[] = {
        {1000.0f, {-60, 0, 0}, true}, {1000.0f, {-40, 0, 30}, true},  {1000.25f, {-60, 0, 0}, true},
        {1010.0f, {-60, 0, 0}, true}, {1000.0f, {-60, -5, 0}, false}, {1010.0f, {-50, 0, -20}, false},
    };
    auto world = BorderWallWorld();
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.X) + (c.Ground ? " walking" : " in the air"));
        vector3df pos(c.X, c.Ground ? 0.0f : 100.0f, 500.0f);
        world->Move(pos, c.Speed, nullptr, nullptr, nullptr, nullptr, c.Ground, CLIMB, DROP);
        EXPECT_NEAR(pos.X, 999.5f, TOL) << "out in front of the wall";
        const vector3df before = pos;
        world->Move(pos, c.Speed, nullptr, nullptr, nullptr, nullptr, c.Ground, CLIMB, DROP);
        EXPECT_NEAR(pos.X, before.X + c.Speed.X, TOL) << "and on over the ground";
    }
}

namespace
{
//! The border-wall square with a second wall along its edge z = 1000, facing back over it (-z): a stage's corner.
std::unique_ptr<CM3DXPhysics> BorderCornerWorld()
{
    SCollisionMesh mesh = BorderWallMesh();
    mesh.Vertices.insert(mesh.Vertices.end(), {{0, -100, 1000}, {0, 800, 1000}});
    mesh.Triangles.push_back(Tri(8, 9, 6));
    mesh.Triangles.push_back(Tri(8, 6, 7));
    return WorldOf(mesh);
}
} // namespace

TEST(CM3DXPhysicsTest, AStepWithoutCollisionIsHeldInFrontOfAWall)
{
    // A flung body, a skid or a thrown coin steps without collision, but never through a wall it meets from the front:
    // the step slides along the wall 0.5 in front of it, its height kept; a wall met from behind, a step over the
    // ground alone, or one over a wall's top passes.
    struct SCase
    {
        const char* Name;
        vector3df From, To;
        bool Held;
        vector3df End;
    };
    const SCase cases[] = {
        {"straight through", {900, 0, 500}, {1100, 0, 500}, true, {999.5f, 0, 500}},
        {"slanting through", {950, 50, 400}, {1050, 50, 500}, true, {999.5f, 50, 500}},
        {"falling through", {980, 300, 500}, {1020, 250, 480}, true, {999.5f, 250, 480}},
        {"into the corner", {950, 0, 950}, {1050, 0, 1080}, true, {999.5f, 0, 999.5f}},
        {"over the ground", {500, 0, 500}, {600, 0, 600}, false, {600, 0, 600}},
        {"on out from behind", {1010, 0, 500}, {1100, 0, 500}, false, {1100, 0, 500}},
        {"back in from behind", {1010, 0, 500}, {900, 0, 500}, false, {900, 0, 500}},
        {"over the top", {900, 900, 500}, {1100, 900, 500}, false, {1100, 900, 500}},
    };
    auto world = BorderCornerWorld();
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        vector3df to = c.To;
        EXPECT_EQ(world->HoldInFrontOfWalls(c.From, to), c.Held);
        EXPECT_NEAR(to.X, c.End.X, TOL);
        EXPECT_NEAR(to.Y, c.End.Y, TOL);
        EXPECT_NEAR(to.Z, c.End.Z, TOL);
    }
}

namespace
{
//! A fence across the flat square written as two faces: one facing +x on the plane x = 600, one facing -x on
//! x = 600 + slant * z / 1000 (with slant 0 the two coincide), in the order asked for.
std::unique_ptr<CM3DXPhysics> TwoFacedFenceWorld(int slant, bool westFacingFirst)
{
    SCollisionMesh mesh = FlatSquare();
    mesh.Vertices.insert(mesh.Vertices.end(), {{600, -100, 0},
                                               {600, 500, 0},
                                               {600, 500, 1000},
                                               {600, -100, 1000},
                                               {600, -100, 0},
                                               {600, 500, 0},
                                               {600 + slant, 500, 1000},
                                               {600 + slant, -100, 1000}});
    const std::vector<SCollisionTriangle> facingWest = {Tri(8, 10, 9), Tri(8, 11, 10)};
    const std::vector<SCollisionTriangle> facingEast = {Tri(4, 5, 6), Tri(4, 6, 7)};
    const auto& first = westFacingFirst ? facingWest : facingEast;
    const auto& second = westFacingFirst ? facingEast : facingWest;
    mesh.Triangles.insert(mesh.Triangles.end(), first.begin(), first.end());
    mesh.Triangles.insert(mesh.Triangles.end(), second.begin(), second.end());
    return WorldOf(mesh);
}
} // namespace

TEST(CM3DXPhysicsTest, ATwoFacedFenceHoldsMoversOnTheirSideWhateverOrderItsFacesLieIn)
{
    // Whichever face the mesh holds first, and with the face met first a back face lying just (0.005, less than
    // any step past it) before a front face, walking or jumping at the fence from either side ends on that side:
    // near the fence, never beyond it.
    struct SFence
    {
        int Slant;
        bool WestFacingFirst;
    };
    const SFence fences[] = {{0, true}, {0, false}, {1, true}, {1, false}};
    struct SApproach
    {
        float FromX;
        vector3df Speed;
        bool Ground;
    };
    const SApproach approaches[] = {
        {500, {60, 0, 0}, true},  {500, {60, -4, 1}, false}, {500, {150, 0, 2}, true},
        {700, {-60, 0, 0}, true}, {700, {-60, 4, 1}, false}, {700, {-150, 0, 2}, true},
    };
    for (const SFence& f : fences)
    {
        auto world = TwoFacedFenceWorld(f.Slant, f.WestFacingFirst);
        for (const SApproach& a : approaches)
        {
            SCOPED_TRACE("slant " + std::to_string(f.Slant) + (f.WestFacingFirst ? ", west-facing first" : ", east-facing first") +
                         ", from x " + std::to_string(a.FromX) + (a.Ground ? " walking" : " in the air"));
            vector3df pos(a.FromX, a.Ground ? 0.0f : 100.0f, 5.0f);
            bool onItsSide = true;
            for (int step = 0; step < 4 && onItsSide; ++step)
            {
                world->Move(pos, a.Speed, nullptr, nullptr, nullptr, nullptr, a.Ground, CLIMB, DROP);
                // The fence's west and east sides where the mover stands.
                const float westSide = 600.0f;
                const float eastSide = 600.0f + static_cast<float>(f.Slant) * pos.Z / 1000.0f;
                onItsSide = a.FromX < 600.0f ? pos.X < westSide : pos.X > eastSide;
            }
            EXPECT_TRUE(onItsSide) << "ended at x " << pos.X;
            EXPECT_LT(std::fabs(pos.X - 600.0f), std::fabs(a.Speed.X) + 1.0f) << "the fence is reached";
        }
    }
}

TEST(CM3DXPhysicsTest, MoveAgainstBoxesAndMasks)
{
    auto world = WorldOf(FlatSquare());
    CActorBase owner;
    owner.m_bActive = 1; // actors start inactive and unseen
    owner.m_bInView = 1;
    CM3DXPhysicsGeom* box = world->AddOnePhysicsGeom(vector3df(600, 50, 500), 0, 3, 50, 50, 200);
    box->m_pOwner = &owner;
    box->SetMask(0x43);

    // Into the box's -x face at x 550: the end is pushed out to 549.5, keeping the sideways part.
    vector3df pos(450, 0, 500);
    _M3DXIntersect_Info info;
    EXPECT_EQ(world->Move(pos, vector3df(200, 0, 30), nullptr, nullptr, nullptr, &info, true, CLIMB, DROP), 0);
    EXPECT_NEAR(pos.X, 549.5f, TOL);
    EXPECT_NEAR(pos.Z, 530, TOL);
    EXPECT_EQ(info.m_pShapeGeom, box);
    EXPECT_EQ(info.m_pActor, &owner);

    // The owner itself walks through; so does everyone when the blocking bit is missing or the owner is inactive.
    struct Case
    {
        int mask;
        bool active;
        CActorBase* mover;
    };
    const Case passes[] = {{0x43, true, &owner}, {0x01, true, nullptr}, {0x43, false, nullptr}};
    for (const Case& c : passes)
    {
        box->SetMask(c.mask);
        owner.m_bActive = c.active;
        pos.set(450, 0, 500);
        EXPECT_EQ(world->Move(pos, vector3df(200, 0, 30), c.mover, nullptr, nullptr, nullptr, true, CLIMB, DROP), 0);
        EXPECT_NEAR(pos.X, 650, TOL);
    }
}

TEST(CM3DXPhysicsTest, DefaultRecordStartsEveryMoveAfresh)
{
    // A box hit through the default record, then a slide along a blocking edge through it: the slide moves.
    auto world = WorldOf(FlatSquare(0, 2));
    world->AddOnePhysicsGeom(vector3df(300, 50, 500), 90, 3, 50, 50, 50)->SetMask(0x43);
    vector3df pos(100, 0, 500);
    EXPECT_EQ(world->Move(pos, vector3df(200, 0, 0), nullptr, nullptr, nullptr, nullptr, true, CLIMB, DROP), 0);
    EXPECT_EQ(g_intersect_info.m_pShapeGeom, world->m_Geoms[1]); // this move's findings stay readable
    pos.set(900, 0, 500);
    EXPECT_EQ(world->Move(pos, vector3df(200, 0, 100), nullptr, nullptr, nullptr, nullptr, true, CLIMB, DROP), 2);
    EXPECT_NEAR(pos.X, 900, TOL);
    EXPECT_NEAR(pos.Z, 600, TOL);
    EXPECT_EQ(g_intersect_info.m_pShapeGeom, nullptr);
}

TEST(CM3DXPhysicsTest, AirMoveOffAnEdgeSlides)
{
    auto world = WorldOf(FlatSquare(0, 2));
    vector3df pos(900, 30, 500);
    EXPECT_EQ(world->Move(pos, vector3df(200, -5, 100), nullptr, nullptr, nullptr, nullptr, false, CLIMB, DROP), 2);
    EXPECT_NEAR(pos.X, 900, TOL);
    EXPECT_NEAR(pos.Y, 30, TOL);
    EXPECT_NEAR(pos.Z, 600, TOL);
    // Over nothing and no edge in the way: the position stays, result 2.
    pos.set(5000, 30, 5000);
    EXPECT_EQ(world->Move(pos, vector3df(10, -5, 0), nullptr, nullptr, nullptr, nullptr, false, CLIMB, DROP), 2);
    EXPECT_EQ(pos, vector3df(5000, 30, 5000));
}
