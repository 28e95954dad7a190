// The projectile kinds the projectiles' fuzz target, benchmark and factory test work over: the placed throwers' level
// types, each with the properties a record of it carries, and the spawn ids thrown through CActor_Enemy::CreateCaster
// (the blocks they take are the enemy base's layouts, CActor_Enemy::GetCasterBlockLayout). A kind joins all three by
// its id here; the programs leave out an id the factory makes no kind of its own for, which CProjectileKindsTest
// rules out for every listed id.
#pragma once

#include "game/actors/CActorBase.h"
#include "game/bosses/projectiles/CActor_Projectile.h"
#include "game/level/CGameObjectManager_Actor.h"

#include <cstdint>
#include <memory>
#include <typeinfo>
#include <vector>

namespace projectile_kinds
{

//! A placed thrower: its level type, the properties a record of it carries (the layout its class reads, with
//! ordinary values; property 0 is unread) and whether it reads the record's way points.
struct SPlacedKind
{
    int Type;
    std::vector<int32_t> Properties;
    bool WayPoints;
};

inline const std::vector<SPlacedKind>& PlacedRows()
{
    static const std::vector<SPlacedKind> rows = {
        // The fire-bottle emitter: its period in fifteenths of a second; it throws at its first way point, whose
        // chain the fire runs along.
        {86, {0, 15}, true},
        // The goose turret: its period in fifteenths of a second and the size of its fan.
        {170, {0, 10, 5}, false},
        // The lava-stone emitter: launch speed (tenths of a unit a millisecond), gravity (ten-thousandths), period
        // in milliseconds and the stones' size in percent; it throws towards its look-at point.
        {190, {0, 20, 98, 1500, 100}, false},
        // The electric net: its posts are the chain of its way point.
        {259, {0}, true},
    };
    return rows;
}

//! The spawn ids of the run-time projectiles, in increasing order.
inline const std::vector<int>& SpawnIds()
{
    static const std::vector<int> ids = {9979, 9983, 9984, 9985, 9986, 9988, 9989, 9990,
                                         9991, 9995, 9996, 9997, 9998, 9999, 10001, 10002};
    return ids;
}

//! What the level factory makes for a placed type, without a level (null when it makes nothing).
inline std::unique_ptr<CActorBase> MakePlacedKind(int type)
{
    CGameObject_Actor record;
    record.m_Record.Type = type;
    std::unique_ptr<CActorBase> made(CActorBase::CreateActor(&record));
    record.m_pActor = nullptr;
    if (made)
        made->m_pLevelObject = nullptr;
    return made;
}

//! Whether the factory makes a kind of its own for a placed type (not a bare CActorBase).
inline bool PlacedKindLanded(int type)
{
    const std::unique_ptr<CActorBase> made = MakePlacedKind(type);
    if (!made)
        return false;
    const CActorBase& actor = *made;
    return typeid(actor) != typeid(CActorBase);
}

//! Whether the factory makes an actor for a spawn id (an id it does not know makes none).
inline bool SpawnKindLanded(int id)
{
    const std::unique_ptr<CActorBase> made(CActorBase::CreateTempActor(id));
    return made != nullptr;
}

//! The listed placed types the factory makes a kind of its own for.
inline std::vector<int> LandedPlaced()
{
    std::vector<int> landed;
    for (const SPlacedKind& row : PlacedRows())
        if (PlacedKindLanded(row.Type))
            landed.push_back(row.Type);
    return landed;
}

//! The listed spawn ids the factory makes an actor for.
inline std::vector<int> LandedSpawned()
{
    std::vector<int> landed;
    for (int id : SpawnIds())
        if (SpawnKindLanded(id))
            landed.push_back(id);
    return landed;
}

//! The row of a placed type, or null.
inline const SPlacedKind* PlacedRow(int type)
{
    for (const SPlacedKind& row : PlacedRows())
        if (row.Type == type)
            return &row;
    return nullptr;
}

} // namespace projectile_kinds
