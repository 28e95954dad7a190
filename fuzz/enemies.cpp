// Fuzzes the enemies on a level with the content builder's models: the input places up to twelve actors of the enemy
// kinds the level factory makes, and of the enemy stages' actors that are no enemies (the fish, the whack-a-mole
// holes), at arbitrary positions, facings, way points and properties beside the hero, builds way-point chains (rings,
// lone points, links to missing ids), then runs 300 frames in which the hero is driven by pad keys, enemies get script
// calls (methods 8, 9, 10 and the activation with arbitrary arguments; a spawner's kinds are run-time enemies the
// factory makes), hits of every attack type, checkpoint records written and read back (some of them overwritten with
// input bytes), run-time enemies of every spawn id the factory makes are created at arbitrary places, and, when the
// level runs in a play session, the session's whack-a-mole flag is switched on and off.
#include "fuzz/FuzzLevelInput.h"
#include "fuzz/FuzzSaveFolder.h"
#include "tests/game/enemies/EnemyStage.h"

#include "game/flow/CGame.h"
#include "game/flow/CGamePlay.h"

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

// Named after the target, entry points included: the seed runner compiles the targets together in batches.
namespace fuzz_enemies
{
constexpr int MAX_ENEMIES = 12;
constexpr int MAX_POINTS = 16;
constexpr int FRAMES = 300;
using fuzz_level::CENTRE;
using fuzz_level::Property;

//! The kinds the input places: the enemy kinds, then the enemy stages' actors that are no enemies, once the factory
//! makes their own classes.
std::vector<int> PlacedKinds()
{
    std::vector<int> kinds = enemy_stage::CEnemyWorld::Get().Kinds;
    for (int type : {199, 242}) // the fish, the whack-a-mole hole
    {
        CGameObject_Actor record;
        record.m_Record.Type = type;
        std::unique_ptr<CActorBase> made(CActorBase::CreateActor(&record));
        record.m_pActor = nullptr;
        if (made && typeid(*made) != typeid(CActorBase))
            kinds.push_back(type);
    }
    return kinds;
}

const std::vector<int>& Kinds()
{
    static const std::vector<int> kinds = PlacedKinds();
    return kinds;
}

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

//! A spawn id the factory makes an enemy for, picked by v (any int).
int SpawnedKind(int v)
{
    const std::vector<int>& spawned = enemy_stage::CEnemyWorld::Get().SpawnedEnemies;
    if (spawned.empty())
        return v;
    const unsigned pick = static_cast<unsigned>(v);
    return spawned[pick % spawned.size()];
}

void ScriptCall(enemy_stage::CEnemyLevel& level, SFuzzReader& in)
{
    CActorBase* actor = level.Actor(1 + in.get<uint8_t>() % MAX_ENEMIES);
    static const int methods[] = {0, 8, 9, 10};
    const int method = methods[in.get<uint8_t>() % 4];
    int args[16];
    for (int& a : args)
        a = Property(in);
    // A spawner's kinds: mostly run-time enemies the factory makes, now and then any id.
    if (method == 8)
        for (int k : {0, 2, 4})
            if (args[k] % 8 != 0)
                args[k] = SpawnedKind(args[k]);
    if (actor)
        actor->ExecuteMethod(method, 16, args);
}

void Hit(enemy_stage::CEnemyLevel& level, SFuzzReader& in)
{
    // Any actor of the level, run-time ones too.
    CActorBase* actor = fuzz_level::PickActor(level.m_AI.GetActorsManager(), level.hero, in);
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

//! A run-time enemy of a spawn id the factory makes, set up as its makers set theirs up: at a place near the hero,
//! with input properties over its zeroed ones.
void Spawn(enemy_stage::CEnemyLevel& level, SFuzzReader& in)
{
    const int id = SpawnedKind(in.get<uint8_t>());
    const irr::core::vector3df at(static_cast<float>(CENTRE + in.get<int16_t>() / 8),
                                  static_cast<float>(200 + in.get<int8_t>() * 4),
                                  static_cast<float>(CENTRE + in.get<int16_t>() / 8));
    const int properties = in.get<uint8_t>() % 10;
    auto* enemy = dynamic_cast<CActor_Enemy*>(level.m_AI.GetActorsManager()->CreateTempActor(id));
    if (!enemy)
        return;
    enemy->InitForCreate(at);
    for (int k = 0; k < properties; ++k)
        enemy->PROPERTY_SET(k, Property(in));
    enemy->InitEx();
    enemy->InitiaForCameraClip();
    enemy->UpdateForCameraClip();
}

void CheckSane(enemy_stage::CEnemyLevel& level)
{
    fuzz_level::CheckAllFinite(level.m_AI.GetActorsManager());
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The hero's deaths save the settings, the enemies' defeats earn trophies.
    fuzzSaveFolder("garvo_fuzz_enemies");
    const enemy_stage::CEnemyWorld& world = enemy_stage::CEnemyWorld::Get();
    std::fprintf(stderr, "fuzz_enemies: %zu placed kinds:", Kinds().size());
    for (int kind : Kinds())
        std::fprintf(stderr, " %d", kind);
    std::fprintf(stderr, "; %zu spawned enemies:", world.SpawnedEnemies.size());
    for (int id : world.SpawnedEnemies)
        std::fprintf(stderr, " %d", id);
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
    if (Kinds().empty())
        std::abort();
    SFuzzReader in{data, size};
    // Bit 0: the frame mode; bit 1: the level runs in a play session (whose whack-a-mole flag the holes read).
    const uint8_t how = in.get<uint8_t>();
    enemy_stage::CEnemyLevel level(Design(in, Kinds()), how & 1);
    if (!level.m_bLoaded || !level.hero)
        std::abort();
    CGamePlay* play = nullptr;
    if (how & 2)
    {
        level.m_Game.EnterState(GAMESTATE_GAMEPLAY, 0, 0);
        play = level.m_Game.GetGamePlay();
    }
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
        case 5:
            Spawn(level, in);
            break;
        case 6:
            if (play)
                play->m_bTrollHint = !play->m_bTrollHint;
            break;
        default:
            break;
        }
        level.Frame();
        CheckSane(level);
    }
    return 0;
}

} // namespace fuzz_enemies
