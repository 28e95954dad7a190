// The hero's frame on the test stage, running a circle, against the collision queries that frame makes issued alone
// with the same arguments; a planar shadow against drawing its source a second time (null driver); and whole frames
// on Mesa (the demo stage, the hero's skin built as the player-controlled models are, seen by a play-like camera):
// with the skin's planar shadow, with the skin drawn a second time instead, and with neither.
#include "tests/game/hero/HeroStage.h"
#include "tests/game/level/ArchiveMount.h"

#include "benchmarks/HeadlessScreen.h"
#include "game/actors/CFakeShadowSceneNode.h"
#include "game/actors/MCColladaFactory.h"
#include "game/system/CIrrDevice.h"
#include "game/system/CNDSFile.h"

#include "engine/collada/CColladaDatabase.h"
#include "engine/scene/ICameraSceneNode.h"

#include "engine/IrrlichtDevice.h"
#include "engine/irrlicht.h"
#include "engine/os/Printer.h"
#include "engine/scene/IMesh.h"
#include "engine/scene/IMeshBuffer.h"
#include "engine/scene/IMeshSceneNode.h"
#include "engine/scene/ISceneManager.h"
#include "engine/video/IVideoDriver.h"

#include "tools/content/CDemoActors.h"
#include "tools/content/CDemoAnimations.h"
#include "tools/content/CDemoStage.h"
#include "tools/content/CZipWriter.h"

#include <GLES/gl.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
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

//! A node of the solid pass that draws another node's meshes again, the plain way.
class CDrawAgainNode : public irr::scene::ISceneNode
{
public:
    CDrawAgainNode(irr::scene::ISceneManager* mgr, irr::scene::ISceneNode* source)
        : irr::scene::ISceneNode(mgr->getRootSceneNode(), mgr, -1), m_pSource(source)
    {
        setAutomaticCulling(irr::scene::EAC_OFF);
    }
    void OnRegisterSceneNode() override
    {
        if (isVisible())
            SceneManager->registerNodeForRendering(this, &m_Material, nullptr, irr::scene::ESNRP_SOLID);
        irr::scene::ISceneNode::OnRegisterSceneNode();
    }
    void render(void*) override { Draw(m_pSource); }
    const irr::core::aabbox3df& getBoundingBox() const override { return m_Box; }

private:
    void Draw(irr::scene::ISceneNode* node)
    {
        const irr::u32 type = static_cast<irr::u32>(node->getType());
        if (type == static_cast<irr::u32>(irr::scene::ESNT_COLLADA_MESH) ||
            type == static_cast<irr::u32>(irr::scene::ESNT_COLLADA_SKIN))
            if (irr::scene::IMesh* mesh = static_cast<irr::scene::IMeshSceneNode*>(node)->getMesh())
            {
                irr::video::IVideoDriver* driver = SceneManager->getVideoDriver();
                // A skin's vertices are computed in world space already.
                driver->setTransform(irr::video::ETS_WORLD, type == static_cast<irr::u32>(irr::scene::ESNT_COLLADA_SKIN)
                                                                ? irr::core::CMatrix4()
                                                                : node->getAbsoluteTransformation());
                for (irr::u32 i = 0; i < mesh->getMeshBufferCount(); ++i)
                {
                    driver->setMaterial(mesh->getMeshBuffer(i)->getMaterial());
                    driver->drawMeshBuffer(mesh->getMeshBuffer(i));
                }
            }
        for (irr::scene::ISceneNode* child : node->getChildren())
            Draw(child);
    }

    irr::scene::ISceneNode* m_pSource;
    irr::video::SMaterial m_Material;
    irr::core::aabbox3df m_Box{-1, -1, -1, 1, 1, 1};
};

//! The game's engine device on a headless Mesa screen with the demo stage and the hero's skin in its scene.
struct SGLShadowFrame
{
    benchgl::SHeadlessScreen Screen;
    std::unique_ptr<CIrrDevice> Irr;
    irr::scene::ISceneManager* Smgr = nullptr;
    irr::video::IVideoDriver* Driver = nullptr;
    irr::scene::ISceneNode* Skin = nullptr;
    std::vector<std::vector<uint8_t>> Archives;
    bool Ready = false;

    SGLShadowFrame()
    {
        Quiet();
        if (!Screen.open(768, 1024, true))
            return;
        Screen.driver->drop(); // the game makes its own driver on the context
        Screen.driver = nullptr;
        Irr = std::make_unique<CIrrDevice>();
        Smgr = CIrrDevice::GetSceneManager();
        Driver = CIrrDevice::GetVideoDriver();
        if (!Smgr || !Driver)
            return;
        content::CZipWriter zip(true);
        for (auto& f : content::CDemoActors::getFiles())
            zip.addEntry(f.first, f.second, content::EZM_STORED);
        if (!content::CDemoStage::addTo(zip))
            return;
        Archives.push_back(zip.build());
        irr::io::IReadFile* file = CIrrDevice::GetFileSystem()->createMemoryReadFile(
            Archives.back().data(), static_cast<irr::s32>(Archives.back().size()), "data.bar", false);
        CIrrDevice::GetFileSystem()->addZipFileArchive(file, true, false);
        file->drop();
        irr::scene::ISceneNode* stage = Smgr->loadColladaScene("Stage/Stage0/scene.bdae");
        if (!stage)
            return;
        Smgr->getRootSceneNode()->addChild(stage);
        stage->drop();
        Smgr->setAmbientLight(irr::video::SColorf(0.8f, 0.8f, 0.8f, 1.0f));
        irr::collada::MCColladaFactory factory;
        Skin = irr::collada::CColladaDatabase::constructScene("Actors/garvo_skin.bdae", false, &factory);
        if (!Skin)
            return;
        Smgr->getRootSceneNode()->addChild(Skin);
        Skin->setScale(vector3df(0.2f, 0.2f, 0.2f));
        const vector3df at(1200, 180, 1200);
        Skin->setPosition(at);
        Smgr->addCameraSceneNode(nullptr, at + vector3df(0, 800, -1400), at + vector3df(0, 150, 0));
        Ready = true;
    }
    ~SGLShadowFrame()
    {
        if (Skin)
            Skin->drop();
        Irr.reset();
        Screen.close();
    }

    //! One play-like frame, the GL work finished.
    void Frame()
    {
        Smgr->update(30.0f, false);
        Driver->beginScene();
        Driver->clearBuffers(3);
        Smgr->drawAll();
        Driver->endScene();
        glFinish();
    }
};

//! Frames in turn with the skin's planar shadow, with the skin drawn a second time instead, and with neither, so that
//! the machine's load falls on all three alike: each one's mean wall time (GL work finished) and draw calls.
void BM_GLFrameShadow(benchmark::State& state)
{
    SGLShadowFrame scene;
    if (!scene.Ready)
    {
        state.SkipWithError("no headless GL scene");
        return;
    }
    auto* shadow = new CFakeShadowSceneNode(scene.Smgr->getRootSceneNode(), scene.Smgr, -1);
    shadow->SetSource(scene.Skin);
    shadow->SetColor(0x202020);
    shadow->m_vLightDir = vector3df(0.3577709f, -0.8944272f, 0.2683282f);
    const vector3df ground(1200, 181, 1200), up(0, 1, 0);
    shadow->SetupGroundPlane(&ground, &up);
    auto* again = new CDrawAgainNode(scene.Smgr, scene.Skin);
    irr::scene::ISceneNode* extras[3] = {shadow, again, nullptr};
    double seconds[3] = {0, 0, 0};
    irr::u32 calls[3] = {0, 0, 0};
    scene.Frame(); // textures and buffers made
    for (auto _ : state)
        for (int k = 0; k < 3; ++k)
        {
            shadow->setVisible(extras[k] == shadow);
            again->setVisible(extras[k] == again);
            const auto start = std::chrono::steady_clock::now();
            scene.Frame();
            seconds[k] += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            calls[k] = scene.Driver->getDrawCallCount();
        }
    const double n = static_cast<double>(state.iterations());
    static const char* const names[3] = {"shadow", "again", "plain"};
    for (int k = 0; k < 3; ++k)
    {
        state.counters[std::string(names[k]) + "_us"] = seconds[k] / n * 1e6;
        state.counters[std::string(names[k]) + "_calls"] = calls[k];
    }
    // What each extra adds to the plain frame, and the shadow's addition against the second drawing's.
    const double shadowAdds = seconds[0] - seconds[2], againAdds = seconds[1] - seconds[2];
    state.counters["shadow_over_again"] = againAdds != 0 ? shadowAdds / againAdds : 0;
    for (irr::scene::ISceneNode* node :
         {static_cast<irr::scene::ISceneNode*>(shadow), static_cast<irr::scene::ISceneNode*>(again)})
    {
        node->remove();
        node->drop();
    }
}
BENCHMARK(BM_GLFrameShadow)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
