// A small stage of the dragon's own tests, built with the content builder and played through the level world with the
// real hero and the demo bundle mounted: flat ground, the dragon (198) in the air over the middle with a ring of six
// way points round it, the chains its ring mends are tested on, and an event script per event key (8 to 14) that
// sets level variable key to 1, so a test reads which keys ran.
#pragma once

#include "tests/game/enemies/EnemyPlayStage.h"

#include "game/bosses/CBoss_Dragon.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CActorsManager.h"
#include "game/level/CGameObject_Application.h"
#include "game/level/CGameObjectManager.h"
#include "tools/content/CDemoCameraRoutes.h"
#include "tools/content/CDemoPropStage.h"
#include "tools/content/CDemoStage.h"
#include "tools/content/CDesignFileWriter.h"
#include "tools/content/CZipWriter.h"

#include <cmath>
#include <string>
#include <vector>

namespace dragon_test
{

using irr::core::vector3df;

//! A stage the bundle does not build, for these tests alone: its files live in the test's own archive, never in the bundle.
constexpr int STAGE = 17;
constexpr int GROUND_Y = 0;
constexpr int DRAGON_ID = 1;
constexpr int DRAGON_AT[3] = {0, 600, 1200};
//! Properties 0 to 3: the hit points at initialisation, of the air phase, the ground phase and the second stage.
constexpr int DRAGON_HP[4] = {500, 30, 20, 40};
//! The hero's start, 3000 in front of the dragon (out of its swipe's reach).
constexpr int HERO_AT[2] = {0, -1800};

//! Way-point ids are their places in the design, after the camera routes' 0 to 10.
//! The ring: six points on a circle of radius RING_RADIUS round the origin, ids RING_FIRST.., each linked to the next
//! and the last back to the first. Point i stands at angle i x 60 degrees from +x towards +z.
constexpr int RING_FIRST = 11;
constexpr int RING_COUNT = 6;
constexpr float RING_RADIUS = 1700.0f;
//! A chain that loops back to its second point: 17 -> 18 -> 19 -> 18.
constexpr int LOOP_FIRST = 17;
//! A chain whose link names a way point the stage lacks: 20 -> 21 -> 99.
constexpr int BROKEN_FIRST = 20;
constexpr int MISSING_ID = 99;
//! A lone point linked to itself.
constexpr int LONE_ID = 22;

//! The keys the dragon's events name and the variables their scripts set.
constexpr int FIRST_KEY = 8;
constexpr int LAST_KEY = 14;

inline vector3df RingPoint(int i)
{
    const double a = i * 3.14159265358979323846 / 3.0;
    return vector3df(static_cast<float>(std::lround(RING_RADIUS * std::cos(a))), static_cast<float>(GROUND_Y),
                     static_cast<float>(std::lround(RING_RADIUS * std::sin(a))));
}

inline std::vector<uint8_t> BuildStageArchive()
{
    std::vector<content::SDesignActor> actors = {content::CDemoPropStage::hero(HERO_AT[0], HERO_AT[1], GROUND_Y)};
    const int at[2] = {DRAGON_AT[0], DRAGON_AT[2]};
    content::SDesignActor dragon = content::CDemoPropStage::standing(
        DRAGON_ID, 198, at, GROUND_Y, {DRAGON_HP[0], DRAGON_HP[1], DRAGON_HP[2], DRAGON_HP[3]});
    dragon.Record.Pos[1] = DRAGON_AT[1];
    dragon.Record.LookAt[1] = DRAGON_AT[1];
    dragon.Record.LookAt[2] = DRAGON_AT[2] - 1000; // facing the hero
    dragon.Record.WayPoint[0] = RING_FIRST;
    dragon.Record.WayPoint[1] = -1;
    std::vector<content::SDesignScript> scripts;
    for (int key = FIRST_KEY; key <= LAST_KEY; ++key)
    {
        // Scripts 0 and 1 are the stage's start and entry.
        const int id = 2 + key - FIRST_KEY;
        dragon.Events.push_back({0, -1, id, key});
        scripts.push_back({id, {content::CDesignFileWriter::line(SCRIPT_LINE_ACTION, DESIGN_ELEMENT_APPLICATION, 0,
                                                                  key, 2, {1})}});
    }
    actors.push_back(dragon);

    std::vector<content::SDesignWayPoint> points;
    for (int i = 0; i < RING_COUNT; ++i)
    {
        const vector3df p = RingPoint(i);
        points.push_back(content::CDemoCameraRoutes::point(RING_FIRST + i, static_cast<int>(p.X), GROUND_Y,
                                                           static_cast<int>(p.Z),
                                                           RING_FIRST + (i + 1) % RING_COUNT, "ring"));
    }
    points.push_back(content::CDemoCameraRoutes::point(LOOP_FIRST, -1500, GROUND_Y, -1500, LOOP_FIRST + 1, "loop"));
    points.push_back(content::CDemoCameraRoutes::point(LOOP_FIRST + 1, -500, GROUND_Y, -1500, LOOP_FIRST + 2, "loop"));
    points.push_back(content::CDemoCameraRoutes::point(LOOP_FIRST + 2, 500, GROUND_Y, -1500, LOOP_FIRST + 1, "loop"));
    points.push_back(content::CDemoCameraRoutes::point(BROKEN_FIRST, -1500, GROUND_Y, 1500, BROKEN_FIRST + 1, "cut"));
    points.push_back(content::CDemoCameraRoutes::point(BROKEN_FIRST + 1, -500, GROUND_Y, 1500, MISSING_ID, "cut"));
    points.push_back(content::CDemoCameraRoutes::point(LONE_ID, 1500, GROUND_Y, 1500, LONE_ID, "lone"));

    content::CZipWriter zip(true);
    if (!content::CDemoStage::addStageFiles(zip, "Stage" + std::to_string(STAGE),
                                            content::CDemoPropStage::flatOptions(STAGE, GROUND_Y),
                                            content::CDemoPropStage::design(actors, {}, points, {}, scripts),
                                            nullptr))
        return {};
    return zip.build();
}

inline const std::vector<uint8_t>& StageArchive()
{
    static const std::vector<uint8_t> archive = BuildStageArchive();
    return archive;
}

//! The stage in play in a frame mode (1: 30 ms, 0: 60 ms), the hero made the carried hero (193) and the dragon set
//! up again to find it.
struct SDragonStage : enemy_play::CEnemyPlayStage
{
    explicit SDragonStage(int mode, bool nullDriver = true)
        : CEnemyPlayStage(STAGE, mode, nullptr, &StageArchive(), nullDriver)
    {
        if (!m_bLoaded)
            return;
        dragon = dynamic_cast<CBoss_Dragon*>(Actor(DRAGON_ID));
        if (!dragon)
            return;
        hero->m_nType = 193;
        dragon->m_bNoCameraClip = 1;
        dragon->SetUpActor();
    }

    CGameObject_Application* App() const { return m_AI.GetGameObjectManager()->GetApplication(); }
    //! Whether event key's script has run.
    bool KeyRan(int key) const { return App() && App()->m_aVariables[key] == 1; }
    //! Forgets the keys that ran.
    void ClearKeys() const
    {
        for (int key = FIRST_KEY; key <= LAST_KEY; ++key)
            App()->m_aVariables[key] = 0;
    }
    CGameObjectManager* Objects() const { return m_AI.GetGameObjectManager(); }

    CBoss_Dragon* dragon = nullptr;
};

} // namespace dragon_test
