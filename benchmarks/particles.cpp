// Particles on the headless surface (llvmpipe on the build machines) at the game's 768 x 1024 portrait screen, with
// 10 000 live particles a frame: the engine's particle node with fade-out, size and spin affectors; a scene-file
// particle system with gravity and a deflector; and a plain baseline that moves 10 000 points and draws the same
// number of quads from a prebuilt buffer in one call. Each case reports particles_per_ms (updated and drawn a
// millisecond); the two real cases also vs_baseline (their rate over the baseline's, measured in the same run).
#include "benchmarks/HeadlessScreen.h"
#include "engine/core/irrAllocator.h"
#include "engine/os/Randomizer.h"
#include "engine/ps/CPSQuadMeshBuffer.h"
#include "engine/ps/IParticleSystem.h"
#include "engine/ps/PDeflector.h"
#include "engine/ps/PGravity.h"
#include "engine/ps/PRenderDataBillboardModel.h"
#include "engine/scene/CParticleSystemSceneNode.h"
#include "engine/scene/CSceneManager.h"
#include "engine/scene/EPrimitiveTypes.h"
#include "engine/scene/ICameraSceneNode.h"
#include "engine/video/S3DVertex.h"
#include "engine/video/SMaterial.h"

#include <benchmark/benchmark.h>

#include <GLES/glext.h>

#include <chrono>
#include <cstring>
#include <vector>

using namespace irr;

namespace
{

// Times three ways of moving and drawing the same number of particles on one shared screen. Each
// case fetches that screen, fills its particles before the clock starts, and then steps and draws
// a fixed 16 ms of particle time per iteration between frameStart and frameEnd. The two particle
// systems are set up so that no particle should be born or die while timed, and each checks its
// count afterwards. report turns the mean frame time into counters, measuring the baseline on
// first need.
constexpr s32 ScreenWidth = 768;
constexpr s32 ScreenHeight = 1024;
constexpr u32 Live = 10000;
constexpr u32 FrameMs = 16;

struct SScreen
{
    benchgl::SHeadlessScreen screen;
    scene::CSceneManager* smgr = nullptr;
    video::SMaterial additive;

    bool open()
    {
        if (!screen.open(ScreenWidth, ScreenHeight, true))
            return false;
        smgr = new (EMH_DEFAULT) scene::CSceneManager(screen.driver, nullptr);
        smgr->addCameraSceneNode(nullptr, core::vector3df(0.0f, 0.0f, -150.0f), core::vector3df(0.0f, 0.0f, 0.0f));
        smgr->drawAll(); // the camera's matrices
        // Additive blending without depth writes lets overlapping quads all blend instead of
        // hiding one another. The three cases share this material, so their pixel work is alike.
        additive.setMaterialType(video::EMT_TRANSPARENT_ADD_COLOR);
        additive.setFlag(video::EMF_LIGHTING, false);
        additive.setFlag(video::EMF_ZWRITE_ENABLE, false);
        return true;
    }
};

// Opened on the first call and kept until the process ends. A failure is remembered as null, so
// later cases skip as well instead of trying again.
SScreen* screen()
{
    static SScreen* s_screen = []
    {
        auto* s = new SScreen();
        return s->open() ? s : nullptr;
    }();
    return s_screen;
}

void frameStart(SScreen* s)
{
    s->screen.driver->beginScene();
}

// glFinish makes the wall clock include the rasterizing and not just the submission of the
// commands.
void frameEnd(SScreen* s)
{
    s->screen.driver->endScene();
    glFinish();
}

//! Milliseconds a frame of the baseline: 10 000 points moved and their quads drawn from a prebuilt buffer.
struct SBaseline
{
    std::vector<core::vector3df> points;
    std::vector<core::vector3df> velocities;
    std::vector<video::S3DVertex> vertices;
    std::vector<u16> indices;

    SBaseline()
    {
        points.resize(Live);
        velocities.resize(Live);
        vertices.resize(Live * 4);
        indices.resize(Live * 6);
        for (u32 i = 0; i < Live; ++i)
        {
            // A grid of 100 by 100 points from -50 to 49 on both axes: i = 1234 lands at x = 34 -
            // 50 = -16, y = 12 - 50 = -38.
            points[i].set(static_cast<f32>(i % 100) - 50.0f, static_cast<f32>(i / 100) - 50.0f, 0.0f);
            velocities[i].set(0.001f, 0.002f, 0.0f);
            // Quads of the size the particle cases draw.
            const f32 corners[4][2] = {{-1, 1}, {-1, -1}, {1, -1}, {1, 1}};
            for (u32 k = 0; k < 4; ++k)
                vertices[i * 4 + k] = video::S3DVertex(points[i].X + corners[k][0], points[i].Y + corners[k][1], 0.0f,
                                                       0, 0, -1, video::SColor(0xFF806040u), 0, 0);
            // Vertex indices have to fit 16 bits. The last quad uses 39996 to 39999; raising Live
            // above 16384 would wrap them round.
            const u16 base = static_cast<u16>(i * 4);
            // Two triangles share the diagonal from corner 0 to corner 2: quad 1 has base 4 and
            // gives 4, 6, 5 and 4, 7, 6.
            const u16 quad[6] = {base, static_cast<u16>(base + 2), static_cast<u16>(base + 1),
                                 base, static_cast<u16>(base + 3), static_cast<u16>(base + 2)};
            std::memcpy(&indices[i * 6], quad, sizeof(quad));
        }
    }

    void frame(SScreen* s)
    {
        for (u32 i = 0; i < Live; ++i)
            points[i] += velocities[i] * static_cast<f32>(FrameMs);
        // The moved points are not copied into the vertices, so nothing else reads them; without
        // this the compiler could drop the loop and its cost.
        benchmark::DoNotOptimize(points.data());
        video::IVideoDriver* driver = s->screen.driver;
        frameStart(s);
        driver->setTransform(video::ETS_WORLD, core::CMatrix4());
        driver->setMaterial(s->additive);
        driver->drawVertexPrimitiveList(vertices.data(), indices.data(), 0, Live * 4, Live * 2, video::EVT_STANDARD,
                                        scene::EPT_TRIANGLES, video::EIT_16BIT);
        frameEnd(s);
    }
};

// Mean of 30 frames after one untimed warm-up, measured once per process and then reused, since
// the benchmark library may call a case several times with growing iteration counts. The first
// call is slow, so it must stay outside any timed loop; report makes it after the case has taken
// its own time.
double baselineMsPerFrame(SScreen* s)
{
    static double s_ms = [s]
    {
        SBaseline baseline;
        baseline.frame(s);
        const int frames = 30;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i)
            baseline.frame(s);
        const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
        return spent.count() / frames;
    }();
    return s_ms;
}

// Both sides handle the same number of particles, so the ratio of rates is the inverse ratio of
// times. At 5 ms a frame against a baseline of 2 ms, particles_per_ms is 10000 / 5 = 2000 and
// vs_baseline is 2 / 5 = 0.4.
void report(benchmark::State& state, double msPerFrame, SScreen* s, bool withBaseline)
{
    state.counters["particles_per_ms"] = Live / msPerFrame;
    if (withBaseline)
        state.counters["vs_baseline"] = baselineMsPerFrame(s) / msPerFrame;
}

void BM_Baseline(benchmark::State& state)
{
    SScreen* s = screen();
    if (!s)
    {
        state.SkipWithError("no headless GL context");
        return;
    }
    SBaseline baseline;
    baseline.frame(s); // warm-up: the first frame sets up the driver's state
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        baseline.frame(s);
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    report(state, spent.count() / static_cast<double>(state.iterations()), s, false);
}
// UseRealTime bases the iteration count and the reported rate on wall time; CPU time of this
// thread would miss rasterizing done by other threads while glFinish waits.
BENCHMARK(BM_Baseline)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EngineParticleNode(benchmark::State& state)
{
    SScreen* s = screen();
    if (!s)
    {
        state.SkipWithError("no headless GL context");
        return;
    }
    // Restarts the random sequence so that each call of this case begins from the same state.
    os::Randomizer::reset();
    auto* node = static_cast<scene::CParticleSystemSceneNode*>(s->smgr->addParticleSystemSceneNode(false));
    *node->getMaterial(0) = s->additive;
    node->setParticleSize(core::dimension2d<f32>(2.0f, 2.0f));
    // Equal minimum and maximum rates make the births predictable, and a lifetime of 100 000 000
    // ms, over 27 hours, keeps particles from expiring during the run.
    scene::IParticleEmitter* emitter =
        node->createBoxEmitter(core::aabbox3df(-50, -50, -5, 50, 50, 5), core::vector3df(0.0f, 0.001f, 0.0f), Live,
                               Live, video::SColor(0xFF402010u), video::SColor(0xFF806040u), 100000000, 100000000, 20);
    node->setEmitter(emitter);
    // Gives up only the creator's reference; the node holds its own, so the emitter can still be
    // used below to stop the births.
    emitter->drop();
    scene::IParticleAffector* affectors[] = {node->createFadeOutParticleAffector(video::SColor(0), 1000),
                                             node->createSizeAffector(2.0f, 20.0f, 500, 500),
                                             node->createSpinAffector(2000, 10.0f)};
    for (scene::IParticleAffector* a : affectors)
    {
        node->addAffector(a);
        a->drop();
    }
    u32 now = 1;
    // Gives the node its starting time, so that the next call sees a step of 1000 ms and emits the
    // whole population at once.
    node->doParticleSystem(now);
    now += 1000; // one second at 10 000 a second
    node->doParticleSystem(now);
    // With no births and no deaths the population stays fixed through the timed frames.
    emitter->setMinParticlesPerSecond(0);
    emitter->setMaxParticlesPerSecond(0);

    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        now += FrameMs;
        // The node is updated and rendered directly, not through the scene manager's drawAll, so
        // nothing else in the scene is timed.
        node->doParticleSystem(now);
        frameStart(s);
        node->render(reinterpret_cast<void*>(1));
        frameEnd(s);
    }
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    if (node->getNumberOfParticles() != Live)
        state.SkipWithError("the node did not keep 10 000 live particles");
    report(state, spent.count() / static_cast<double>(state.iterations()), s, true);
    node->remove();
}
BENCHMARK(BM_EngineParticleNode)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SceneFileSystem(benchmark::State& state)
{
    SScreen* s = screen();
    if (!s)
    {
        state.SkipWithError("no headless GL context");
        return;
    }
    ps::IParticleSystem* system = ps::PSManager::createParticleSystem();
    ps::CPSQuadMeshBuffer* quad = new (EMH_DEFAULT) ps::CPSQuadMeshBuffer();
    quad->setMaterial(&s->additive);
    core::CMatrix4 world;
    const s32 cap = static_cast<s32>(Live);
    // This parameter is an integer, so its bytes are copied into place rather than passed as a
    // float like the ones below. Cap and birth rate are both 10 000: the update at time 1 fills
    // the system and the cap stops further growth.
    std::memcpy(system->getParameter("MaxParticles"), &cap, sizeof(cap));
    system->setParameter("BirthRate", static_cast<f32>(Live));
    system->setParameter("Life", 1.0e6f);
    system->setParameter("TargetSize", 2.0f);
    system->setParameter("Speed", 5.0f);
    system->setParameter("Width", 100.0f);
    system->setParameter("Height", 100.0f);
    system->setParameter("RadiusLength", 10.0f);
    // The parameter receives the raw bytes of a pointer, so the conversion to the base type has to
    // happen first; copying the derived pointer would skip any address adjustment.
    scene::IMeshBuffer* mesh = quad;
    std::memcpy(system->getParameter("RenderMesh"), &mesh, sizeof(mesh));
    system->WorldMatrix = &world;
    system->reset();

    // Gravity down the screen and a deflector facing up across the lower half.
    core::CMatrix4 gravityFrame;
    gravityFrame.setRotationDegrees(core::vector3df(90.0f, 0.0f, 0.0f));
    ps::SGravityParams gravity;
    gravity.Transform = &gravityFrame;
    gravity.Strength = 2.0f;
    core::CMatrix4 floorFrame;
    floorFrame.setRotationDegrees(core::vector3df(-90.0f, 0.0f, 0.0f));
    floorFrame.setTranslation(core::vector3df(0.0f, -20.0f, 0.0f));
    ps::SDeflectorParams floor;
    floor.Transform = &floorFrame;
    floor.Bounce = 0.8f;
    floor.Variation = 0.2f;
    floor.Friction = 0.1f;
    floor.Width = 200.0f;
    floor.Length = 200.0f;
    system->addPForce(new (EMH_DEFAULT) ps::PGravity(&gravity));
    system->addPForce(new (EMH_DEFAULT) ps::PDeflector(&floor));

    auto* renderData = dynamic_cast<ps::PRenderDataBillboardModel*>(system);
    *static_cast<core::CMatrix4*>(system->getParameter("ViewMatrix")) = s->smgr->getActiveCamera()->getViewMatrix();
    f32 time = 1.0f;
    system->update(time);
    video::IVideoDriver* driver = s->screen.driver;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        time += FrameMs / 1000.0f;
        system->update(time);
        frameStart(s);
        driver->setTransform(video::ETS_WORLD, core::CMatrix4());
        void* arrays = system->getRenderData(0);
        // Read after getRenderData, which builds this frame's arrays. Each particle takes 4
        // vertices and 2 triangles, so 10 000 give 40 000 and 20 000, still within 16-bit indices.
        const u32 count = renderData->getBuiltParticleCount();
        driver->setMaterial(s->additive);
        driver->drawVertexPrimitiveList(arrays, renderData->getIndices().const_pointer(), 0, 4 * count, 2 * count,
                                        video::EVT_COMPONENT_ARRAYS, scene::EPT_TRIANGLES, video::EIT_16BIT);
        frameEnd(s);
    }
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    if (system->Particles.size() != Live)
        state.SkipWithError("the system did not keep 10 000 live particles");
    report(state, spent.count() / static_cast<double>(state.iterations()), s, true);
    // The system goes before the mesh buffer and the local matrices it was given pointers to.
    delete system;
    quad->drop();
}
BENCHMARK(BM_SceneFileSystem)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
