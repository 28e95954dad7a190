// The climbing stage of the hero's tests, built with the content builder and played through the level world with the
// demo bundle mounted: level ground with a climbing wall (106), an ordinary rope along z and one along x, a slide rope
// running down along x (162, between way points) and a ring (105), each apart from the others. The hero is the
// design's, driven by touch keys at 30 ms (mode 1) or 60 ms (mode 0) frames.
#pragma once

#include "tests/game/enemies/EnemyPlayStage.h"
#include "tests/game/hero/HeroStage.h"

#include "game/camera/CGameCamera.h"
#include "game/level/CActorsManager.h"
#include "game/props/CActor_ClimbWall.h"
#include "game/props/CActor_Rope.h"
#include "game/props/CActor_SwingPoint.h"

#include "tools/content/CDemoCameraRoutes.h"
#include "tools/content/CDemoPropStage.h"
#include "tools/content/CDemoStage.h"
#include "tools/content/CZipWriter.h"

#include <string>
#include <vector>

namespace climb_test
{

using irr::core::vector3df;

//! A stage the bundle does not build, for these tests alone: its files live in the test's own archive, never in the bundle.
constexpr int STAGE = 17;
constexpr int HERO_AT[2] = {-1000, -1500};
//! The wall: 400 wide (its ends 300 to either side along x), 2000 high, facing +z (the hero climbs facing +z).
constexpr int WALL_ID = 1;
constexpr int WALL_AT[2] = {-1000, -800};
constexpr int WALL_WIDTH = 400;
constexpr int WALL_HEIGHT = 2000;
//! The ordinary ropes hang ROPE_Y high (their way points 1000 lower): one from (x, z0) to (x, z1), one across x.
constexpr int ROPE_ID = 2;
constexpr int ROPE_Y = 1000;
constexpr int ROPE_X = 1000;
constexpr int ROPE_Z[2] = {-1600, -400};
constexpr int CROSS_ROPE_ID = 3;
constexpr int CROSS_ROPE_Z = 1000;
constexpr int CROSS_ROPE_X[2] = {400, 1600};
//! The slide rope runs down along -x from 1400 to 1000 high.
constexpr int SLIDE_ROPE_ID = 4;
constexpr int SLIDE_ROPE_Z = 1600;
constexpr int SLIDE_ROPE_X[2] = {-200, -1800};
constexpr int SLIDE_ROPE_Y[2] = {1400, 1000};
//! The ring hangs 1000 above its place (its pivot 2000).
constexpr int RING_ID = 5;
constexpr int RING_AT[2] = {-1000, 800};

constexpr int WAY_FIRST = 11; // after the camera routes' way points (ids index them)

inline std::vector<uint8_t> BuildStageArchive()
{
    std::vector<content::SDesignActor> actors = {content::CDemoPropStage::hero(HERO_AT[0], HERO_AT[1], 0)};
    actors.push_back(content::CDemoPropStage::standing(WALL_ID, 106, WALL_AT, 0, {0, WALL_WIDTH, WALL_HEIGHT}));
    std::vector<content::SDesignWayPoint> points;
    auto rope = [&](int id, int kind, int x0, int y0, int z0, int x1, int y1, int z1)
    {
        const int first = WAY_FIRST + static_cast<int>(points.size());
        points.push_back(content::CDemoCameraRoutes::point(first, x0, y0 - 1000, z0, first + 1, "rope"));
        points.push_back(content::CDemoCameraRoutes::point(first + 1, x1, y1 - 1000, z1, -1, "rope"));
        const int at[2] = {x0, z0};
        content::SDesignActor a = content::CDemoPropStage::standing(id, 162, at, 0, {kind, 0, 0});
        a.Record.WayPoint[0] = first;
        a.Record.WayPoint[1] = -1;
        actors.push_back(a);
    };
    rope(ROPE_ID, 0, ROPE_X, ROPE_Y, ROPE_Z[0], ROPE_X, ROPE_Y, ROPE_Z[1]);
    rope(CROSS_ROPE_ID, 0, CROSS_ROPE_X[0], ROPE_Y, CROSS_ROPE_Z, CROSS_ROPE_X[1], ROPE_Y, CROSS_ROPE_Z);
    rope(SLIDE_ROPE_ID, 1, SLIDE_ROPE_X[0], SLIDE_ROPE_Y[0], SLIDE_ROPE_Z, SLIDE_ROPE_X[1], SLIDE_ROPE_Y[1],
         SLIDE_ROPE_Z);
    actors.push_back(content::CDemoPropStage::standing(RING_ID, 105, RING_AT, 0, {}));
    content::CZipWriter zip(true);
    if (!content::CDemoStage::addStageFiles(zip, "Stage" + std::to_string(STAGE),
                                            content::CDemoPropStage::flatOptions(STAGE, 0),
                                            content::CDemoPropStage::design(actors, {}, points), nullptr))
        return {};
    return zip.build();
}

inline const std::vector<uint8_t>& StageArchive()
{
    static const std::vector<uint8_t> archive = BuildStageArchive();
    return archive;
}

//! The test bank's clips of climbing, ropes and swings (the others are the hero tests' own).
inline void AddClimbClips()
{
    auto& c = hero_test::BankClips();
    int at = 400000;
    for (int slot : {42, 64, 65, 66, 79, 80, 87, 70, 71, 72, 75, 76, 77, 78, 130, 131, 132, 133, 134, 135, 136, 138,
                     139})
    {
        c[slot] = {at, 600};
        at += 1000;
    }
}

//! The stage in play with the hero waiting at its start, facing +z.
class CClimbStage : public enemy_play::CEnemyPlayStage
{
public:
    explicit CClimbStage(int mode) : CEnemyPlayStage(STAGE, mode, nullptr, &StageArchive())
    {
        if (!m_bLoaded)
            return;
        AddClimbClips();
        wall = dynamic_cast<CActor_ClimbWall*>(Actor(WALL_ID));
        rope = dynamic_cast<CActor_Rope*>(Actor(ROPE_ID));
        crossRope = dynamic_cast<CActor_Rope*>(Actor(CROSS_ROPE_ID));
        slideRope = dynamic_cast<CActor_Rope*>(Actor(SLIDE_ROPE_ID));
        ring = dynamic_cast<CActor_SwingPoint*>(Actor(RING_ID));
        m_bLoaded = wall && rope && crossRope && slideRope && ring;
        HoldHero(vector3df(HERO_AT[0], 0, HERO_AT[1]), vector3df(0, 0, 1));
        hero->UpdateRotateAndPosition();
    }

    //! A touch key held from the next frame on, or let go.
    void Hold(int key) { m_Touch.Touch(key); }
    void Release(int key) { m_Touch.UnTouch(key); }

    float F() const { return static_cast<float>(FrameMs()) / CActor_Hero::TIME_UNIT; }
    int ViewYaw() const
    {
        const CGameCamera* camera = m_AI.GetGameCamera();
        return camera ? (camera->m_nViewYaw & 0xFFFF) : 0;
    }

    //! The hero in the falling part of a jump with his feet at (x, bodyY, z), about to drop by a frame's fall.
    void DropHeroAt(const vector3df& feet)
    {
        hero->m_vPos = hero->m_vPrevPos = vector3df(feet.X, 0.0f, feet.Z);
        hero->SetState(HERO_STATE_JUMP, 0, 0);
        hero->m_nSubState = 1;
        hero->m_fSpeed = 0.0f;
        hero->m_fVSpeed = -1.0f;
        hero->m_fBodyY = feet.Y;
        hero->m_vFootPos = feet;
    }

    //! A run-time actor of the actors manager (the manager deletes it once it is switched off).
    template <class T> T* AddRunTimeActor(T* actor)
    {
        actor->m_bActive = 1;
        actor->m_pAIManager = &m_AI;
        actor->m_pBackGround = m_AI.GetBackGround();
        CActorsManager& actors = *m_AI.GetActorsManager();
        actors.m_ppActors[actors.m_nActorCount++] = actor;
        ++actors.m_nTempCount;
        return actor;
    }

    CActor_ClimbWall* wall = nullptr;
    CActor_Rope* rope = nullptr;
    CActor_Rope* crossRope = nullptr;
    CActor_Rope* slideRope = nullptr;
    CActor_SwingPoint* ring = nullptr;
};

} // namespace climb_test
