// The mini-games as the player sees them: the real application shell headless on llvmpipe at 768 x 1024, the game on
// a virtual clock stepped by 31 ms, the mini-game session entered from the front end, its description tapped away and
// its count-down run out, then 300 play frames under a scripted input, each timed on the wall clock from the start of
// the view's tick to the end of present with the GL work finished. Counters: median_ms, p95_ms, budget_ratio (p95 /
// 30 ms) and empty_median_ms (a tick that only clears and presents, same run).
#include "benchmarks/ShellStageRun.h"

#include "game/flow/CGameMiniGame.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

using benchshell::percentile;

constexpr int PLAY_FRAMES = 300;
//! The session's play state: the game updates every frame from here on.
constexpr int MINIGAME_STATE_PLAY = 3;

class CMiniGameRun : public benchshell::CShellStageRun
{
public:
    //! Starts the shell, enters the mini-game session of a kind as the front end's menu does, taps its description
    //! away and runs frames until the game plays (the count-down and the game's own start delay over).
    bool openMiniGame(int kind, std::string& error)
    {
        if (!openShell(error))
            return false;
        CGame* game = CGame::GetGame();
        game->EnterState(GAMESTATE_MINIGAME, kind, 0);
        CGameMiniGame* session = miniGame();
        for (int i = 0; i < 400 && session && session->IsLoading(); ++i)
            tick(31);
        if (!session || session->IsLoading())
        {
            error = "the mini-game session of kind " + std::to_string(kind) + " did not load";
            return false;
        }
        tap(512, 384); // the description page
        for (int i = 0; i < 200 && session->GetMiniGameState() != MINIGAME_STATE_PLAY; ++i)
            tick(31);
        if (session->GetMiniGameState() != MINIGAME_STATE_PLAY)
        {
            error = "the mini-game session of kind " + std::to_string(kind) + " did not reach play";
            return false;
        }
        // The game keeps still for its first 3200 ms of game time, part of which the count-down took.
        for (int i = 0; i < 40; ++i)
            tick(31);
        return true;
    }

    CGameMiniGame* miniGame()
    {
        CGame* game = CGame::GetGame();
        return game ? static_cast<CGameMiniGame*>(game->GetSession(GAMESTATE_MINIGAME)) : nullptr;
    }

    //! A finger of the script: down, moved or up at a pixel of the 1024 x 768 picture.
    void down(int x, int y) { touch(&m_finger, x, y, EPhase::Down); }
    void move(int x, int y) { touch(&m_finger, x, y, EPhase::Move); }
    void up(int x, int y) { touch(&m_finger, x, y, EPhase::Up); }

private:
    void tap(int x, int y)
    {
        down(x, y);
        tick(31);
        up(x, y);
        tick(31);
    }

    int m_finger = 0;
};

//! What a game's script does before play frame i (touches through the run's finger).
using Script = std::function<void(CMiniGameRun& run, int frame)>;

[[maybe_unused]] void RunMiniGame(benchmark::State& state, int kind, const Script& script)
{
    CMiniGameRun run;
    std::string error;
    if (!run.openMiniGame(kind, error))
    {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<double> frames, empty;
    for (auto _ : state)
    {
        frames.clear();
        empty.clear();
        for (int i = 0; i < PLAY_FRAMES; ++i)
        {
            script(run, i);
            frames.push_back(run.timedTick());
        }
        for (int i = 0; i < PLAY_FRAMES; ++i)
            empty.push_back(run.emptyFrame());
    }
    const CGameMiniGame* session = run.miniGame();
    if (!session || session->GetMiniGameState() != MINIGAME_STATE_PLAY || session->HasGameMenu())
    {
        state.SkipWithError("the game left play during the timed frames");
        return;
    }
    const double p95 = percentile(frames, 0.95);
    state.counters["median_ms"] = percentile(frames, 0.5);
    state.counters["p95_ms"] = p95;
    state.counters["budget_ratio"] = p95 / 30.0;
    state.counters["empty_median_ms"] = percentile(empty, 0.5);
}

// Each game's benchmark: its script and its registration.
// archery

// basketball

// dancing

} // namespace

BENCHMARK_MAIN();
