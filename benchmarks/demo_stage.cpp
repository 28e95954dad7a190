// Frames of the demo's stage 0 as the player sees them: the real application shell (host, view, delegate) headless
// on llvmpipe at 768 x 1024, the game on a virtual clock stepped by 31 ms, the hero running circles under the
// floating stick. Each frame is timed on the wall clock from the start of the view's tick to the end of present with
// the GL work finished. Counters: median_ms, p95_ms, budget_ratio (p95 / 30 ms), empty_median_ms (a tick that only
// clears and presents) and the shares of the play session's profiling spans 3D_U, 3D_R, 2D_U and 2D_R in the frame.
#include "benchmarks/ShellStageRun.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace
{

using benchshell::percentile;
using benchshell::realMicroseconds;

void BM_DemoStage(benchmark::State& state)
{
    benchshell::CShellStageRun run;
    std::string error;
    if (!run.open(0, error))
    {
        state.SkipWithError(error.c_str());
        return;
    }
    const char* spans[] = {"3D_U", "3D_R", "2D_U", "2D_R"};
    std::vector<double> frames, empty;
    std::map<std::string, double> spanUs;
    double frameMsTotal = 0.0;
    float travelled = 0.0f;
    int running = 0;
    TTimer::SetClock(realMicroseconds);
    for (auto _ : state)
    {
        frames.clear();
        empty.clear();
        for (int i = 0; i < 300; ++i)
        {
            const irr::core::vector3df before = run.hero()->m_vFootPos;
            const double ms = run.runningFrame();
            frames.push_back(ms);
            frameMsTotal += ms;
            const irr::core::vector3df after = run.hero()->m_vFootPos;
            travelled += std::hypot(after.X - before.X, after.Z - before.Z);
            running += run.hero()->m_nState == HERO_STATE_RUN ? 1 : 0;
            for (const char* span : spans)
                spanUs[span] += TTimer::TMap[span].last;
        }
        for (int i = 0; i < 300; ++i)
            empty.push_back(run.emptyFrame());
    }
    TTimer::SetClock(nullptr);
    const double median = percentile(frames, 0.5), p95 = percentile(frames, 0.95);
    state.counters["median_ms"] = median;
    state.counters["p95_ms"] = p95;
    state.counters["budget_ratio"] = p95 / 30.0;
    state.counters["empty_median_ms"] = percentile(empty, 0.5);
    // The spans' share of the frames' wall time; the frames the hero spent running and how far he got a frame (the
    // stage's walls stop him now and then while he keeps running into them).
    for (const char* span : spans)
        state.counters[std::string("share_") + span] = spanUs[span] / 1000.0 / frameMsTotal;
    const double count = static_cast<double>(frames.size() * state.iterations());
    state.counters["hero_units_a_frame"] = travelled / count;
    state.counters["running_share"] = running / count;
}
BENCHMARK(BM_DemoStage)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
