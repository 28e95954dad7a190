// Fuzzes the particle systems and forces built from scene files: each input is built into a scene, stepped through
// a few scene times (forward, then back to restart the systems), registered and drawn on the null driver with a
// camera after every step.
//
// Seeds come from the content builder: run the target once with GARVO_FUZZ_WRITE_SEEDS=<folder> set and it writes
// its seed files there before it starts.
#include "engine/CIrrDeviceStub.h"
#include "fuzz/FuzzSceneFile.h"
#include "engine/IrrlichtDevice.h"
#include "engine/collada/CColladaDatabase.h"
#include "engine/collada/CResFileManager.h"
#include "engine/core/irrAllocator.h"
#include "engine/io/IFileSystem.h"
#include "engine/io/IReadFile.h"
#include "engine/irrlicht.h"
#include "engine/os/Printer.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"
#include "engine/video/IVideoDriver.h"
#include "tests/engine/collada/ParticleSceneBuilders.h"
#include "tools/content/CDemoStage.h"
#include "tools/content/CStageGenerator.h"
#include "tools/content/FileBytes.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// Named after the target, entry points included: the seed runner compiles the targets together in batches.
namespace fuzz_scene_particles
{

using namespace irr;

IrrlichtDevice* Device = nullptr;

void exerciseScene(scene::ISceneNode* root)
{
    if (!root)
        return;
    scene::ISceneManager* smgr = Device->getSceneManager();
    smgr->addCameraSceneNode(nullptr, core::vector3df(0.0f, 0.0f, -50.0f), core::vector3df(0.0f, 0.0f, 0.0f));
    smgr->getRootSceneNode()->addChild(root);
    video::IVideoDriver* driver = Device->getVideoDriver();
    for (u32 time : {100u, 400u, 1500u, 200u, 900u})
    {
        root->OnAnimate(time);
        driver->beginScene();
        smgr->drawAll();
        driver->endScene();
    }
    root->drop();
    smgr->clear();
}

void writeSeeds(const std::string& folder)
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> seeds;
    {
        irr::test::SParticleScene scene = irr::test::particleScene();
        seeds.push_back({"gravity.bdae", scene.build()});
    }
    {
        irr::test::SParticleScene scene = irr::test::particleScene();
        scene.Particles.Emitters[0].EmitterType = 1;
        scene.Particles.Emitters[0].Shape = {3.0f};
        scene.Particles.Emitters[0].DirectionMode = 0;
        scene.Particles.Forces[0] = {"fall", 1, {2.0f, 0.5f, 1.0f, 3.0f, 2.0f, 1.0f}};
        seeds.push_back({"wind.bdae", scene.build()});
    }
    {
        irr::test::SParticleScene scene = irr::test::particleScene();
        scene.Particles.Emitters[0].EmitterType = 2;
        scene.Particles.Emitters[0].Shape = {2.0f, 4.0f};
        scene.Particles.Emitters[0].MaxParticles = 0;
        scene.Particles.Emitters[0].AnimKeyMappingType = 1;
        scene.Particles.Emitters[0].Life = 0.0f;
        scene.Particles.Forces[0] = {"fall", 2, {0.5f, 0.2f, 0.5f, 0.3f, 1.0f, 10.0f, 10.0f}};
        seeds.push_back({"deflector.bdae", scene.build()});
    }
    const content::SStageLayout layout = content::CStageGenerator::makeLayout(content::CDemoStage::getOptions());
    seeds.push_back({"stage.bdae", content::CDemoStage::buildScene(layout)});
    for (const auto& seed : seeds)
        content::writeBytesToFile(seed.second, folder + "/" + seed.first, nullptr);
}


extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Device = fuzzscene::createQuietDevice();
    if (const char* folder = std::getenv("GARVO_FUZZ_WRITE_SEEDS"))
        writeSeeds(folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    io::IReadFile* file = fuzzscene::sceneFile(Device, data, size);
    if (!file)
        return 0;
    collada::CResFileManager* cache = static_cast<CIrrDeviceStub*>(Device)->getResFileManager();
    exerciseScene(collada::CColladaDatabase::constructScene(file, false, &collada::CColladaDatabase::DefaultFactory));
    // Everything built from the file is gone, so the file must have left the cache.
    if (cache->getFileCount() != 0)
        __builtin_trap();
    file->drop();
    return 0;
}

} // namespace fuzz_scene_particles
