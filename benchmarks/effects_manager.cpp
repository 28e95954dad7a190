// The effects manager's frame with the demo bundle's effect files (sfx.bar) on the headless surface (llvmpipe) at
// the game's 768 x 1024 screen, with a hero on a level and a busy set of effects: 16 foot smokes, 8 jump smokes,
// 10 bale fires and 2 shock smokes replayed as they end, 4 trails fed a point a frame and the water wave on.
// BM_EffectsManagerUpdateRender times the manager's Update plus Render; BM_EffectsManagerFrame the whole frame with
// the scene animated and drawn (the particle nodes are the scene's). Each reports ms_per_frame (the timed part, the
// clear and the buffer swap left out) and live_particles.
#include "benchmarks/HeadlessScreen.h"
#include "engine/ITimer.h"
#include "engine/IrrlichtDevice.h"
#include "engine/io/IFileSystem.h"
#include "engine/io/IReadFile.h"
#include "engine/scene/IParticleSystemSceneNode.h"
#include "engine/scene/ISceneManager.h"
#include "engine/video/IVideoDriver.h"
#include "game/flow/CGame.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CAIManager.h"
#include "game/level/CGameObjectManager.h"
#include "game/sfx/CSfxBaleFireParticle.h"
#include "game/sfx/CSfxFootSmokeParticle.h"
#include "game/sfx/CSfxJumpSmokeParticle.h"
#include "game/sfx/CSfxShockSmokeParticle.h"
#include "game/sfx/CSfxTrailSceneNode.h"
#include "game/sfx/CSpecialFXManager.h"
#include "game/sfx/ISfxParticle.h"
#include "game/system/CIrrDevice.h"
#include "tools/content/CDemoBundle.h"
#include "tools/content/CZipWriter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace
{

using irr::core::vector3df;

struct SEffectsWorld
{
    benchgl::SHeadlessScreen screen;
    std::unique_ptr<CIrrDevice> device;
    std::vector<uint8_t> archive;
    std::unique_ptr<CGame> game;
    std::unique_ptr<CAIManager> driver;
    std::unique_ptr<CActor_Hero> hero;
    std::unique_ptr<CSpecialFXManager> fx;
    std::vector<ISfxParticle*> playing;
    std::vector<CSfxTrailSceneNode*> trails;
    int frame = 0;

    bool open()
    {
        if (!screen.open(768, 1024, false))
            return false;
        device = std::make_unique<CIrrDevice>();
        if (!CIrrDevice::GetVideoDriver())
            return false;
        CIrrDevice::GetVideoDriver()->OnResize(irr::core::dimension2d<irr::s32>(768, 1024));
        content::CZipWriter zip(false);
        for (const content::CDemoBundle::SEntry& e : content::CDemoBundle::getEntries("sfx.bar"))
            zip.addEntry(e.Name, e.Data, content::EZM_STORED);
        archive = zip.build();
        irr::io::IReadFile* file = CIrrDevice::GetFileSystem()->createMemoryReadFile(
            archive.data(), static_cast<irr::s32>(archive.size()), "sfx.bar", false);
        const bool mounted = CIrrDevice::GetFileSystem()->addZipFileArchive(file, true, false);
        file->drop();
        if (!mounted)
            return false;
        game = std::make_unique<CGame>();
        driver = std::make_unique<CAIManager>(nullptr);
        driver->InitializeAIManagerByStep();
        hero = std::make_unique<CActor_Hero>();
        hero->m_vVelocity.set(0, 0, -30);
        hero->m_fFrameTime = 30.0f;
        driver->GetGameObjectManager()->m_pHero = hero.get();
        fx = std::make_unique<CSpecialFXManager>(game.get());
        fx->Load();
        fx->SetAIManager(driver.get());
        irr::scene::ISceneManager* smgr = CIrrDevice::GetSceneManager();
        smgr->addCameraSceneNode(nullptr, vector3df(0, 1500, 2500), vector3df(0, 0, 0));
        for (int i = 0; i < 16; ++i)
            playing.push_back(fx->GetFootSmokeParticle());
        for (int i = 0; i < 8; ++i)
            playing.push_back(fx->GetJumpSmokeParticle());
        for (int i = 0; i < 10; ++i)
            playing.push_back(fx->GetBaleFireParticle());
        for (int i = 0; i < 2; ++i)
            playing.push_back(fx->GetShockSmokeParticle());
        for (size_t i = 0; i < playing.size(); ++i)
            playing[i]->Play(Place(static_cast<int>(i)), vector3df(0, 1, 0), false);
        for (int i = 0; i < 4; ++i)
        {
            CSfxTrailSceneNode* t = fx->GetTrailNode();
            t->Start(STrailStartParam::GetHeroHitTrailParam());
            trails.push_back(t);
        }
        fx->OpenFootWaterWave();
        return true;
    }

    static vector3df Place(int i)
    {
        return vector3df(static_cast<float>((i % 6) * 400 - 1000), 0.0f, static_cast<float>((i / 6) * 400 - 1200));
    }

    //! One 30 ms frame of the engine's virtual clock: the scene's particle nodes emit and move by it.
    void Animate()
    {
        ++frame;
        const irr::u32 now = static_cast<irr::u32>(frame) * 30u;
        CIrrDevice::GetIrrlichtDevice()->getTimer()->setTime(now);
        CIrrDevice::GetSceneManager()->getRootSceneNode()->OnAnimate(now);
    }

    //! One frame of the effects: ended effects played again, the trails fed, the manager's Update.
    void Step()
    {
        for (size_t i = 0; i < playing.size(); ++i)
            if (!playing[i]->m_bPlaying)
                playing[i]->Play(Place(static_cast<int>(i)), vector3df(0, 1, 0), false);
        for (size_t i = 0; i < trails.size(); ++i)
        {
            const float a = 0.2f * static_cast<float>(frame) + static_cast<float>(i);
            trails[i]->AddTrackPointWithNormal(vector3df(300.0f * std::cos(a), 200.0f, 300.0f * std::sin(a)),
                                               vector3df(0, 1, 0));
        }
        fx->Update();
    }

    int LiveParticles() const
    {
        int n = 0;
        for (ISfxParticle* p : playing)
            for (int k = 0; k < p->m_nNodeCount; ++k)
                if (p->GetNode(k))
                    n += static_cast<int>(p->GetNode(k)->getNumberOfParticles());
        return n;
    }
};

SEffectsWorld* World()
{
    static SEffectsWorld* world = []
    {
        auto* w = new SEffectsWorld();
        if (!w->open())
        {
            delete w;
            return static_cast<SEffectsWorld*>(nullptr);
        }
        return w;
    }();
    return world;
}

void BeginFrame(irr::video::IVideoDriver* video)
{
    video->setClearColor(irr::video::SColor(255, 40, 60, 90));
    video->beginScene();
    video->clearBuffers(3);
}

void Run(benchmark::State& state, bool drawScene)
{
    SEffectsWorld* w = World();
    if (!w)
    {
        state.SkipWithError("no headless GL surface or no effect files");
        return;
    }
    irr::video::IVideoDriver* video = CIrrDevice::GetVideoDriver();
    irr::scene::ISceneManager* smgr = CIrrDevice::GetSceneManager();
    // Warm up until the emitters have filled the air.
    for (int i = 0; i < 60; ++i)
    {
        w->Animate();
        w->Step();
        BeginFrame(video);
        smgr->drawAll();
        w->fx->Render();
        video->endScene();
    }
    double total = 0.0;
    long frames = 0;
    for (auto _ : state)
    {
        BeginFrame(video);
        if (!drawScene)
            w->Animate();
        const auto start = std::chrono::steady_clock::now();
        if (drawScene)
            w->Animate();
        w->Step();
        if (drawScene)
            smgr->drawAll();
        w->fx->Render();
        video->endScene();
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        ++frames;
    }
    state.counters["ms_per_frame"] = frames ? total / static_cast<double>(frames) : 0.0;
    state.counters["live_particles"] = w->LiveParticles();
}

void BM_EffectsManagerUpdateRender(benchmark::State& state)
{
    Run(state, false);
}
BENCHMARK(BM_EffectsManagerUpdateRender)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EffectsManagerFrame(benchmark::State& state)
{
    Run(state, true);
}
BENCHMARK(BM_EffectsManagerFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
