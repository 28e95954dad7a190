// Fuzzes scene files: the input is relocated in place and streamed by the container, then loaded through the
// scene-file cache and built into a scene (both ways), whose nodes are walked, asked for their ids and turned
// towards a camera.
#include "engine/CIrrDeviceStub.h"
#include "engine/collada/CColladaDatabase.h"
#include "engine/collada/CColladaFactory.h"
#include "engine/collada/CResFile.h"
#include "engine/collada/CResFileManager.h"
#include "engine/io/IFileSystem.h"
#include "engine/io/IReadFile.h"
#include "engine/irrlicht.h"
#include "engine/os/Printer.h"
#include "engine/res/File.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"

#include <cstdint>
#include <cstring>
#include <vector>

// Named after the target, entry points included: the seed runner compiles the targets together in batches.
namespace fuzz_scene_file
{

using namespace irr;

IrrlichtDevice* Device = nullptr;

void walk(scene::ISceneNode* node, u32 depth)
{
    volatile size_t sink = 0;
    sink += std::strlen(node->getName());
    sink += std::strlen(node->getUID() ? node->getUID() : "");
    sink += std::strlen(node->getScopeID());
    if (const c8* property = node->getUserPropertyStr())
        sink += std::strlen(property);
    (void)sink;
    node->resetTransform(false);
    for (scene::ISceneNode* child : node->getChildren())
        walk(child, depth + 1);
}

void exerciseScene(scene::ISceneNode* root)
{
    if (!root)
        return;
    scene::ISceneManager* smgr = Device->getSceneManager();
    smgr->addCameraSceneNode(nullptr, core::vector3df(3.0f, 7.0f, -20.0f), core::vector3df(0.0f, 0.0f, 0.0f));
    smgr->getRootSceneNode()->addChild(root);
    smgr->getRootSceneNode()->updateAbsolutePosition(true);
    walk(root, 0);
    root->drop();
    smgr->clear();
}

// The container alone over an exact-size copy, in place and streamed through a reader.
void exerciseContainer(const uint8_t* data, size_t size)
{
    // An aligned copy: the block is read as 32-bit fields.
    std::vector<u32> aligned((size + 3) / 4 + 1);
    std::memcpy(aligned.data(), data, size);
    res::File inPlace;
    inPlace.data = reinterpret_cast<u8*>(aligned.data());
    inPlace.size = static_cast<u32>(size);
    inPlace.Init();
}


extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Refused files log; without a logger the lines cost nothing.
    os::Printer::setLogger(nullptr);
    Device = createDevice(video::EDT_NULL);
    os::Printer::setLogger(nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    exerciseContainer(data, size);

    io::IFileSystem* fs = Device->getFileSystem();
    collada::CResFileManager* cache = static_cast<CIrrDeviceStub*>(Device)->getResFileManager();
    for (bool inPlace : {false, true})
    {
        u8* copy = new (EMH_DEFAULT) u8[size ? size : 1];
        if (size)
            std::memcpy(copy, data, size);
        io::IReadFile* file = fs->createMemoryReadFile(copy, static_cast<s32>(size), "fuzz.bdae", true);
        if (inPlace)
        {
            collada::CResFile* resFile = cache->get(file, true, true);
            if (resFile)
            {
                const collada::CColladaDatabase database(resFile, &collada::CColladaDatabase::DefaultFactory);
                exerciseScene(database.constructScene());
            }
        }
        else
        {
            exerciseScene(
                collada::CColladaDatabase::constructScene(file, true, &collada::CColladaDatabase::DefaultFactory));
        }
        // Everything built from the file is gone, so the file must have left the cache.
        if (cache->getFileCount() != 0)
            __builtin_trap();
        file->drop();
    }
    return 0;
}

} // namespace fuzz_scene_file
