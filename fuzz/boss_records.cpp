// Fuzzes the bosses on a small arena with the content builder's models: the input places the dragon (198), up to
// three arena pillars (233), the heroine (212) and the flying witch (182), each with its property layout kept, cut
// short, lengthened or changed, over a way-point graph (arbitrary links, or a ring, a lone point, a chain looping
// back to a later point, a chain to a missing id, or none) whose ids their records name or miss; the hero is the
// stage's own or the carried hero (193) the dragon looks for. Each boss and pillar then gets a checkpoint record of
// its own size to Load (words ordinary, arbitrary, NaN, infinite, huge, or a state outside the tables), and 300
// frames run in which the hero is driven by pad keys and moved among them, the bosses get script calls
// (METHOD_ACTIVATE 1, 3, 10 or another value, any method now and then), blows through
// CActorsManager::CheckAttckByAttackBox and new records, and the hero dies and comes back. The dragon's event keys run
// scripts that call the bosses in turn. A boss joins by its row in BOSSES once the factory makes its level type.
// The final boss (205) stands only in the arenas whose first byte asks for it (an input without that bit means what
// it meant before it came): its way-point chain may then run longer than its 20 places, its script calls carry its
// methods 0 to 6 and values outside them, and its satellites (casters, eggs, chains, feathers, balls and a hole) are
// made through the actor manager with the input's arguments beside those it makes itself, restarted, woken, paused
// and given records while the frames run.
#include "fuzz/FuzzLevelInput.h"
#include "fuzz/FuzzSaveFolder.h"
#include "tests/game/bosses/projectiles/ProjectileLevel.h"

#include "game/bosses/CActor_BlackBall.h"
#include "game/bosses/CActor_BlackHole.h"
#include "game/bosses/CActor_Boss_TarvikPobo.h"
#include "game/bosses/CActor_WeaponChain.h"
#include "game/bosses/CActor_WeaponEgg.h"
#include "game/bosses/CActor_WeaponPlume.h"
#include "game/bosses/CBoss_Dragon.h"
#include "game/bosses/CEnemy_WitchStandMagic.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CGameObjectManager_Actor.h"
#include "game/level/CGameObject_Application.h"

#include "tools/content/CDemoStage.h"
#include "tools/content/CDemoWitchBoss.h"

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

// Named after the target, entry points included: the seed runner compiles the targets together in batches.
namespace fuzz_boss_records
{
constexpr int FRAMES = 300;
constexpr int MAX_POINTS = 16;
//! The final arena's chains may run past the boss's 20 places.
constexpr int MAX_FINAL_POINTS = 24;
//! The first byte's bit that asks for the final arena.
constexpr uint8_t FINAL_ARENA = 8;
//! Way-point ids start here, so that an id 0 a record names is a missing one.
constexpr int FIRST_POINT_ID = 1;
//! Frames drawn: one in this many.
constexpr int DRAWN_EVERY = 8;
//! The dragon's event keys and the design scripts they run (0 and 1 are the stage's start and entry).
constexpr int FIRST_KEY = 8;
constexpr int LAST_KEY = 14;
constexpr int FIRST_KEY_SCRIPT = 2;
using projectile_level::CENTRE;
using fuzz_level::Property;

//! A boss kind: its level type, how many the arena may hold, its property layout as the arenas give it, whether its
//! record names a way point, and how high above the ground it starts.
struct SBossKind
{
    int Type;
    int MaxCount;
    std::vector<int32_t> Properties;
    bool UsesWayPoint;
    int Height;
    //! Read only for the final arena.
    bool FinalArena = false;
};

//! The bosses of this issue and what they stand among. The final boss and its satellites add their rows here.
const std::vector<SBossKind>& Bosses()
{
    using Witch = content::CDemoWitchBoss;
    static const std::vector<SBossKind> rows = {
        {198, 1, {100, 100, 30, 30}, true, 600},
        {233, 3, {}, false, 0},
        {212, 1, {0}, true, 0},
        {182, 1, {Witch::WITCH_HP, 0, 0, 0, 0, 0, Witch::WITCH_SPEED, Witch::WITCH_CAST_MS, Witch::WITCH_VARIANT, 0},
         true, 2500},
        {259, 2, {}, true, 0},
        {205, 1, {600}, true, 500, true},
    };
    return rows;
}

//! The level types of the rows the game's factory makes.
class CBossWorld
{
public:
    static const CBossWorld& Get()
    {
        static CBossWorld world;
        return world;
    }
    bool Landed(int type) const
    {
        for (int t : m_Landed)
            if (t == type)
                return true;
        return false;
    }
    std::vector<int> m_Landed;

private:
    CBossWorld()
    {
        projectile_level::CProjectileWorld::Get();
        for (const SBossKind& row : Bosses())
        {
            CGameObject_Actor record;
            record.m_Record.Type = row.Type;
            std::unique_ptr<CActorBase> made(CActorBase::CreateActor(&record));
            record.m_pActor = nullptr;
            if (made)
                m_Landed.push_back(row.Type);
        }
    }
};

//! The way-point graph: the shared reader's arbitrary links, none, or a chain of n posts round the centre whose last
//! one links back to the first (a ring), to itself (a lone point when n is 1), back to a later post than the first
//! (a loop the ring never closes over), to a missing id, or nowhere.
content::SDesignElement WayPointGraph(SFuzzReader& in, int maxPoints)
{
    const uint8_t how = in.get<uint8_t>();
    if (how % 4 == 0)
        return fuzz_level::WayPoints(in, maxPoints);
    content::SDesignElement points;
    points.Type = DESIGN_ELEMENT_WAYPOINT;
    const int count = how % 4 == 1 ? 0 : in.get<uint8_t>() % (maxPoints + 1);
    const int ending = (how >> 2) % 5;
    for (int i = 0; i < count; ++i)
    {
        content::SDesignWayPoint w;
        w.Record.ID = FIRST_POINT_ID + i;
        const double angle = 6.2831853 * i / count;
        const int radius = 200 + in.get<uint8_t>() * 10;
        w.Record.Pos[0] = CENTRE + static_cast<int32_t>(radius * std::cos(angle));
        w.Record.Pos[1] = 200 + in.get<int8_t>() * 8;
        w.Record.Pos[2] = CENTRE + static_cast<int32_t>(radius * std::sin(angle));
        const int later = FIRST_POINT_ID + (count > 1 ? 1 + in.get<uint8_t>() % (count - 1) : 0);
        const int last[] = {FIRST_POINT_ID, FIRST_POINT_ID + i, later, FIRST_POINT_ID + maxPoints + 30, -1};
        w.Record.Link = i + 1 < count ? FIRST_POINT_ID + i + 1 : last[ending];
        std::snprintf(w.Record.Name, sizeof w.Record.Name, "boss_way_%d", i);
        points.WayPoints.push_back(w);
    }
    return points;
}

//! The dragon's event keys run these: a level variable set, or a method of a boss (by design id) with an argument.
content::SDesignElement KeyScripts(SFuzzReader& in, int firstBossId, int bossCount)
{
    content::SDesignElement scripts;
    scripts.Type = DESIGN_ELEMENT_SCRIPT;
    scripts.Scripts = {{0, {}}, {1, {}}};
    for (int key = FIRST_KEY; key <= LAST_KEY; ++key)
    {
        content::SDesignScript script;
        script.ID = FIRST_KEY_SCRIPT + key - FIRST_KEY;
        const uint8_t what = in.get<uint8_t>();
        if (what % 2 == 0 || bossCount == 0)
        {
            script.Lines.push_back(
                content::CDesignFileWriter::line(SCRIPT_LINE_ACTION, DESIGN_ELEMENT_APPLICATION, 0, key, 2, {1}));
        }
        else
        {
            static const int32_t usual[] = {1, 3, 10, 0, 2};
            const int32_t arg = what & 0x80 ? Property(in) : usual[(what >> 1) % 5];
            script.Lines.push_back(content::CDesignFileWriter::line(
                SCRIPT_LINE_ACTION, DESIGN_ELEMENT_ACTOR, firstBossId + in.get<uint8_t>() % bossCount, 0, 0, {arg}));
        }
        scripts.Scripts.push_back(script);
    }
    return scripts;
}

//! The design: the hero, the bosses the input places and the way-point graph, the application and the key scripts.
//! A row of a type not landed yet is read and left out, so an input means the same before and after it lands.
std::vector<content::SDesignElement> Design(SFuzzReader& in, int& bossCount, bool finalArena)
{
    const CBossWorld& world = CBossWorld::Get();
    content::SDesignElement actors;
    actors.Type = DESIGN_ELEMENT_ACTOR;
    actors.Actors.push_back(enemy_stage::DesignHero(CENTRE, CENTRE + 1500));
    int id = 1;
    for (const SBossKind& row : Bosses())
    {
        if (row.FinalArena && !finalArena)
            continue;
        const int count = in.get<uint8_t>() % (row.MaxCount + 1);
        for (int n = 0; n < count; ++n)
        {
            content::SDesignActor a;
            a.Record.Type = row.Type;
            a.Record.Pos[0] = CENTRE + in.get<int16_t>() / 16;
            a.Record.Pos[1] = 200 + row.Height + in.get<int8_t>() * 4;
            a.Record.Pos[2] = CENTRE + in.get<int16_t>() / 16;
            // The look-at point may coincide with the position or lie straight above it.
            const int reach = in.get<uint8_t>() % 4 == 0 ? 0 : 10;
            a.Record.LookAt[0] = a.Record.Pos[0] + in.get<int8_t>() * reach;
            a.Record.LookAt[1] = a.Record.Pos[1];
            a.Record.LookAt[2] = a.Record.Pos[2] + in.get<int8_t>() * reach;
            const uint8_t flags = in.get<uint8_t>();
            a.Record.Active = flags % 8 != 0;
            // The first way point, another one, a missing id or none.
            const int wayPoints[] = {FIRST_POINT_ID, FIRST_POINT_ID + in.get<uint8_t>() % MAX_POINTS, 0, -1,
                                     FIRST_POINT_ID + MAX_POINTS + 50};
            a.Record.WayPoint[0] = row.UsesWayPoint ? wayPoints[(flags >> 3) % 5] : -1;
            a.Record.WayPoint[1] = -1;
            // The layout cut short or lengthened; each value kept or the input's.
            const int usual = static_cast<int>(row.Properties.size());
            const uint8_t length = in.get<uint8_t>();
            const int properties = length < 160 ? usual : length % 12;
            for (int k = 0; k < properties; ++k)
            {
                const bool keep = k < usual && in.get<uint8_t>() % 3 != 0;
                a.Properties.push_back(keep ? row.Properties[static_cast<size_t>(k)] : Property(in));
            }
            if (row.Type == 198 || row.Type == 205)
                for (int key = FIRST_KEY; key <= LAST_KEY; ++key)
                    a.Events.push_back({0, -1, FIRST_KEY_SCRIPT + key - FIRST_KEY, key});
            if (world.Landed(row.Type))
            {
                a.Record.ID = id++;
                actors.Actors.push_back(a);
            }
        }
    }
    bossCount = id - 1;
    return {actors, WayPointGraph(in, finalArena ? MAX_FINAL_POINTS : MAX_POINTS),
            content::CDemoStage::applicationOf(0, 1), KeyScripts(in, 1, bossCount)};
}

//! A record word: a property value, the input's bits, a float that is no number, infinite or huge, or a state
//! index outside every table.
int32_t RecordWord(SFuzzReader& in)
{
    const uint8_t how = in.get<uint8_t>();
    float f = 0.0f;
    switch (how % 12)
    {
    case 0:
        f = std::numeric_limits<float>::quiet_NaN();
        break;
    case 1:
        f = (how & 0x80 ? -1.0f : 1.0f) * std::numeric_limits<float>::infinity();
        break;
    case 2:
        f = (how & 0x80 ? -1.0f : 1.0f) * std::numeric_limits<float>::max();
        break;
    case 3:
        f = (how & 0x80 ? -1.0f : 1.0f) * 1.0e12f;
        break;
    case 4:
        f = static_cast<float>(CENTRE + in.get<int16_t>() / 8);
        break;
    case 5:
    {
        static const int32_t states[] = {-1, 17, 100, -2147483647 - 1, 2147483647};
        return states[(how >> 4) % 5];
    }
    case 6:
        return in.get<int32_t>();
    default:
        return Property(in);
    }
    int32_t word = 0;
    std::memcpy(&word, &f, sizeof word);
    return word;
}

//! A checkpoint record of the actor's own size, words from the input, given to its Load; Save(null), Save and Load
//! must report the one size.
void GiveRecord(CActorBase* actor, SFuzzReader& in)
{
    int size = -1;
    actor->Save(nullptr, &size);
    if (size < 0 || size > 4096 || size % 4 != 0)
    {
        std::fprintf(stderr, "type %d reports a record of %d bytes\n", actor->m_nType, size);
        std::abort();
    }
    std::vector<int32_t> record(static_cast<size_t>(size / 4) + 1);
    int written = -1;
    actor->Save(record.data(), &written);
    const uint8_t how = in.get<uint8_t>();
    // Kept as saved, or every word, or one word, the input's.
    for (size_t k = 0; k < static_cast<size_t>(size / 4); ++k)
        if (how % 3 == 1 || (how % 3 == 2 && k == static_cast<size_t>(how / 3) % (size / 4)))
            record[k] = RecordWord(in);
    int read = -1;
    actor->Load(record.data(), &read);
    if (written != size || read != size)
    {
        std::fprintf(stderr, "type %d: Save(null) %d, Save %d, Load %d bytes\n", actor->m_nType, size, written, read);
        std::abort();
    }
}

//! The arena's boss of a design id, or null when that id is missing.
CActorBase* Boss(projectile_level::CProjectileLevel& level, SFuzzReader& in, int bossCount)
{
    const uint8_t which = in.get<uint8_t>();
    return bossCount > 0 ? level.Actor(1 + which % bossCount) : nullptr;
}

//! A place among the bosses, now and then high above them.
irr::core::vector3df Place(SFuzzReader& in)
{
    const int x = CENTRE + in.get<int16_t>() / 12;
    const int y = 200 + in.get<int8_t>() * 12;
    const int z = CENTRE + in.get<int16_t>() / 12;
    return irr::core::vector3df(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

void ScriptCall(projectile_level::CProjectileLevel& level, SFuzzReader& in, int bossCount)
{
    CActorBase* actor = Boss(level, in, bossCount);
    const uint8_t m = in.get<uint8_t>();
    // The activation most of the time (the marks 1 and 3, the second stage 10, or another value), any other method
    // now and then.
    const int method = m < 192 ? 0 : m % 12;
    int args[16];
    for (int& a : args)
        a = Property(in);
    static const int usual[] = {1, 3, 10, 0, 2, 1, 3, 10};
    // The final boss's methods are 0 to 6; -1 and 7 lie just outside.
    static const int finalUsual[] = {0, 1, 2, 3, 4, 5, 6, -1, 7};
    if (m < 128)
        args[0] = actor && actor->m_nType == 205 ? finalUsual[m % 9] : usual[m % 8];
    if (actor)
        actor->ExecuteMethod(method, 16, args);
}

//! A blow of the hero through the actors manager: a box of the input's size round a boss (or a place), any damage.
void Blow(projectile_level::CProjectileLevel& level, SFuzzReader& in, int bossCount)
{
    CActorBase* target = Boss(level, in, bossCount);
    const uint8_t how = in.get<uint8_t>();
    irr::core::vector3df at = target && how % 4 != 0 ? target->m_vPos : Place(in);
    at.Y += static_cast<float>(in.get<int8_t>() * 10);
    const float half = static_cast<float>(1 + in.get<uint8_t>() * 4);
    irr::core::aabbox3df box(at - irr::core::vector3df(half, half, half), at + irr::core::vector3df(half, half, half));
    const int type = in.get<uint8_t>() % 20;
    const int damage = Property(in);
    ATTACK_PARAM hit = level.hero->MakeHit(type, damage);
    hit.Attacker = level.hero;
    hit.Point = at;
    level.m_AI.GetActorsManager()->CheckAttckByAttackBox(&box, level.hero, &hit, nullptr, -1, -1);
}

// --- the final boss's satellites ---------------------------------------------------------------------------------

//! A coordinate about centre: near the arena most of the time, now and then far beyond it.
float Coordinate(SFuzzReader& in, int centre)
{
    const uint8_t how = in.get<uint8_t>();
    const float near = static_cast<float>(centre + in.get<int16_t>() / 8);
    return how % 8 == 0 ? near * 1000.0f : near;
}

irr::core::vector3df Point(SFuzzReader& in)
{
    const float x = Coordinate(in, CENTRE);
    const float y = Coordinate(in, 200);
    return irr::core::vector3df(x, y, Coordinate(in, CENTRE));
}

//! One satellite made, woken or restarted with the input's arguments, as the final boss would, or beside it; 0 and 7
//! (the zeros past the input's end) make none.
void Satellite(projectile_level::CProjectileLevel& level, SFuzzReader& in)
{
    CActorsManager* actors = level.m_AI.GetActorsManager();
    auto* boss = dynamic_cast<CActor_Boss_TarvikPobo*>(actors->FindFirstActor(205));
    const uint8_t op = in.get<uint8_t>();
    switch (op % 8)
    {
    case 1:
        if (auto* f = dynamic_cast<CActor_WeaponPlume*>(actors->CreateTempActor(10000)))
        {
            const irr::core::vector3df start = Point(in), target = Point(in);
            f->InitForCreate(start, target, level.hero->m_vPos, static_cast<float>(in.get<int8_t>()),
                             in.get<uint8_t>() % 4);
        }
        break;
    case 2:
    {
        auto* hole = dynamic_cast<CActor_BlackHole*>(actors->FindFirstActor(10004));
        if (!hole || (op & 0x80))
        {
            if (auto* made = dynamic_cast<CActor_BlackHole*>(actors->CreateTempActor(10004)))
                made->InitForCreate(Point(in));
        }
        else
            hole->EnterState(in.get<uint8_t>() % 8);
        break;
    }
    case 3:
        if (auto* egg = dynamic_cast<CActor_WeaponEgg*>(actors->CreateTempActor(208)))
        {
            const irr::core::vector3df start = Point(in), target = Point(in);
            egg->InitForCreate(start, target, static_cast<float>(in.get<uint8_t>() * 10), in.get<uint8_t>() % 3);
            if (op & 0x80)
                egg->SetThrowToTarget(1);
        }
        break;
    case 4:
        if (auto* chain = dynamic_cast<CActor_WeaponChain*>(actors->CreateTempActor(213)))
        {
            irr::core::vector3df at = Point(in);
            chain->InitWeapon(at, op & 0x80 ? boss : nullptr);
        }
        break;
    case 5:
        if (auto* ball = dynamic_cast<CActor_BlackBall*>(actors->CreateTempActor(10003)))
            ball->InitForCreate(Point(in), static_cast<float>(in.get<int8_t>()), (op & 0x80) != 0);
        break;
    case 6:
        if (auto* caster = dynamic_cast<CEnemy_WitchStandMagic*>(actors->CreateTempActor(10005)))
        {
            caster->InitForCreate(Point(in));
            const int kind = in.get<uint8_t>() % 4;
            const irr::core::vector3df target = Point(in);
            caster->ActiveMagic(kind, target, op & 0x80 ? static_cast<CActorBase*>(boss) : nullptr,
                                in.get<uint8_t>() % 5, in.get<uint8_t>() * 20, (op & 0x40) != 0);
        }
        break;
    default:
        break;
    }
}


extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The hero's deaths and the bosses' activations save the settings and the checkpoint.
    fuzzSaveFolder("garvo_fuzz_boss_records");
    const CBossWorld& world = CBossWorld::Get();
    std::fprintf(stderr, "fuzz_boss_records: landed kinds:");
    for (int type : world.m_Landed)
        std::fprintf(stderr, " %d", type);
    std::fprintf(stderr, "\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 14))
        return 0;
    CBossWorld::Get();
    SFuzzReader in{data, size};
    const uint8_t head = in.get<uint8_t>();
    const int mode = head & 1;
    const bool finalArena = (head & FINAL_ARENA) != 0;
    int bossCount = 0;
    projectile_level::CProjectileLevel level(Design(in, bossCount, finalArena), mode);
    if (!level.m_bLoaded || !level.hero)
        std::abort();
    // The hero is the stage's own, or the carried hero the dragon looks for first.
    if (head & 2)
        level.hero->m_nType = 193;
    // The level has no camera route: the bosses are held in view but for those the input leaves to the clip.
    for (int id = 1; id <= bossCount; ++id)
        if (CActorBase* boss = level.Actor(id))
        {
            projectile_level::CProjectileLevel::HoldInView(boss, in.get<uint8_t>() % 4 != 0);
            if (auto* dragon = dynamic_cast<CBoss_Dragon*>(boss))
            {
                dragon->SetUpActor();
                level.hero->m_pDragon = dragon;
            }
        }
    // The final arena starts with one satellite of each kind the input asks for about.
    if (finalArena)
        for (int k = in.get<uint8_t>() % 9; k > 0; --k)
            Satellite(level, in);
    // A restored checkpoint: every boss and pillar loads a record.
    if (head & 4)
        for (int id = 1; id <= bossCount; ++id)
            if (CActorBase* boss = level.Actor(id))
                GiveRecord(boss, in);
    for (int frame = 0; frame < FRAMES; ++frame)
    {
        switch (fuzz_level::PadStep(in, level.m_Pad))
        {
        case 1:
            ScriptCall(level, in, bossCount);
            break;
        case 2:
            Blow(level, in, bossCount);
            break;
        case 3:
        {
            // The hero jumps among the bosses, facing anywhere.
            level.hero->m_vPos = Place(in);
            level.hero->m_nAngleY = level.hero->m_nFacing = level.hero->m_nTargetFacing = in.get<uint16_t>();
            break;
        }
        case 4:
            if (in.get<uint8_t>() % 4 == 0)
                level.hero->Die(0, 0);
            break;
        case 5:
            if (CActorBase* boss = Boss(level, in, bossCount))
                GiveRecord(boss, in);
            break;
        case 6:
            fuzz_level::HitActor(Boss(level, in, bossCount), level.hero, in);
            break;
        case 7:
            if (CActorBase* boss = Boss(level, in, bossCount))
                projectile_level::CProjectileLevel::HoldInView(boss, in.get<uint8_t>() % 2 == 0);
            break;
        default:
            break;
        }
        if (finalArena)
            Satellite(level, in);
        level.Frame(frame % DRAWN_EVERY == 0 || frame == FRAMES - 1);
        fuzz_level::CheckAllFinite(level.m_AI.GetActorsManager());
    }
    return 0;
}

} // namespace fuzz_boss_records
