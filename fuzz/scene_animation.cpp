// Fuzzes the animation side of scene files: each input is built into a scene with its animator, which is then
// played a hundred frames without looping and a hundred with, computed into its targets and unbound.
//
// Seeds come from the content builder: run the target once with GARVO_FUZZ_WRITE_SEEDS=<folder> set and it writes
// its seed files there before it starts.
#include "engine/CIrrDeviceStub.h"
#include "engine/IrrlichtDevice.h"
#include "engine/collada/CColladaDatabase.h"
#include "engine/collada/CColladaFactory.h"
#include "engine/collada/CResFileManager.h"
#include "engine/collada/CSceneNodeAnimator.h"
#include "engine/core/irrAllocator.h"
#include "engine/io/IFileSystem.h"
#include "engine/io/IReadFile.h"
#include "engine/irrlicht.h"
#include "engine/os/Printer.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"
#include "tests/engine/collada/MeshSceneBuilders.h"
#include "tools/content/CBdaeAnimationWriter.h"
#include "tools/content/CDemoAnimations.h"
#include "tools/content/FileBytes.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// Named after the target, entry points included: the seed runner compiles the targets together in batches.
namespace fuzz_scene_animation
{

using namespace irr;
using content::CBdaeAnimationWriter;
using content::CBdaeWriter;

// One device serves the whole run: LLVMFuzzerInitialize makes it and the inputs share it, so a
// file left in its cache by one input would still be there for the next.
IrrlichtDevice* Device = nullptr;

void quiet(const collada::STriggeredEvent&, void*)
{
}

// Runs both passes on one clock that is not reset between them: at 37 a frame it stands at 3700
// after the first pass and at 7400 after the second. The root has to be alive throughout, so the
// caller drops it only after this returns.
void play(collada::CSceneNodeAnimator* animator, scene::ISceneNode* root)
{
    animator->setEventsCallback(quiet, nullptr);
    scene::ITimelineController* timeline = animator->getTimelineCtrl();
    u32 clock = 0;
    for (int loop = 0; loop < 2; ++loop)
    {
        timeline->setLoop(loop != 0);
        // Back to the start of the range, or the looping pass would go on from where the first one
        // ended.
        timeline->jumpTo(timeline->RangeStart);
        for (int frame = 0; frame < 100; ++frame)
        {
            clock += 37;
            animator->updateTime(clock);
            animator->animateNode(root, clock);
        }
    }
    // One more evaluation, without animateNode, 500 past the last frame (7900). Unbinding comes
    // last, while the caller still holds the scene.
    animator->computeAnimationValues(clock + 500);
    animator->forceUnbindAll();
}

void writeSeeds(const std::string& folder)
{
    using namespace irr::test;
    std::vector<std::pair<std::string, std::vector<uint8_t>>> seeds;
    // Keeps the file name without its folders: "a/b.bdae" becomes "b.bdae". Without a slash rfind
    // gives npos, and npos + 1 wraps to 0, so the whole name stays.
    for (const auto& file : content::CDemoAnimations::getFiles())
        if (file.first.find(".bdae") != std::string::npos)
            seeds.push_back({file.first.substr(file.first.rfind('/') + 1), file.second});
    {
        CBdaeWriter writer;
        writer.Geometries.push_back(makeQuad("base"));
        writer.Geometries.push_back(makeQuad("target", -0.5f, 0.5f, 0.5f, 1.5f));
        writer.Morphs.push_back({"m", "#base", 0, {1}, {0.0f}});
        writer.Effects.push_back(colourEffect("e", 255, 255, 255));
        writer.Materials.push_back(makeMaterial("mat", 0));
        writer.Images.push_back({"flip", "", 1});
        writer.ImageFileLists.push_back({0, {0, 100, 200}, {"a.tga", "b.tga", "c.tga"}});
        CBdaeWriter::SLight light;
        light.Id = "lamp";
        writer.Lights.push_back(light);
        CBdaeWriter::SNode lamp = makeNode("lamp-node");
        lamp.Instances.push_back({CBdaeWriter::EK_LIGHT, "#lamp", "", {}, 0, {}, 0});
        addVisualScene(writer, {controllerNode("morph", "m", {0}), makeNode("n"), lamp});
        CBdaeAnimationWriter animation;
        // Gives one channel an animation of its own. The channel is taken by value, so colour can
        // be passed in and then changed for the next animation without touching the stored one.
        auto add = [&animation](CBdaeAnimationWriter::SChannel channel) {
            animation.Animations.push_back({{std::move(channel)}, {}, {}});
        };
        add(CBdaeAnimationWriter::floatChannel("n-id", 9, {0, 300}, {0.0f, 3.0f}));
        add(CBdaeAnimationWriter::floatChannel("n-id", 20, {0, 300}, {1.0f, 0.0f}));
        add(CBdaeAnimationWriter::floatChannel("m", 14, {0, 300}, {0.0f, 1.0f}));
        add(CBdaeAnimationWriter::floatChannel("mat", 26, {0, 300}, {0.0f, 1.0f}));
        add(CBdaeAnimationWriter::floatChannel("ps", 31, {0, 300}, {0.0f, 1.0f}));
        CBdaeAnimationWriter::SChannel colour;
        colour.TargetId = "lamp";
        colour.Type = 16;
        colour.Times = {0, 300};
        // Three bytes a key: 0, 0, 0 at time 0 and 255, 255, 255 at 300. The "mat" channel that
        // reuses this object has one byte a key and keeps the same Times.
        colour.Bytes = {0, 0, 0, 255, 255, 255};
        add(colour);
        colour.TargetId = "mat";
        colour.Type = 23;
        colour.Bytes = {0, 255};
        animation.Animations.push_back({{colour}, {}, {1, 2, 3, 4}});
        CBdaeAnimationWriter::SAnimation transform;
        transform.Channels.push_back(CBdaeAnimationWriter::floatChannel("mat", 257, {0, 300}, {0.0f, 1.0f}));
        transform.Channels.push_back(CBdaeAnimationWriter::floatChannel("mat", 259, {0, 100}, {0.0f, 1.0f}));
        transform.DefaultFloats = {0, 0, 0, 1, 1};
        animation.Animations.push_back(transform);
        animation.Clips = {{"a", 0, 200}, {"b", 100, 300}};
        animation.Events = {{0, {"start"}}, {150, {"x", "y"}}, {300, {"end"}}};
        animation.SharedKeyIndex = true;
        // Has to come before build, which turns what the writer holds into the file's bytes.
        animation.writeInto(writer);
        seeds.push_back({"every_kind.bdae", writer.build()});
    }
    for (const auto& seed : seeds)
        content::writeBytesToFile(seed.second, folder + "/" + seed.first, nullptr);
}


extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Cleared on both sides of createDevice: first for lines logged while the device is made, then
    // for any logger that call leaves set.
    os::Printer::setLogger(nullptr);
    Device = createDevice(video::EDT_NULL);
    os::Printer::setLogger(nullptr);
    if (const char* folder = std::getenv("GARVO_FUZZ_WRITE_SEEDS"))
        writeSeeds(folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Inputs over 1 MiB (1048576 bytes) are skipped, which also keeps the size within the s32 the
    // memory file takes.
    if (size > (1u << 20))
        return 0;
    io::IFileSystem* fs = Device->getFileSystem();
    collada::CResFileManager* cache = static_cast<CIrrDeviceStub*>(Device)->getResFileManager();
    // The file frees this block when it is dropped (the true passed below), so it is not deleted
    // here. An empty input still gets one byte, and memcpy is skipped for it because its data may
    // be null.
    u8* copy = new (EMH_DEFAULT) u8[size ? size : 1];
    if (size)
        std::memcpy(copy, data, size);
    io::IReadFile* file = fs->createMemoryReadFile(copy, static_cast<s32>(size), "fuzz.bdae", true);
    scene::ISceneNode* root =
        collada::CColladaDatabase::constructScene(file, true, &collada::CColladaDatabase::DefaultFactory);
    if (root)
    {
        if (!root->getAnimators().empty())
        {
            // Only the first animator is played; one of another class gives null here and is
            // passed over.
            auto* animator = dynamic_cast<collada::CSceneNodeAnimator*>(*root->getAnimators().begin());
            if (animator)
                play(animator, root);
        }
        // Gives up the reference constructScene returned. It has to go before the cache is
        // counted, as a living scene can still hold its file.
        root->drop();
    }
    // Everything built from the file is gone, so the file must have left the cache.
    if (cache->getFileCount() != 0)
        __builtin_trap();
    file->drop();
    return 0;
}

} // namespace fuzz_scene_animation
