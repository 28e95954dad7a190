// Fuzzes the enemies on a level with the content builder's models: the input places up to twelve actors of the enemy
// kinds the level factory makes (arbitrary positions, facings, way points and properties) beside the hero, builds
// way-point chains (rings, lone points, links to missing ids), then runs 300 frames in which the hero is driven by pad
// keys, enemies get script calls (methods 8, 9, 10 and the activation with arbitrary arguments), hits of every attack
// type, and checkpoint records written and read back, some of them overwritten with input bytes.
#include "fuzz/FuzzLevelInput.h"
#include "tests/game/enemies/EnemyStage.h"

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
constexpr int MAX_ENEMIES = 12;
constexpr int MAX_POINTS = 16;
constexpr int FRAMES = 300;
using fuzz_level::CENTRE;
using fuzz_level::Property;

std::vector<content::SDesignElement> Design(SFuzzReader& in, const std::vector<int>& kinds)
{
    content::SDesignElement actors;
    actors.Type = DESIGN_ELEMENT_ACTOR;
    actors.Actors.push_back(enemy_stage::DesignHero(CENTRE, CENTRE));
    const int count = in.get<uint8_t>() % (MAX_ENEMIES + 1);
    for (int i = 0; i < count; ++i)
    {
        content::SDesignActor a;
        a.Record.ID = i + 1;
        a.Record.Type = kinds[in.get<uint8_t>() % kinds.size()];
        a.Record.Pos[0] = CENTRE + in.get<int16_t>() / 8;
        a.Record.Pos[1] = 200 + in.get<int8_t>() * 4;
        a.Record.Pos[2] = CENTRE + in.get<int16_t>() / 8;
        a.Record.LookAt[0] = a.Record.Pos[0] + in.get<int8_t>();
        a.Record.LookAt[2] = a.Record.Pos[2] + in.get<int8_t>();
        a.Record.Active = in.get<uint8_t>() % 4 != 0;
        a.Record.WayPoint[0] = in.get<int8_t>() % (MAX_POINTS + 2);
        a.Record.WayPoint[1] = in.get<int8_t>() % (MAX_POINTS + 2);
        const int properties = in.get<uint8_t>() % 14;
        for (int k = 0; k < properties; ++k)
            a.Properties.push_back(Property(in));
        actors.Actors.push_back(a);
    }
    return {actors, fuzz_level::WayPoints(in, MAX_POINTS)};
}

void ScriptCall(enemy_stage::CEnemyLevel& level, SFuzzReader& in)
{
    CActorBase* actor = level.Actor(1 + in.get<uint8_t>() % MAX_ENEMIES);
    static const int methods[] = {0, 8, 9, 10};
    const int method = methods[in.get<uint8_t>() % 4];
    int args[16];
    for (int& a : args)
        a = Property(in);
    if (actor)
        actor->ExecuteMethod(method, 16, args);
}

void Hit(enemy_stage::CEnemyLevel& level, SFuzzReader& in)
{
    CActorBase* actor = level.Actor(1 + in.get<uint8_t>() % MAX_ENEMIES);
    ATTACK_PARAM hit;
    hit.Type = in.get<uint8_t>() % 20;
    hit.Damage = static_cast<int8_t>(in.get<uint8_t>());
    hit.Attacker = in.get<uint8_t>() % 2 ? level.hero : nullptr;
    if (actor && actor->IsAttackAble(ATTACKTER_TYPE_COMBAT))
        actor->BeAttacked(&hit);
}

void Checkpoint(enemy_stage::CEnemyLevel& level, SFuzzReader& in)
{
    if (CActorBase* actor = level.Actor(1 + in.get<uint8_t>() % MAX_ENEMIES))
        fuzz_level::StatusBlock(actor, in);
}

void CheckSane(enemy_stage::CEnemyLevel& level)
{
    for (int id = 1; id <= MAX_ENEMIES; ++id)
        fuzz_level::CheckFinite(level.Actor(id));
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const enemy_stage::CEnemyWorld& world = enemy_stage::CEnemyWorld::Get();
    std::fprintf(stderr, "fuzz_enemies: %zu kinds:", world.Kinds.size());
    for (int kind : world.Kinds)
        std::fprintf(stderr, " %d", kind);
    std::fprintf(stderr, "; %zu built models, %zu stand-ins:", world.RealModels.size(), world.Models.size());
    for (const std::string& name : world.Models)
        std::fprintf(stderr, " %s", name.c_str());
    std::fprintf(stderr, "\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 14))
        return 0;
    const enemy_stage::CEnemyWorld& world = enemy_stage::CEnemyWorld::Get();
    if (world.Kinds.empty())
        std::abort();
    SFuzzReader in{data, size};
    const int mode = in.get<uint8_t>() & 1;
    enemy_stage::CEnemyLevel level(Design(in, world.Kinds), mode);
    if (!level.m_bLoaded || !level.hero)
        std::abort();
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
            Checkpoint(level, in);
            break;
        case 4:
            // The hero jumps to a place near the enemies.
            level.hero->m_vPos.set(static_cast<float>(CENTRE + in.get<int16_t>() / 8), 200.0f,
                                   static_cast<float>(CENTRE + in.get<int16_t>() / 8));
            break;
        default:
            break;
        }
        level.Frame();
        CheckSane(level);
    }
    return 0;
}
