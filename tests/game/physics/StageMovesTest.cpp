// The generated stage: its collision file loads, and the cell grid answers the benchmark's moves as the
// brute-force baseline (one cell holding every triangle) does. The one allowed difference: a slide tries only the
// blocking edges listed in the cell of the move's start, so a move that leaves that cell before it meets an edge
// may slide along another edge (or none) with the grid than without it.
#include "game/physics/CM3DXPhysicsMesh.h"

#include "tests/game/physics/PhysicsFixture.h"
#include "tools/content/CStageGenerator.h"

using irr::core::vector3df;
using namespace physics_test;

TEST(StageMovesTest, GridAndBruteForceEndAtTheSamePositions)
{
    content::SStageOptions options;
    options.TilesX = options.TilesZ = content::CStageGenerator::LARGEST_ONE_CHUNK_TILES;
    options.ChunkTiles = content::CStageGenerator::LARGEST_ONE_CHUNK_TILES;
    const content::SStageLayout layout = content::CStageGenerator::makeLayout(options);
    content::CCollisionFileWriter writer;
    ASSERT_TRUE(content::CStageGenerator::addCollision(layout, writer));
    auto grid = LoadWorld(writer);
    auto brute = LoadWorld(writer);
    ASSERT_TRUE(brute->CollapseMeshGrids());
    ASSERT_EQ(grid->m_Meshes.size(), 1u);
    EXPECT_GE(grid->m_Meshes[0]->GetTriangleCount(), 20000);
    EXPECT_GT(grid->m_Meshes[0]->GetBlockCount(), 300);
    EXPECT_EQ(brute->m_Meshes[0]->GetBlockCount(), 1);

    const CM3DXPhysicsMesh& mesh = *grid->m_Meshes[0];
    int results[3] = {0, 0, 0};
    int moved = 0;
    int crossing = 0;
    int differing = 0;
    for (const content::SStageMove& move : content::CStageGenerator::makeMoves(layout, 2000))
    {
        const vector3df start(move.Start[0], move.Start[1], move.Start[2]);
        const vector3df speed(move.Speed[0], move.Speed[1], move.Speed[2]);
        vector3df a = start, b = start;
        int groundA = 0, groundB = 0;
        vector3df normalA, normalB;
        const int ra = grid->Move(a, speed, nullptr, &groundA, &normalA, nullptr, move.GroundMode, 1.5f, 2.0f);
        const int rb = brute->Move(b, speed, nullptr, &groundB, &normalB, nullptr, move.GroundMode, 1.5f, 2.0f);
        const bool sameCell =
            mesh.GetCellIndex(start.X, start.Z) == mesh.GetCellIndex(start.X + speed.X, start.Z + speed.Z);
        crossing += !sameCell;
        if (ra != rb || !(a == b) || groundA != groundB)
        {
            ++differing;
            EXPECT_FALSE(sameCell) << start.X << "," << start.Z;
        }
        ++results[ra];
        moved += !(a == start);
    }
    // The set mixes reached targets, slides and blocked moves.
    EXPECT_GT(results[0], 200);
    EXPECT_GT(results[2], 200);
    EXPECT_GT(moved, 1000);
    EXPECT_LT(differing, crossing / 10);
    RecordProperty("moves_crossing_a_cell", crossing);
    RecordProperty("moves_differing", differing);
}
