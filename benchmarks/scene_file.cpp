// Building a scene from a 500-node scene file: cold (the file read, relocated and prepared, then the scene built)
// and from the cache (the scene built over the cached block), with reading the same bytes into memory with stdio
// as the yardstick.
#include "engine/collada/CColladaDatabase.h"
#include "engine/collada/CColladaFactory.h"
#include "engine/collada/CResFileManager.h"
#include "engine/irrlicht.h"
#include "engine/os/Printer.h"
#include "engine/scene/ISceneNode.h"
#include "tools/content/CBdaeWriter.h"
#include "tools/content/FileBytes.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

using namespace irr;
using Writer = content::CBdaeWriter;

constexpr int NodeCount = 500;

// 500 nodes: 20 top-level nodes, each a chain of 5 nodes with four leaves on its last one.
Writer::SNode makeNode(int& counter)
{
    Writer::SNode node;
    const std::string n = std::to_string(counter++);
    node.Id = "node-" + n;
    node.Name = "Node" + n;
    node.Sid = "sid" + n;
    node.Position = {{static_cast<float>(counter), 1.0f, -2.0f}};
    node.Rotation = {{0.0f, 0.38268343f, 0.0f, 0.92387953f}};
    return node;
}

struct SSceneFile
{
    SSceneFile()
    {
        Writer writer;
        Writer::SVisualScene scene{"vs", "Benchmark", {}};
        int counter = 0;
        for (int top = 0; top < 20; ++top)
        {
            Writer::SNode chain[5];
            for (Writer::SNode& link : chain)
                link = makeNode(counter);
            for (int leaf = 0; leaf < 20; ++leaf)
                chain[4].Children.push_back(makeNode(counter));
            for (int i = 4; i > 0; --i)
                chain[i - 1].Children.push_back(chain[i]);
            scene.Nodes.push_back(chain[0]);
        }
        // 20 chains of 5 plus 20 leaves each.
        nodes = counter;
        writer.VisualScenes.push_back(scene);
        bytes = writer.build();
        path = "/tmp/bench_scene_file_" + std::to_string(::getpid()) + ".bdae";
        content::writeBytesToFile(bytes, path, nullptr);
    }
    ~SSceneFile() { std::remove(path.c_str()); }

    std::vector<uint8_t> bytes;
    std::string path;
    int nodes = 0;
};

const SSceneFile& sceneFile()
{
    static const SSceneFile file;
    return file;
}

IrrlichtDevice* device()
{
    static IrrlichtDevice* device = []
    {
        os::Printer::setLogger(nullptr);
        IrrlichtDevice* d = createDevice(video::EDT_NULL);
        os::Printer::setLogger(nullptr);
        return d;
    }();
    return device;
}

void setCounters(benchmark::State& state)
{
    state.counters["nodes"] = sceneFile().nodes;
    state.counters["bytes"] = static_cast<double>(sceneFile().bytes.size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(sceneFile().bytes.size()));
}

void BM_PlainRead(benchmark::State& state)
{
    const SSceneFile& file = sceneFile();
    std::vector<uint8_t> buffer(file.bytes.size());
    for (auto _ : state)
    {
        std::FILE* in = std::fopen(file.path.c_str(), "rb");
        const size_t got = std::fread(buffer.data(), 1, buffer.size(), in);
        std::fclose(in);
        benchmark::DoNotOptimize(got);
        benchmark::DoNotOptimize(buffer.data());
    }
    setCounters(state);
}
BENCHMARK(BM_PlainRead);

// Builds the file's scene and drops it, once per iteration.
void constructScenes(benchmark::State& state)
{
    const SSceneFile& file = sceneFile();
    for (auto _ : state)
    {
        scene::ISceneNode* root = collada::CColladaDatabase::constructScene(file.path.c_str(), false,
                                                                            &collada::CColladaDatabase::DefaultFactory);
        if (!root)
        {
            state.SkipWithError("scene not built");
            break;
        }
        root->drop();
    }
    setCounters(state);
}

void BM_ConstructSceneCold(benchmark::State& state)
{
    device();
    // Each scene is the file's only holder: dropping it unloads the file, so every build starts from disk.
    constructScenes(state);
}
BENCHMARK(BM_ConstructSceneCold);

void BM_ConstructSceneCached(benchmark::State& state)
{
    device();
    // One scene kept alive keeps the file in the cache.
    scene::ISceneNode* keeper = collada::CColladaDatabase::constructScene(sceneFile().path.c_str(), false,
                                                                          &collada::CColladaDatabase::DefaultFactory);
    constructScenes(state);
    if (keeper)
        keeper->drop();
}
BENCHMARK(BM_ConstructSceneCached);

} // namespace

BENCHMARK_MAIN();
