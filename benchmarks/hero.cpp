// The hero's frame on the test stage, running a circle, against the collision queries that frame makes issued alone
// with the same arguments; and a planar shadow against drawing its source a second time (null driver).
#include "tests/game/hero/HeroStage.h"
#include "tests/game/level/ArchiveMount.h"

#include "game/actors/CFakeShadowSceneNode.h"
#include "game/system/CNDSFile.h"

#include "engine/IrrlichtDevice.h"
#include "engine/irrlicht.h"
#include "engine/os/Printer.h"
#include "engine/scene/IMesh.h"
#include "engine/scene/IMeshSceneNode.h"
#include "engine/scene/ISceneManager.h"
#include "engine/video/IVideoDriver.h"

#include "tools/content/CDemoAnimations.h"
#include "tools/content/CZipWriter.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
using irr::core::vector3df;

//! The pad keys of eight directions, held eight frames each: a circle.
const std::vector<std::vector<int>> kCircle = {{10}, {10, 12}, {12}, {13, 12}, {13}, {13, 11}, {11}, {10, 11}};

void Quiet()
{
    irr::os::Printer::setLogLevel(irr::ELL_NONE);
}

//! One frame of the circle: the keys of the frame's direction held, the others let go.
void CircleFrame(hero_test::CHeroStage& stage, int frame)
{
    const auto& held = kCircle[(frame / 8) % kCircle.size()];
    for (int key : {10, 11, 12, 13})
    {
        bool down = false;
        for (int k : held)
            down = down || k == key;
        stage.m_Pad.KeyClick(key, down);
    }
    stage.Frame();
}

struct SQuery
{
    vector3df From;
    vector3df Speed;
    vector3df To;
};

void BM_HeroFrame(benchmark::State& state)
{
    Quiet();
    hero_test::SHeroStageOptions o;
    o.X = -1000;
    hero_test::CHeroStage stage(o);
    int frame = 0;
    for (auto _ : state)
        CircleFrame(stage, frame++);
    state.counters["x"] = stage.hero->m_vPos.X;
}
BENCHMARK(BM_HeroFrame);

//! The movement, ground-with-actors and ground-kind queries of the same frames, recorded from a run of the circle.
void BM_HeroFrameQueriesAlone(benchmark::State& state)
{
    Quiet();
    hero_test::SHeroStageOptions o;
    o.X = -1000;
    hero_test::CHeroStage stage(o);
    std::vector<SQuery> queries;
    for (int frame = 0; frame < 512; ++frame)
    {
        const vector3df from = stage.hero->m_vPos;
        CircleFrame(stage, frame);
        queries.push_back({from, stage.hero->m_vVelocity, stage.hero->m_vPos});
    }
    CBackGround& bg = stage.m_BG;
    CActorBase* self = stage.hero;
    size_t i = 0;
    for (auto _ : state)
    {
        const SQuery& q = queries[i++ % queries.size()];
        vector3df p = q.From;
        _M3DXIntersect_Info info;
        bg.MoveWithSpeed(p, q.Speed, self, 1, &info, nullptr, nullptr);
        float h = 0.0f;
        _M3DXIntersect_Info hi;
        bg.GetHeightWithActor(q.To.X, q.To.Z, q.To.Y + 200.0f, &h, self, 0, &hi);
        int kind = -1;
        vector3df n;
        float gy = 0.0f;
        bg.GetHeight(q.To.X, q.To.Z, q.To.Y + 200.0f, &gy, self, &kind, &n, 0, nullptr);
        benchmark::DoNotOptimize(p);
        benchmark::DoNotOptimize(h);
        benchmark::DoNotOptimize(gy);
    }
}
BENCHMARK(BM_HeroFrameQueriesAlone);

struct SShadowScene
{
    irr::IrrlichtDevice* Device = nullptr;
    irr::scene::ISceneNode* Source = nullptr;
    CFakeShadowSceneNode* Shadow = nullptr;
    std::vector<std::vector<uint8_t>> Archives;

    SShadowScene()
    {
        Quiet();
        Device = irr::createDevice(irr::video::EDT_NULL);
        CNDSFile::SetFileSystem(Device->getFileSystem());
        content::CZipWriter zip(true);
        for (auto& f : content::CDemoAnimations::getFiles())
            zip.addEntry(f.first, f.second, content::EZM_STORED);
        Archives.push_back(zip.build());
        irr::io::IReadFile* file = Device->getFileSystem()->createMemoryReadFile(
            Archives.back().data(), static_cast<irr::s32>(Archives.back().size()), "data.bar", false);
        Device->getFileSystem()->addZipFileArchive(file, true, false);
        file->drop();
        irr::scene::ISceneManager* smgr = Device->getSceneManager();
        Source = smgr->loadColladaScene("Actors/coin.bdae");
        smgr->getRootSceneNode()->addChild(Source);
        Shadow = new CFakeShadowSceneNode(smgr->getRootSceneNode(), smgr, -1);
        Shadow->SetSource(Source);
    }
    ~SShadowScene()
    {
        Shadow->remove();
        Shadow->drop();
        Source->drop();
        CNDSFile::SetFileSystem(nullptr);
        Device->drop();
    }

    //! Draws every mesh buffer under node the plain way; returns the draw calls made.
    int DrawAgain(irr::scene::ISceneNode* node)
    {
        int calls = 0;
        if (node->getType() == irr::scene::ESNT_COLLADA_MESH || node->getType() == irr::scene::ESNT_COLLADA_SKIN)
            if (irr::scene::IMesh* mesh = static_cast<irr::scene::IMeshSceneNode*>(node)->getMesh())
            {
                irr::video::IVideoDriver* driver = Device->getVideoDriver();
                driver->setTransform(irr::video::ETS_WORLD, node->getAbsoluteTransformation());
                for (irr::u32 i = 0; i < mesh->getMeshBufferCount(); ++i)
                {
                    driver->drawMeshBuffer(mesh->getMeshBuffer(i));
                    ++calls;
                }
            }
        for (irr::scene::ISceneNode* child : node->getChildren())
            calls += DrawAgain(child);
        return calls;
    }
};

void BM_PlanarShadow(benchmark::State& state)
{
    SShadowScene scene;
    irr::video::IVideoDriver* driver = scene.Device->getVideoDriver();
    driver->beginScene();
    for (auto _ : state)
        scene.Shadow->render(nullptr);
    driver->endScene();
    state.counters["draw_calls"] = scene.DrawAgain(scene.Source);
}
BENCHMARK(BM_PlanarShadow);

void BM_SourceDrawnAgain(benchmark::State& state)
{
    SShadowScene scene;
    irr::video::IVideoDriver* driver = scene.Device->getVideoDriver();
    driver->beginScene();
    int calls = 0;
    for (auto _ : state)
        calls = scene.DrawAgain(scene.Source);
    driver->endScene();
    state.counters["draw_calls"] = calls;
}
BENCHMARK(BM_SourceDrawnAgain);
} // namespace

BENCHMARK_MAIN();
