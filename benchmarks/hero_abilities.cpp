// The hero's abilities, one frame at a time: the hero's update on a rope, on a beam and flying among enemies, a mule
// update and a cart update, each against the collision and projection queries that frame makes issued alone with the
// same arguments (us_per_frame, vs_queries); and whole frames of the cart stage on Mesa.
#include "tests/game/hero/HeroStage.h"

#include "game/camera/CGameCamera.h"

#include "engine/IrrlichtDevice.h"
#include "engine/irrlicht.h"
#include "engine/os/Printer.h"
#include "engine/scene/ICameraSceneNode.h"
#include "engine/scene/ISceneCollisionManager.h"
#include "engine/scene/ISceneManager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

// the rope

// the beam

// flying among enemies
namespace fly_bench
{
using irr::core::vector3df;
using Clock = std::chrono::steady_clock;

constexpr int ENEMIES = 50;
constexpr float ROUTE_END = -250000.0f;

//! A long plain along -z for the flight.
std::vector<uint8_t> FlightCollision()
{
    content::SCollisionMesh mesh;
    hero_test::AddQuad(mesh, -6000, -300000, 6000, 4000, 0, 0, hero_test::GROUND_PLAIN);
    return hero_test::CollisionOfMesh(mesh);
}

//! The null driver's device, made before the stage that draws on it and dropped after it.
struct SNullDevice
{
    SNullDevice() : Device(irr::createDevice(irr::video::EDT_NULL)) {}
    ~SNullDevice() { Device->drop(); }
    SNullDevice(const SNullDevice&) = delete;
    SNullDevice& operator=(const SNullDevice&) = delete;
    irr::IrrlichtDevice* Device;
};

//! The hero of type 157 flying along a straight route over the plain, the camera's node behind him, 50 enemies
//! beside the route ahead, on the null driver's scene.
struct SFlightScene : SNullDevice
{
    SFlightScene()
        : Stage(
              [this]
              {
                  hero_test::SHeroStageOptions o;
                  o.Type = 157;
                  o.SceneManager = Device->getSceneManager();
                  o.Collision = FlightCollision();
                  return o;
              }())
    {
        irr::scene::ISceneManager* smgr = Device->getSceneManager();
        Eye = smgr->addCameraSceneNode(nullptr, vector3df(0, 1500, 2500), vector3df(0, 500, -3000));
        Route[0].vPos = vector3df(0, 0, 4000);
        Route[1].vPos = vector3df(0, 0, -300000);
        Route[0].pNext = &Route[1];
        Route[0].fSegLength = 304000.0f;
        Route[0].vSegDir = vector3df(0, 0, -1);
        Camera.m_pCurNode = &Route[0];
        Camera.m_pNextNode = &Route[1];
        Stage.m_BG.m_pCamera = &Camera;
        for (int i = 0; i < ENEMIES; ++i)
        {
            auto* enemy = Stage.Add(new hero_test::CTargetActor());
            enemy->m_vPos.set(i % 2 ? 600.0f : -600.0f, 0.0f, -1000.0f - 5000.0f * static_cast<float>(i));
        }
        Place();
    }

    ~SFlightScene()
    {
        Stage.m_BG.m_pCamera = nullptr;
        Camera.m_pCurNode = Camera.m_pNextNode = nullptr;
    }

    //! Back at the route's start once it has flown its length (the enemies ahead again).
    void Place()
    {
        CActor_Hero* hero = Stage.hero;
        hero->m_vPos.set(0, 0, 0);
        hero->m_vFootPos = hero->m_vPos;
    }

    void Frame()
    {
        CActor_Hero* hero = Stage.hero;
        if (hero->m_vPos.Z < ROUTE_END)
            Place();
        // The camera rides the route's point level with the hero, its node behind him.
        Camera.m_vRouteProj.set(0, 0, hero->m_vPos.Z);
        Eye->setPosition(hero->m_vPos + vector3df(0, 1500, 2500));
        Eye->setTarget(hero->m_vPos + vector3df(0, 500, -3000));
        Eye->updateAbsolutePosition(false);
        Eye->OnRegisterSceneNode();
        Stage.Frame();
    }

    hero_test::CHeroStage Stage;
    CGameCamera Camera;
    _CameraWayPointNode Route[2];
    irr::scene::ICameraSceneNode* Eye = nullptr;
};

//! The queries one flying frame makes: the move from 600 above, the ground with actors, the ground kind, and the
//! screen points of the hero and of every enemy within reach.
struct SFlightQuery
{
    vector3df From;
    vector3df Speed;
    vector3df To;
    std::vector<vector3df> Points;
};

void IssueAlone(SFlightScene& scene, const SFlightQuery& q)
{
    CBackGround& bg = scene.Stage.m_BG;
    CActorBase* self = scene.Stage.hero;
    vector3df p = q.From;
    vector3df n;
    _M3DXIntersect_Info info;
    bg.MoveWithSpeed(p, q.Speed, self, 0, &info, nullptr, &n);
    float h = 0.0f;
    _M3DXIntersect_Info hi;
    bg.GetHeightWithActor(q.To.X, q.To.Z, q.From.Y + 200.0f, &h, self, 0, &hi);
    int kind = -1;
    float gy = 0.0f;
    bg.GetHeight(q.To.X, q.To.Z, q.From.Y + 200.0f, &gy, self, &kind, &n, 0, nullptr);
    irr::scene::ISceneCollisionManager* screen = scene.Device->getSceneManager()->getSceneCollisionManager();
    for (const vector3df& point : q.Points)
        benchmark::DoNotOptimize(screen->getScreenCoordinatesFrom3DPosition(point));
    benchmark::DoNotOptimize(p);
    benchmark::DoNotOptimize(h);
    benchmark::DoNotOptimize(gy);
}

} // namespace fly_bench

//! The flying hero's frame among 50 enemies, each frame followed by its queries issued alone.
void BM_HeroFlyingAmongEnemies(benchmark::State& state)
{
    irr::os::Printer::setLogLevel(irr::ELL_NONE);
    fly_bench::SFlightScene scene;
    CActor_Hero* hero = scene.Stage.hero;
    CActorsManager& actors = scene.Stage.m_Actors;
    double frameSeconds = 0.0, querySeconds = 0.0;
    long frames = 0;
    int targeted = 0;
    fly_bench::SFlightQuery q;
    for (auto _ : state)
    {
        q.From.set(hero->m_vPos.X, hero->m_vPos.Y + 600.0f, hero->m_vPos.Z);
        const auto t0 = fly_bench::Clock::now();
        scene.Frame();
        const auto t1 = fly_bench::Clock::now();
        q.Speed = hero->m_vVelocity;
        q.To = hero->m_vPos;
        q.Points.assign(1, hero->m_vFootPos);
        for (int i = 0; i < actors.m_nActorCount; ++i)
        {
            CActorBase* a = actors.m_ppActors[i];
            if (a == hero || !a)
                continue;
            const irr::core::vector3df centre = a->GetBeAttackBox()->getCenter();
            if (centre.getDistanceFrom(hero->m_vFootPos) <= 10000.0f)
                q.Points.push_back(centre);
        }
        const auto t2 = fly_bench::Clock::now();
        fly_bench::IssueAlone(scene, q);
        const auto t3 = fly_bench::Clock::now();
        frameSeconds += std::chrono::duration<double>(t1 - t0).count();
        querySeconds += std::chrono::duration<double>(t3 - t2).count();
        ++frames;
        targeted += hero->m_pFaceTarget != nullptr;
    }
    state.counters["us_per_frame"] = frames ? frameSeconds / static_cast<double>(frames) * 1e6 : 0.0;
    state.counters["vs_queries"] = querySeconds > 0.0 ? frameSeconds / querySeconds : 0.0;
    state.counters["targeted"] = frames ? static_cast<double>(targeted) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_HeroFlyingAmongEnemies);

// the mule

// the cart

BENCHMARK_MAIN();
