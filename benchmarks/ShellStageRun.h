// Shared by the benchmarks that play as the player sees it: the real application shell (host, view, delegate)
// headless on llvmpipe at 768 x 1024, the game on a virtual clock stepped by 31 ms, a stage of the demo bundle played
// until the hero stands on it (or the shell alone, for other sessions), and frames timed on the wall clock from the
// start of the view's tick to the end of present with the GL work finished.
#pragma once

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

#include <GLES/gl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace benchshell
{

namespace fs = std::filesystem;

using Clock = std::chrono::steady_clock;

inline double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

//! The profiling spans in microseconds of real time, while the game itself runs on the virtual clock.
inline int realMicroseconds()
{
    static const Clock::time_point s_start = Clock::now();
    return static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - s_start).count());
}

inline double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    const size_t i = static_cast<size_t>(std::ceil(p * static_cast<double>(values.size()))) - 1;
    return values[std::min(i, values.size() - 1)];
}

class CShellStageRun
{
public:
    ~CShellStageRun()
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

    //! Builds the demo bundle, starts the shell and plays the stage until the hero stands on it.
    bool open(int stage, std::string& error)
    {
        if (!openShell(error))
            return false;
        CGame* game = CGame::GetGame();
        game->SetStageToPlay(stage, 0);
        game->EnterState(GAMESTATE_GAMEPLAY, 0, 0);
        CGamePlay* play = game->GetGamePlay();
        for (int i = 0; i < 400 && play && !play->IsStageReady(); ++i)
            tick(31);
        if (!play || !play->IsStageReady())
        {
            error = "stage " + std::to_string(stage) + " did not load";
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
            error = "no hero on stage " + std::to_string(stage);
            return false;
        }
        // The floating stick: the finger lands, its first move places the centre.
        touch(&m_stickFinger, kStickX, kStickY, EPhase::Down);
        tick(31);
        touch(&m_stickFinger, kStickX + 2, kStickY, EPhase::Move);
        tick(31);
        return true;
    }

    //! Builds the demo bundle and starts the shell on it, through the splash into the front end's loading.
    bool openShell(std::string& error)
    {
        m_oldCwd = fs::current_path();
        m_root = fs::temp_directory_path() / ("garvo4_bench_shell_" + std::to_string(::getpid()));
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

        if (!CGame::GetGame())
        {
            error = "no game object";
            return false;
        }
        return true;
    }

    //! One timed frame: the stick turned a little further around its centre, then the view's tick.
    double runningFrame()
    {
        m_angle += 0.02;
        const int x = kStickX + static_cast<int>(std::lround(60.0 * std::cos(m_angle)));
        const int y = kStickY - static_cast<int>(std::lround(60.0 * std::sin(m_angle)));
        touch(&m_stickFinger, x, y, EPhase::Move);
        return timedTick();
    }

    //! One view tick of 31 ms, timed from its start to the end of present with the GL work finished.
    double timedTick()
    {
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

    CActor_Hero* hero() { return actors() ? actors()->GetHero() : nullptr; }

    CActorsManager* actors()
    {
        CGame* game = CGame::GetGame();
        CAIManager* ai = game ? game->GetAIManager() : nullptr;
        return ai ? ai->GetActorsManager() : nullptr;
    }

    enum class EPhase
    {
        Down,
        Move,
        Up
    };

    //! One untimed view tick: the virtual clock moves by ms first.
    void tick(uint32_t ms)
    {
        static_cast<platform::CVirtualClock&>(platform::getSystemClock()).advance(ms);
        m_view->drawView();
    }

    //! A touch event in pixels of the 1024 x 768 picture.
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

private:
    // The stick's area in the lower left corner of the 1024 x 768 picture.
    static constexpr int kStickX = 150, kStickY = 620;

    platform::COptions m_options;
    std::unique_ptr<platform::CApplicationHost> m_host;
    std::unique_ptr<EAGLView> m_view;
    std::unique_ptr<Garvo4AppDelegate> m_delegate;
    fs::path m_root, m_oldCwd;
    int m_tapFinger = 0, m_stickFinger = 0;
    double m_angle = 0.0;
};

} // namespace benchshell
