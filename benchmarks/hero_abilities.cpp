// The hero's abilities, one frame at a time: the hero's update on a rope, on a beam and flying among enemies, a mule
// update and a cart update, each against the collision and projection queries that frame makes issued alone with the
// same arguments (us_per_frame, vs_queries); and whole frames of the cart stage on Mesa.
#include "tests/game/hero/BalanceStage.h"
#include "tests/game/hero/CartStage.h"
#include "tests/game/hero/HeroStage.h"
#include "tests/game/hero/MuleStage.h"

#include "benchmarks/HeadlessScreen.h"
#include "game/camera/CGameCamera.h"
#include "game/props/CActor_Rope.h"

#include "engine/IrrlichtDevice.h"
#include "engine/irrlicht.h"
#include "engine/os/Printer.h"
#include "engine/scene/ICameraSceneNode.h"
#include "engine/scene/ISceneCollisionManager.h"
#include "engine/scene/ISceneManager.h"
#include "engine/video/IVideoDriver.h"

#include <GLES/gl.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

// the rope

namespace
{
//! The ground queries of one frame on the rope: the hanging hero's ground below, then the movement step's move,
//! ground with actors and ground kind.
struct SRopeQueries
{
    irr::core::vector3df Hang;
    irr::core::vector3df From;
    irr::core::vector3df Speed;
    irr::core::vector3df To;
};

//! The hero on the test stage hanging from a rope 1000 high along z, climbing it up and back (16 frames each way).
struct SRopeBench
{
    hero_test::CHeroStage Stage;
    CActor_Rope* Rope = nullptr;
    int Frame = 0;

    SRopeBench()
    {
        irr::os::Printer::setLogLevel(irr::ELL_NONE);
        Rope = Stage.Add(new CActor_Rope());
        Rope->m_nType = 162;
        Rope->m_bActive = 1;
        Rope->m_vTop.set(0.0f, 1000.0f, -1200.0f);
        Rope->m_vBottom.set(0.0f, 1000.0f, 1200.0f);
        Rope->m_vGrabPos.set(0.0f, 1000.0f, 0.0f);
        CActor_Hero* hero = Stage.hero;
        hero->m_vFootPos.set(0.0f, 450.0f, 0.0f);
        hero->m_pSwingActor = Rope;
        hero->SetState(HERO_STATE_ROPE, 0, 0);
    }

    void Step()
    {
        // Forward, then back: up and down climb one way and turn the other.
        const bool up = (Frame / 16) % 2 == 0;
        Stage.m_Pad.KeyClick(10, up);
        Stage.m_Pad.KeyClick(13, !up);
        Stage.Frame();
        ++Frame;
    }
};

void BM_HeroOnRope(benchmark::State& state)
{
    SRopeBench bench;
    CActor_Hero* hero = bench.Stage.hero;
    std::vector<SRopeQueries> queries;
    queries.reserve(4096);
    const auto frameStart = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        const irr::core::vector3df from = hero->m_vPos;
        bench.Step();
        if (queries.size() < 4096)
            queries.push_back({irr::core::vector3df(hero->m_vPos.X, hero->m_fBodyY + 550.0f, hero->m_vPos.Z), from,
                               hero->m_vVelocity, hero->m_vPos});
    }
    const double frameUs =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - frameStart).count() /
        static_cast<double>(state.iterations() ? state.iterations() : 1);
    // The same queries issued alone, in the same run.
    CBackGround& bg = bench.Stage.m_BG;
    const auto queryStart = std::chrono::steady_clock::now();
    size_t issued = 0;
    for (size_t round = 0; round < 4 && !queries.empty(); ++round)
        for (const SRopeQueries& q : queries)
        {
            float ground = 0.0f;
            bg.GetHeight(q.Hang.X, q.Hang.Z, q.Hang.Y, &ground, hero, nullptr, nullptr, 0, nullptr);
            irr::core::vector3df p = q.From;
            _M3DXIntersect_Info info;
            bg.MoveWithSpeed(p, q.Speed, hero, 1, &info, nullptr, nullptr);
            float h = 0.0f;
            _M3DXIntersect_Info hi;
            bg.GetHeightWithActor(q.To.X, q.To.Z, q.To.Y + 200.0f, &h, hero, 0, &hi);
            int kind = -1;
            irr::core::vector3df n;
            float gy = 0.0f;
            bg.GetHeight(q.To.X, q.To.Z, q.To.Y + 200.0f, &gy, hero, &kind, &n, 0, nullptr);
            benchmark::DoNotOptimize(ground);
            benchmark::DoNotOptimize(p);
            benchmark::DoNotOptimize(h);
            benchmark::DoNotOptimize(gy);
            ++issued;
        }
    const double queryUs =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - queryStart).count() /
        static_cast<double>(issued ? issued : 1);
    state.counters["us_per_frame"] = frameUs;
    state.counters["vs_queries"] = queryUs > 0.0 ? frameUs / queryUs : 0.0;
    // Still on the rope at the end: the figures are of the rope state.
    state.counters["on_rope"] = hero->m_nState == HERO_STATE_ROPE ? 1 : 0;
}
BENCHMARK(BM_HeroOnRope);
} // namespace

// the beam
namespace
{
//! One frame of the hero walking the beam, righting the lean with the keys; back to the beam's start near its end.
void BeamFrame(hero_test::CBalanceStage& s)
{
    hero_test::CTestHero* hero = s.stage.hero;
    // Standing still steps onto the beam; on it, up walks and the keys right the lean.
    const bool on = hero->m_nState == HERO_STATE_BALANCE;
    const bool left = (hero->m_nLean > 0) == (hero->m_bForward != 0);
    s.stage.m_Pad.KeyClick(hero_test::KEY_UP, on);
    s.stage.m_Pad.KeyClick(hero_test::KEY_LEFT, on && left);
    s.stage.m_Pad.KeyClick(hero_test::KEY_RIGHT, on && !left);
    s.stage.Frame();
}

void BeamKeepOn(hero_test::CBalanceStage& s)
{
    hero_test::CTestHero* hero = s.stage.hero;
    s.camera.UpdateCamera();
    if (hero->m_nState == HERO_STATE_BALANCE && hero->m_vPos.Z > -3600.0f)
        return;
    // Back onto the beam's first segment, standing: the next frame steps onto it again.
    _CameraWayPointNode* first = s.camera.m_Routes[0].pFirst->pNext;
    hero->m_vPos.set(0.0f, 1000.0f, -800.0f);
    hero->m_nFacing = hero->m_nTargetFacing = hero->m_nAngleY = 0;
    hero->m_nLean = 0;
    hero->SetState(HERO_STATE_WAIT, 0, 0);
    s.camera.m_pCurNode = first;
    s.camera.m_pNextNode = first->pNext;
}

//! The queries a beam frame makes: the step's ground below, the height from 1650 above, and the movement step's
//! move and heights.
struct SBeamQuery
{
    irr::core::vector3df Before;
    irr::core::vector3df After;
};

void BM_HeroOnBeam(benchmark::State& state)
{
    irr::os::Printer::setLogLevel(irr::ELL_NONE);
    hero_test::CBalanceStage s;
    hero_test::CTestHero* hero = s.stage.hero;
    for (int i = 0; i < 20; ++i)
    {
        BeamFrame(s);
        BeamKeepOn(s);
    }
    // The queries of the same frames, recorded first.
    std::vector<SBeamQuery> queries;
    {
        hero_test::CBalanceStage r;
        for (int i = 0; i < 20; ++i)
        {
            BeamFrame(r);
            BeamKeepOn(r);
        }
        for (int i = 0; i < 512; ++i)
        {
            const irr::core::vector3df before = r.stage.hero->m_vPos;
            BeamFrame(r);
            queries.push_back({before, r.stage.hero->m_vPos});
            BeamKeepOn(r);
        }
    }
    CBackGround& bg = s.stage.m_BG;
    double queryUs = 0.0;
    int64_t queryRuns = 0;
    double frameUs = 0.0;
    int64_t frames = 0;
    int64_t onBeam = 0;
    size_t q = 0;
    for (auto _ : state)
    {
        auto start = std::chrono::steady_clock::now();
        BeamFrame(s);
        frameUs += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        ++frames;
        onBeam += hero->m_nState == HERO_STATE_BALANCE;
        BeamKeepOn(s);

        const SBeamQuery& b = queries[q++ % queries.size()];
        start = std::chrono::steady_clock::now();
        float h = 0.0f, gy = 0.0f;
        int kind = -1;
        irr::core::vector3df n;
        _M3DXIntersect_Info info;
        bg.GetHeightWithActor(b.After.X, b.After.Z, b.Before.Y + 400.0f, b.Before.Y - 2000.0f, &h, hero, 0, &info);
        bg.GetHeight(b.After.X, b.After.Z, b.After.Y + 1650.0f, &gy, hero, &kind, &n, 0, nullptr);
        irr::core::vector3df p = b.After;
        bg.MoveWithSpeed(p, irr::core::vector3df(0, 0, 0), hero, 1, &info, nullptr, nullptr);
        bg.GetHeightWithActor(b.After.X, b.After.Z, b.After.Y + 200.0f, &h, hero, 0, &info);
        bg.GetHeight(b.After.X, b.After.Z, b.After.Y + 200.0f, &gy, hero, &kind, &n, 0, nullptr);
        benchmark::DoNotOptimize(h);
        benchmark::DoNotOptimize(gy);
        benchmark::DoNotOptimize(p);
        queryUs += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        ++queryRuns;
    }
    const double perFrame = frames ? frameUs / static_cast<double>(frames) : 0.0;
    const double perQueries = queryRuns ? queryUs / static_cast<double>(queryRuns) : 0.0;
    state.counters["us_per_frame"] = perFrame;
    state.counters["vs_queries"] = perQueries > 0.0 ? perFrame / perQueries : 0.0;
    state.counters["on_beam"] = frames ? static_cast<double>(onBeam) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_HeroOnBeam);
} // namespace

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

    //! The camera's part of a frame, before the hero's: it rides the route's point level with the hero, its node
    //! behind him (the game's camera does this, not the hero's update).
    void PlaceCamera()
    {
        CActor_Hero* hero = Stage.hero;
        if (hero->m_vPos.Z < ROUTE_END)
            Place();
        Camera.m_vRouteProj.set(0, 0, hero->m_vPos.Z);
        Eye->setPosition(hero->m_vPos + vector3df(0, 1500, 2500));
        Eye->setTarget(hero->m_vPos + vector3df(0, 500, -3000));
        Eye->updateAbsolutePosition(false);
        Eye->OnRegisterSceneNode();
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
        scene.PlaceCamera();
        q.From.set(hero->m_vPos.X, hero->m_vPos.Y + 600.0f, hero->m_vPos.Z);
        // The hero's update alone is timed.
        const auto t0 = fly_bench::Clock::now();
        scene.Stage.Frame();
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

namespace
{
//! The companion's frames on its runway steered by keys (left and right in turn, 20 frames each) and a swaying tilt,
//! put back to the start before the runway's drop; the frame's movement and ground queries recorded as it makes them.
struct SMuleBench
{
    struct SQuery
    {
        irr::core::vector3df From, Speed, To;
    };

    SMuleBench()
    {
        irr::os::Printer::setLogLevel(irr::ELL_NONE);
        stage.Frame();
    }

    void Frame(int frame)
    {
        CActor_HeroMule* mule = stage.mule;
        if (mule->m_vPos.Z < mule_test::DROP_Z + 2000)
            mule->m_vPos.Z = mule->m_vFootPos.Z = 0.0f;
        const int side = (frame / 20) % 3;
        stage.m_Pad.KeyClick(mule_test::KEY_LEFT, side == 1);
        stage.m_Pad.KeyClick(mule_test::KEY_RIGHT, side == 2);
        stage.Tilt(0.4 * std::sin(frame * 0.05));
        const irr::core::vector3df from = mule->m_vPos;
        stage.Frame();
        if (queries.size() < 4096)
            queries.push_back({from, mule->m_vVelocity, mule->m_vPos});
    }

    mule_test::CMuleStage stage;
    std::vector<SQuery> queries;
};
} // namespace

//! One companion update against the movement and ground queries its frames make, issued alone with the same
//! arguments in the same run: us_per_frame and vs_queries (the update's time over the queries').
void BM_MuleFrame(benchmark::State& state)
{
    SMuleBench bench;
    int frame = 0;
    double updateUs = 0.0;
    for (auto _ : state)
    {
        const auto t0 = std::chrono::steady_clock::now();
        bench.Frame(frame++);
        updateUs += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    }
    CBackGround& bg = bench.stage.m_BG;
    CActorBase* self = bench.stage.mule;
    const size_t n = bench.queries.size();
    const auto t0 = std::chrono::steady_clock::now();
    for (size_t i = 0; i < static_cast<size_t>(frame); ++i)
    {
        const SMuleBench::SQuery& q = bench.queries[i % n];
        irr::core::vector3df p = q.From;
        _M3DXIntersect_Info info;
        int kind = 0;
        irr::core::vector3df normal;
        bg.MoveWithSpeed(p, q.Speed, self, 1, &info, &kind, &normal);
        float h = 0.0f;
        _M3DXIntersect_Info hit;
        bg.GetHeightWithActor(q.To.X, q.To.Z, q.To.Y + 200.0f, &h, self, 2, &hit);
        benchmark::DoNotOptimize(p);
        benchmark::DoNotOptimize(h);
    }
    const double queryUs = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    state.counters["us_per_frame"] = frame > 0 ? updateUs / frame : 0.0;
    state.counters["vs_queries"] = queryUs > 0.0 ? updateUs / queryUs : 0.0;
}
BENCHMARK(BM_MuleFrame);

// the cart

namespace
{
double CartPercentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    const size_t i = static_cast<size_t>(std::ceil(p * static_cast<double>(values.size()))) - 1;
    return values[std::min(i, values.size() - 1)];
}

//! The cart's frame: a swerve back and forth over 90 frames and a jump every 70, the cart put back at the start of the
//! field every 240 frames so that it runs rather than standing at the far wall.
void CartInput(cart_test::CCartStage& stage, int frame)
{
    cart_test::Tilt(stage.m_Device, 90.0 + 40.0 * std::sin(frame * 6.2831853 / 90.0));
    if (frame % 240 == 0)
    {
        stage.cart->m_vPos.X = static_cast<float>(cart_test::CART_AT[0]);
        stage.cart->m_vPos.Z = static_cast<float>(cart_test::CART_AT[1]);
    }
    stage.cart->m_nKeyPressed = 0;
}

struct SCartQuery
{
    irr::core::vector3df From, Speed, To;
};

void BM_CartUpdate(benchmark::State& state)
{
    irr::os::Printer::setLogLevel(irr::ELL_NONE);
    cart_test::CCartStage stage(1);
    if (!stage.cart || !stage.RunStarted())
    {
        state.SkipWithError("no cart stage");
        return;
    }
    CActor_HeroCart& cart = *stage.cart;
    const int frames = 480;
    std::vector<SCartQuery> queries;
    double updateUs = 0.0, queryUs = 0.0;
    for (auto _ : state)
    {
        queries.clear();
        auto start = std::chrono::steady_clock::now();
        for (int f = 0; f < frames; ++f)
        {
            CartInput(stage, f);
            const irr::core::vector3df from = cart.m_vPos;
            cart.m_fFrameTime = 30.0f;
            cart.Update();
            queries.push_back({from, cart.m_vVelocity, cart.m_vPos});
        }
        updateUs += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        // The frame's own collision queries issued alone with the same arguments: the move on the ground and the
        // height under the cart.
        CBackGround* bg = cart.m_pBackGround;
        start = std::chrono::steady_clock::now();
        for (const SCartQuery& q : queries)
        {
            irr::core::vector3df p = q.From;
            _M3DXIntersect_Info info;
            bg->MoveWithSpeed(p, q.Speed, &cart, 1, &info, nullptr, nullptr);
            float h = 0.0f;
            _M3DXIntersect_Info hi;
            bg->GetHeightWithActor(q.To.X, q.To.Z, q.To.Y + 200.0f, &h, &cart, 2, &hi);
            benchmark::DoNotOptimize(p);
            benchmark::DoNotOptimize(h);
        }
        queryUs += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    }
    const double n = static_cast<double>(state.iterations()) * frames;
    state.counters["us_per_frame"] = updateUs / n;
    state.counters["queries_us"] = queryUs / n;
    state.counters["vs_queries"] = queryUs > 0.0 ? updateUs / queryUs : 0.0;
}
BENCHMARK(BM_CartUpdate)->Unit(benchmark::kMillisecond);

//! 300 whole frames of the cart stage on llvmpipe at 768 x 1024 (the body, three riders, the planar shadow) at a
//! fixed 31 ms: the level's update, the scene's animators and the drawing, timed to the end of the GL work.
void BM_CartFrame(benchmark::State& state)
{
    irr::os::Printer::setLogLevel(irr::ELL_NONE);
    benchgl::SHeadlessScreen screen;
    if (!screen.open(768, 1024, false))
    {
        state.SkipWithError("no headless screen");
        return;
    }
    // The game makes its own driver on the current context.
    screen.driver->drop();
    screen.driver = nullptr;
    cart_test::CCartStage stage(1, false);
    if (!stage.cart || !stage.RunStarted())
    {
        state.SkipWithError("no cart stage");
        return;
    }
    irr::video::IVideoDriver* driver = CIrrDevice::GetVideoDriver();
    irr::scene::ISceneManager* smgr = CIrrDevice::GetSceneManager();
    std::vector<double> ms;
    for (auto _ : state)
    {
        ms.clear();
        for (int f = 0; f < 300; ++f)
        {
            CartInput(stage, f);
            const auto start = std::chrono::steady_clock::now();
            stage.m_AI.Update(31.0f);
            smgr->update(31.0f, false);
            driver->beginScene();
            driver->clearBuffers(3);
            smgr->drawAll();
            driver->endScene();
            glFinish();
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    const double p95 = CartPercentile(ms, 0.95);
    state.counters["median_ms"] = CartPercentile(ms, 0.5);
    state.counters["p95_ms"] = p95;
    state.counters["budget_ratio"] = p95 / 30.0;
}
BENCHMARK(BM_CartFrame)->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace

BENCHMARK_MAIN();
