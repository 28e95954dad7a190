// Level frames with 300 props on the null driver (the rasterizer's share is bench_demo_stage's): the prop classes the
// level factory makes, in equal shares, on the demo stage's collision world around the hero, who runs a circle
// through them and is kept invulnerable. The kinds and their properties are the rows of tests/game/props/PropKinds.h;
// a class joins by its rows there. The level has no camera route, so nine props in ten are held in view and the
// tenth is left to the camera clip.
// BM_PropsFrame: every class; BM_BareActorsFrame: the same records as bare CActorBase; BM_PropsFrame/<class>: 300 of
// one class, to find the costliest.
// Counters: us_per_frame, props (prop actors made), shown (props visible at the end), vs_bare (frame / bare frame),
// budget_share = (frame - bare frame) / 30 ms, and the classes present per family: pickup_classes,
// mechanism_classes, hazard_classes.
#include "benchmarks/FrameTimer.h"
#include "tests/game/enemies/EnemyStage.h"
#include "tests/game/props/PropKinds.h"

#include "game/system/AppPaths.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace
{
constexpr int PROPS = 300;
constexpr float CENTRE = 2400.0f;
//! The hero's circle crosses the rings of props (700 to 2000 from the centre).
constexpr float HERO_CIRCLE = 1200.0f;
constexpr int WARM_UP_FRAMES = 30;
constexpr int MEASURED_FRAMES = 300;
//! One prop in this many is left to the camera clip.
constexpr int LEFT_TO_CLIP = 10;
struct SBenchKind
{
    const prop_kinds::SPropKind* Row;
    std::string Class;
};

//! The rows whose class is built, with that class.
const std::vector<SBenchKind>& BuiltKinds()
{
    static const std::vector<SBenchKind> kinds = []
    {
        enemy_stage::CEnemyWorld::Get();
        std::vector<SBenchKind> built;
        for (const prop_kinds::SPropKind& row : prop_kinds::Rows())
        {
            const std::string cls = prop_kinds::FactoryPropClass(row.Type);
            if (!cls.empty())
                built.push_back({&row, cls});
        }
        return built;
    }();
    return kinds;
}

//! count records in equal shares of the classes of kinds, each class's kinds in turn.
std::vector<const prop_kinds::SPropKind*> Share(const std::vector<SBenchKind>& kinds, int count)
{
    std::map<std::string, std::vector<const prop_kinds::SPropKind*>> byClass;
    for (const SBenchKind& k : kinds)
        byClass[k.Class].push_back(k.Row);
    std::vector<const std::vector<const prop_kinds::SPropKind*>*> classes;
    for (const auto& c : byClass)
        classes.push_back(&c.second);
    std::vector<const prop_kinds::SPropKind*> records;
    for (int i = 0; i < count && !classes.empty(); ++i)
    {
        const auto& rows = *classes[static_cast<size_t>(i) % classes.size()];
        records.push_back(rows[(static_cast<size_t>(i) / classes.size()) % rows.size()]);
    }
    return records;
}

//! The hero at the centre and the records on rings around him, facing the centre.
std::vector<content::SDesignElement> PropDesign(const std::vector<const prop_kinds::SPropKind*>& records)
{
    content::SDesignElement actors;
    actors.Type = DESIGN_ELEMENT_ACTOR;
    actors.Actors.push_back(enemy_stage::DesignHero(static_cast<int>(CENTRE), static_cast<int>(CENTRE)));
    for (size_t i = 0; i < records.size(); ++i)
    {
        content::SDesignActor a;
        a.Record.ID = static_cast<int>(i) + 1;
        a.Record.Type = records[i]->Type;
        const double angle = 2.399963 * static_cast<double>(i); // the golden angle spreads them evenly
        const double radius = 700.0 + 1300.0 * static_cast<double>(i % 10) / 10.0;
        a.Record.Pos[0] = static_cast<int32_t>(CENTRE + radius * std::cos(angle));
        a.Record.Pos[1] = 200;
        a.Record.Pos[2] = static_cast<int32_t>(CENTRE + radius * std::sin(angle));
        a.Record.LookAt[0] = static_cast<int32_t>(CENTRE);
        a.Record.LookAt[1] = 200;
        a.Record.LookAt[2] = static_cast<int32_t>(CENTRE);
        a.Record.Active = 1;
        a.Record.WayPoint[0] = a.Record.WayPoint[1] = -1;
        a.Properties = records[i]->Properties;
        actors.Actors.push_back(a);
    }
    return {actors};
}

class CPropBenchLevel
{
public:
    CPropBenchLevel(const std::vector<const prop_kinds::SPropKind*>& records, bool bare)
        : m_Level(PropDesign(records), 1, bare ? &enemy_stage::MakePlacedBare : &enemy_stage::MakePlaced)
    {
        if (!Ready())
            return;
        m_Level.m_Game.CreateStageRecords();
        // Nine in ten held in view, as the camera would show them around the hero; the emitters switched on, as
        // their scripts would, so that they release.
        CActorsManager* actors = m_Level.m_AI.GetActorsManager();
        for (int i = 0; i < actors->m_nActorCount; ++i)
        {
            CActorBase* actor = actors->m_ppActors[i];
            const int record = actor && actor->m_pLevelObject ? actor->m_pLevelObject->m_Record.ID - 1 : -1;
            if (!bare && actor != m_Level.hero && record >= 0 && static_cast<size_t>(record) < records.size() &&
                records[static_cast<size_t>(record)]->Started)
                actor->METHOD_ACTIVATE(1);
            if (actor == m_Level.hero || i % LEFT_TO_CLIP == 0)
                continue;
            actor->m_bNoCameraClip = 1;
            actor->m_bInView = 1;
            actor->SetVisiable(true);
        }
    }

    bool Ready() const { return m_Level.m_bLoaded && m_Level.hero; }

    //! One frame with the hero at the next place on his circle, untouchable.
    void Frame()
    {
        hero_test::CTestHero* hero = m_Level.hero;
        m_fAngle += 0.05f;
        hero->m_vPos.set(CENTRE + HERO_CIRCLE * std::cos(m_fAngle), 200.0f, CENTRE + HERO_CIRCLE * std::sin(m_fAngle));
        hero->m_vPrevPos = hero->m_vPos;
        hero->m_nInvincible = 1000;
        m_Level.Frame();
    }

    //! Mean microseconds of frames after a warm-up.
    double Measure(int frames)
    {
        for (int i = 0; i < WARM_UP_FRAMES; ++i)
            Frame();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i)
            Frame();
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / frames;
    }

    //! Prop actors made, how many are shown, and the distinct prop classes by family.
    int Props(int& shown, std::map<prop_kinds::EPropFamily, std::set<std::string>>& classes) const
    {
        CActorsManager* actors = m_Level.m_AI.GetActorsManager();
        int props = 0;
        shown = 0;
        for (int i = 0; i < actors->m_nActorCount; ++i)
        {
            const CActorBase* actor = actors->m_ppActors[i];
            if (!dynamic_cast<const CActor_Prop*>(actor))
                continue;
            ++props;
            shown += actor->IsActivate() && actor->IsVisiable() ? 1 : 0;
            for (const prop_kinds::SPropKind& row : prop_kinds::Rows())
                if (row.Type == actor->m_nType)
                    classes[row.Family].insert(prop_kinds::ClassName(*actor));
        }
        return props;
    }

    enemy_stage::CEnemyLevel m_Level;
    float m_fAngle = 0.0f;
};

double BareFrameUs(const std::vector<const prop_kinds::SPropKind*>& records)
{
    CPropBenchLevel level(records, true);
    return level.Ready() ? level.Measure(MEASURED_FRAMES) : 0.0;
}

void RunPropFrames(benchmark::State& state, const std::vector<SBenchKind>& kinds, bool bare)
{
    const std::vector<const prop_kinds::SPropKind*> records = Share(kinds, PROPS);
    if (records.empty())
    {
        state.SkipWithError("no prop classes built");
        return;
    }
    const double bareUs = bare ? 0.0 : BareFrameUs(records);
    CPropBenchLevel level(records, bare);
    if (!level.Ready())
    {
        state.SkipWithError("the level did not load");
        return;
    }
    for (int i = 0; i < WARM_UP_FRAMES; ++i)
        level.Frame();
    const double perFrame = MeanFrameUs(state, [&] { level.Frame(); });
    state.counters["us_per_frame"] = perFrame;
    if (bare)
        return;
    int shown = 0;
    std::map<prop_kinds::EPropFamily, std::set<std::string>> classes;
    state.counters["props"] = level.Props(shown, classes);
    state.counters["shown"] = shown;
    state.counters["vs_bare"] = bareUs > 0.0 ? perFrame / bareUs : 0.0;
    state.counters["budget_share"] = (perFrame - bareUs) / 30000.0;
    state.counters["pickup_classes"] = static_cast<double>(classes[prop_kinds::PF_PICKUP].size());
    state.counters["mechanism_classes"] = static_cast<double>(classes[prop_kinds::PF_MECHANISM].size());
    state.counters["hazard_classes"] = static_cast<double>(classes[prop_kinds::PF_HAZARD].size());
}

void BM_PropsFrame(benchmark::State& state)
{
    RunPropFrames(state, BuiltKinds(), false);
}
BENCHMARK(BM_PropsFrame)->Unit(benchmark::kMicrosecond);

void BM_BareActorsFrame(benchmark::State& state)
{
    RunPropFrames(state, BuiltKinds(), true);
}
BENCHMARK(BM_BareActorsFrame)->Unit(benchmark::kMicrosecond);

//! A Documents folder of the run's own for the settings file taken coins save; gone at the end.
class CBenchDocuments
{
public:
    CBenchDocuments()
        : m_Path(std::filesystem::temp_directory_path() / ("garvo_bench_props_" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(m_Path);
        std::snprintf(g_AppDocumentPath, sizeof g_AppDocumentPath, "%s", m_Path.c_str());
    }
    ~CBenchDocuments()
    {
        g_AppDocumentPath[0] = '\0';
        std::error_code ec;
        std::filesystem::remove_all(m_Path, ec);
    }
    CBenchDocuments(const CBenchDocuments&) = delete;
    CBenchDocuments& operator=(const CBenchDocuments&) = delete;

private:
    std::filesystem::path m_Path;
};
} // namespace

int main(int argc, char** argv)
{
    const CBenchDocuments documents;
    // One run per class: 300 of that class alone, its kinds in turn.
    std::map<std::string, std::vector<SBenchKind>> byClass;
    for (const SBenchKind& kind : BuiltKinds())
        byClass[kind.Class].push_back(kind);
    for (const auto& c : byClass)
    {
        const std::vector<SBenchKind> kinds = c.second;
        benchmark::RegisterBenchmark(("BM_PropsFrame/" + c.first).c_str(),
                                     [kinds](benchmark::State& state) { RunPropFrames(state, kinds, false); })
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
