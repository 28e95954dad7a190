// Collision file writer and stage generator: byte layout, refusals, and what a generated stage holds.
#include "tools/content/CCollisionFileWriter.h"
#include "tests/SharedDemoBundle.h"
#include "tools/content/CStageGenerator.h"

#include "tests/tools/content/TestFiles.h"
#include "tests/tools/content/ZipTestReader.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace content;

namespace
{

// Reads a little-endian 16-bit value and sign-extends it: FD FF is 0xFFFD, which comes back as -3.
// The checked at() throws past the end, so a short file fails the test instead of reading stray
// memory.
int S16At(const std::vector<uint8_t>& bytes, size_t offset)
{
    return static_cast<int16_t>(bytes.at(offset) | (bytes.at(offset + 1) << 8));
}

} // namespace

TEST(CCollisionFileWriterTest, LayoutOfMeshAndGeomRecords)
{
    CCollisionFileWriter writer;
    SCollisionMesh mesh;
    // Given as x, y, z but stored as x, -z, y, so the first vertex becomes 100, 20, 300.
    mesh.Vertices = {{100, 300, -20}, {5, 6, 7}, {-3, 0, 40}};
    SCollisionTriangle a, b;
    // The triangle of group 2 is added before the one of group 0, so the expected order below can
    // come only from sorting by group, not from the order of adding.
    a.Index[0] = 0, a.Index[1] = 1, a.Index[2] = 2, a.EdgeFlags = 5, a.Group = 2;
    b.Index[0] = 2, b.Index[1] = 1, b.Index[2] = 0, b.EdgeFlags = 0, b.Group = 0;
    mesh.Triangles = {a, b};
    writer.addMesh(mesh);
    // The box goes through the same axis change as the vertices: centre (10, 30, -20) is stored as
    // (10, 20, 30), and sizes (5, 7, 6) as (5, -6, 7), the second one negated too.
    writer.addBox(0x41, 30, {10, 30, -20}, {5, 7, 6});
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(writer.write(bytes));

    // The 16-bit values up to the geom records. N is the number of group sizes, the highest group
    // plus one, not the number of triangles: groups 0 and 2 give three sizes, with a 0 for the
    // empty group 1. The bounds leave out the height: -z takes the values 20, -7 and -40, hence
    // -40 to 20.
    const std::vector<int> expected = {
        1,                                    // meshes
        -3,  -40, 100, 20,                    // bounds: x and second coordinate (-z)
        3,   3,   1,   0,  1,                 // V, N, group sizes 0..2
        100, 20,  300, 5,  -7, 6, -3, -40, 0, // vertices (x, -z, y)
        2,   1,   0,   0,                     // group 0 first
        0,   1,   2,   5,                     // then group 2
        1,                                    // geoms
    };
    // 28 values make 56 bytes, and the one geom record adds 16: two single bytes, the angle and
    // six 16-bit numbers. It is an assertion because the loops below read up to that size.
    ASSERT_EQ(bytes.size(), expected.size() * 2 + 16);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(S16At(bytes, 2 * i), expected[i]) << "value " << i;
    const size_t geom = expected.size() * 2;
    EXPECT_EQ(bytes[geom], 3);
    EXPECT_EQ(bytes[geom + 1], 0x41);
    EXPECT_EQ(S16At(bytes, geom + 2), 30);
    // Position (10, 20, 30) and sizes (5, -6, 7) as stored.
    const int stored[6] = {10, 20, 30, 5, -6, 7};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(S16At(bytes, geom + 4 + 2 * i), stored[i]);
}

TEST(CCollisionFileWriterTest, RefusesWhatTheFileCannotHold)
{
    SCollisionTriangle t;
    struct Case
    {
        const char* what;
        SCollisionMesh mesh;
        SCollisionGeom geom;
    };
    // Each case breaks one limit: 40000 is above the signed 16-bit maximum of 32767; -32768 fits
    // as given but its negation, 32768, does not; index 1 points past a single vertex; and 65536
    // triangles are one more than an unsigned 16-bit count can hold.
    std::vector<Case> cases(4);
    cases[0].what = "coordinate";
    cases[0].mesh.Vertices = {{40000, 0, 0}};
    cases[1].what = "negated z of -32768";
    cases[1].geom.Centre = {0, 0, -32768};
    cases[2].what = "index";
    cases[2].mesh.Vertices = {{0, 0, 0}};
    t.Index[1] = 1;
    cases[2].mesh.Triangles = {t};
    cases[3].what = "triangles";
    cases[3].mesh.Vertices = {{0, 0, 0}};
    cases[3].mesh.Triangles.assign(65536, SCollisionTriangle());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CCollisionFileWriter writer;
        writer.addMesh(c.mesh);
        writer.addGeom(c.geom);
        // Filled beforehand to show that a refused write leaves the caller's buffer as it was,
        // neither cleared nor half written.
        std::vector<uint8_t> bytes = {42};
        std::string error;
        EXPECT_FALSE(writer.write(bytes, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(bytes, std::vector<uint8_t>{42});
    }
}

TEST(CStageGeneratorTest, StageHoldsEveryKindOfFeature)
{
    SStageOptions options;
    // With the stage exactly as wide as a chunk, the whole of it must land in one mesh, the
    // largest the generator makes without splitting.
    options.TilesX = options.TilesZ = CStageGenerator::LARGEST_ONE_CHUNK_TILES;
    options.ChunkTiles = CStageGenerator::LARGEST_ONE_CHUNK_TILES;
    const SStageLayout layout = CStageGenerator::makeLayout(options);
    CCollisionFileWriter writer;
    std::string error;
    ASSERT_TRUE(CStageGenerator::addCollision(layout, writer, &error)) << error;
    ASSERT_EQ(writer.getMeshes().size(), 1u);
    const SCollisionMesh& mesh = writer.getMeshes()[0];
    EXPECT_GE(mesh.Triangles.size(), 20000u);
    std::set<int> groups;
    size_t flagged = 0;
    for (const SCollisionTriangle& t : mesh.Triangles)
    {
        groups.insert(t.Group);
        flagged += t.EdgeFlags != 0;
    }
    // An exact set, so a new surface group in the generator fails here until it is added. The geom
    // types below are held the same way; 3 is the type addBox writes.
    EXPECT_EQ(groups, (std::set<int>{0, 1, 4}));
    EXPECT_GT(flagged, 50u);
    std::set<int> types, angles;
    for (const SCollisionGeom& g : writer.getGeoms())
    {
        types.insert(g.Type);
        angles.insert(g.Angle);
    }
    EXPECT_EQ(types, (std::set<int>{3, 4}));
    EXPECT_GE(angles.size(), 3u);
    std::vector<uint8_t> bytes;
    // addCollision only fills the writer. The format's limits on coordinates, indices and counts
    // are met when it writes, so this shows that the largest single mesh still fits.
    EXPECT_TRUE(writer.write(bytes, &error)) << error;

    // Chunks split the same stage into several meshes.
    options.ChunkTiles = 32;
    CCollisionFileWriter chunked;
    ASSERT_TRUE(CStageGenerator::addCollision(CStageGenerator::makeLayout(options), chunked, &error));
    // Nine meshes are three chunks along each side of the square stage.
    EXPECT_EQ(chunked.getMeshes().size(), 9u);
    EXPECT_EQ(CStageGenerator::makeMoves(layout, 300).size(), 300u);
}

TEST(CStageGeneratorTest, ClearingIsFlatAndOpenAndLeavesTheRestAsItWas)
{
    SStageOptions options;
    options.TilesX = options.TilesZ = 96;
    // Two layouts from the same options, differing only in the clearing, so a difference between
    // them comes from the clearing. This relies on makeLayout giving the same stage for the same
    // options.
    const SStageLayout plain = CStageGenerator::makeLayout(options);
    // The last value, 60, is the height every corner inside must take.
    const SStageClearing clearing{30, 40, 59, 69, 60};
    options.Clearings.push_back(clearing);
    const SStageLayout cleared = CStageGenerator::makeLayout(options);
    const int size = options.TileSize;
    // Margin 0 is the clearing itself and margin 1 adds the ring of tiles around it. Tiles in that
    // ring are checked by neither branch below.
    auto inside = [&](int i, int j, int margin)
    {
        return i >= clearing.I0 - margin && i <= clearing.I1 + margin && j >= clearing.J0 - margin &&
               j <= clearing.J1 + margin;
    };
    // Counts props whose centre lies strictly within the rectangle. One tile size is added on the
    // far sides because I1 and J1 name the last tiles inside, whose own width still belongs to the
    // clearing.
    auto propsIn = [&](const SStageLayout& layout)
    {
        int n = 0;
        for (const SCollisionGeom& g : layout.Props)
            n += g.Centre.X > layout.tileX(clearing.I0) && g.Centre.X < layout.tileX(clearing.I1) + size &&
                 g.Centre.Z > layout.tileZ(clearing.J0) && g.Centre.Z < layout.tileZ(clearing.J1) + size;
        return n;
    };
    // Without it, the rectangle holds holes or pits, other heights and props.
    int rough = 0;
    for (int j = clearing.J0; j <= clearing.J1; ++j)
        for (int i = clearing.I0; i <= clearing.I1; ++i)
            rough += plain.tile(i, j).Hole || plain.tile(i, j).Corner[0] != 60 || plain.tile(i, j).Corner[1] != 60;
    // Guards against an empty proof: if the plain stage were already flat and bare here, the
    // checks on the cleared one would pass without the clearing doing anything.
    ASSERT_GT(rough, 100);
    ASSERT_GT(propsIn(plain), 0);
    for (int j = 0; j < options.TilesZ; ++j)
        for (int i = 0; i < options.TilesX; ++i)
        {
            const SStageTile& t = cleared.tile(i, j);
            if (inside(i, j, 0))
            {
                EXPECT_FALSE(t.Hole) << i << "," << j;
                for (int c = 0; c < 4; ++c)
                    EXPECT_EQ(t.Corner[c], 60) << i << "," << j;
                // No blocking edge between two tiles of the clearing.
                EXPECT_FALSE(t.Ledge[0] && i > clearing.I0) << i << "," << j;
                // Ledge 0 and 1 face lower and higher i, 2 and 3 lower and higher j. The index
                // tests exempt the clearing's outer sides, where a step to the ground around it
                // may stay.
                EXPECT_FALSE(t.Ledge[1] && i < clearing.I1) << i << "," << j;
                EXPECT_FALSE(t.Ledge[2] && j > clearing.J0) << i << "," << j;
                EXPECT_FALSE(t.Ledge[3] && j < clearing.J1) << i << "," << j;
            }
            else if (!inside(i, j, 1))
            {
                // Beyond the tiles that border it (whose slopes and edges may meet the new height) nothing changed.
                const SStageTile& p = plain.tile(i, j);
                EXPECT_EQ(t.Hole, p.Hole) << i << "," << j;
                for (int c = 0; c < 4; ++c)
                    EXPECT_EQ(t.Corner[c], p.Corner[c]) << i << "," << j;
            }
        }
    EXPECT_EQ(propsIn(cleared), 0);
    // The props missing are exactly as many as stood inside, so none was dropped elsewhere or
    // added.
    EXPECT_EQ(cleared.Props.size(), plain.Props.size() - static_cast<size_t>(propsIn(plain)));
}

TEST(CDemoStageTest, BundleDataArchiveHoldsStageZero)
{
    std::vector<uint8_t> bytes = ziptest::readBytes((testsupport::sharedDemoBundle() / "data.bar").string());
    // The erase below needs four bytes to remove.
    ASSERT_GT(bytes.size(), 4u);
    bytes.erase(bytes.begin(), bytes.begin() + 4); // "BZIP"
    std::map<std::string, ziptest::SReadEntry> entries;
    std::string why;
    ASSERT_TRUE(ziptest::readZip(bytes, entries, why)) << why;
    for (const char* name :
         {"Stage/Stage0/Stage.PHY", "Stage/Stage0/scene.bdae", "Stage/Stage0/skybox.bdae", "Stage/Stage0/lightmap.tga"})
    {
        // Must come before the lookup, since operator[] on a map would quietly insert an empty
        // entry for a missing name.
        ASSERT_TRUE(entries.count(name)) << name;
        EXPECT_FALSE(entries[name].Data.empty()) << name;
    }
    // Four collision meshes, as the description splits the stage.
    EXPECT_EQ(S16At(entries["Stage/Stage0/Stage.PHY"].Data, 0), 4);
}
