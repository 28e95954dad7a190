// Fuzzes the props on a level with the content builder's models: the input places up to sixteen props of the kinds
// the level factory makes (arbitrary positions, facings, way points and properties, starting from each kind's
// property layout in tests/game/props/PropKinds.h and cut short, lengthened or changed) beside the hero, builds
// way-point chains (rings, lone points, links to missing ids; the rolling hazards' names and node parameters), then
// runs 300 frames in which the hero is driven by pad keys and moved among the props, props get script calls (the
// activation and method 8 above all, with arbitrary arguments), hits of every attack type and checkpoint status
// blocks written and read back (some overwritten with input bytes), and awards of any kind and count are scattered;
// the scattered pickups take calls and blocks too.
#include "fuzz/FuzzLevelInput.h"
#include "fuzz/FuzzSaveFolder.h"
#include "tests/game/enemies/EnemyStage.h"
#include "tests/game/props/PropKinds.h"

#include "game/props/CActor_Bonus.h"

#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <string>

// Named after the target, entry points included: the seed runner compiles the targets together in batches.
namespace fuzz_props
{
constexpr int MAX_PROPS = 16;
constexpr int MAX_POINTS = 16;
constexpr int FRAMES = 300;
using fuzz_level::CENTRE;
using fuzz_level::Property;

//! The property layout of a kind's row, or none.
const std::vector<int32_t>* Layout(int type)
{
    for (const prop_kinds::SPropKind& row : prop_kinds::Rows())
        if (row.Type == type)
            return &row.Properties;
    return nullptr;
}

std::vector<content::SDesignElement> Design(SFuzzReader& in, const std::vector<std::vector<int>>& classes)
{
    content::SDesignElement actors;
    actors.Type = DESIGN_ELEMENT_ACTOR;
    actors.Actors.push_back(enemy_stage::DesignHero(CENTRE, CENTRE));
    const int count = in.get<uint8_t>() % (MAX_PROPS + 1);
    for (int i = 0; i < count; ++i)
    {
        content::SDesignActor a;
        // Now and then an id is left out, so that scripts and links name a missing actor.
        a.Record.ID = i + 1 + (in.get<uint8_t>() % 16 == 0 ? 100 : 0);
        // A class first, then one of its types, so that the decoration's many ids do not crowd out the other classes.
        const std::vector<int>& kinds = classes[in.get<uint8_t>() % classes.size()];
        a.Record.Type = kinds[in.get<uint8_t>() % kinds.size()];
        a.Record.Pos[0] = CENTRE + in.get<int16_t>() / 8;
        a.Record.Pos[1] = 200 + in.get<int8_t>() * 4;
        a.Record.Pos[2] = CENTRE + in.get<int16_t>() / 8;
        // The look-at point may coincide with the position (no facing) or lie straight behind it.
        a.Record.LookAt[0] = a.Record.Pos[0] + in.get<int8_t>();
        a.Record.LookAt[1] = a.Record.Pos[1] + in.get<int8_t>() % 4;
        a.Record.LookAt[2] = a.Record.Pos[2] + in.get<int8_t>();
        a.Record.Active = in.get<uint8_t>() % 4 != 0;
        a.Record.WayPoint[0] = in.get<int8_t>() % (MAX_POINTS + 2);
        a.Record.WayPoint[1] = in.get<int8_t>() % (MAX_POINTS + 2);
        // The kind's layout, cut short or lengthened; each value kept or the input's.
        const std::vector<int32_t>* layout = Layout(a.Record.Type);
        const int usual = layout ? static_cast<int>(layout->size()) : 8;
        const uint8_t length = in.get<uint8_t>();
        const int properties = length < 192 ? usual : length % 14;
        for (int k = 0; k < properties; ++k)
        {
            const bool keep = layout && k < usual && in.get<uint8_t>() % 2 == 0;
            a.Properties.push_back(keep ? (*layout)[static_cast<size_t>(k)] : Property(in));
        }
        actors.Actors.push_back(a);
    }
    content::SDesignElement points = fuzz_level::WayPoints(in, MAX_POINTS);
    // The names the rolling hazards look up ("roll_end" to "roll_start", "WayPoint%d" for the emitter's numbers) and
    // node parameters: extra speeds, landing markers and values that are neither.
    for (content::SDesignWayPoint& w : points.WayPoints)
    {
        const uint8_t n = in.get<uint8_t>();
        if (n % 4 == 1)
            std::snprintf(w.Record.Name, sizeof w.Record.Name, "roll_end");
        else if (n % 4 == 2)
            std::snprintf(w.Record.Name, sizeof w.Record.Name, "roll_start");
        else if (n % 4 == 3)
            std::snprintf(w.Record.Name, sizeof w.Record.Name, "WayPoint%d", (n >> 2) % 4);
        if (n & 0x80)
            w.Record.Disabled = Property(in);
    }
    return {actors, points};
}

//! A prop of the level, placed or scattered, chosen by the input; never the hero.
CActorBase* Pick(enemy_stage::CEnemyLevel& level, SFuzzReader& in)
{
    return fuzz_level::PickActor(level.m_AI.GetActorsManager(), level.hero, in);
}

void ScriptCall(enemy_stage::CEnemyLevel& level, SFuzzReader& in)
{
    CActorBase* actor = Pick(level, in);
    const uint8_t m = in.get<uint8_t>();
    // The activation and method 8 most of the time, any other method now and then.
    const int method = m < 96 ? 0 : m < 192 ? 8 : m % 12;
    int args[16];
    for (int& a : args)
        a = Property(in);
    if (actor)
        actor->ExecuteMethod(method, 16, args);
}

void Hit(enemy_stage::CEnemyLevel& level, SFuzzReader& in)
{
    CActorBase* actor = Pick(level, in);
    fuzz_level::HitActor(actor, level.hero, in);
}

void Scatter(enemy_stage::CEnemyLevel& level, SFuzzReader& in)
{
    const int kind = in.get<int8_t>() % 6;
    const int count = in.get<int8_t>() % 24;
    const irr::core::vector3df origin(static_cast<float>(CENTRE + in.get<int16_t>() / 8), 300.0f,
                                      static_cast<float>(CENTRE + in.get<int16_t>() / 8));
    const irr::core::vector3df direction(in.get<int8_t>(), 0.0f, in.get<int8_t>());
    const int lifeTime = in.get<uint8_t>() * 40;
    CActor_Bonus::CreateAwardBouns(&level.m_Game, kind, count, origin, direction, lifeTime, &level.m_AI);
}

void CheckSane(enemy_stage::CEnemyLevel& level)
{
    fuzz_level::CheckAllFinite(level.m_AI.GetActorsManager());
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Taken coins save the settings file.
    fuzzSaveFolder("garvo_fuzz_props");
    const enemy_stage::CEnemyWorld& world = enemy_stage::CEnemyWorld::Get();
    std::fprintf(stderr, "fuzz_props: %zu kinds:", world.PropKinds.size());
    for (int kind : world.PropKinds)
        std::fprintf(stderr, " %d%s", kind, Layout(kind) ? "" : "(no layout row)");
    std::fprintf(stderr, "; %zu built models, %zu stand-ins\n", world.RealModels.size(), world.Models.size());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 14))
        return 0;
    const enemy_stage::CEnemyWorld& world = enemy_stage::CEnemyWorld::Get();
    if (world.PropKinds.empty())
        std::abort();
    SFuzzReader in{data, size};
    const int mode = in.get<uint8_t>() & 1;
    enemy_stage::CEnemyLevel level(Design(in, world.PropKindsByClass), mode);
    if (!level.m_bLoaded || !level.hero)
        std::abort();
    level.m_Game.CreateStageRecords();
    for (int frame = 0; frame < FRAMES; ++frame)
    {
        switch (fuzz_level::PadStep(in, level.m_Pad))
        {
        case 1:
            ScriptCall(level, in);
            break;
        case 2:
            Hit(level, in);
            break;
        case 3:
            if (CActorBase* actor = Pick(level, in))
                fuzz_level::StatusBlock(actor, in);
            break;
        case 4:
            // The hero jumps to a place among the props, now and then onto one.
            level.hero->m_vPos.set(static_cast<float>(CENTRE + in.get<int16_t>() / 8),
                                   static_cast<float>(200 + in.get<int8_t>() * 8),
                                   static_cast<float>(CENTRE + in.get<int16_t>() / 8));
            break;
        case 5:
            Scatter(level, in);
            break;
        default:
            break;
        }
        level.Frame();
        CheckSane(level);
    }
    return 0;
}

} // namespace fuzz_props
