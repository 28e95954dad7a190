// Fuzzes the meshes, skins, morphs, materials, cameras and lights built from scene files: each input is built into a
// scene with the engine's factory and with one whose skins keep their buffers, registered and drawn once on the null
// driver with a camera, and its materials read back.
//
// Seeds come from the content builder: run the target once with GARVO_FUZZ_WRITE_SEEDS=<folder> set and it writes
// its seed files there before it starts.
#include "engine/CIrrDeviceStub.h"
#include "fuzz/FuzzSceneFile.h"
#include "engine/IrrlichtDevice.h"
#include "engine/collada/CColladaDatabase.h"
#include "engine/collada/CColladaFactory.h"
#include "engine/collada/CColladaSkinnedMesh.h"
#include "engine/core/irrAllocator.h"
#include "engine/collada/CResFileManager.h"
#include "engine/io/IFileSystem.h"
#include "engine/io/IReadFile.h"
#include "engine/irrlicht.h"
#include "engine/os/Printer.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"
#include "engine/video/IVideoDriver.h"
#include "tests/engine/collada/CKeptSkinFactory.h"
#include "tests/engine/collada/MeshSceneBuilders.h"
#include "tools/content/CDemoBarrels.h"
#include "tools/content/FileBytes.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// Named after the target, entry points included: the seed runner compiles the targets together in batches.
namespace fuzz_scene_meshes
{

using namespace irr;
using content::CBdaeWriter;

IrrlichtDevice* Device = nullptr;

// Constructed before there is a device, hence the null driver; LLVMFuzzerInitialize fills it in
// before the first input is built.
irr::test::CKeptSkinFactory KeptFactory(nullptr);

// Visits the node and then its children, depth first. The sum may wrap and nobody uses it: it is
// volatile so that the compiler cannot remove the reads of the material fields. A null material is
// skipped.
void readMaterials(scene::ISceneNode* node)
{
    volatile u32 sink = 0;
    for (u32 i = 0; i < node->getMaterialCount(); ++i)
        if (video::SMaterial* material = node->getMaterial(i))
            sink += material->MaterialType + material->DiffuseColor.color;
    (void)sink;
    for (scene::ISceneNode* child : node->getChildren())
        readMaterials(child);
}

// Takes over the caller's reference to root and leaves the scene manager empty, so that the next
// scene starts without this one's nodes or camera. A null root, from a file that gave no scene, is
// accepted and does nothing.
void exerciseScene(scene::ISceneNode* root)
{
    if (!root)
        return;
    scene::ISceneManager* smgr = Device->getSceneManager();
    smgr->addCameraSceneNode(nullptr, core::vector3df(0.0f, 0.0f, -5.0f), core::vector3df(0.0f, 0.0f, 0.0f));
    smgr->getRootSceneNode()->addChild(root);
    readMaterials(root);
    video::IVideoDriver* driver = Device->getVideoDriver();
    driver->beginScene();
    smgr->drawAll();
    driver->endScene();
    // Drops the reference from constructScene; the scene manager's root node still holds its own
    // until clear removes the children, this scene and the camera alike. Both have to happen
    // before the caller counts the cached files.
    root->drop();
    smgr->clear();
}

// Builds seven scenes and writes them at the end. Each block has a writer of its own, so that
// nothing added for one scene ends up in the next.
void writeSeeds(const std::string& folder)
{
    using namespace irr::test;
    std::vector<std::pair<std::string, std::vector<uint8_t>>> seeds;
    {
        CBdaeWriter writer;
        writer.Images.push_back({"four", "four.tga", 0});
        writer.Effects.push_back(textureEffect("e", 0, {{0.25f, 0, 0, 2, 1}}));
        writer.Materials.push_back(makeMaterial("m", 0));
        writer.Geometries.push_back(makeQuad("quad"));
        addVisualScene(writer, {meshNode("quad", "quad", {0})});
        seeds.push_back({"textured_quad.bdae", writer.build()});
    }
    {
        CBdaeWriter writer;
        CBdaeWriter::SGeometry g = makeQuad("quad");
        g.Interleaved = true;
        g.PositionType = CBdaeWriter::ET_SHORT;
        g.TexCoordType = CBdaeWriter::ET_BYTE;
        g.Colors = {{{255, 0, 0, 255}}, {{0, 255, 0, 255}}, {{0, 0, 255, 255}}, {{9, 9, 9, 9}}};
        // A second buffer over the same vertices, a copy of the first but for its primitive kind.
        // The node below lists materials 0 and 1, one for each buffer.
        g.Buffers.push_back(g.Buffers[0]);
        g.Buffers[1].PrimitiveKind = 1;
        writer.Geometries.push_back(g);
        writer.Effects.push_back(colourEffect("e", 1, 2, 3, 128));
        writer.Effects[0].Transparency = 0.5f;
        CBdaeWriter::SMaterial additive = makeMaterial("add", 0);
        additive.Additive = 1;
        writer.Materials.push_back(makeMaterial("m", 0));
        writer.Materials.push_back(additive);
        addVisualScene(writer, {meshNode("quad", "quad", {0, 1})});
        seeds.push_back({"interleaved.bdae", writer.build()});
    }
    {
        CBdaeWriter writer;
        writer.Effects.push_back(colourEffect("white", 255, 255, 255));
        writer.Materials.push_back(makeMaterial("m", 0));
        writer.Geometries.push_back(makeQuad("quad"));
        // The first camera names "#target-id", which goes with the "target" node added below; the
        // second has no target. Both hang on the one node "eye", together with the spot light.
        writer.Cameras.push_back({"cam", 0, 40.0f, 0.75f, "#target-id"});
        writer.Cameras.push_back({"ortho", 1, 10.0f, 2.0f, ""});
        CBdaeWriter::SLight spot;
        spot.Id = "spot";
        spot.Kind = 2;
        writer.Lights.push_back(spot);
        CBdaeWriter::SNode eye = makeNode("eye", 1.0f, 1.0f, 10.0f);
        eye.Instances.push_back({CBdaeWriter::EK_CAMERA, "#cam", "", {}, 0, {}, 0});
        eye.Instances.push_back({CBdaeWriter::EK_CAMERA, "#ortho", "", {}, 0, {}, 0});
        eye.Instances.push_back({CBdaeWriter::EK_LIGHT, "#spot", "", {}, 0, {}, 0});
        addVisualScene(writer, {eye, meshNode("target", "quad", {0}, 3.0f, 2.0f, 0.0f)});
        seeds.push_back({"camera_light.bdae", writer.build()});
    }
    seeds.push_back({"crate.bdae", content::CDemoBarrels::build(content::CDemoBarrels::crate())});
    {
        CBdaeWriter writer;
        addBendingBar(writer);
        writer.Skins[0].Weights = {1.0f, 0.0f, 0.5f};
        // Counts for six vertices, adding up to 8, so Influences needs 8 pairs (16 numbers) of
        // joint and weight index. The second vertex takes the pairs 0, 2 and 1, 2: joints 0 and 1
        // at 0.5 each. The fourth takes 0, 1 and 1, 0: joint 0 at 0 and joint 1 at 1. Each
        // vertex's weights add up to 1; keep that and the totals in step when changing one of the
        // lists.
        writer.Skins[0].InfluenceCounts = {1, 2, 1, 2, 1, 1};
        writer.Skins[0].Influences = {0, 0, 0, 2, 1, 2, 0, 0, 0, 1, 1, 0, 1, 0, 1, 0};
        writer.Skins[0].JointBoxes = {{{-1, -1, -1, 1, 1, 1}}, {{0, 0, 0, 1, 1, 1}}};
        seeds.push_back({"skin.bdae", writer.build()});
    }
    {
        CBdaeWriter writer;
        writer.Geometries.push_back(makeQuad("low", -0.5f, -0.9f, 0.5f, -0.5f));
        writer.Geometries.push_back(makeQuad("high", -0.5f, 0.5f, 0.5f, 0.9f));
        writer.Morphs.push_back({"m", "#low", 0, {1, 0}, {0.5f, 0.25f}});
        writer.Effects.push_back(colourEffect("e", 255, 255, 255));
        writer.Materials.push_back(makeMaterial("mat", 0));
        addVisualScene(writer, {controllerNode("morph", "m", {0})});
        seeds.push_back({"morph.bdae", writer.build()});
    }
    {
        CBdaeWriter writer;
        // The inner call runs first, as its result is an argument: the bars are in the writer
        // before the scene that uses them is added.
        addModularScene(writer, addModularBars(writer));
        seeds.push_back({"modular.bdae", writer.build()});
    }
    for (const auto& seed : seeds)
        content::writeBytesToFile(seed.second, folder + "/" + seed.first, nullptr);
}


extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Device = fuzzscene::createQuietDevice();
    // The driver belongs to the device, so this can only follow its creation.
    KeptFactory.Driver = Device->getVideoDriver();
    if (const char* folder = std::getenv("GARVO_FUZZ_WRITE_SEEDS"))
        writeSeeds(folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Null means there is nothing to build and nothing to drop.
    io::IReadFile* file = fuzzscene::sceneFile(Device, data, size);
    if (!file)
        return 0;
    collada::CResFileManager* cache = static_cast<CIrrDeviceStub*>(Device)->getResFileManager();
    // Two passes over one file, each with its own cache check, so that a file kept by the first
    // factory's scene is caught before the second runs. The cast gives both list entries the same
    // pointer type.
    for (collada::CColladaFactory* factory :
         {&collada::CColladaDatabase::DefaultFactory, static_cast<collada::CColladaFactory*>(&KeptFactory)})
    {
        // The first pass leaves the reader wherever it stopped; without going back to the start
        // the second would not see the file from its beginning.
        file->seek(0, false);
        exerciseScene(collada::CColladaDatabase::constructScene(file, false, factory));
        // Everything built from the file is gone, so the file must have left the cache.
        if (cache->getFileCount() != 0)
            __builtin_trap();
    }
    // Dropped once, after both passes, since they share it.
    file->drop();
    return 0;
}

} // namespace fuzz_scene_meshes
