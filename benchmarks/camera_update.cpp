// One game-camera frame on a 400-node route with two branches, the hero running along it: the camera's walks along
// the route links against a brute-force baseline that finds the hero's nearest node and the visible nodes by full
// scans of every node each frame and places the camera from them.
#include "game/camera/CGameCamera.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CAIManager.h"
#include "game/level/CGameObjectManager.h"
#include "tools/content/CDemoCameraRoutes.h"
#include "tools/content/CDesignFileWriter.h"

#include "engine/IrrlichtDevice.h"
#include "engine/irrlicht.h"
#include "engine/os/Printer.h"
#include "engine/scene/ICameraSceneNode.h"
#include "engine/scene/ISceneManager.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{

using irr::core::vector3df;

const int MAIN_NODES = 380;
const int BRANCH_NODES = 10;
// Distance in X between neighbouring nodes. The hero's path is worked out from it as well, so
// route and path stretch together.
const int STEP = 600;
const int FRAMES = 2000;

// A winding main route and two branches beside it that rejoin it.
std::vector<content::SDesignWayPoint> routePoints()
{
    std::vector<content::SDesignWayPoint> points;
    // SScene builds the hero's path from the same sine, with x / STEP in place of i, which keeps
    // him beside this curve. A change to the formula here has to be made there too.
    auto mainZ = [](int i) { return static_cast<int>(3000.0 * std::sin(i * 0.05)); };
    for (int i = 0; i < MAIN_NODES; ++i)
        points.push_back(content::CDemoCameraRoutes::point(i, i * STEP, 0, mainZ(i), i + 1 < MAIN_NODES ? i + 1 : -1,
                                                           i == 0 ? "CameraStartWayPoint" : "wp", i % 50 == 7));
    // An id is the point's index in the vector. Branch 1 leaves main node 120 with ids 380 to 391
    // and branch 2 leaves node 240 with ids 392 to 403, so 404 points are written in all.
    for (int b = 1; b <= 2; ++b)
    {
        const int from = b * 120;
        const int id = static_cast<int>(points.size());
        points.push_back(content::CDemoCameraRoutes::point(id, from * STEP, 0, mainZ(from), id + 1,
                                                           b == 1 ? "CameraStartWayPoint1" : "CameraStartWayPoint2"));
        // The middle nodes lie 1500 aside in Z. For branch 1, k = 0 makes id 381 linked to 382,
        // and k = 9 makes id 390 linked to 391, the end node pushed after the loop.
        for (int k = 0; k < BRANCH_NODES; ++k)
            points.push_back(content::CDemoCameraRoutes::point(id + 1 + k, (from + 1 + k) * STEP, 0,
                                                               mainZ(from + 1 + k) + 1500, id + 2 + k, "branch"));
        // The end takes the position of a main node, 131 for branch 1, but its next link is -1:
        // the branch meets the main route in place and not through a link.
        const int end = from + BRANCH_NODES + 1;
        points.push_back(
            content::CDemoCameraRoutes::point(id + 1 + BRANCH_NODES, end * STEP, 0, mainZ(end), -1, "branchEnd"));
    }
    return points;
}

struct SScene
{
    SScene()
    {
        irr::os::Printer::setLogger(nullptr);
        // The null video driver draws nothing, so the figures hold processor work only.
        device = irr::createDevice(irr::video::EDT_NULL);
        content::SDesignElement element;
        element.Type = DESIGN_ELEMENT_WAYPOINT;
        element.WayPoints = routePoints();
        const std::vector<uint8_t> bytes = content::CDesignFileWriter::write({element});
        objects.LoadDesign(bytes.data(), static_cast<long>(bytes.size()), "bench");
        camera.m_pGameObjectManager = &objects;
        camera.m_pAIManager = &driver;
        camera.m_pSceneManager = device->getSceneManager();
        camera.Initialize();
        camera.AddCameraSceneNode();
        camera.LoadWP();
        hero.m_fFrameTime = 33.333332f;
        hero.m_fSpeed = 20.0f;
        // The hero's path: along the main route, a little to the side.
        for (int f = 0; f < FRAMES; ++f)
        {
            // Each frame advances x by 378 * 600 / 2000 = 113.4, from 100 to about 226787 at f =
            // 1999, which stays short of the last main node at 227400.
            const double x = 100.0 + f * (MAIN_NODES - 2.0) * STEP / FRAMES;
            path.push_back(
                vector3df(static_cast<float>(x), 0.0f, static_cast<float>(3000.0 * std::sin(x / STEP * 0.05) + 200.0)));
        }
    }
    ~SScene() { device->drop(); }

    void start()
    {
        // Previous and current position are made equal, so the first update sees a hero at rest
        // and not a jump from wherever the last run left him.
        hero.m_vPos = hero.m_vPrevPos = hero.m_vFootPos = hero.m_vGroundPoint = path[0];
        camera.SetTargetActor(&hero);
        camera.UpdateCamera();
        camera.StickCameraDirToWPDir(1);
        camera.InterpolateEyePositionToTarget(1, 0);
    }

    // Expects f from 0 to FRAMES - 1, as the index is not checked. The old position is saved
    // before it is overwritten, which leaves the frame's movement readable from the two.
    void move(int f)
    {
        hero.m_vPrevPos = hero.m_vPos;
        hero.m_vPos = hero.m_vFootPos = hero.m_vGroundPoint = path[static_cast<size_t>(f)];
    }

    irr::IrrlichtDevice* device = nullptr;
    CAIManager driver{nullptr};
    CGameObjectManager objects;
    CGameCamera camera;
    CActor_Hero hero;
    std::vector<vector3df> path;
};

SScene& scene()
{
    // Built on the first call and shared by both benchmarks. They call it ahead of their timed
    // loops, so the building is not measured.
    static SScene s;
    return s;
}

void BM_UpdateCamera(benchmark::State& state)
{
    SScene& s = scene();
    int f = 0;
    s.start();
    for (auto _ : state)
    {
        // f runs from 1 to 1999. At 2000 the hero would be past the path's end, so he and the
        // camera are set back to point 0 and the lap goes on from point 1.
        if (++f == FRAMES)
        {
            f = 1;
            s.start();
        }
        s.move(f);
        s.camera.UpdateCamera();
        benchmark::DoNotOptimize(s.camera.m_pCameraNode->getPosition());
    }
    state.counters["nodes"] = s.camera.m_nNodeCount;
}
BENCHMARK(BM_UpdateCamera);

// The baseline: every frame the nearest node of every route and the visibility of every node by full scans, then
// the view along the nearest segment and the node placed behind the hero.
void BM_UpdateCamera_BruteForce(benchmark::State& state)
{
    SScene& s = scene();
    CGameCamera& c = s.camera;
    int f = 0;
    s.start();
    for (auto _ : state)
    {
        // No start() on the wrap: each pass works out its result from the hero's position alone,
        // so nothing from the lap before has to be cleared.
        if (++f == FRAMES)
            f = 1;
        s.move(f);
        const vector3df hero = s.hero.m_vPos;
        _CameraWayPointNode* nearest = nullptr;
        // A route that yields no node is passed over, and on equal distances the lower route
        // number keeps its node.
        for (int r = 0; r < CGameCamera::MAX_ROUTES; ++r)
            if (_CameraWayPointNode* n = c.FindNearestNodeFromRoute(hero, 10000000.0f, r))
                if (!nearest || n->vPos.getDistanceFrom(hero) < nearest->vPos.getDistanceFrom(hero))
                    nearest = n;
        const float far = c.GetFarClipDistance();
        int visible = 0;
        for (int r = 0; r < CGameCamera::MAX_ROUTES; ++r)
        {
            _CameraWayPointNode* n = c.m_Routes[r].pFirst;
            // The walk ends at the node count or at a null link, whichever comes first, so a chain
            // that does not end in null cannot keep it going.
            for (int i = 0; n && i < c.m_Routes[r].nNodeCount; ++i, n = n->pNext)
            {
                *n->pVisible = n->vPos.getDistanceFrom(hero) < far ? 1 : 0;
                visible += *n->pVisible;
            }
        }
        // A node without a next one has no segment to look along, so the view falls back to +X,
        // the direction in which the routes advance.
        vector3df dir = nearest && nearest->pNext ? nearest->vSegDir : vector3df(1, 0, 0);
        // With the hero at (100, 0, 200) and dir (1, 0, 0), the eye is at (100 - m_fBackDistance,
        // 790, 200) and looks at (100, 490, 200), 300 lower.
        const vector3df eye = hero - dir * c.m_fBackDistance + vector3df(0, 790, 0);
        c.m_pCameraNode->setPosition(eye);
        c.m_pCameraNode->setTarget(hero + vector3df(0, 490, 0));
        benchmark::DoNotOptimize(visible);
        benchmark::DoNotOptimize(c.m_pCameraNode->getPosition());
    }
    state.counters["nodes"] = c.m_nNodeCount;
}
BENCHMARK(BM_UpdateCamera_BruteForce);

} // namespace

BENCHMARK_MAIN();
