// A stage of the goose turret's, the flying apple's, the whirlwind's and the witch light's tests, built with the
// content builder and played through the level world with the real hero: level ground, five goose turrets (each
// waiting, inactive, until a test wakes it), a villager whose CreateCaster throws the whirlwinds and lights, and a
// chain of way points for the whirlwinds.
#pragma once

#include "tests/engine/io/IoTestHelpers.h"
#include "tests/game/enemies/EnemyPlayStage.h"

#include "game/bosses/projectiles/CActor_GooseFire.h"
#include "game/bosses/projectiles/CActor_WeaponLineFireStone.h"
#include "game/enemies/CActor_Enemy.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CActorsManager.h"
#include "tools/content/CDemoCameraRoutes.h"
#include "tools/content/CDemoPropStage.h"
#include "tools/content/CDemoStage.h"
#include "tools/content/CZipWriter.h"

#include <string>
#include <vector>

namespace goose_test
{

using irr::core::vector3df;

//! A stage the bundle does not build, for these tests alone (its files are mounted beside the bundle's).
constexpr int STAGE = 17;
constexpr int GROUND_Y = 0;
//! The hero's start, looking along +z.
constexpr int HERO_AT[2] = {0, 0};

//! A turret of the design: its id, place (x, z), look-at offset (x, z) and properties.
struct STurret
{
    int Id;
    int At[2];
    int Look[2];
    std::vector<int32_t> Properties;
};
//! Looking along +z, a shot every 10/15 s, fans of five, four and one (from 0), and one whose record lacks the
//! fan size; the last looks 5 degrees short of a whole turn (its base yaw near 2 pi).
const STurret MAIN_TURRET = {1, {-1000, -1000}, {0, 1000}, {0, 10, 5}};
const STurret FOUR_TURRET = {2, {1000, -1000}, {0, 1000}, {0, 10, 4}};
const STurret ONE_TURRET = {3, {1000, 1000}, {0, 1000}, {0, 0, 0}};
const STurret SHORT_TURRET = {4, {-1000, 1000}, {0, 1000}, {0, 10}};
const STurret WRAP_TURRET = {5, {0, -1500}, {-87, 996}, {0, 10, 5}};
//! A quick fan of five (a shot every 66 ms of cooling) alone across the stage's middle, for the drawn fan.
const STurret FAST_TURRET = {6, {-1600, 0}, {0, 1000}, {0, 1, 5}};
const STurret* const TURRETS[] = {&MAIN_TURRET, &FOUR_TURRET, &ONE_TURRET, &SHORT_TURRET, &WRAP_TURRET, &FAST_TURRET};

//! The villager that casts (inactive: it only throws when a test calls its CreateCaster).
constexpr int CASTER_ID = 7;
constexpr int CASTER_AT[2] = {1500, 1500};

//! The whirlwind's chain (ids after the camera routes' 0 to 10): three points, and a lone point with no leg.
constexpr int CHAIN_FIRST = 11;
constexpr int CHAIN[3][2] = {{-1600, -200}, {-1600, 600}, {-800, 600}};
constexpr int LONE_POINT = 14;

inline std::vector<uint8_t> BuildStageArchive()
{
    std::vector<content::SDesignActor> actors = {content::CDemoPropStage::hero(HERO_AT[0], HERO_AT[1], GROUND_Y)};
    for (const STurret* t : TURRETS)
    {
        content::SDesignActor a = content::CDemoPropStage::standing(t->Id, 170, t->At, GROUND_Y, t->Properties);
        a.Record.LookAt[0] = t->At[0] + t->Look[0];
        a.Record.LookAt[2] = t->At[1] + t->Look[1];
        a.Record.Active = 0;
        actors.push_back(a);
    }
    content::SDesignActor caster =
        content::CDemoPropStage::standing(CASTER_ID, 26, CASTER_AT, GROUND_Y, {20, 1, 1, 0, 0, 0, 0, 1500, 0});
    caster.Record.Active = 0;
    actors.push_back(caster);
    std::vector<content::SDesignWayPoint> points;
    for (int i = 0; i < 3; ++i)
        points.push_back(content::CDemoCameraRoutes::point(CHAIN_FIRST + i, CHAIN[i][0], GROUND_Y, CHAIN[i][1],
                                                           i < 2 ? CHAIN_FIRST + i + 1 : -1, "wind"));
    points.push_back(content::CDemoCameraRoutes::point(LONE_POINT, 1800, GROUND_Y, -1800, -1, "lone"));

    content::CZipWriter zip(true);
    if (!content::CDemoStage::addStageFiles(zip, "Stage" + std::to_string(STAGE),
                                            content::CDemoPropStage::flatOptions(STAGE, GROUND_Y),
                                            content::CDemoPropStage::design(actors, {}, points), nullptr))
        return {};
    return zip.build();
}

inline const std::vector<uint8_t>& StageArchive()
{
    static const std::vector<uint8_t> archive = BuildStageArchive();
    return archive;
}

//! The stage in play in a frame mode (1: 30 ms, 0: 60 ms).
struct SGooseStage : enemy_play::CEnemyPlayStage
{
    //! nullDriver false: drawn on the GL screen that is current.
    explicit SGooseStage(int mode, bool nullDriver = true)
        : CEnemyPlayStage(STAGE, mode, nullptr, &StageArchive(), nullDriver)
    {
    }

    CActor_GooseFire* Turret(const STurret& t) const { return dynamic_cast<CActor_GooseFire*>(Actor(t.Id)); }
    CActor_Enemy* Caster() const { return Enemy(CASTER_ID); }
    CActorsManager* Actors() const { return m_AI.GetActorsManager(); }

    //! The temporary actors of a spawn id, oldest first.
    std::vector<CActorBase*> Spawned(int id) const
    {
        std::vector<CActorBase*> out;
        CActorsManager* a = Actors();
        for (int i = a->m_nPlacedCount; i < a->m_nActorCount; ++i)
            if (a->m_ppActors[i] && a->m_ppActors[i]->m_nType == id)
                out.push_back(a->m_ppActors[i]);
        return out;
    }

    //! The hero stands at (x, ground, z), in its waiting state, facing along +z.
    void Stand(float x, float z)
    {
        PlaceHero(vector3df(x, static_cast<float>(GROUND_Y), z), vector3df(x, static_cast<float>(GROUND_Y), z + 1000));
    }
};

} // namespace goose_test
