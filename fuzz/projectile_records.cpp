// Fuzzes the projectiles on a level with the content builder's models: the input places up to eight throwers of the
// placed projectile kinds (fire-bottle and lava-stone emitters, goose turret, electric net) at arbitrary places and
// facings, each with its property layout from tests/game/bosses/projectiles/ProjectileKinds.h cut short, lengthened
// or changed, over way-point graphs (arbitrary links, or chains and rings of up to 24 posts: missing links, rings, over
// 16 and under 4 posts), beside the hero and an enemy, held in view or left to the camera clip; then runs 300 frames
// in which the hero is driven by pad keys and moved among them, the throwers get script calls, hits and status blocks
// and come into view or leave it, the enemy's CActor_Enemy::CreateCaster throws every landed spawn id with blocks of
// the id's length (or none) whose words are ordinary, NaN, infinite, huge or out of the int range, with and without a
// target, and projectiles get what their bosses call on them (a wave's lifetime, a bolt's strike, a circle started or
// taken out, a net charged). Every frame runs the level, its effects and the scene's animators; one in eight is
// drawn. A kind joins by its id in that list once the factory makes it.
#include "fuzz/FuzzLevelInput.h"
#include "fuzz/FuzzSaveFolder.h"
#include "tests/game/bosses/projectiles/ProjectileLevel.h"

#include "game/bosses/projectiles/CActor_EleCircle.h"
#include "game/bosses/projectiles/CActor_EleNet.h"
#include "game/bosses/projectiles/CActor_FlashEle.h"
#include "game/bosses/projectiles/CActor_WeaponGuitarSound.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

// Named after the target, entry points included: the seed runner compiles the targets together in batches.
namespace fuzz_projectile_records
{
constexpr int MAX_THROWERS = 8;
constexpr int MAX_POINTS = 24;
constexpr int FRAMES = 300;
//! Throws of one burst at most.
constexpr int MAX_BURST = 8;
//! Frames drawn: one in this many.
constexpr int DRAWN_EVERY = 8;
using projectile_level::CENTRE;
using fuzz_level::Property;

//! A way-point graph: the shared reader's arbitrary links, or a chain of n posts whose last one links nowhere, back
//! to the first (a ring), to itself or to a missing id.
content::SDesignElement WayPointGraph(SFuzzReader& in)
{
    const uint8_t how = in.get<uint8_t>();
    if (how % 2 == 0)
        return fuzz_level::WayPoints(in, MAX_POINTS);
    content::SDesignElement points;
    points.Type = DESIGN_ELEMENT_WAYPOINT;
    const int count = in.get<uint8_t>() % (MAX_POINTS + 1);
    const int ending = (how >> 1) % 4;
    for (int i = 0; i < count; ++i)
    {
        content::SDesignWayPoint w;
        w.Record.ID = i;
        // Posts about a circle round the centre, so that nets have beams of many lengths.
        const double angle = 6.2831853 * i / (count > 0 ? count : 1);
        const int radius = 300 + in.get<uint8_t>() * 8;
        w.Record.Pos[0] = CENTRE + static_cast<int32_t>(radius * std::cos(angle));
        w.Record.Pos[1] = 200 + in.get<int8_t>() * 4;
        w.Record.Pos[2] = CENTRE + static_cast<int32_t>(radius * std::sin(angle));
        const int last[] = {-1, 0, i, MAX_POINTS + 40};
        w.Record.Link = i + 1 < count ? i + 1 : last[ending];
        std::snprintf(w.Record.Name, sizeof w.Record.Name, "post_%d", i);
        points.WayPoints.push_back(w);
    }
    return points;
}

//! Whether a listed id has landed.
bool Landed(const std::vector<int>& landed, int id)
{
    for (int k : landed)
        if (k == id)
            return true;
    return false;
}

//! The design: the hero, the caster and the throwers (with the ids of those left to the camera clip). A record of a
//! type not landed yet is read and left out, so an input means the same before and after its kind lands.
std::vector<content::SDesignElement> Design(SFuzzReader& in, const std::vector<int>& placed,
                                           std::vector<int>& outOfView)
{
    const std::vector<projectile_kinds::SPlacedKind>& rows = projectile_kinds::PlacedRows();
    content::SDesignElement actors;
    actors.Type = DESIGN_ELEMENT_ACTOR;
    actors.Actors.push_back(enemy_stage::DesignHero(CENTRE, CENTRE));
    actors.Actors.push_back(projectile_level::DesignCaster());
    const int count = in.get<uint8_t>() % (MAX_THROWERS + 1);
    for (int i = 0; i < count; ++i)
    {
        content::SDesignActor a;
        a.Record.ID = projectile_level::CASTER_ID + 1 + i;
        a.Record.Type = rows[in.get<uint8_t>() % rows.size()].Type;
        a.Record.Pos[0] = CENTRE + in.get<int16_t>() / 8;
        a.Record.Pos[1] = 200 + in.get<int8_t>() * 4;
        a.Record.Pos[2] = CENTRE + in.get<int16_t>() / 8;
        // The look-at point may coincide with the position, lie straight above it or far off.
        const int reach = in.get<uint8_t>() % 4 == 0 ? 100 : 1;
        a.Record.LookAt[0] = a.Record.Pos[0] + in.get<int8_t>() * reach;
        a.Record.LookAt[1] = a.Record.Pos[1] + in.get<int8_t>() * reach;
        a.Record.LookAt[2] = a.Record.Pos[2] + in.get<int8_t>() * reach;
        // Now and then switched off; held in view (the camera would show it) unless the input says otherwise.
        const uint8_t flags = in.get<uint8_t>();
        a.Record.Active = flags % 4 != 0;
        if (flags & 0x10)
            outOfView.push_back(a.Record.ID);
        a.Record.WayPoint[0] = in.get<int8_t>() % (MAX_POINTS + 2);
        a.Record.WayPoint[1] = in.get<int8_t>() % (MAX_POINTS + 2);
        // The kind's layout, cut short or lengthened; each value kept or the input's.
        const projectile_kinds::SPlacedKind* row = projectile_kinds::PlacedRow(a.Record.Type);
        const int usual = row ? static_cast<int>(row->Properties.size()) : 4;
        const uint8_t length = in.get<uint8_t>();
        const int properties = length < 192 ? usual : length % 10;
        for (int k = 0; k < properties; ++k)
        {
            const bool keep = row && k < usual && in.get<uint8_t>() % 2 == 0;
            a.Properties.push_back(keep ? row->Properties[static_cast<size_t>(k)] : Property(in));
        }
        if (Landed(placed, a.Record.Type))
            actors.Actors.push_back(a);
    }
    return {actors, WayPointGraph(in)};
}

//! A block word: mostly a place near the centre, a small value or a small whole number; now and then NaN, an
//! infinity, a huge value, one just out of the int range, a tiny one or the input's bits.
float BlockWord(SFuzzReader& in)
{
    const uint8_t how = in.get<uint8_t>();
    switch (how % 24)
    {
    case 0:
        return std::numeric_limits<float>::quiet_NaN();
    case 1:
        return std::numeric_limits<float>::infinity();
    case 2:
        return -std::numeric_limits<float>::infinity();
    case 3:
        return (how & 0x80 ? -1.0f : 1.0f) * std::numeric_limits<float>::max() / static_cast<float>(1 + in.get<uint8_t>());
    case 4:
        return (how & 0x80 ? -1.0f : 1.0f) * 1.0e12f;
    case 5:
        return how & 0x80 ? -2147483904.0f : 2147483648.0f;
    case 6:
        return (how & 0x80 ? -1.0f : 1.0f) * std::numeric_limits<float>::denorm_min() * in.get<uint8_t>();
    case 7:
        return in.get<float>();
    case 8:
    case 9:
    case 10:
        return static_cast<float>(in.get<int8_t>());
    case 11:
    case 12:
        return static_cast<float>(in.get<int16_t>());
    case 13:
    case 14:
        return static_cast<float>(in.get<int8_t>()) / 16.0f;
    default:
        return static_cast<float>(CENTRE + in.get<int16_t>() / 8);
    }
}

//! One throw through the caster: a listed spawn id, a block of the id's length or none, the target or none; the
//! throw of an id not landed yet is read and left out.
void Throw(projectile_level::CProjectileLevel& level, SFuzzReader& in, const std::vector<int>& spawned)
{
    const std::vector<int>& ids = projectile_kinds::SpawnIds();
    const int id = ids[in.get<uint8_t>() % ids.size()];
    const uint8_t flags = in.get<uint8_t>();
    CActor_Enemy* caster = level.Caster();
    // The caster throws from where it stands, now and then from among the hero's surroundings.
    irr::core::vector3df from = caster ? caster->m_vPos : irr::core::vector3df();
    if (flags & 2)
        from.set(static_cast<float>(CENTRE + in.get<int16_t>() / 8), 200.0f + in.get<int8_t>() * 4,
                 static_cast<float>(CENTRE + in.get<int16_t>() / 8));
    const SCasterBlockLayout* layout = CActor_Enemy::GetCasterBlockLayout(id);
    // A block of exactly the layout's length, so a read past it shows.
    const int words = layout ? layout->nWords : static_cast<int>(in.get<uint8_t>() % 12);
    std::unique_ptr<float[]> block;
    if (!(flags & 4) && words > 0)
    {
        block.reset(new float[static_cast<size_t>(words)]);
        for (int i = 0; i < words; ++i)
        {
            // A word that holds an int32 as it stands gets a property's value, small or anything.
            if (layout && (layout->nWholeWords >> i) & 1u)
            {
                const int32_t whole = Property(in);
                std::memcpy(&block[static_cast<size_t>(i)], &whole, sizeof whole);
            }
            else
            {
                block[static_cast<size_t>(i)] = BlockWord(in);
            }
        }
    }
    if (!caster || !Landed(spawned, id))
        return;
    caster->m_pTarget = flags & 1 ? nullptr : level.hero;
    caster->m_vPos = from;
    caster->CreateCaster(id, block.get());
}

//! Any actor of the level but the hero, chosen by the input.
CActorBase* Pick(projectile_level::CProjectileLevel& level, SFuzzReader& in)
{
    return fuzz_level::PickActor(level.m_AI.GetActorsManager(), level.hero, in);
}

//! A placed thrower (ids after the caster's), or null when that id is missing.
CActorBase* Thrower(projectile_level::CProjectileLevel& level, SFuzzReader& in)
{
    return level.Actor(projectile_level::CASTER_ID + 1 + in.get<uint8_t>() % MAX_THROWERS);
}

//! A place near the centre.
irr::core::vector3df Place(SFuzzReader& in)
{
    return irr::core::vector3df(static_cast<float>(CENTRE + in.get<int16_t>() / 8), 200.0f + in.get<int8_t>() * 8,
                                static_cast<float>(CENTRE + in.get<int16_t>() / 8));
}

//! Whether a circle of the level owns the bolt (a circle alone sets its bolts up and takes them out).
bool InACircle(projectile_level::CProjectileLevel& level, const CActor_FlashEle* bolt)
{
    const CActorsManager* actors = level.m_AI.GetActorsManager();
    for (int i = 0; i < actors->m_nActorCount; ++i)
        if (const auto* circle = dynamic_cast<const CActor_EleCircle*>(actors->m_ppActors[i]))
            for (int k = 0; k < flash_ele_tables::CIRCLE_RING_BOLTS; ++k)
                if (circle->m_pInner[k] == bolt || circle->m_pOuter[k] == bolt)
                    return true;
    return false;
}

//! What the bosses do with the projectiles they own: a wave's lifetime, a bolt's strike set up, cut short or taken
//! out (a bolt of their own, not a circle's), a circle started or taken out, a net charged by the enemy or the hero.
void BossCall(projectile_level::CProjectileLevel& level, SFuzzReader& in, uint8_t op)
{
    CActorBase* actor = Pick(level, in);
    if (auto* bolt = dynamic_cast<CActor_FlashEle*>(actor))
        if (InACircle(level, bolt))
            return;
    if (auto* wave = dynamic_cast<CActor_WeaponGuitarSound*>(actor))
    {
        wave->m_nLifetime = Property(in);
    }
    else if (auto* bolt = dynamic_cast<CActor_FlashEle*>(actor))
    {
        switch (op % 4)
        {
        case 0:
        {
            const irr::core::vector3df head = Place(in);
            const irr::core::vector3df target = Place(in);
            const float wait = static_cast<float>(Property(in));
            const float duration = static_cast<float>(Property(in));
            bolt->Active_Init(head, target, wait, duration, in.get<uint8_t>() % 4);
            break;
        }
        case 1:
        {
            const irr::core::vector3df centre = Place(in);
            bolt->ResetFootAnimPos(centre, static_cast<float>(Property(in)));
            break;
        }
        case 2:
            bolt->EnterState(CActor_FlashEle::FLASH_DONE);
            break;
        default:
            bolt->DeActive_Actor();
            break;
        }
    }
    else if (auto* circle = dynamic_cast<CActor_EleCircle*>(actor))
    {
        if (op % 2)
        {
            circle->DeActive_Actor();
        }
        else
        {
            const irr::core::vector3df centre = Place(in);
            circle->Active_Init(centre, static_cast<float>(Property(in)));
        }
    }
    else if (auto* net = dynamic_cast<CActor_EleNet*>(actor))
    {
        // The charger lives as long as the level: the enemy or the hero.
        net->StartLight(op % 2 ? static_cast<CActorBase*>(level.Caster()) : level.hero);
    }
}

void ScriptCall(projectile_level::CProjectileLevel& level, SFuzzReader& in)
{
    const uint8_t to = in.get<uint8_t>();
    CActorBase* actor = to % 4 == 0 ? Pick(level, in) : Thrower(level, in);
    const uint8_t m = in.get<uint8_t>();
    // The activation most of the time (on, off or another value), any other method now and then.
    const int method = m < 160 ? 0 : m % 12;
    int args[16];
    for (int& a : args)
        a = Property(in);
    if (m < 128)
        args[0] = m % 3;
    if (actor)
        actor->ExecuteMethod(method, 16, args);
}


extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The hero's deaths save the settings.
    fuzzSaveFolder("garvo_fuzz_projectile_records");
    const projectile_level::CProjectileWorld& world = projectile_level::CProjectileWorld::Get();
    std::fprintf(stderr, "fuzz_projectile_records: placed kinds:");
    for (int type : world.Placed)
        std::fprintf(stderr, " %d", type);
    std::fprintf(stderr, "; spawn ids:");
    for (int id : world.Spawned)
        std::fprintf(stderr, " %d", id);
    std::fprintf(stderr, "\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 14))
        return 0;
    const projectile_level::CProjectileWorld& world = projectile_level::CProjectileWorld::Get();
    SFuzzReader in{data, size};
    const int mode = in.get<uint8_t>() & 1;
    std::vector<int> outOfView;
    projectile_level::CProjectileLevel level(Design(in, world.Placed, outOfView), mode);
    if (!level.m_bLoaded || !level.hero)
        std::abort();
    // The level has no camera route: the throwers are held in view but for those the input leaves to the clip.
    for (int id = projectile_level::CASTER_ID + 1; id <= projectile_level::CASTER_ID + MAX_THROWERS; ++id)
        if (CActorBase* thrower = level.Actor(id))
            projectile_level::CProjectileLevel::HoldInView(
                thrower, std::find(outOfView.begin(), outOfView.end(), id) == outOfView.end());
    for (int frame = 0; frame < FRAMES; ++frame)
    {
        switch (fuzz_level::PadStep(in, level.m_Pad))
        {
        case 1:
            Throw(level, in, world.Spawned);
            break;
        case 2:
            ScriptCall(level, in);
            break;
        case 3:
        {
            CActorBase* actor = Pick(level, in);
            fuzz_level::HitActor(actor, level.hero, in);
            break;
        }
        case 4:
            // The hero jumps to a place among the throwers, now and then high above them, facing anywhere.
            level.hero->m_vPos.set(static_cast<float>(CENTRE + in.get<int16_t>() / 8),
                                   static_cast<float>(200 + in.get<int8_t>() * 8),
                                   static_cast<float>(CENTRE + in.get<int16_t>() / 8));
            level.hero->m_nAngleY = level.hero->m_nFacing = level.hero->m_nTargetFacing = in.get<uint16_t>();
            break;
        case 5:
            for (int n = in.get<uint8_t>() % (MAX_BURST + 1); n > 0; --n)
                Throw(level, in, world.Spawned);
            break;
        case 6:
            if (CActorBase* thrower = Thrower(level, in))
                fuzz_level::StatusBlock(thrower, in);
            break;
        case 7:
        {
            // A thrower comes into view or goes back to the camera clip, or a projectile gets a call of its boss.
            const uint8_t op = in.get<uint8_t>();
            if (op >= 128)
                BossCall(level, in, op);
            else if (CActorBase* thrower = Thrower(level, in))
                projectile_level::CProjectileLevel::HoldInView(thrower, op % 2 == 0);
            break;
        }
        default:
            break;
        }
        // Drawn every few frames and at the end: the drawing of hundreds of nodes would take most of the run.
        level.Frame(frame % DRAWN_EVERY == 0 || frame == FRAMES - 1);
        fuzz_level::CheckAllFinite(level.m_AI.GetActorsManager());
    }
    return 0;
}

} // namespace fuzz_projectile_records
