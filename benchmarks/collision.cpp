// Sliding moves on a generated stage of more than 20 000 triangles: through the cell grid, and through the same
// world with every triangle in one cell (the brute-force baseline the grid must beat).
#include "game/physics/CM3DXPhysics.h"
#include "game/physics/CM3DXPhysicsMesh.h"
#include "engine/os/Printer.h"
#include "tools/content/CStageGenerator.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace
{

using irr::core::vector3df;

// With 1000 moves in a pass, the milliseconds shown for an iteration read directly as microseconds
// per move: 2 ms a pass is 2 us a move.
const int MOVE_COUNT = 1000;

// Both worlds are loaded from the same bytes and differ only in the collapsed cells of BruteForce.
// The timed loops replay Moves and leave it unchanged.
struct SStage
{
    content::SStageLayout Layout;
    std::vector<content::SStageMove> Moves;
    std::unique_ptr<CM3DXPhysics> Grid;
    std::unique_ptr<CM3DXPhysics> BruteForce;
};

// Returns null when the load reports anything but LOAD_OK; stage() then gives up as a whole.
std::unique_ptr<CM3DXPhysics> loadWorld(const std::vector<uint8_t>& bytes)
{
    auto world = std::make_unique<CM3DXPhysics>(nullptr);
    if (world->LoadPhysicsFromMemory(bytes.data(), bytes.size(), 0, 0, "bench") != CM3DXPhysics::LOAD_OK)
        return nullptr;
    return world;
}

//! Runs every move from its start; returns the number of moves.
int runMoves(CM3DXPhysics& world, const std::vector<content::SStageMove>& moves, std::vector<vector3df>* ends)
{
    // Move works on a local copy of the start, so the stored moves stay as they were and every
    // pass repeats the same work. The timed loop passes null for ends, which keeps vector growth
    // out of the measurement; the check in stage() passes a vector.
    for (const content::SStageMove& move : moves)
    {
        vector3df position(move.Start[0], move.Start[1], move.Start[2]);
        int ground = 0;
        vector3df normal;
        const int result = world.Move(position, vector3df(move.Speed[0], move.Speed[1], move.Speed[2]), nullptr,
                                      &ground, &normal, nullptr, move.GroundMode, 1.5f, 2.0f);
        // Keeps the compiler from treating the result as unused.
        benchmark::DoNotOptimize(result);
        if (ends)
            ends->push_back(position);
    }
    return static_cast<int>(moves.size());
}

// The static is built on the first call and shared by both benchmarks. A failed build is kept as
// null and not tried again, so both then report the error.
const SStage* stage()
{
    static std::unique_ptr<SStage> built = []
    {
        auto s = std::make_unique<SStage>();
        content::SStageOptions options;
        // The stage is as wide and as deep as one chunk, which matters below, where the check
        // looks at the first mesh alone.
        options.TilesX = options.TilesZ = content::CStageGenerator::LARGEST_ONE_CHUNK_TILES;
        options.ChunkTiles = content::CStageGenerator::LARGEST_ONE_CHUNK_TILES;
        s->Layout = content::CStageGenerator::makeLayout(options);
        content::CCollisionFileWriter writer;
        std::vector<uint8_t> bytes;
        if (!content::CStageGenerator::addCollision(s->Layout, writer) || !writer.write(bytes))
            return std::unique_ptr<SStage>();
        s->Grid = loadWorld(bytes);
        s->BruteForce = loadWorld(bytes);
        // The null tests come first, so the collapse is reached only with both worlds loaded.
        if (!s->Grid || !s->BruteForce || !s->BruteForce->CollapseMeshGrids())
            return std::unique_ptr<SStage>();
        s->Moves = content::CStageGenerator::makeMoves(s->Layout, MOVE_COUNT);

        // Both worlds must answer alike; the only allowed differences are moves that leave the start's cell
        // (a slide tries the blocking edges listed in that cell).
        std::vector<vector3df> a, b;
        // Ends are stored in move order, so a[i], b[i] and Moves[i] belong to the same move.
        runMoves(*s->Grid, s->Moves, &a);
        runMoves(*s->BruteForce, s->Moves, &b);
        // Cells are looked up in the grid world; in the collapsed one every position would fall
        // into the same cell.
        const CM3DXPhysicsMesh& mesh = *s->Grid->m_Meshes[0];
        int differing = 0;
        for (size_t i = 0; i < a.size(); ++i)
        {
            if (a[i] == b[i])
                continue;
            const content::SStageMove& m = s->Moves[i];
            // Compares the cell of the start with that of the requested end, in X and Z; height
            // plays no part. A start at X 10, Z 10 with speed 5, 0, 0 looks up (10, 10) and (15,
            // 10). If the cells match, differing ends reject the whole stage.
            if (mesh.GetCellIndex(m.Start[0], m.Start[2]) ==
                mesh.GetCellIndex(m.Start[0] + m.Speed[0], m.Start[2] + m.Speed[2]))
            {
                std::fprintf(stderr, "move %zu ends apart within one cell\n", i);
                return std::unique_ptr<SStage>();
            }
            ++differing;
        }
        std::fprintf(stderr, "stage: %d triangles, %d cells, %zu moves, %d ending apart across cells\n",
                     mesh.GetTriangleCount(), mesh.GetBlockCount(), s->Moves.size(), differing);
        return s;
    }();
    return built.get();
}

void runBenchmark(benchmark::State& state, bool grid)
{
    irr::os::Printer::setLogger(nullptr);
    // Built before the timed loop, so generating, loading and comparing the worlds is not
    // measured.
    const SStage* s = stage();
    if (!s)
    {
        state.SkipWithError("the stage did not build, or grid and baseline disagree");
        return;
    }
    CM3DXPhysics& world = grid ? *s->Grid : *s->BruteForce;
    // Summed over all iterations because the rate counter divides the total by the elapsed time: 5
    // passes of 1000 moves in 0.01 s show as 500000 per second.
    int64_t moves = 0;
    for (auto _ : state)
        moves += runMoves(world, s->Moves, nullptr);
    // Shown per second; moves per millisecond is the figure divided by 1000.
    state.counters["moves"] = benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsRate);
}

void BM_SlideMoveGrid(benchmark::State& state)
{
    runBenchmark(state, true);
}

void BM_SlideMoveBruteForce(benchmark::State& state)
{
    runBenchmark(state, false);
}

} // namespace

BENCHMARK(BM_SlideMoveGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SlideMoveBruteForce)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
