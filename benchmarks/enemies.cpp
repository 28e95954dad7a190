// Level frames with 200 enemies on the null driver (the rasterizer's share is bench_demo_stage's): the enemy kinds
// the level factory makes in equal shares, on the demo stage's collision world around the hero, who runs a circle
// and is kept invulnerable. BM_EnemyFrame: every enemy awake near the hero; BM_EnemyFrameClipped: the same level with
// the hero beyond the distance clip. BM_EnemyFrame/<type>: 200 of one kind, to find the costliest.
// Counters: us_per_frame, kinds (distinct type ids), awake (enemies alive, active and shown at the end), vs_clipped
// (frame / clipped frame) and budget_share = (frame - clipped frame) / 30 ms.
#include "benchmarks/FrameTimer.h"
#include "tests/game/enemies/EnemyStage.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace
{
constexpr int ENEMIES = 200;
constexpr float CENTRE = 2400.0f;
constexpr float HERO_CIRCLE = 300.0f;
//! Where the hero runs for the clipped frames: every enemy lies beyond the 30000 clip.
constexpr float FAR_AWAY = 40000.0f;
constexpr int WARM_UP_FRAMES = 30;
constexpr int MEASURED_FRAMES = 300;

//! Ordinary properties: some hit points, a patrol with a wide range and a chase range, and a short throw delay.
const std::vector<int32_t> kEnemyProperties = {5, 0, 0, 0, 0, 1, 2000, 1500, 40, 0, 0, 0};

//! The level's design: the hero at the centre and 200 placed enemies of the types given, in turn, on rings around
//! him (spawn-only kinds are added after loading).
std::vector<content::SDesignElement> EnemyDesign(const std::vector<int>& placed, int count)
{
    content::SDesignElement actors;
    actors.Type = DESIGN_ELEMENT_ACTOR;
    actors.Actors.push_back(enemy_stage::DesignHero(static_cast<int>(CENTRE), static_cast<int>(CENTRE)));
    for (int i = 0; i < count; ++i)
    {
        content::SDesignActor a;
        a.Record.ID = i + 1;
        a.Record.Type = placed[static_cast<size_t>(i) % placed.size()];
        const double angle = 2.399963 * i; // the golden angle spreads them evenly
        const double radius = 700.0 + 1300.0 * (i % 10) / 10.0;
        a.Record.Pos[0] = static_cast<int32_t>(CENTRE + radius * std::cos(angle));
        a.Record.Pos[1] = 200;
        a.Record.Pos[2] = static_cast<int32_t>(CENTRE + radius * std::sin(angle));
        a.Record.LookAt[0] = static_cast<int32_t>(CENTRE);
        a.Record.LookAt[2] = static_cast<int32_t>(CENTRE);
        a.Record.Active = 1;
        a.Record.WayPoint[0] = a.Record.WayPoint[1] = -1;
        a.Properties = kEnemyProperties;
        actors.Actors.push_back(a);
    }
    return {actors};
}

//! A level of count enemies drawn from types in equal shares: placed types through the design, spawn-only types
//! made as the spawners make them.
class CEnemyBenchLevel
{
public:
    CEnemyBenchLevel(const std::vector<int>& types, int count)
    {
        const enemy_stage::CEnemyWorld& world = enemy_stage::CEnemyWorld::Get();
        std::vector<int> placed, spawned;
        for (int t : types)
        {
            bool isPlaced = false;
            for (int k : world.EnemyKinds)
                isPlaced = isPlaced || k == t;
            (isPlaced ? placed : spawned).push_back(t);
        }
        const int spawnedCount = placed.empty() ? count : count * static_cast<int>(spawned.size()) /
                                                             static_cast<int>(types.size());
        m_pLevel = std::make_unique<enemy_stage::CEnemyLevel>(
            EnemyDesign(placed.empty() ? std::vector<int>{} : placed, count - spawnedCount), 1);
        CActorsManager* actors = m_pLevel->m_AI.GetActorsManager();
        for (int i = 0; i < spawnedCount && !spawned.empty(); ++i)
        {
            CActorBase* made = actors->CreateTempActor(spawned[static_cast<size_t>(i) % spawned.size()]);
            auto* enemy = dynamic_cast<CActor_Enemy*>(made);
            if (!enemy)
                continue;
            const double angle = 2.399963 * (i + 0.5);
            const double radius = 700.0 + 1300.0 * (i % 10) / 10.0;
            enemy->PROPERTY_SET(0, 5);
            enemy->InitForCreate(irr::core::vector3df(static_cast<float>(CENTRE + radius * std::cos(angle)), 200.0f,
                                                      static_cast<float>(CENTRE + radius * std::sin(angle))));
            enemy->InitiaForCameraClip();
            enemy->UpdateForCameraClip();
        }
    }

    bool Ready() const { return m_pLevel->m_bLoaded && m_pLevel->hero; }

    //! The level has no camera route, so kinds clipped by the camera's view (the broom witch) would stay hidden and
    //! idle: after a first frame, those still hidden while alive and active are held in view, as the camera would
    //! show them around the hero.
    void HoldInView()
    {
        Frame(CENTRE);
        CActorsManager* actors = m_pLevel->m_AI.GetActorsManager();
        for (int i = 0; i < actors->m_nActorCount; ++i)
            if (auto* enemy = dynamic_cast<CActor_Enemy*>(actors->m_ppActors[i]))
                if (enemy->IsLiving() && enemy->IsActivate() && !enemy->IsVisiable())
                {
                    enemy->m_bNoCameraClip = 1;
                    enemy->m_bInView = 1;
                    enemy->SetVisiable(true);
                }
    }

    //! One frame with the hero at the next place on his circle around (x, CENTRE), untouchable.
    void Frame(float x)
    {
        hero_test::CTestHero* hero = m_pLevel->hero;
        m_fAngle += 0.05f;
        hero->m_vPos.set(x + HERO_CIRCLE * std::cos(m_fAngle), 200.0f, CENTRE + HERO_CIRCLE * std::sin(m_fAngle));
        hero->m_vPrevPos = hero->m_vPos;
        hero->m_nInvincible = 1000;
        m_pLevel->Frame();
    }

    //! Mean microseconds of frames run with the hero circling around x.
    double Measure(float x, int frames)
    {
        for (int i = 0; i < WARM_UP_FRAMES; ++i)
            Frame(x);
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i)
            Frame(x);
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / frames;
    }

    //! Enemies alive, active and shown; and their distinct types.
    int Awake(std::set<int>& types) const
    {
        CActorsManager* actors = m_pLevel->m_AI.GetActorsManager();
        int awake = 0;
        for (int i = 0; i < actors->m_nActorCount; ++i)
            if (auto* enemy = dynamic_cast<CActor_Enemy*>(actors->m_ppActors[i]))
            {
                types.insert(enemy->m_nType);
                awake += enemy->IsLiving() && enemy->IsActivate() && enemy->IsVisiable();
            }
        return awake;
    }

    std::unique_ptr<enemy_stage::CEnemyLevel> m_pLevel;
    float m_fAngle = 0.0f;
};

//! Every enemy kind the factory makes, placed or spawned.
std::vector<int> AllEnemyKinds()
{
    const enemy_stage::CEnemyWorld& world = enemy_stage::CEnemyWorld::Get();
    std::vector<int> kinds = world.EnemyKinds;
    for (int id : world.SpawnedEnemies)
    {
        bool known = false;
        for (int k : kinds)
            known = known || k == id;
        if (!known)
            kinds.push_back(id);
    }
    return kinds;
}

//! The clipped level's mean frame in microseconds (measured once).
double ClippedFrameUs(const std::vector<int>& kinds)
{
    CEnemyBenchLevel level(kinds, ENEMIES);
    return level.Ready() ? level.Measure(CENTRE + FAR_AWAY, MEASURED_FRAMES) : 0.0;
}

void RunEnemyFrames(benchmark::State& state, const std::vector<int>& kinds, bool clipped)
{
    if (kinds.empty())
    {
        state.SkipWithError("no enemy kinds");
        return;
    }
    const double clippedUs = clipped ? 0.0 : ClippedFrameUs(kinds);
    CEnemyBenchLevel level(kinds, ENEMIES);
    if (!level.Ready())
    {
        state.SkipWithError("the level did not load");
        return;
    }
    if (!clipped)
        level.HoldInView();
    const float x = clipped ? CENTRE + FAR_AWAY : CENTRE;
    for (int i = 0; i < WARM_UP_FRAMES; ++i)
        level.Frame(x);
    const double perFrame = MeanFrameUs(state, [&] { level.Frame(x); });
    std::set<int> types;
    state.counters["awake"] = level.Awake(types);
    state.counters["kinds"] = static_cast<double>(types.size());
    state.counters["us_per_frame"] = perFrame;
    if (!clipped)
    {
        state.counters["vs_clipped"] = clippedUs > 0.0 ? perFrame / clippedUs : 0.0;
        state.counters["budget_share"] = (perFrame - clippedUs) / 30000.0;
    }
}

void BM_EnemyFrame(benchmark::State& state)
{
    RunEnemyFrames(state, AllEnemyKinds(), false);
}
BENCHMARK(BM_EnemyFrame)->Unit(benchmark::kMicrosecond);

void BM_EnemyFrameClipped(benchmark::State& state)
{
    RunEnemyFrames(state, AllEnemyKinds(), true);
}
BENCHMARK(BM_EnemyFrameClipped)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    // One run per kind: 200 of that kind alone.
    for (int kind : AllEnemyKinds())
        benchmark::RegisterBenchmark(("BM_EnemyFrame/" + std::to_string(kind)).c_str(),
                                     [kind](benchmark::State& state) { RunEnemyFrames(state, {kind}, false); })
            ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
