// The animator's per-frame path: 1 000 tracks of 30 keys (positions, quaternion rotations and scales in about equal
// parts) on the nodes of one scene, the clock advanced 33 ms a frame, against a plain loop doing the same key
// search and interpolation into plain arrays. Both count tracks as items.
#include "engine/collada/CAnimationTrackEx.h"
#include "engine/collada/CColladaDatabase.h"
#include "engine/collada/CColladaFactory.h"
#include "engine/collada/CSceneNodeAnimator.h"
#include "engine/core/quaternion.h"
#include "engine/irrlicht.h"
#include "engine/os/Printer.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"
#include "tools/content/CBdaeAnimationWriter.h"
#include "tools/content/FileBytes.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

using namespace irr;
using content::CBdaeAnimationWriter;

constexpr int TrackCount = 1000;
constexpr int KeyCount = 30;
constexpr int KeyStep = 100;
constexpr u32 FrameStep = 33;

//! Track i: kind i % 3 (0 position, 1 rotation, 2 scale) on node i / 3; key k of every track at k * KeyStep.
struct SAnimationFile
{
    SAnimationFile()
    {
        content::CBdaeWriter writer;
        content::CBdaeWriter::SVisualScene scene{"vs", "Benchmark", {}};
        const int nodes = (TrackCount + 2) / 3;
        for (int n = 0; n < nodes; ++n)
        {
            content::CBdaeWriter::SNode node;
            node.Id = node.Name = node.Sid = "n" + std::to_string(n);
            scene.Nodes.push_back(node);
        }
        writer.VisualScenes.push_back(scene);
        CBdaeAnimationWriter animation;
        for (int k = 0; k < KeyCount; ++k)
            times.push_back(k * KeyStep);
        for (int i = 0; i < TrackCount; ++i)
        {
            const std::string target = "n" + std::to_string(i / 3);
            std::vector<float> keys;
            for (int k = 0; k < KeyCount; ++k)
            {
                const float a = 0.1f * static_cast<float>(k + i);
                if (i % 3 == 1)
                    keys.insert(keys.end(), {0.0f, std::sin(a / 2.0f), 0.0f, std::cos(a / 2.0f)});
                else
                    keys.insert(keys.end(), {a, 1.0f + a, 2.0f - a});
            }
            CBdaeAnimationWriter::SChannel channel;
            channel.TargetId = target;
            channel.Type = i % 3 == 0 ? 1 : (i % 3 == 1 ? 5 : 10);
            channel.Times = times;
            channel.Floats = keys;
            values.push_back(keys);
            animation.Animations.push_back({{channel}, {}, {}});
        }
        animation.writeInto(writer);
        path = "/tmp/bench_animation_" + std::to_string(::getpid()) + ".bdae";
        content::writeBytesToFile(writer.build(), path, nullptr);
    }
    ~SAnimationFile() { std::remove(path.c_str()); }

    std::string path;
    std::vector<int32_t> times;
    std::vector<std::vector<float>> values;
};

const SAnimationFile& animationFile()
{
    static const SAnimationFile file;
    return file;
}

IrrlichtDevice* device()
{
    static IrrlichtDevice* device = []
    {
        os::Printer::setLogger(nullptr);
        return createDevice(video::EDT_NULL);
    }();
    return device;
}

void BM_AnimateEngine(benchmark::State& state)
{
    device();
    scene::ISceneNode* root = collada::CColladaDatabase::constructScene(animationFile().path.c_str(), true,
                                                                        &collada::CColladaDatabase::DefaultFactory);
    if (!root || root->getAnimators().empty())
    {
        state.SkipWithError("scene or animator not built");
        return;
    }
    auto* animator = static_cast<collada::CSceneNodeAnimator*>(*root->getAnimators().begin());
    if (animator->getTargetCount() != TrackCount)
    {
        state.SkipWithError("not every track was built");
        return;
    }
    animator->getTimelineCtrl()->setLoop(true);
    u32 clock = 0;
    for (auto _ : state)
    {
        clock += FrameStep;
        animator->updateTime(clock);
        animator->animateNode(root, clock);
    }
    benchmark::DoNotOptimize(root->getSceneNodeFromUID("n0")->getPosition().X);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * TrackCount);
    animator->forceUnbindAll();
    root->drop();
}
BENCHMARK(BM_AnimateEngine);

void BM_AnimatePlainLoop(benchmark::State& state)
{
    const SAnimationFile& file = animationFile();
    std::vector<float> out(static_cast<size_t>(TrackCount) * 4);
    const s32 length = (KeyCount - 1) * KeyStep;
    s32 time = 0;
    for (auto _ : state)
    {
        time = (time + static_cast<s32>(FrameStep)) % length;
        for (int i = 0; i < TrackCount; ++i)
        {
            const int32_t* times = file.times.data();
            // The same binary search as the engine's tracks.
            const s32 k = collada::CAnimationTrackEx::findKey(times, KeyCount, time);
            const float* keys = file.values[static_cast<size_t>(i)].data();
            float* o = &out[static_cast<size_t>(i) * 4];
            const int width = i % 3 == 1 ? 4 : 3;
            if (time == times[k] || k == KeyCount - 1)
            {
                for (int c = 0; c < width; ++c)
                    o[c] = keys[k * width + c];
                continue;
            }
            const float t = static_cast<float>(time - times[k]) / static_cast<float>(times[k + 1] - times[k]);
            if (width == 4)
            {
                core::quaternion q;
                q.slerp(core::quaternion(keys[k * 4], keys[k * 4 + 1], keys[k * 4 + 2], keys[k * 4 + 3]),
                        core::quaternion(keys[k * 4 + 4], keys[k * 4 + 5], keys[k * 4 + 6], keys[k * 4 + 7]), t);
                o[0] = q.X;
                o[1] = q.Y;
                o[2] = q.Z;
                o[3] = q.W;
            }
            else
                for (int c = 0; c < 3; ++c)
                    o[c] = keys[k * 3 + c] + t * (keys[k * 3 + 3 + c] - keys[k * 3 + c]);
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * TrackCount);
}
BENCHMARK(BM_AnimatePlainLoop);

} // namespace

BENCHMARK_MAIN();
