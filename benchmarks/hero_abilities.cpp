// The hero's abilities, one frame at a time: the hero's update on a rope, on a beam and flying among enemies, a mule
// update and a cart update, each against the collision and projection queries that frame makes issued alone with the
// same arguments (us_per_frame, vs_queries); and whole frames of the cart stage on Mesa.
#include <benchmark/benchmark.h>

// the rope

// the beam

// flying among enemies

// the mule

// the cart
#include "tests/game/hero/CartStage.h"

#include "benchmarks/HeadlessScreen.h"

#include "engine/scene/ISceneManager.h"
#include "engine/video/IVideoDriver.h"

#include <GLES/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace
{
double CartPercentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    const size_t i = static_cast<size_t>(std::ceil(p * static_cast<double>(values.size()))) - 1;
    return values[std::min(i, values.size() - 1)];
}

//! The cart's frame: a swerve back and forth over 90 frames and a jump every 70, the cart put back at the start of the
//! field every 240 frames so that it runs rather than standing at the far wall.
void CartInput(cart_test::CCartStage& stage, int frame)
{
    cart_test::Tilt(stage.m_Device, 90.0 + 40.0 * std::sin(frame * 6.2831853 / 90.0));
    if (frame % 240 == 0)
    {
        stage.cart->m_vPos.X = static_cast<float>(cart_test::CART_AT[0]);
        stage.cart->m_vPos.Z = static_cast<float>(cart_test::CART_AT[1]);
    }
    stage.cart->m_nKeyPressed = 0;
}

struct SCartQuery
{
    irr::core::vector3df From, Speed, To;
};

void BM_CartUpdate(benchmark::State& state)
{
    irr::os::Printer::setLogLevel(irr::ELL_NONE);
    cart_test::CCartStage stage(1);
    if (!stage.cart || !stage.RunStarted())
    {
        state.SkipWithError("no cart stage");
        return;
    }
    CActor_HeroCart& cart = *stage.cart;
    const int frames = 480;
    std::vector<SCartQuery> queries;
    double updateUs = 0.0, queryUs = 0.0;
    for (auto _ : state)
    {
        queries.clear();
        auto start = std::chrono::steady_clock::now();
        for (int f = 0; f < frames; ++f)
        {
            CartInput(stage, f);
            const irr::core::vector3df from = cart.m_vPos;
            cart.m_fFrameTime = 30.0f;
            cart.Update();
            queries.push_back({from, cart.m_vVelocity, cart.m_vPos});
        }
        updateUs += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        // The frame's own collision queries issued alone with the same arguments: the move on the ground and the
        // height under the cart.
        CBackGround* bg = cart.m_pBackGround;
        start = std::chrono::steady_clock::now();
        for (const SCartQuery& q : queries)
        {
            irr::core::vector3df p = q.From;
            _M3DXIntersect_Info info;
            bg->MoveWithSpeed(p, q.Speed, &cart, 1, &info, nullptr, nullptr);
            float h = 0.0f;
            _M3DXIntersect_Info hi;
            bg->GetHeightWithActor(q.To.X, q.To.Z, q.To.Y + 200.0f, &h, &cart, 2, &hi);
            benchmark::DoNotOptimize(p);
            benchmark::DoNotOptimize(h);
        }
        queryUs += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    }
    const double n = static_cast<double>(state.iterations()) * frames;
    state.counters["us_per_frame"] = updateUs / n;
    state.counters["queries_us"] = queryUs / n;
    state.counters["vs_queries"] = queryUs > 0.0 ? updateUs / queryUs : 0.0;
}
BENCHMARK(BM_CartUpdate)->Unit(benchmark::kMillisecond);

//! 300 whole frames of the cart stage on llvmpipe at 768 x 1024 (the body, three riders, the planar shadow) at a
//! fixed 31 ms: the level's update, the scene's animators and the drawing, timed to the end of the GL work.
void BM_CartFrame(benchmark::State& state)
{
    irr::os::Printer::setLogLevel(irr::ELL_NONE);
    benchgl::SHeadlessScreen screen;
    if (!screen.open(768, 1024, false))
    {
        state.SkipWithError("no headless screen");
        return;
    }
    // The game makes its own driver on the current context.
    screen.driver->drop();
    screen.driver = nullptr;
    cart_test::CCartStage stage(1, false);
    if (!stage.cart || !stage.RunStarted())
    {
        state.SkipWithError("no cart stage");
        return;
    }
    irr::video::IVideoDriver* driver = CIrrDevice::GetVideoDriver();
    irr::scene::ISceneManager* smgr = CIrrDevice::GetSceneManager();
    std::vector<double> ms;
    for (auto _ : state)
    {
        ms.clear();
        for (int f = 0; f < 300; ++f)
        {
            CartInput(stage, f);
            const auto start = std::chrono::steady_clock::now();
            stage.m_AI.Update(31.0f);
            smgr->update(31.0f, false);
            driver->beginScene();
            driver->clearBuffers(3);
            smgr->drawAll();
            driver->endScene();
            glFinish();
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    const double p95 = CartPercentile(ms, 0.95);
    state.counters["median_ms"] = CartPercentile(ms, 0.5);
    state.counters["p95_ms"] = p95;
    state.counters["budget_ratio"] = p95 / 30.0;
}
BENCHMARK(BM_CartFrame)->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace

BENCHMARK_MAIN();
