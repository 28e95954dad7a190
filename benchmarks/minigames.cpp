// The mini-games as the player sees them: the real application shell headless on llvmpipe at 768 x 1024, the game on
// a virtual clock stepped by 31 ms, the mini-game session entered from the front end, its description tapped away and
// its count-down run out, then 300 play frames under a scripted input, each timed on the wall clock from the start of
// the view's tick to the end of present with the GL work finished. Counters: median_ms, p95_ms, budget_ratio (p95 /
// 30 ms) and empty_median_ms (a tick that only clears and presents, same run).
#include "benchmarks/ShellStageRun.h"

#include "game/flow/CGameMiniGame.h"
#include "game/minigame/CMiniGame_Dancing.h"

#include <benchmark/benchmark.h>

#include <algorithm>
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

void RunMiniGame(benchmark::State& state, int kind, const Script& script)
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
//! Archery: every 40 frames the finger takes the string at its middle, pulls it back and aside over eight frames and
//! lets go; the arrow flies, hits or falls, and the bow is ready again before the next draw.
void BM_Archery(benchmark::State& state)
{
    RunMiniGame(state, MINIGAME_ARCHERY,
                [](CMiniGameRun& run, int frame)
                {
                    const int phase = frame % 40;
                    const int x = 512 + 4 * phase, y = 562 + 22 * phase;
                    if (phase == 0)
                        run.down(512, 562);
                    else if (phase < 9)
                        run.move(x, y);
                    else if (phase == 9)
                        run.up(512 + 4 * 8, 562 + 22 * 8);
                });
}
BENCHMARK(BM_Archery)->Unit(benchmark::kMillisecond)->Iterations(1);

// basketball
//! A flick every 40 frames from the ball at the throwing spot (a flight and the ball's return take some 30): down on
//! the ball, three quick moves up and a little aside, release.
void BM_Basketball(benchmark::State& state)
{
    RunMiniGame(state, MINIGAME_BASKETBALL,
                [](CMiniGameRun& run, int frame)
                {
                    const int step = frame % 40;
                    if (step == 0)
                        run.down(512, 651);
                    else if (step <= 3)
                        run.move(512 + 6 * step, 651 - 60 * step);
                    else if (step == 4)
                        run.up(530, 471);
                });
}
BENCHMARK(BM_Basketball)->Unit(benchmark::kMillisecond)->Iterations(1);

// dancing
//! A player who answers every prompt right: in the window a press on the button of the prompt due every fourth
//! frame, the finger lifted two frames later; the rounds' showing and results run between.
void BM_Dancing(benchmark::State& state)
{
    RunMiniGame(state, MINIGAME_DANCING,
                [](CMiniGameRun& run, int frame)
                {
                    const CGameMiniGame* session = run.miniGame();
                    auto* game = session ? static_cast<const CMiniGame_Dancing*>(session->GetMiniGame()) : nullptr;
                    if (!game || game->m_nState != DANCING_STATE_REPEAT)
                        return;
                    const int index = std::min(game->m_nPromptIndex, DANCE_PROMPTS - 1);
                    const int x = (100 + 90 * game->m_Prompt[index].m_nInstrument) * 1024 / 480, y = 250 * 768 / 360;
                    if (frame % 4 == 0)
                        run.down(x, y);
                    else if (frame % 4 == 2)
                        run.up(x, y);
                });
}
BENCHMARK(BM_Dancing)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
