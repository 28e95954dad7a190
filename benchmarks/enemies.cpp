// Level frames with 200 enemies on the null driver (the rasterizer's share is bench_demo_stage's): the enemy kinds
// the level factory makes, placed or spawned, in equal shares, on the demo stage's collision world around the hero,
// who runs a circle and is kept invulnerable. BM_EnemyFrame: every enemy awake near the hero, against the same level
// with the hero beyond the distance clip measured in the same run; BM_EnemyFrameClipped: that clipped level alone.
// BM_EnemyFrame/<type>: 200 of one kind against their own clipped level, to find the costliest; after the runs the
// three costliest kinds of those run are printed.
// Counters: us_per_frame, kinds (distinct type ids), awake (enemies alive, active and shown at the end), vs_clipped
// (frame / clipped frame), budget_share = (frame - clipped frame) / 30 ms and, for one kind, us_per_enemy = (frame -
// clipped frame) / 200.
#include "benchmarks/FrameTimer.h"
#include "tests/game/enemies/EnemyStage.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>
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

//! A kind whose properties read otherwise: its own (wake and detect distances that reach the hero on his circle),
//! and whether it walks, flies or rolls a way-point chain (it then starts on the ring round the hero).
struct SKindSetUp
{
    int Type;
    std::vector<int32_t> Properties;
    bool OnRing;
};

const SKindSetUp kKindSetUps[] = {
    {101, {5, 0, 0, 0, 0, 2500}, true},                          // cabinet: wake distance
    {107, {5, 0, 0, 0, 0, 0, 0, 0, 0}, false},                   // attacking witch
    {119, {0, 30, 100}, false},                                  // statue: swing every 2000 ms
    {120, {5, 0, 0, 0, 0, 2500, 100, 30, 600}, true},            // cook: wake, scale, speed, lunge distance
    {122, {5, 0, 0, 0, 0, 0, 100}, false},                       // cleaner
    {134, {5, 0, 0, 0, 0, 2500, 100, 20}, true},                 // porter: wake, scale, speed
    {158, {5, 0, 0, 0, 0, 300, 400, 1200}, false},               // defender: reach, patrol radius, leash
    {159, {5, 0, 0, 0, 0, 0, 400}, false},                       // rogue: patrol radius
    {160, {5, 0, 0, 0, 0, 2500, 400}, false},                    // sworders: detect distance, patrol radius
    {219, {5, 0, 0, 0, 0, 2500, 400}, false},                    //
    {161, {5, 0, 0, 0, 0, 0, 300, 1500}, false},                 // mages: patrol radius, casting range
    {220, {5, 0, 0, 0, 0, 0, 300, 1500}, false},                 //
    {169, {5, 0, 0, 0, 0, 0, 2500, 60, 400, 2, 4, 0}, true},     // standing witch: detect, flight, speed, apples
    {177, {5, 100, 2500, 3000}, true},                           // bats: scale, detect, chase range
    {187, {5, 0, 0, 0, 0, 2500, 500}, false},                    // spider: detect distance, wake time
    {189, {5, 0, 0, 0, 0, 0, 0, 2500}, false},                   // porcupine: territory
    {204, {5, 0, 500}, true},                                    // lizard: pause at a way point
    {210, {5, 0, 0, 0, 0, 2500}, true},                          // pig: detect distance, its fire along the ring
    {211, {5, 0, 0, 0, 0, 2500, 2000}, true},                    // wolf: detect distance, rest; whirlwind
    {221, {0, 0, 25}, true},                                     // rolling stone: speed
};

//! The ring of four way points round the hero that chain users start on, and its way-point parameter (a wait or a
//! speed, as each user reads it).
constexpr int RING_RADIUS = 1200;
constexpr int RING_PARAMETER = 12;

//! The level's design: the hero at the centre and 200 placed enemies of the types given, in turn, on rings around
//! him (spawn-only kinds are added after loading), and the way-point ring.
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
        for (const SKindSetUp& setUp : kKindSetUps)
            if (setUp.Type == a.Record.Type)
            {
                a.Properties = setUp.Properties;
                if (setUp.OnRing)
                    a.Record.WayPoint[0] = static_cast<int32_t>(i % 4);
            }
        actors.Actors.push_back(a);
    }
    content::SDesignElement points;
    points.Type = DESIGN_ELEMENT_WAYPOINT;
    const int ringX[4] = {RING_RADIUS, 0, -RING_RADIUS, 0}, ringZ[4] = {0, RING_RADIUS, 0, -RING_RADIUS};
    for (int k = 0; k < 4; ++k)
    {
        content::SDesignWayPoint w;
        w.Record.ID = k;
        w.Record.Pos[0] = static_cast<int32_t>(CENTRE) + ringX[k];
        w.Record.Pos[1] = 200;
        w.Record.Pos[2] = static_cast<int32_t>(CENTRE) + ringZ[k];
        w.Record.Link = (k + 1) % 4;
        w.Record.Disabled = RING_PARAMETER;
        points.WayPoints.push_back(w);
    }
    return {actors, points};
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

//! Each single kind's awake cost per enemy, in microseconds a frame, as its run measured it.
std::map<int, double>& KindCosts()
{
    static std::map<int, double> costs;
    return costs;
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
        if (kinds.size() == 1)
        {
            state.counters["us_per_enemy"] = (perFrame - clippedUs) / ENEMIES;
            KindCosts()[kinds[0]] = (perFrame - clippedUs) / ENEMIES;
        }
    }
}

//! The three kinds of the largest awake cost per enemy among the single-kind runs, printed after the runs.
void PrintCostliestKinds()
{
    std::vector<std::pair<double, int>> costs;
    for (const auto& kind : KindCosts())
        costs.push_back({kind.second, kind.first});
    std::sort(costs.rbegin(), costs.rend());
    if (costs.empty())
        return;
    std::printf("costliest kinds (us per awake enemy and frame):");
    for (size_t i = 0; i < costs.size() && i < 3; ++i)
        std::printf(" %d (%.2f)", costs[i].second, costs[i].first);
    std::printf("\n");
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
    PrintCostliestKinds();
    benchmark::Shutdown();
    return 0;
}
