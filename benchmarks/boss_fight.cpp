// Frames of the boss fights as the player sees them: the real application shell headless on llvmpipe at 768 x 1024,
// the game on a virtual clock stepped by 31 ms, the hero running circles under the floating stick with his hit points
// held full, 300 frames each timed on the wall clock from the start of the view's tick to the end of present with the
// GL work finished. BM_DragonFight plays the dragon's air arena (stage 20) with the dragon held in its laser state,
// the beam sweeping and leaving its fire spots, while a volley of fireballs flies at the hero; BM_HeroineFight plays
// the heroine's arena (stage 19) with a clone volley, then her rings; BM_FinalBossPhase2 plays the final boss's arena
// (stage 18) in its last phase: the boss held on the ground under the electric ring its casters raise, a black hole
// growing and pulling the hero (a new one once it is gone) and volleys of feathers. Each arena is first played 300 frames with its
// boss switched off (inactive and hidden), then with the boss on, in the same run.
// Counters: median_ms, p95_ms, budget_ratio (p95 / 30 ms), vs_empty (median over the boss-off median), empty_median_ms,
// clear_present_ms (a tick that only clears and presents), the shares of the level's update (3D_U) and drawing (3D_R)
// in the boss frames, and what the frames held (the share with the beam on, fireballs flying a frame, clones and
// rings, holes and feathers), so a figure can be read against the scene it measured.
#include "benchmarks/ShellStageRun.h"

#include "game/bosses/CActor_BlackHole.h"
#include "game/bosses/CActor_Boss_TarvikPobo.h"
#include "game/bosses/CActor_WeaponDragonFireBall.h"
#include "game/bosses/CActor_WeaponPlume.h"
#include "game/bosses/projectiles/CActor_EleCircle.h"
#include "game/bosses/tables/TarvikPoboTables.h"
#include "game/bosses/CBoss_Corla.h"
#include "game/bosses/CBoss_CorlaFlash.h"
#include "game/bosses/CBoss_Dragon.h"
#include "game/bosses/CDragonLaser.h"
#include "game/sfx/CSfxShockWave.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

using benchshell::percentile;

constexpr int FRAMES = 300;
//! The dragon's air arena.
constexpr int DRAGON_STAGE = 20;
constexpr int DRAGON_TYPE = 198;
//! A new fireball of the volley every few frames, as the dragon's own cadence launches them.
constexpr int VOLLEY_EVERY = 4;
//! The heroine's arena; her clone volley runs until this frame, then her rings.
constexpr int HEROINE_STAGE = 19;
constexpr int HEROINE_TYPE = 212;
constexpr int RINGS_FROM = 180;
//! The final boss's arena; a feather volley every so many frames.
constexpr int FINAL_STAGE = 18;
constexpr int FINAL_TYPE = 205;
constexpr int FEATHERS_EVERY = 60;
constexpr int RING_EVERY = 100;

//! The hero's hit points held full, so the fight's scene does not end with his death.
void KeepHeroAlive(benchshell::CShellStageRun& run)
{
    if (CActor_Hero* hero = run.hero())
        hero->WriteHp(100);
}

//! The play session's profiling spans: the level's update and its drawing.
const char* const SPANS[] = {"3D_U", "3D_R"};

//! The frames' times and the spans' time within them.
struct SFrames
{
    std::vector<double> Ms;
    double SpanMs[2] = {0.0, 0.0};
};

//! 300 frames with a per-frame script before each.
SFrames Frames(benchshell::CShellStageRun& run, const std::function<void(int)>& script)
{
    SFrames frames;
    frames.Ms.reserve(FRAMES);
    TTimer::SetClock(benchshell::realMicroseconds);
    for (int i = 0; i < FRAMES; ++i)
    {
        KeepHeroAlive(run);
        script(i);
        frames.Ms.push_back(run.runningFrame());
        for (int k = 0; k < 2; ++k)
            frames.SpanMs[k] += TTimer::TMap[SPANS[k]].last / 1000.0;
    }
    TTimer::SetClock(nullptr);
    return frames;
}

void SetCounters(benchmark::State& state, const SFrames& frames, const SFrames& off, benchshell::CShellStageRun& run)
{
    const double median = percentile(frames.Ms, 0.5), p95 = percentile(frames.Ms, 0.95);
    const double offMedian = percentile(off.Ms, 0.5);
    state.counters["median_ms"] = median;
    state.counters["p95_ms"] = p95;
    state.counters["budget_ratio"] = p95 / 30.0;
    state.counters["vs_empty"] = offMedian > 0.0 ? median / offMedian : 0.0;
    state.counters["empty_median_ms"] = offMedian;
    // Where the boss frames' time went: the level's update and its drawing, as shares of the frames' wall time.
    double total = 0.0;
    for (double ms : frames.Ms)
        total += ms;
    for (int k = 0; k < 2; ++k)
        state.counters[std::string("share_") + SPANS[k]] = total > 0.0 ? frames.SpanMs[k] / total : 0.0;
    std::vector<double> cleared;
    for (int i = 0; i < FRAMES; ++i)
        cleared.push_back(run.emptyFrame());
    state.counters["clear_present_ms"] = percentile(cleared, 0.5);
}

//! The stage opened in the shell and its first actor of the boss's type; null with the error said without one.
CActorBase* OpenArena(benchshell::CShellStageRun& run, int stage, int type, std::string& error)
{
    if (!run.open(stage, error))
        return nullptr;
    CActorBase* boss = run.actors()->FindFirstActor(type);
    if (!boss)
        error = "no actor of type " + std::to_string(type) + " on stage " + std::to_string(stage);
    return boss;
}

//! A boss switched off: inactive and hidden.
void SwitchOff(CActorBase* boss)
{
    boss->SetActive(false);
    boss->SetVisiable(false);
}

//! The dragon switched off: its fire and laser out, inactive and hidden.
void SwitchOff(CBoss_Dragon* dragon)
{
    dragon->DisableAllFireAndLaser();
    SwitchOff(static_cast<CActorBase*>(dragon));
}

void BM_DragonFight(benchmark::State& state)
{
    benchshell::CShellStageRun run;
    std::string error;
    auto* dragon = dynamic_cast<CBoss_Dragon*>(OpenArena(run, DRAGON_STAGE, DRAGON_TYPE, error));
    if (!dragon || !dragon->m_pLaser)
    {
        state.SkipWithError(error.empty() ? "the dragon has no laser" : error.c_str());
        return;
    }
    SFrames frames, off;
    int beamOn = 0, flying = 0;
    for (auto _ : state)
    {
        off = Frames(run, [&](int) { SwitchOff(dragon); });

        dragon->SetActive(true);
        dragon->SetVisiable(true);
        beamOn = flying = 0;
        int next = 0;
        frames = Frames(run, [&](int i) {
            // Held in its laser state: entered again whenever the sweep ends.
            if (dragon->GetState() != CBoss_Dragon::FlyLaser)
                dragon->SetState(CBoss_Dragon::FlyLaser);
            // The volley: the next idle fireball launched at the hero from the dragon's head now and then.
            if (i % VOLLEY_EVERY == 0)
                for (int n = 0; n < CBoss_Dragon::FIREBALL_COUNT; ++n)
                {
                    const int k = (next + n) % CBoss_Dragon::FIREBALL_COUNT;
                    CActor_WeaponDragonFireBall* ball = dragon->m_pFireBall[k];
                    if (ball && !ball->IsActivate())
                    {
                        ball->SetTarget(run.hero()->m_vPos, dragon->HeadPosition(), WEAPON_DRAGONFIRE_TYPE_STRAIGHT);
                        next = k + 1;
                        break;
                    }
                }
            beamOn += dragon->m_pLaser->m_bBeamOn ? 1 : 0;
            for (CActor_WeaponDragonFireBall* ball : dragon->m_pFireBall)
                flying += ball && ball->IsActivate() ? 1 : 0;
        });
    }
    SetCounters(state, frames, off, run);
    state.counters["beam_share"] = static_cast<double>(beamOn) / FRAMES;
    state.counters["fireballs_a_frame"] = static_cast<double>(flying) / FRAMES;
}
BENCHMARK(BM_DragonFight)->Unit(benchmark::kMillisecond)->Iterations(1);

//! The heroine's clones in play.
int ClonesInPlay(CActorsManager* actors)
{
    int clones = 0;
    for (int i = actors->m_nPlacedCount; i < actors->m_nActorCount; ++i)
        if (auto* clone = dynamic_cast<CBoss_CorlaFlash*>(actors->m_ppActors[i]))
            clones += clone->IsActivate() ? 1 : 0;
    return clones;
}

void BM_HeroineFight(benchmark::State& state)
{
    benchshell::CShellStageRun run;
    std::string error;
    auto* heroine = dynamic_cast<CBoss_Corla*>(OpenArena(run, HEROINE_STAGE, HEROINE_TYPE, error));
    if (!heroine)
    {
        state.SkipWithError(error.empty() ? "the heroine's type makes another class" : error.c_str());
        return;
    }
    SFrames frames, off;
    int clones = 0, rings = 0, ringFrames = 0;
    for (auto _ : state)
    {
        off = Frames(run, [&](int) { SwitchOff(heroine); });

        heroine->SetActive(true);
        heroine->SetVisiable(true);
        clones = rings = ringFrames = 0;
        frames = Frames(run, [&](int i) {
            // Her clone volley from the first frame, her rings from RINGS_FROM (the volley's clones still flying).
            if (i == 0)
                heroine->EnterState(CBoss_Corla::STATE_EMIT);
            else if (i == RINGS_FROM)
                heroine->EnterState(CBoss_Corla::STATE_WAVES);
            clones += ClonesInPlay(run.actors());
            int active = 0;
            for (int r = 0; r < 3; ++r)
                active += heroine->Ring(r) && heroine->Ring(r)->m_bActive ? 1 : 0;
            rings += active;
            ringFrames += active > 0 ? 1 : 0;
        });
    }
    SetCounters(state, frames, off, run);
    state.counters["clones_a_frame"] = static_cast<double>(clones) / FRAMES;
    state.counters["rings_a_frame"] = static_cast<double>(rings) / FRAMES;
    state.counters["ring_frames"] = ringFrames;
}
BENCHMARK(BM_HeroineFight)->Unit(benchmark::kMillisecond)->Iterations(1);

//! Run-time actors of a class in play.
template <class T>
int InPlay(CActorsManager* actors)
{
    int n = 0;
    for (int i = actors->m_nPlacedCount; i < actors->m_nActorCount; ++i)
        if (auto* a = dynamic_cast<T*>(actors->m_ppActors[i]))
            n += a->IsActivate() ? 1 : 0;
    return n;
}

void BM_FinalBossPhase2(benchmark::State& state)
{
    benchshell::CShellStageRun run;
    std::string error;
    auto* boss = dynamic_cast<CActor_Boss_TarvikPobo*>(OpenArena(run, FINAL_STAGE, FINAL_TYPE, error));
    if (!boss)
    {
        state.SkipWithError(error.empty() ? "the final boss's type makes another class" : error.c_str());
        return;
    }
    SFrames frames, off;
    int holes = 0, feathers = 0;
    for (auto _ : state)
    {
        off = Frames(run, [&](int) { SwitchOff(boss); });

        boss->SetActive(true);
        boss->SetVisiable(true);
        holes = feathers = 0;
        frames = Frames(run, [&](int i) {
            if (i == 1)
            {
                // The pool was made on the first update: the last phase, the ring raised at the last way point.
                boss->m_nPhase = 2;
                boss->m_bPhaseStart = 0;
                boss->EnterState(CActor_Boss_TarvikPobo::STATE_BIG_LIGHT);
                boss->CastRing();
            }
            if (i >= 1)
            {
                // Held grounded under the ring, open to blows.
                boss->SetChaseState(CActor_Boss_TarvikPobo::CHASE_HOVER);
                boss->m_nBigLightStep = 3;
                boss->m_fStateTimer = 0.0f;
                const irr::core::vector3df& last = boss->WayPointFromEnd(1);
                boss->m_vPos.set(last.X, last.Y + tarvik_tables::GROUND_CLEARANCE, last.Z);
                if (!run.actors()->FindFirstActor(tarvik_tables::SPAWN_BLACK_HOLE))
                    if (auto* hole = dynamic_cast<CActor_BlackHole*>(
                            run.actors()->CreateTempActor(tarvik_tables::SPAWN_BLACK_HOLE)))
                    {
                        hole->InitForCreate(last);
                        hole->EnterState(ACTOR_BLACKHOLE_STATE_GROWING);
                    }
                if (i % FEATHERS_EVERY == 1)
                    boss->Boss_Attack_ThrowPlume();
                // The ring raised again once it has done firing.
                auto* ring = dynamic_cast<CActor_EleCircle*>(boss->Weapon(CActor_Boss_TarvikPobo::POOL_RING));
                if (i % RING_EVERY == 0 && ring && ring->GetState() != CActor_EleCircle::CIRCLE_FIRING)
                    boss->CastRing();
            }
            holes += InPlay<CActor_BlackHole>(run.actors());
            feathers += InPlay<CActor_WeaponPlume>(run.actors());
        });
    }
    SetCounters(state, frames, off, run);
    state.counters["holes_a_frame"] = static_cast<double>(holes) / FRAMES;
    state.counters["feathers_a_frame"] = static_cast<double>(feathers) / FRAMES;
}
BENCHMARK(BM_FinalBossPhase2)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
