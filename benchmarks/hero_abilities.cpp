// The hero's abilities, one frame at a time: the hero's update on a rope, on a beam and flying among enemies, a mule
// update and a cart update, each against the collision and projection queries that frame makes issued alone with the
// same arguments (us_per_frame, vs_queries); and whole frames of the cart stage on Mesa.
#include <benchmark/benchmark.h>

// the rope

// the beam

// flying among enemies

// the mule

#include "tests/game/hero/MuleStage.h"

#include "engine/os/Printer.h"

#include <chrono>
#include <cmath>
#include <vector>

namespace
{
//! The companion's frames on its runway steered by keys (left and right in turn, 20 frames each) and a swaying tilt,
//! put back to the start before the runway's drop; the frame's movement and ground queries recorded as it makes them.
struct SMuleBench
{
    struct SQuery
    {
        irr::core::vector3df From, Speed, To;
    };

    SMuleBench()
    {
        irr::os::Printer::setLogLevel(irr::ELL_NONE);
        stage.Frame();
    }

    void Frame(int frame)
    {
        CActor_HeroMule* mule = stage.mule;
        if (mule->m_vPos.Z < mule_test::DROP_Z + 2000)
            mule->m_vPos.Z = mule->m_vFootPos.Z = 0.0f;
        const int side = (frame / 20) % 3;
        stage.m_Pad.KeyClick(mule_test::KEY_LEFT, side == 1);
        stage.m_Pad.KeyClick(mule_test::KEY_RIGHT, side == 2);
        stage.Tilt(0.4 * std::sin(frame * 0.05));
        const irr::core::vector3df from = mule->m_vPos;
        stage.Frame();
        if (queries.size() < 4096)
            queries.push_back({from, mule->m_vVelocity, mule->m_vPos});
    }

    mule_test::CMuleStage stage;
    std::vector<SQuery> queries;
};
} // namespace

//! One companion update against the movement and ground queries its frames make, issued alone with the same
//! arguments in the same run: us_per_frame and vs_queries (the update's time over the queries').
void BM_MuleFrame(benchmark::State& state)
{
    SMuleBench bench;
    int frame = 0;
    double updateUs = 0.0;
    for (auto _ : state)
    {
        const auto t0 = std::chrono::steady_clock::now();
        bench.Frame(frame++);
        updateUs += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    }
    CBackGround& bg = bench.stage.m_BG;
    CActorBase* self = bench.stage.mule;
    const size_t n = bench.queries.size();
    const auto t0 = std::chrono::steady_clock::now();
    for (size_t i = 0; i < static_cast<size_t>(frame); ++i)
    {
        const SMuleBench::SQuery& q = bench.queries[i % n];
        irr::core::vector3df p = q.From;
        _M3DXIntersect_Info info;
        int kind = 0;
        irr::core::vector3df normal;
        bg.MoveWithSpeed(p, q.Speed, self, 1, &info, &kind, &normal);
        float h = 0.0f;
        _M3DXIntersect_Info hit;
        bg.GetHeightWithActor(q.To.X, q.To.Z, q.To.Y + 200.0f, &h, self, 2, &hit);
        benchmark::DoNotOptimize(p);
        benchmark::DoNotOptimize(h);
    }
    const double queryUs = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    state.counters["us_per_frame"] = frame > 0 ? updateUs / frame : 0.0;
    state.counters["vs_queries"] = queryUs > 0.0 ? updateUs / queryUs : 0.0;
}
BENCHMARK(BM_MuleFrame);

// the cart

BENCHMARK_MAIN();
