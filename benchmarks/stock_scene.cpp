// The engine's stock scene components against their yardsticks. Mesh loading: getMesh of a 50 000-triangle OBJ
// file (Assimp underneath, then our buffers) against Assimp's own import of the same file, with the same
// post-processing and with none.
#include "engine/IrrlichtDevice.h"
#include "engine/irrlicht.h"
#include "engine/os/Printer.h"
#include "engine/scene/IAnimatedMesh.h"
#include "engine/scene/IMeshCache.h"
#include "engine/scene/ISceneManager.h"
#include "tools/content/CMeshFormatWriter.h"
#include "tools/content/FileBytes.h"

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace
{

using namespace irr;

// 125 x 200 quads of a gently waved grid: 50 000 triangles over 25 326 vertices.
constexpr int GridX = 125;
constexpr int GridZ = 200;

const std::string& largeObj()
{
    static const std::string path = []
    {
        content::SSampleMesh grid;
        grid.Name = "grid";
        grid.Diffuse = 0x70A050;
        for (int z = 0; z <= GridZ; ++z)
            for (int x = 0; x <= GridX; ++x)
            {
                content::SSampleMesh::SVertex v{};
                v.Pos[0] = static_cast<float>(x);
                v.Pos[1] = 0.5f * static_cast<float>((x * 7 + z * 3) % 5);
                v.Pos[2] = static_cast<float>(z);
                v.Normal[1] = 1.0f;
                v.UV[0] = static_cast<float>(x) / GridX;
                v.UV[1] = static_cast<float>(z) / GridZ;
                grid.Vertices.push_back(v);
            }
        for (int z = 0; z < GridZ; ++z)
            for (int x = 0; x < GridX; ++x)
            {
                const uint16_t a = static_cast<uint16_t>(z * (GridX + 1) + x), b = static_cast<uint16_t>(a + 1);
                const uint16_t c = static_cast<uint16_t>(a + GridX + 1), d = static_cast<uint16_t>(c + 1);
                grid.Triangles.insert(grid.Triangles.end(), {a, c, b, b, c, d});
            }
        const std::string text = content::CMeshFormatWriter::writeObj(grid, "grid.mtl");
        const std::string file = "/tmp/bench_stock_scene_" + std::to_string(::getpid()) + ".obj";
        content::writeBytesToFile(std::vector<uint8_t>(text.begin(), text.end()), file, nullptr);
        return file;
    }();
    return path;
}

void BM_GetMeshObj50k(benchmark::State& state)
{
    os::Printer::setLogger(nullptr);
    IrrlichtDevice* device = createDevice(video::EDT_NULL);
    scene::ISceneManager* smgr = device->getSceneManager();
    const std::string& path = largeObj();
    for (auto _ : state)
    {
        scene::IAnimatedMesh* mesh = smgr->getMesh(path.c_str());
        if (!mesh)
        {
            state.SkipWithError("the OBJ did not load");
            break;
        }
        benchmark::DoNotOptimize(mesh->getMeshBufferCount());
        smgr->getMeshCache()->removeMesh(mesh);
    }
    device->drop();
}
BENCHMARK(BM_GetMeshObj50k)->Unit(benchmark::kMillisecond);

// The post-processing the engine's loader asks of Assimp.
constexpr unsigned LoaderFlags = aiProcess_Triangulate | aiProcess_JoinIdenticalVertices | aiProcess_SortByPType |
                                 aiProcess_SplitLargeMeshes | aiProcess_PreTransformVertices |
                                 aiProcess_GenSmoothNormals | aiProcess_FlipUVs | aiProcess_ValidateDataStructure;

void BM_AssimpImportObj50k(benchmark::State& state)
{
    const std::string& path = largeObj();
    const unsigned flags = state.range(0) ? LoaderFlags : 0u;
    for (auto _ : state)
    {
        Assimp::Importer importer;
        const aiScene* scene = importer.ReadFile(path, flags);
        if (!scene)
        {
            state.SkipWithError("Assimp did not import the OBJ");
            break;
        }
        benchmark::DoNotOptimize(scene->mNumMeshes);
    }
}
BENCHMARK(BM_AssimpImportObj50k)->Arg(1)->ArgName("loader_flags")->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
