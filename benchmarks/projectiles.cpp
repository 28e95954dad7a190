// Level frames of 31 ms with 400 live projectiles on the null driver (the rasterizer's share is bench_demo_stage's):
// the projectile stage of tests/game/bosses/projectiles/ProjectileLevel.h (the demo stage's ground, the hero, an
// enemy that throws, the stage's effects manager) with the placed throwers of the landed kinds switched on (lava-stone
// and fire-bottle emitters, goose turret, electric net on five posts), and 400 slots, each of which throws one spawn id
// of a fixed mix through CActor_Enemy::CreateCaster from a place on rings round the hero at a point near him, and
// throws it again as soon as its projectile ends. The mix is every landed spawn id the enemy base sets up from a block
// or a target (the others are made by their throwers or their bosses; the wave emitter is left out as it releases
// rings of the waves the mix throws itself), a wave with the lifetime the witch boss gives it. The hero runs a circle
// through them, attackable, his hit points topped up. A frame is the play loop's: the level with its effects, the
// scene's animators, drawAll with the actors' and effects' drawing.
// BM_ProjectilesFrame: the stage with its projectiles; BM_StageFrame: the same stage without throwers or projectiles;
// BM_PlainFrame: that stage and, in one loop, as many scene nodes of the same models moving along the slots' paths (a
// parabola from the slot's start to its point, again from the start when it lands) with the same boxes tested against
// the hero's and a ground query each.
// Counters: us_per_frame; projectiles (live projectile actors at the end, throwers not counted), kinds (distinct spawn
// ids among them), without_model (of them, those flying without a model: a kind whose model the bundle lacks costs
// less than it will), projectiles_per_ms (projectiles / frame ms), vs_baseline (frame / plain frame) and budget_share =
// (frame - frame without projectiles) / 30 ms.
#include "benchmarks/FrameTimer.h"
#include "tests/game/bosses/projectiles/ProjectileLevel.h"

#include "game/actors/ai/CActor_AIParabolaMove.h"
#include "game/bosses/projectiles/CActor_Projectile.h"
#include "game/bosses/projectiles/CActor_WeaponGuitarSound.h"

#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

namespace
{
using irr::core::aabbox3df;
using irr::core::vector3df;
using projectile_level::CENTRE;

constexpr int PROJECTILES = 400;
constexpr float FRAME_MS = 31.0f;
constexpr float HERO_CIRCLE = 300.0f;
constexpr int WARM_UP_FRAMES = 60;
constexpr int MEASURED_FRAMES = 300;
//! The wave emitter: left out of the mix.
constexpr int WAVE_EMITTER = 9988;
//! What the witch boss sets a wave's lifetime to.
constexpr int WAVE_LIFETIME_MS = 10000;
//! The hero's hit points, topped up each frame so that no blow ends the run.
constexpr int HERO_HP = 1000000;
//! The way point the whirlwind runs from: the net's posts.
constexpr int POSTS_FIRST = 0;
constexpr int POSTS = 5;
//! The fire-bottle emitter's path.
constexpr int PATH_FIRST = 10;

//! One slot's throw: a spawn id from a start to a point.
struct SSlot
{
    int Id;
    vector3df From;
    vector3df To;
};

//! The block of a slot's throw in the id's layout (empty for an id the enemy base sets up from its target).
std::vector<float> SlotBlock(const SSlot& slot, int index)
{
    const vector3df aim = (slot.To - slot.From).normalize();
    const vector3df side(aim.Z, 0.0f, -aim.X);
    auto put = [](std::vector<float>& b, const vector3df& v) { b.insert(b.end(), {v.X, v.Y, v.Z}); };
    std::vector<float> block;
    switch (slot.Id)
    {
    case 9979: // the lava ball: place, velocity, side velocity, then lifetime and straight time as int32 words
    {
        put(block, slot.From);
        put(block, aim * 2.0f);
        put(block, side * (index % 2 ? 1.0f : -1.0f));
        const int32_t times[2] = {3000, 400 * (index % 3)};
        block.resize(block.size() + 2);
        std::memcpy(&block[block.size() - 2], times, sizeof times);
        break;
    }
    case 9983: // the whirlwind: the first post and its speed
        block = {static_cast<float>(POSTS_FIRST), 600.0f};
        break;
    case 9989: // a wave: place, velocity, spin, variant 0 to 2
        put(block, slot.From);
        put(block, aim * 0.6f);
        put(block, vector3df(0.0f, 0.0003f, 0.0f));
        block.push_back(static_cast<float>(index % 3));
        break;
    case 9995: // the witch light: from, to
        put(block, slot.From);
        put(block, slot.To);
        break;
    case 9999: // the stone: its spread
        put(block, vector3df(10.0f, 10.0f, 10.0f));
        break;
    default: // the parabolic kinds: start, target, spread
        if (CActor_Enemy::GetCasterBlockLayout(slot.Id))
        {
            put(block, slot.From);
            put(block, slot.To);
            put(block, vector3df(10.0f, 10.0f, 10.0f));
        }
        break;
    }
    return block;
}

//! The landed spawn ids of the mix: those the enemy base sets up from its block or its target.
std::vector<int> MixIds(CActor_Enemy& caster, CActorBase* target)
{
    std::vector<int> ids;
    caster.m_pTarget = target;
    for (int id : projectile_level::CProjectileWorld::Get().Spawned)
    {
        if (id == WAVE_EMITTER)
            continue;
        const SSlot probe{id, vector3df(0.0f, 200.0f, 0.0f), vector3df(1000.0f, 200.0f, 0.0f)};
        const std::vector<float> block = SlotBlock(probe, 0);
        SCasterSetup setup;
        if (caster.GetCasterSetup(id, block.empty() ? nullptr : block.data(), setup))
            ids.push_back(id);
    }
    return ids;
}

//! The slots: the mix's ids in turn, from rings round the centre toward points near it.
std::vector<SSlot> Slots(const std::vector<int>& ids)
{
    std::vector<SSlot> slots;
    for (int i = 0; i < PROJECTILES && !ids.empty(); ++i)
    {
        const double angle = 2.399963 * i; // the golden angle spreads them evenly
        const double radius = 1000.0 + 1500.0 * (i % 10) / 10.0;
        const vector3df from(static_cast<float>(CENTRE + radius * std::cos(angle)), 400.0f,
                             static_cast<float>(CENTRE + radius * std::sin(angle)));
        const vector3df to(static_cast<float>(CENTRE + 60 * (i % 7) - 180), 200.0f,
                           static_cast<float>(CENTRE + 60 * (i % 5) - 120));
        slots.push_back({ids[static_cast<size_t>(i) % ids.size()], from, to});
    }
    return slots;
}

//! The stage's design: the hero, the caster and, with throwers, the placed kinds that have landed over the net's
//! posts and the fire bottles' path (one of its segments under 100).
std::vector<content::SDesignElement> StageDesign(bool throwers)
{
    content::SDesignElement actors;
    actors.Type = DESIGN_ELEMENT_ACTOR;
    actors.Actors.push_back(enemy_stage::DesignHero(CENTRE, CENTRE));
    actors.Actors.push_back(projectile_level::DesignCaster());
    content::SDesignElement points;
    points.Type = DESIGN_ELEMENT_WAYPOINT;
    auto point = [&points](int id, int x, int z, int link)
    {
        content::SDesignWayPoint w;
        w.Record.ID = id;
        w.Record.Pos[0] = x;
        w.Record.Pos[1] = 200;
        w.Record.Pos[2] = z;
        w.Record.Link = link;
        std::snprintf(w.Record.Name, sizeof w.Record.Name, "way_%d", id);
        points.WayPoints.push_back(w);
    };
    for (int i = 0; i < POSTS; ++i)
    {
        const double angle = 6.2831853 * i / POSTS;
        point(POSTS_FIRST + i, CENTRE + 1400 + static_cast<int>(500 * std::cos(angle)),
              CENTRE + static_cast<int>(500 * std::sin(angle)), i + 1 < POSTS ? POSTS_FIRST + i + 1 : -1);
    }
    const int path[][2] = {{-1200, -600}, {-900, -600}, {-840, -600}, {-840, -200}, {-500, 0}};
    for (int i = 0; i < 5; ++i)
        point(PATH_FIRST + i, CENTRE + path[i][0], CENTRE + path[i][1], i + 1 < 5 ? PATH_FIRST + i + 1 : -1);
    if (throwers)
    {
        int id = projectile_level::CASTER_ID + 1;
        for (int type : projectile_level::CProjectileWorld::Get().Placed)
        {
            const projectile_kinds::SPlacedKind* row = projectile_kinds::PlacedRow(type);
            content::SDesignActor a;
            a.Record.ID = id++;
            a.Record.Type = type;
            a.Record.Active = 1;
            a.Record.WayPoint[0] = a.Record.WayPoint[1] = -1;
            a.Properties = row->Properties;
            // Where each stands and looks: the lava stones lobbed up and across, the bottles from a height at the
            // path's start, the goose along +z toward the hero, the net round its posts.
            int at[3] = {CENTRE, 200, CENTRE};
            int look[3] = {CENTRE, 200, CENTRE};
            switch (type)
            {
            case 190:
                at[0] = CENTRE - 1500;
                look[0] = CENTRE - 1200, look[1] = 500;
                break;
            case 86:
                at[0] = CENTRE - 1500, at[1] = 900, at[2] = CENTRE - 1200;
                a.Record.WayPoint[0] = PATH_FIRST;
                break;
            case 170:
                at[2] = CENTRE - 1500;
                look[2] = CENTRE;
                break;
            default:
                at[0] = CENTRE + 1400;
                a.Record.WayPoint[0] = POSTS_FIRST;
                break;
            }
            for (int k = 0; k < 3; ++k)
            {
                a.Record.Pos[k] = at[k];
                a.Record.LookAt[k] = look[k] == at[k] && k == 2 ? look[k] + 1000 : look[k];
            }
            actors.Actors.push_back(a);
        }
    }
    return {actors, points};
}

//! A stage in play: the level, the hero's circle, and (with projectiles) the slots thrown and thrown again.
class CProjectileBenchStage
{
public:
    CProjectileBenchStage(bool projectiles) : m_Level(StageDesign(projectiles), 1)
    {
        if (!Ready())
            return;
        CActor_Enemy* caster = m_Level.Caster();
        if (projectiles)
        {
            m_Slots = Slots(MixIds(*caster, m_Level.hero));
            m_Thrown.assign(m_Slots.size(), nullptr);
            // The throwers in view (the level has no camera route) and switched on, as the stage's start script
            // does.
            for (int i = 0; i < static_cast<int>(projectile_level::CProjectileWorld::Get().Placed.size()); ++i)
                if (CActorBase* thrower = m_Level.Actor(projectile_level::CASTER_ID + 1 + i))
                {
                    projectile_level::CProjectileLevel::HoldInView(thrower, true);
                    thrower->METHOD_ACTIVATE(1);
                }
        }
    }

    bool Ready() const { return m_Level.m_bLoaded && m_Level.hero && m_Level.Caster(); }

    //! The hero at the next place on his circle, facing along it, his hit points topped up.
    void PlaceHero()
    {
        hero_test::CTestHero* hero = m_Level.hero;
        m_fAngle += 0.05f;
        hero->m_vPos.set(CENTRE + HERO_CIRCLE * std::cos(m_fAngle), 200.0f, CENTRE + HERO_CIRCLE * std::sin(m_fAngle));
        hero->m_vPrevPos = hero->m_vPos;
        hero->m_nAngleY = hero->m_nFacing = hero->m_nTargetFacing =
            static_cast<int>(m_fAngle / 6.2831853f * 65536.0f + 16384.0f) & 0xFFFF;
        hero->m_nHP = HERO_HP;
    }

    //! Every slot whose projectile has ended (or that holds none) throws again. Ended projectiles are still in the
    //! manager's table now: it deletes them at its next update.
    void Refill()
    {
        CActor_Enemy* caster = m_Level.Caster();
        for (size_t i = 0; i < m_Slots.size(); ++i)
        {
            if (m_Thrown[i] && m_Thrown[i]->IsActivate())
                continue;
            const SSlot& slot = m_Slots[i];
            std::vector<float> block = SlotBlock(slot, static_cast<int>(i));
            caster->m_vPos = slot.From;
            caster->m_pTarget = m_Level.hero;
            m_Thrown[i] = caster->CreateCaster(slot.Id, block.empty() ? nullptr : block.data());
            // A wave's lifetime is its caster's to set after the throw: the witch boss's.
            if (auto* wave = dynamic_cast<CActor_WeaponGuitarSound*>(m_Thrown[i]))
                wave->m_nLifetime = WAVE_LIFETIME_MS;
        }
    }

    void Frame()
    {
        PlaceHero();
        m_Level.Step(FRAME_MS);
        Refill();
    }

    //! Live projectile actors thrown (not the placed throwers), their distinct ids and those without a model.
    int Projectiles(int& kinds, int& withoutModel) const
    {
        CActorsManager* actors = m_Level.m_AI.GetActorsManager();
        std::set<int> ids;
        int live = 0;
        withoutModel = 0;
        for (int i = actors->m_nPlacedCount; i < actors->m_nActorCount; ++i)
        {
            const auto* p = dynamic_cast<const CActor_Projectile*>(actors->m_ppActors[i]);
            if (!p || !p->IsActivate() || p->IsEnded())
                continue;
            ++live;
            ids.insert(p->m_nType);
            withoutModel += p->m_pSceneNode ? 0 : 1;
        }
        kinds = static_cast<int>(ids.size());
        return live;
    }

    projectile_level::CProjectileLevel m_Level;
    std::vector<SSlot> m_Slots;
    //! Each slot's projectile while it flies; checked every frame, before the manager deletes an ended one.
    std::vector<CActorBase*> m_Thrown;
    float m_fAngle = 0.0f;
};

//! The plain baseline's nodes: one per slot, of the slot kind's model, flying a parabola from the slot's start to its
//! point and starting again when it lands, its box tested against the hero's and the ground asked below it.
class CPlainNodes
{
public:
    CPlainNodes(const std::vector<SSlot>& slots, CBackGround* ground) : m_Slots(slots), m_pGround(ground)
    {
        irr::scene::ISceneManager* scene = CIrrDevice::GetSceneManager();
        for (const SSlot& slot : m_Slots)
        {
            SNode n;
            // The kind's model and box, as a made actor of it carries them.
            std::unique_ptr<CActorBase> sample(CActorBase::CreateTempActor(slot.Id));
            const auto* kind = dynamic_cast<const CActor_Projectile*>(sample.get());
            const char* model = kind ? kind->m_Table.szModel : nullptr;
            if (kind)
            {
                n.BoxMin = kind->m_vBoxMin;
                n.BoxMax = kind->m_vBoxMax;
            }
            // A loaded model is the loader's to hand over: the root takes it; an empty node is the root's already.
            n.Node = model ? scene->loadColladaScene(model) : nullptr;
            if (n.Node)
            {
                scene->getRootSceneNode()->addChild(n.Node);
                n.Node->drop();
            }
            else
            {
                n.Node = scene->addEmptySceneNode(nullptr);
            }
            m_Nodes.push_back(n);
            Launch(m_Nodes.size() - 1);
        }
    }
    ~CPlainNodes()
    {
        for (SNode& n : m_Nodes)
            n.Node->remove();
    }
    CPlainNodes(const CPlainNodes&) = delete;
    CPlainNodes& operator=(const CPlainNodes&) = delete;

    void Move(float ms, const aabbox3df* heroBox)
    {
        for (SNode& n : m_Nodes)
        {
            n.Time += ms;
            const vector3df p = n.Start + n.Velocity * n.Time + vector3df(0.0f, -0.5f * GRAVITY * n.Time * n.Time, 0.0f);
            const aabbox3df box(p + n.BoxMin, p + n.BoxMax);
            if (heroBox && CActorBase::BoxesOverlap(box, *heroBox))
                ++m_nTouches;
            float ground = 0.0f;
            if (m_pGround)
                m_pGround->GetHeight(p.X, p.Z, CActor_Projectile::GROUND_QUERY_TOP, &ground, nullptr, nullptr,
                                     nullptr, 0, nullptr);
            n.Node->setPosition(p);
            n.Node->setVisible(true);
            if (p.Y <= n.Target.Y + 10.0f || n.Time > 10000.0f)
                Launch(static_cast<size_t>(&n - m_Nodes.data()));
        }
    }

    int m_nTouches = 0;

private:
    static constexpr float GRAVITY = 0.0098f;

    struct SNode
    {
        irr::scene::ISceneNode* Node = nullptr;
        vector3df BoxMin{-40.0f, -40.0f, -40.0f};
        vector3df BoxMax{40.0f, 40.0f, 40.0f};
        vector3df Start, Target, Velocity;
        float Time = 0.0f;
    };

    void Launch(size_t i)
    {
        SNode& n = m_Nodes[i];
        n.Start = m_Slots[i].From;
        n.Target = m_Slots[i].To;
        const float unused = 0.0f;
        CActor_AIParabolaMove::CalcAimAt(n.Start, n.Target, vector3df(10.0f, 10.0f, 10.0f), unused, n.Velocity,
                                         GRAVITY, true);
        n.Time = 0.0f;
    }

    std::vector<SSlot> m_Slots;
    CBackGround* m_pGround;
    std::vector<SNode> m_Nodes;
};

//! The plain frame: the stage without projectiles, with the plain nodes moved between its update and its drawing.
class CPlainBenchStage
{
public:
    CPlainBenchStage() : m_Stage(false)
    {
        if (!m_Stage.Ready())
            return;
        m_Slots = Slots(MixIds(*m_Stage.m_Level.Caster(), m_Stage.m_Level.hero));
        m_pNodes = std::make_unique<CPlainNodes>(m_Slots, m_Stage.m_Level.m_AI.GetBackGround());
    }
    ~CPlainBenchStage() { m_pNodes.reset(); }

    bool Ready() const { return m_Stage.Ready() && !m_Slots.empty(); }

    void Frame()
    {
        m_Stage.PlaceHero();
        projectile_level::CProjectileLevel& level = m_Stage.m_Level;
        level.UpdateLevel(FRAME_MS);
        m_pNodes->Move(FRAME_MS, level.hero->GetBeAttackBox());
        level.Animate(FRAME_MS);
        level.Render();
    }

    CProjectileBenchStage m_Stage;
    std::vector<SSlot> m_Slots;
    std::unique_ptr<CPlainNodes> m_pNodes;
};

//! Mean microseconds of frames after a warm-up.
template <class TStage> double MeasureUs(TStage& stage)
{
    for (int i = 0; i < WARM_UP_FRAMES; ++i)
        stage.Frame();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < MEASURED_FRAMES; ++i)
        stage.Frame();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() /
           MEASURED_FRAMES;
}

double StageFrameUs()
{
    CProjectileBenchStage stage(false);
    return stage.Ready() ? MeasureUs(stage) : 0.0;
}

double PlainFrameUs()
{
    CPlainBenchStage stage;
    return stage.Ready() ? MeasureUs(stage) : 0.0;
}

void BM_ProjectilesFrame(benchmark::State& state)
{
    const double stageUs = StageFrameUs();
    const double plainUs = PlainFrameUs();
    CProjectileBenchStage stage(true);
    if (!stage.Ready())
    {
        state.SkipWithError("the stage did not load");
        return;
    }
    if (stage.m_Slots.empty())
    {
        state.SkipWithError("no projectile kind the enemy base throws has landed");
        return;
    }
    for (int i = 0; i < WARM_UP_FRAMES; ++i)
        stage.Frame();
    const double perFrame = MeanFrameUs(state, [&] { stage.Frame(); });
    int kinds = 0;
    int withoutModel = 0;
    const int projectiles = stage.Projectiles(kinds, withoutModel);
    state.counters["us_per_frame"] = perFrame;
    state.counters["projectiles"] = projectiles;
    state.counters["kinds"] = kinds;
    state.counters["without_model"] = withoutModel;
    state.counters["projectiles_per_ms"] = perFrame > 0.0 ? projectiles / (perFrame / 1000.0) : 0.0;
    state.counters["vs_baseline"] = plainUs > 0.0 ? perFrame / plainUs : 0.0;
    state.counters["budget_share"] = (perFrame - stageUs) / 30000.0;
}
BENCHMARK(BM_ProjectilesFrame)->Unit(benchmark::kMicrosecond);

void BM_StageFrame(benchmark::State& state)
{
    CProjectileBenchStage stage(false);
    if (!stage.Ready())
    {
        state.SkipWithError("the stage did not load");
        return;
    }
    for (int i = 0; i < WARM_UP_FRAMES; ++i)
        stage.Frame();
    state.counters["us_per_frame"] = MeanFrameUs(state, [&] { stage.Frame(); });
}
BENCHMARK(BM_StageFrame)->Unit(benchmark::kMicrosecond);

void BM_PlainFrame(benchmark::State& state)
{
    CPlainBenchStage stage;
    if (!stage.Ready())
    {
        state.SkipWithError("no projectile kind the enemy base throws has landed");
        return;
    }
    for (int i = 0; i < WARM_UP_FRAMES; ++i)
        stage.Frame();
    state.counters["us_per_frame"] = MeanFrameUs(state, [&] { stage.Frame(); });
    state.counters["touches"] = stage.m_pNodes->m_nTouches;
}
BENCHMARK(BM_PlainFrame)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
