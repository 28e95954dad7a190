// A small stage of the final boss's flight tests, built with the content builder and played through the level world
// with the real hero and the demo bundle mounted: level ground over the whole field up to its border walls with a
// raised block in one corner, the boss (205) in the air over the middle, and its way point chains: one of eight
// points (one over the block), one of 25, one of two. The flight is driven by the test, one chase update at a time,
// and the choice of a way point is seen through a camera of the test's own.
#pragma once

#include "tests/game/bosses/projectiles/ParabolaStage.h"
#include "tests/game/enemies/EnemyPlayStage.h"

#include "game/bosses/CActor_Boss_TarvikPobo.h"
#include "game/camera/CGameCamera.h"
#include "game/flow/CGame.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CAIManager.h"
#include "tools/content/CDemoCameraRoutes.h"
#include "tools/content/CDemoPropStage.h"
#include "tools/content/CDemoStage.h"
#include "tools/content/CZipWriter.h"

#include "engine/scene/ICameraSceneNode.h"
#include "engine/scene/ISceneCollisionManager.h"
#include "engine/scene/ISceneManager.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace flight_test
{

using irr::core::vector3df;
using CWarnings = parabola_stage::CLogLines;

//! A stage the bundle does not build, for these tests alone: its files live in the test's own archive, never in the bundle.
constexpr int STAGE = 17;
constexpr int BOSS_ID = 1;
constexpr int BOSS_AT[3] = {0, 900, 0};
constexpr int BOSS_HP = 1000;
constexpr int HERO_AT[2] = {0, -1500};

//! The raised block: tiles 2..5 by 17..20, x -2000..-1200 and z 1000..1800, its top at BLOCK_TOP.
constexpr int BLOCK_TOP = 400;
//! The border walls stand at x and z +-2400.
constexpr float WALL_X = 2400.0f;

//! Way point ids are their places in the design, after the camera routes' 0 to 10. The way points' own heights,
//! WAY_POINT_Y, are never used.
constexpr int WAY_POINT_Y = 1234;
constexpr int MAIN_FIRST = 11;
constexpr int MAIN_COUNT = 8;
constexpr int MAIN_POINTS[MAIN_COUNT][2] = {{-1500, 500},  {0, 1500},    {-1600, 1400}, {1500, 500},
                                            {1500, -1000}, {-800, -800}, {800, 1800},   {0, -300}};
//! The entry of the main chain over the raised block.
constexpr int MAIN_OVER_BLOCK = 2;
constexpr int LONG_FIRST = MAIN_FIRST + MAIN_COUNT;
constexpr int LONG_COUNT = 25;
constexpr int PAIR_FIRST = LONG_FIRST + LONG_COUNT;
constexpr int PAIR_COUNT = 2;
constexpr int MISSING_ID = 99;

inline int LongPointX(int i)
{
    return -2000 + 160 * i;
}

inline std::vector<uint8_t> BuildStageArchive()
{
    std::vector<content::SDesignActor> actors = {content::CDemoPropStage::hero(HERO_AT[0], HERO_AT[1], 0)};
    const int at[2] = {BOSS_AT[0], BOSS_AT[2]};
    content::SDesignActor boss = content::CDemoPropStage::standing(BOSS_ID, 205, at, 0, {BOSS_HP});
    boss.Record.Pos[1] = BOSS_AT[1];
    boss.Record.LookAt[1] = BOSS_AT[1];
    boss.Record.WayPoint[0] = MAIN_FIRST;
    boss.Record.WayPoint[1] = -1;
    actors.push_back(boss);

    std::vector<content::SDesignWayPoint> points;
    for (int i = 0; i < MAIN_COUNT; ++i)
        points.push_back(content::CDemoCameraRoutes::point(MAIN_FIRST + i, MAIN_POINTS[i][0], WAY_POINT_Y,
                                                           MAIN_POINTS[i][1],
                                                           i + 1 < MAIN_COUNT ? MAIN_FIRST + i + 1 : -1, "main"));
    for (int i = 0; i < LONG_COUNT; ++i)
        points.push_back(content::CDemoCameraRoutes::point(LONG_FIRST + i, LongPointX(i), WAY_POINT_Y, 2000,
                                                           i + 1 < LONG_COUNT ? LONG_FIRST + i + 1 : -1, "long"));
    points.push_back(content::CDemoCameraRoutes::point(PAIR_FIRST, -500, WAY_POINT_Y, -2000, PAIR_FIRST + 1, "pair"));
    points.push_back(content::CDemoCameraRoutes::point(PAIR_FIRST + 1, 500, WAY_POINT_Y, -2000, -1, "pair"));

    // The block first: the first clearing a tile lies in wins.
    content::SStageOptions options = content::CDemoStage::baseOptions();
    options.Seed = STAGE;
    options.Clearings.push_back({2, 17, 5, 20, BLOCK_TOP});
    options.Clearings.push_back({0, 0, options.TilesX - 1, options.TilesZ - 1, 0});

    content::CZipWriter zip(true);
    if (!content::CDemoStage::addStageFiles(zip, "Stage" + std::to_string(STAGE), options,
                                            content::CDemoPropStage::design(actors, {}, points), nullptr))
        return {};
    return zip.build();
}

inline const std::vector<uint8_t>& StageArchive()
{
    static const std::vector<uint8_t> archive = BuildStageArchive();
    return archive;
}

//! The stage in play at 30 ms (mode 1) or 60 ms (mode 0) frames, with the boss, the hero held where the test says,
//! and the level's frames never run: the test steps the flight itself.
class CFlightStage : public enemy_play::CEnemyPlayStage
{
public:
    explicit CFlightStage(int mode = 1) : CEnemyPlayStage(STAGE, mode, nullptr, &StageArchive())
    {
        if (!m_bLoaded)
            return;
        boss = dynamic_cast<CActor_Boss_TarvikPobo*>(Actor(BOSS_ID));
        HoldHero(vector3df(static_cast<float>(HERO_AT[0]), 50.0f, static_cast<float>(HERO_AT[1])),
                 vector3df(0.0f, 0.0f, 1.0f));
    }

    ~CFlightStage()
    {
        // The camera's route points were the test's: the camera forgets them before they go.
        if (CGameCamera* camera = m_AI.GetGameCamera())
        {
            camera->m_pCurNode = m_pSavedCur;
            camera->m_pNextNode = m_pSavedNext;
        }
    }

    //! The flight's update as the boss's own update calls it, with a frame time of the stage's mode.
    void Fly(int updates = 1)
    {
        for (int i = 0; i < updates; ++i)
        {
            boss->m_fFrameTime = static_cast<float>(FrameMs());
            boss->UpdateChaseState();
        }
    }

    //! The boss's way point list replaced by points.
    void SetWayPoints(const std::vector<vector3df>& points)
    {
        boss->m_nWayPointCount = static_cast<int>(points.size());
        for (size_t i = 0; i < points.size(); ++i)
            boss->m_aWayPoints[i] = points[i];
    }

    //! A camera of the test's own, made active, at from looking at to.
    void LookFrom(const vector3df& from, const vector3df& to)
    {
        irr::scene::ISceneManager* scene = CIrrDevice::GetSceneManager();
        m_pCamera = scene->addCameraSceneNode(nullptr, from, to);
        m_pCamera->updateAbsolutePosition(false);
        m_pCamera->OnRegisterSceneNode();
    }

    //! The camera's route runs from a to b (the points the game camera takes as its current and next).
    void SetRoute(const vector3df& a, const vector3df& b)
    {
        CGameCamera* camera = m_AI.GetGameCamera();
        if (!m_bRouteSaved)
        {
            m_pSavedCur = camera->m_pCurNode;
            m_pSavedNext = camera->m_pNextNode;
            m_bRouteSaved = true;
        }
        m_RouteA.vPos = a;
        m_RouteB.vPos = b;
        camera->m_pCurNode = &m_RouteA;
        camera->m_pNextNode = &m_RouteB;
    }

    //! The camera keeps no route (a stage without a segment).
    void ClearRoute()
    {
        SetRoute(vector3df(), vector3df());
        CGameCamera* camera = m_AI.GetGameCamera();
        camera->m_pCurNode = nullptr;
        camera->m_pNextNode = nullptr;
    }

    irr::scene::ISceneCollisionManager* Screen() const
    {
        return CIrrDevice::GetSceneManager()->getSceneCollisionManager();
    }

    //! The screen x the boss's choice reads for a way point, in the 480-wide layout space: the point lifted by the
    //! flight height.
    int ScreenX(const vector3df& wayPoint) const
    {
        const int pixel = Screen()
                              ->getScreenCoordinatesFrom3DPosition(wayPoint + vector3df(0.0f, boss->m_fFlightHeight, 0.0f))
                              .X;
        return static_cast<int>(static_cast<float>(pixel) * GetWidthProportion());
    }

    //! The way point whose lifted point lies at distance along the camera's ray through the layout's x (at the
    //! height of the camera's target on the screen).
    vector3df WayPointOnScreen(int x, float distance) const
    {
        const irr::core::position2di target = Screen()->getScreenCoordinatesFrom3DPosition(m_pCamera->getTarget());
        const int pixel = static_cast<int>(std::lround(static_cast<float>(x) / GetWidthProportion()));
        const irr::core::line3df ray = Screen()->getRayFromScreenCoordinates(irr::core::position2di(pixel, target.Y));
        const vector3df lifted = ray.start + ray.getVector().normalize() * distance;
        return lifted - vector3df(0.0f, boss->m_fFlightHeight, 0.0f);
    }

    CActor_Boss_TarvikPobo* boss = nullptr;

private:
    irr::scene::ICameraSceneNode* m_pCamera = nullptr;
    _CameraWayPointNode m_RouteA;
    _CameraWayPointNode m_RouteB;
    _CameraWayPointNode* m_pSavedCur = nullptr;
    _CameraWayPointNode* m_pSavedNext = nullptr;
    bool m_bRouteSaved = false;
};

} // namespace flight_test
