// Frames of the demo's stage 0 as the player sees them: the real application shell (host, view, delegate) headless
// on llvmpipe at 768 x 1024, the game on a virtual clock stepped by 31 ms, the hero running circles under the
// floating stick. Each frame is timed on the wall clock from the start of the view's tick to the end of present with
// the GL work finished. Counters: median_ms, p95_ms, budget_ratio (p95 / 30 ms), empty_median_ms (a tick that only
// clears and presents) and the shares of the play session's profiling spans 3D_U, 3D_R, 2D_U and 2D_R in the frame.
#include "app/EAGLView.h"
#include "app/GameEntry.h"
#include "app/Garvo4AppDelegate.h"

#include "game/flow/CGame.h"
#include "game/flow/CGamePlay.h"
#include "game/hero/CActor_Hero.h"
#include "game/input/CMouseEventManager.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"
#include "game/level/CGameObjectManager.h"
#include "game/system/TTimer.h"

#include "platform/CApplicationHost.h"
#include "platform/COptions.h"
#include "platform/CVirtualClock.h"

#include "tools/content/CDemoBundle.h"

#include <benchmark/benchmark.h>

#include <GLES/gl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

//! The profiling spans in microseconds of real time, while the game itself runs on the virtual clock.
int realMicroseconds()
{
    static const Clock::time_point s_start = Clock::now();
    return static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - s_start).count());
}

double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    const size_t i = static_cast<size_t>(std::ceil(p * static_cast<double>(values.size()))) - 1;
    return values[std::min(i, values.size() - 1)];
}

class CDemoStageRun
{
public:
    ~CDemoStageRun()
    {
        TTimer::SetClock(nullptr);
        if (m_delegate)
            GameRelease();
        if (m_host)
            m_host->attach(nullptr, nullptr);
        m_delegate.reset();
        m_view.reset();
        m_host.reset();
        if (!m_oldCwd.empty())
            fs::current_path(m_oldCwd);
        if (!m_root.empty())
            fs::remove_all(m_root);
    }

    //! Builds the demo bundle, starts the shell and plays stage 0 until the hero stands on it.
    bool open(std::string& error)
    {
        m_oldCwd = fs::current_path();
        m_root = fs::temp_directory_path() / ("garvo4_bench_demo_stage_" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        if (!content::CDemoBundle::build((m_root / "bundle").string(), nullptr, &error))
            return false;
        m_options.headless = true;
        m_options.fixedStepMs = 1;
        m_options.bundleDir = (m_root / "bundle").string();
        m_options.documentsDir = (m_root / "docs").string();
        m_host = std::make_unique<platform::CApplicationHost>(m_options);
        if (!m_host->open(error))
            return false;
        m_view = std::make_unique<EAGLView>(m_host->surface(), m_host->runLoop());
        if (!m_view->isValid())
        {
            error = "no OpenGL ES view";
            return false;
        }
        m_delegate = std::make_unique<Garvo4AppDelegate>(*m_host, *m_view);
        m_host->attach(m_delegate.get(), m_view.get());
        m_delegate->applicationDidFinishLaunching();
        m_view->layoutSubviews();
        for (int i = 0; i < 3; ++i) // the set-up tick and the two ticks of the intro movie
            tick(9);
        for (int i = 0; i < 100; ++i) // the splash's loading
            tick(31);

        CGame* game = CGame::GetGame();
        if (!game)
        {
            error = "no game object";
            return false;
        }
        game->SetStageToPlay(0, 0);
        game->EnterState(GAMESTATE_GAMEPLAY, 0, 0);
        CGamePlay* play = game->GetGamePlay();
        for (int i = 0; i < 400 && play && !play->IsStageReady(); ++i)
            tick(31);
        if (!play || !play->IsStageReady())
        {
            error = "stage 0 did not load";
            return false;
        }
        // The loading screen waits for a tap; then the countdown and the iris run out.
        touch(&m_tapFinger, 512, 384, EPhase::Down);
        tick(31);
        touch(&m_tapFinger, 512, 384, EPhase::Up);
        for (int i = 0; i < 120; ++i)
            tick(31);
        if (play->GetGameMenu() >= 0)
        {
            // The demo stage may ask for its report at once: close it and play on.
            play->m_bReportPending = false;
            play->EnterGameMenu(-1, 0);
            play->Resume();
        }
        if (!hero())
        {
            error = "no hero on stage 0";
            return false;
        }
        // The floating stick: the finger lands, its first move places the centre.
        touch(&m_stickFinger, kStickX, kStickY, EPhase::Down);
        tick(31);
        touch(&m_stickFinger, kStickX + 2, kStickY, EPhase::Move);
        tick(31);
        return true;
    }

    //! One timed frame: the stick turned a little further around its centre, then the view's tick.
    double runningFrame()
    {
        m_angle += 0.02;
        const int x = kStickX + static_cast<int>(std::lround(60.0 * std::cos(m_angle)));
        const int y = kStickY - static_cast<int>(std::lround(60.0 * std::sin(m_angle)));
        touch(&m_stickFinger, x, y, EPhase::Move);
        const Clock::time_point start = Clock::now();
        tick(31);
        glFinish();
        return msSince(start);
    }

    //! A frame that only clears and presents.
    double emptyFrame()
    {
        const Clock::time_point start = Clock::now();
        glClearColor(0.f, 0.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        m_view->presentRenderbuffer();
        glFinish();
        return msSince(start);
    }

    CActor_Hero* hero()
    {
        CGame* game = CGame::GetGame();
        CAIManager* ai = game ? game->GetAIManager() : nullptr;
        return ai && ai->GetActorsManager() ? ai->GetActorsManager()->GetHero() : nullptr;
    }

private:
    enum class EPhase
    {
        Down,
        Move,
        Up
    };
    // The stick's area in the lower left corner of the 1024 x 768 picture.
    static constexpr int kStickX = 150, kStickY = 620;

    void tick(uint32_t ms)
    {
        static_cast<platform::CVirtualClock&>(platform::getSystemClock()).advance(ms);
        m_view->drawView();
    }

    void touch(void* finger, int x, int y, EPhase phase)
    {
        CMouseEventManager* events = CGame::GetGame()->GetMouseEventManager();
        if (phase == EPhase::Down)
            events->PadTouchEvent(x, y, finger);
        else if (phase == EPhase::Move)
            events->PadMoveEvent(x, y, finger);
        else
            events->PadUntouchEvent(x, y, finger);
    }

    platform::COptions m_options;
    std::unique_ptr<platform::CApplicationHost> m_host;
    std::unique_ptr<EAGLView> m_view;
    std::unique_ptr<Garvo4AppDelegate> m_delegate;
    fs::path m_root, m_oldCwd;
    int m_tapFinger = 0, m_stickFinger = 0;
    double m_angle = 0.0;
};

void BM_DemoStage(benchmark::State& state)
{
    CDemoStageRun run;
    std::string error;
    if (!run.open(error))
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
