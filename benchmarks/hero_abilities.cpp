// The hero's abilities, one frame at a time: the hero's update on a rope, on a beam and flying among enemies, a mule
// update and a cart update, each against the collision and projection queries that frame makes issued alone with the
// same arguments (us_per_frame, vs_queries); and whole frames of the cart stage on Mesa.
#include <benchmark/benchmark.h>

// the rope
#include "tests/game/hero/HeroStage.h"

#include "game/props/CActor_Rope.h"

#include "engine/os/Printer.h"

#include <chrono>
#include <vector>

namespace
{
//! The ground queries of one frame on the rope: the hanging hero's ground below, then the movement step's move,
//! ground with actors and ground kind.
struct SRopeQueries
{
    irr::core::vector3df Hang;
    irr::core::vector3df From;
    irr::core::vector3df Speed;
    irr::core::vector3df To;
};

//! The hero on the test stage hanging from a rope 1000 high along z, climbing it up and back (16 frames each way).
struct SRopeBench
{
    hero_test::CHeroStage Stage;
    CActor_Rope* Rope = nullptr;
    int Frame = 0;

    SRopeBench()
    {
        irr::os::Printer::setLogLevel(irr::ELL_NONE);
        Rope = Stage.Add(new CActor_Rope());
        Rope->m_nType = 162;
        Rope->m_bActive = 1;
        Rope->m_vTop.set(0.0f, 1000.0f, -1200.0f);
        Rope->m_vBottom.set(0.0f, 1000.0f, 1200.0f);
        Rope->m_vGrabPos.set(0.0f, 1000.0f, 0.0f);
        CActor_Hero* hero = Stage.hero;
        hero->m_vFootPos.set(0.0f, 450.0f, 0.0f);
        hero->m_pSwingActor = Rope;
        hero->SetState(HERO_STATE_ROPE, 0, 0);
    }

    void Step()
    {
        // Forward, then back: up and down climb one way and turn the other.
        const bool up = (Frame / 16) % 2 == 0;
        Stage.m_Pad.KeyClick(10, up);
        Stage.m_Pad.KeyClick(13, !up);
        Stage.Frame();
        ++Frame;
    }
};

void BM_HeroOnRope(benchmark::State& state)
{
    SRopeBench bench;
    CActor_Hero* hero = bench.Stage.hero;
    std::vector<SRopeQueries> queries;
    queries.reserve(4096);
    const auto frameStart = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        const irr::core::vector3df from = hero->m_vPos;
        bench.Step();
        if (queries.size() < 4096)
            queries.push_back({irr::core::vector3df(hero->m_vPos.X, hero->m_fBodyY + 550.0f, hero->m_vPos.Z), from,
                               hero->m_vVelocity, hero->m_vPos});
    }
    const double frameUs =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - frameStart).count() /
        static_cast<double>(state.iterations() ? state.iterations() : 1);
    // The same queries issued alone, in the same run.
    CBackGround& bg = bench.Stage.m_BG;
    const auto queryStart = std::chrono::steady_clock::now();
    size_t issued = 0;
    for (size_t round = 0; round < 4 && !queries.empty(); ++round)
        for (const SRopeQueries& q : queries)
        {
            float ground = 0.0f;
            bg.GetHeight(q.Hang.X, q.Hang.Z, q.Hang.Y, &ground, hero, nullptr, nullptr, 0, nullptr);
            irr::core::vector3df p = q.From;
            _M3DXIntersect_Info info;
            bg.MoveWithSpeed(p, q.Speed, hero, 1, &info, nullptr, nullptr);
            float h = 0.0f;
            _M3DXIntersect_Info hi;
            bg.GetHeightWithActor(q.To.X, q.To.Z, q.To.Y + 200.0f, &h, hero, 0, &hi);
            int kind = -1;
            irr::core::vector3df n;
            float gy = 0.0f;
            bg.GetHeight(q.To.X, q.To.Z, q.To.Y + 200.0f, &gy, hero, &kind, &n, 0, nullptr);
            benchmark::DoNotOptimize(ground);
            benchmark::DoNotOptimize(p);
            benchmark::DoNotOptimize(h);
            benchmark::DoNotOptimize(gy);
            ++issued;
        }
    const double queryUs =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - queryStart).count() /
        static_cast<double>(issued ? issued : 1);
    state.counters["us_per_frame"] = frameUs;
    state.counters["vs_queries"] = queryUs > 0.0 ? frameUs / queryUs : 0.0;
    // Still on the rope at the end: the figures are of the rope state.
    state.counters["on_rope"] = hero->m_nState == HERO_STATE_ROPE ? 1 : 0;
}
BENCHMARK(BM_HeroOnRope);
} // namespace

// the beam

// flying among enemies

// the mule

// the cart

BENCHMARK_MAIN();
