// The scene manager's loading, mesh cache, searches and creation operations, over scene files written by the
// content builder.
#include "engine/io/IAttributes.h"
#include "engine/scene/CBillboardSceneNode.h"
#include "engine/scene/CParticleSystemSceneNode.h"
#include "engine/scene/CSceneManager.h"
#include "engine/scene/CSceneNodeAnimatorRotation.h"
#include "engine/scene/IAnimatedMesh.h"
#include "engine/scene/ICameraSceneNode.h"
#include "engine/scene/ILightSceneNode.h"
#include "engine/scene/IMeshCache.h"
#include "engine/scene/IMeshLoader.h"
#include "engine/scene/ITriangleSelector.h"
#include "engine/scene/SAnimatedMesh.h"
#include "tests/engine/collada/SceneFileFixture.h"
#include "tests/SharedDemoBundle.h"

#include <cctype>
#include <functional>
#include <cmath>
#include <string>

namespace
{

using namespace irr;
using irr::core::vector3df;
using irr::scene::ISceneNode;
using irr::test::makeNode;
using Writer = content::CBdaeWriter;

class SceneManagerLoadingTest : public irr::test::SceneFileFixture
{
protected:
    std::string writeLevel(const std::string& name)
    {
        Writer writer;
        Writer::SNode hero = makeNode("hero", 1.0f, 0.0f, 0.0f);
        hero.Children.push_back(makeNode("hat", 0.0f, 2.0f, 0.0f));
        writer.VisualScenes.push_back({"vs", "Level", {hero, makeNode("tree")}});
        return writeScene(writer, name);
    }
};

TEST_F(SceneManagerLoadingTest, LoadColladaSceneGivesAnUnattachedRoot)
{
    const std::string path = writeLevel("scene.bdae");
    smgr->getParameters()->setAttribute("COLLADA_CreateSceneInstances", false);
    ISceneNode* root = smgr->loadColladaScene(path.c_str());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getParent(), nullptr);
    EXPECT_EQ(root->getReferenceCount(), 1);
    EXPECT_EQ(root->getType(), scene::ESNT_COLLADA_ROOT);
    EXPECT_TRUE(logged("Loaded mesh", ELL_INFORMATION));
    // The parameter is back at what it was, whichever value that was.
    EXPECT_FALSE(smgr->getParameters()->getAttributeAsBool("COLLADA_CreateSceneInstances"));
    smgr->getParameters()->setAttribute("COLLADA_CreateSceneInstances", true);
    ISceneNode* again = smgr->loadColladaScene(path.c_str());
    EXPECT_TRUE(smgr->getParameters()->getAttributeAsBool("COLLADA_CreateSceneInstances"));

    smgr->getRootSceneNode()->addChild(root);
    root->drop();
    EXPECT_NE(smgr->getSceneNodeFromName("HERO"), nullptr);
    again->drop();
}

TEST_F(SceneManagerLoadingTest, SceneFileNamesAreTestedInLowerCase)
{
    const std::string upper = writeLevel("SCENE.BDAE");
    ISceneNode* root = smgr->loadColladaScene(upper.c_str());
    ASSERT_NE(root, nullptr);
    root->drop();

    const std::string dae = writeLevel("scene.dae");
    logger->entries.clear();
    EXPECT_EQ(smgr->loadColladaScene(dae.c_str()), nullptr);
    EXPECT_TRUE(logged("Could not load mesh, file format seems to be unsupported", ELL_ERROR));
    logger->entries.clear();
    EXPECT_EQ(smgr->loadColladaScene((folder + "/absent.bdae").c_str()), nullptr);
    EXPECT_TRUE(logged("Could not load mesh, because file could not be opened.", ELL_ERROR));
}

TEST_F(SceneManagerLoadingTest, DamagedSceneFileGivesNoScene)
{
    Writer writer;
    writer.VisualScenes.push_back({"vs", "Level", {makeNode("a")}});
    std::vector<u8> bytes = writer.build();
    bytes[40] = 0xFF;
    bytes[41] = 0xFF;
    logger->entries.clear();
    EXPECT_EQ(smgr->loadColladaScene(writeBytes(bytes, "broken.bdae").c_str()), nullptr);
    EXPECT_TRUE(logged("Not a valid scene file", ELL_ERROR));
    EXPECT_EQ(cache->getFileCount(), 0u);
}

// A scene file given to getMesh builds its scene into the tree: that is a successful load with no mesh.
TEST_F(SceneManagerLoadingTest, GetMeshOfASceneFileBuildsTheSceneWithoutAFailure)
{
    const std::string path = writeLevel("mesh.bdae");
    logger->entries.clear();
    EXPECT_EQ(smgr->getMesh(path.c_str()), nullptr);
    EXPECT_TRUE(logged("Loaded mesh", ELL_INFORMATION));
    EXPECT_FALSE(logged("Could not load mesh", ELL_ERROR));
    ISceneNode* root = smgr->getSceneNodeFromType(scene::ESNT_COLLADA_ROOT);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getParent(), smgr->getRootSceneNode());
    EXPECT_NE(smgr->getSceneNodeFromName("hat"), nullptr);
}

//! A loader of ".obj" files that counts its calls, remembers the names it was offered and gives a mesh.
class CCountingLoader : public scene::IMeshLoader
{
public:
    bool isALoadableFileExtension(const c8* fileName) const override
    {
        offered.push_back(fileName);
        return std::string(fileName).find(".obj") != std::string::npos;
    }
    scene::IAnimatedMesh* createMesh(io::IReadFile* file) override
    {
        (void)file;
        ++loads;
        return new scene::SAnimatedMesh();
    }
    mutable std::vector<std::string> offered;
    int loads = 0;
};

TEST_F(SceneManagerLoadingTest, MeshesLoadOnceThroughTheLastLoaderThatTakesThem)
{
    writeBytes({1, 2, 3}, "Tree.OBJ");
    const std::string name = folder + "/Tree.OBJ";
    auto* loader = new CCountingLoader();
    smgr->addExternalMeshLoader(loader);
    smgr->addExternalMeshLoader(nullptr);

    scene::IAnimatedMesh* mesh = smgr->getMesh(name.c_str());
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(loader->loads, 1);
    ASSERT_FALSE(loader->offered.empty());
    std::string lower = name;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(loader->offered[0], lower);
    EXPECT_EQ(smgr->getMeshCache()->getMeshByFilename(name.c_str()), mesh);
    EXPECT_EQ(smgr->getMesh(name.c_str()), mesh);
    EXPECT_EQ(loader->loads, 1);
    EXPECT_EQ(mesh->getReferenceCount(), 1); // the cache's
    loader->drop();

    logger->entries.clear();
    writeBytes({1}, "model.xyz");
    EXPECT_EQ(smgr->getMesh((folder + "/model.xyz").c_str()), nullptr);
    EXPECT_TRUE(logged("Could not load mesh, file format seems to be unsupported", ELL_ERROR));
    EXPECT_EQ(smgr->getMesh((folder + "/none.obj").c_str()), nullptr);
    EXPECT_TRUE(logged("Could not load mesh, because file could not be opened.", ELL_ERROR));
}

TEST_F(SceneManagerLoadingTest, SearchesWalkDepthFirst)
{
    ISceneNode* root = smgr->loadColladaScene(writeLevel("search.bdae").c_str());
    ASSERT_NE(root, nullptr);
    smgr->getRootSceneNode()->addChild(root);
    root->drop();
    ISceneNode* empty = smgr->addEmptySceneNode(nullptr, 42);
    ISceneNode* inner = smgr->addEmptySceneNode(empty, 43);

    EXPECT_EQ(smgr->getSceneNodeFromId(42), empty);
    EXPECT_EQ(smgr->getSceneNodeFromId(43, empty), inner);
    EXPECT_EQ(smgr->getSceneNodeFromId(43, root), nullptr);
    EXPECT_EQ(smgr->getSceneNodeFromName("Hat"), smgr->getSceneNodeFromUID("hat-id"));
    EXPECT_EQ(smgr->getSceneNodeFromName("nobody"), nullptr);
    EXPECT_EQ(smgr->getSceneNodeFromType(scene::ESNT_ANY, empty), empty);
    EXPECT_EQ(smgr->getSceneNodeFromType(scene::ESNT_EMPTY), empty);

    core::array<ISceneNode*> nodes;
    smgr->getSceneNodesFromType(scene::ESNT_COLLADA_NODE, nodes);
    // The visual scene's node, hero, hat and tree, in tree order.
    ASSERT_EQ(nodes.size(), 4u);
    EXPECT_STREQ(nodes[1]->getName(), "hero");
    EXPECT_STREQ(nodes[2]->getName(), "hat");
    EXPECT_STREQ(nodes[3]->getName(), "tree");
}

TEST_F(SceneManagerLoadingTest, CreationOperationsHangNodesUnderTheirParent)
{
    ISceneNode* empty = smgr->addEmptySceneNode(nullptr, 5);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getParent(), smgr->getRootSceneNode());
    EXPECT_EQ(empty->getReferenceCount(), 1);
    EXPECT_EQ(empty->getID(), 5);

    scene::ICameraSceneNode* camera = smgr->addCameraSceneNode(empty, vector3df(0, 5, 0), vector3df(0, 0, 10), 7);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->getParent(), empty);
    EXPECT_EQ(smgr->getActiveCamera(), camera);
    EXPECT_EQ(camera->getReferenceCount(), 2); // the parent's and the active camera's
    scene::ICameraSceneNode* tracker = smgr->addCameraSceneNodeTargetTraker(nullptr, vector3df(0, 0, 0), empty);
    EXPECT_EQ(smgr->getActiveCamera(), tracker);

    scene::ILightSceneNode* light =
        smgr->addLightSceneNode(nullptr, vector3df(1, 2, 3), video::SColorf(1, 0, 0), 50.0f, 9);
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->getID(), 9);
    EXPECT_EQ(light->getType(), scene::ESNT_LIGHT);

    ISceneNode* billboard = smgr->addBillboardSceneNode(empty, core::dimension2d<f32>(-4.0f, 2.0f));
    ASSERT_NE(billboard, nullptr);
    EXPECT_EQ(billboard->getType(), scene::ESNT_BILLBOARD);
    EXPECT_EQ(static_cast<scene::CBillboardSceneNode*>(billboard)->getSize().Width, 4.0f);

    ISceneNode* particles = smgr->addParticleSystemSceneNode(true, empty);
    ASSERT_NE(particles, nullptr);
    EXPECT_EQ(particles->getType(), scene::ESNT_PARTICLE_SYSTEM);
    EXPECT_EQ(particles->getParent(), empty);

    smgr->clear();
    EXPECT_TRUE(smgr->getRootSceneNode()->getChildren().empty());
    EXPECT_EQ(smgr->getActiveCamera(), nullptr);
    EXPECT_FALSE(smgr->postEventFromUser(SEvent()));
}

TEST_F(SceneManagerLoadingTest, CreatedAnimatorsAndSelectorsBelongToTheCaller)
{
    scene::ISceneNodeAnimator* animator = smgr->createRotationAnimator(vector3df(0.0f, 3.14159265f / 2.0f, 0.0f));
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->getReferenceCount(), 1);
    const core::quaternion& q = static_cast<scene::CSceneNodeAnimatorRotation*>(animator)->getRotation();
    EXPECT_NEAR(q.X, 0.0f, 1e-6f);
    EXPECT_NEAR(q.Y, std::sin(3.14159265f / 4.0f), 1e-6f);
    EXPECT_NEAR(q.Z, 0.0f, 1e-6f);
    EXPECT_NEAR(q.W, std::cos(3.14159265f / 4.0f), 1e-6f);
    animator->drop();

    scene::SAnimatedMesh mesh;
    ISceneNode* node = smgr->addEmptySceneNode();
    EXPECT_EQ(smgr->createTriangleSelector(nullptr, node), nullptr);
    EXPECT_EQ(smgr->createTriangleSelector(&mesh, nullptr), nullptr);
    scene::ITriangleSelector* selector = smgr->createTriangleSelector(&mesh, node);
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->getReferenceCount(), 1);
    selector->drop();
}

TEST_F(SceneManagerLoadingTest, StockComponentsThisEngineLacksGiveNullWithALogLine)
{
    auto* manager = static_cast<scene::CSceneManager*>(smgr);
    ISceneNode* node = smgr->addEmptySceneNode();
    scene::SAnimatedMesh mesh;
    struct SCase
    {
        const char* component;
        std::function<const void*()> call;
    };
    const SCase cases[] = {
        {"sky box", [&] { return manager->addSkyBoxSceneNode(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr); }},
        {"sky dome", [&] { return manager->addSkyDomeSceneNode(nullptr, 8, 8, 1.0, 2.0); }},
        {"terrain", [&] { return manager->addTerrainSceneNode("height.bmp"); }},
        {"water surface", [&] { return manager->addWaterSurfaceSceneNode(&mesh, 1.0f, 1.0f, 1.0f); }},
        {"cube node", [&] { return manager->addCubeSceneNode(); }},
        {"first-person camera", [&] { return manager->addCameraSceneNodeFPS(); }},
        {"sphere mesh", [&] { return manager->addSphereMesh("ball"); }},
        {"delete animator", [&] { return manager->createDeleteAnimator(100); }},
        {"meta selector", [&] { return manager->createMetaTriangleSelector(); }},
        {"octree selector", [&] { return manager->createOctTreeTriangleSelector(&mesh, node); }},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.component);
        logger->entries.clear();
        EXPECT_EQ(c.call(), nullptr);
        EXPECT_TRUE(logged(c.component, ELL_WARNING));
    }

    // Missing inputs and unknown codes give null without a word, as every creation operation does.
    logger->entries.clear();
    EXPECT_EQ(manager->addWaterSurfaceSceneNode(nullptr, 1.0f, 1.0f, 1.0f), nullptr);
    EXPECT_EQ(manager->addTextSceneNode(nullptr, L"text"), nullptr);
    EXPECT_EQ(manager->createOctTreeTriangleSelector(nullptr, node), nullptr);
    EXPECT_EQ(manager->createMeshWriter(0x12345678u), nullptr);
    EXPECT_EQ(manager->addSphereMesh(nullptr), nullptr);
    EXPECT_TRUE(logger->entries.empty());

    // A named mesh already in the cache is given back whatever the other arguments.
    auto* cached = new scene::SAnimatedMesh();
    smgr->getMeshCache()->addMesh("ball", cached);
    cached->drop();
    EXPECT_EQ(manager->addSphereMesh("ball", 99.0f), cached);
}

TEST_F(SceneManagerLoadingTest, YardSampleSceneLoadsFromItsArchive)
{
    const std::string archive = (testsupport::sharedDemoBundle() / "data.bar").string();
    ASSERT_TRUE(device->getFileSystem()->addZipFileArchive(archive.c_str()));
    ISceneNode* root = smgr->loadColladaScene("Samples/yard.bdae");
    ASSERT_NE(root, nullptr);
    smgr->getRootSceneNode()->addChild(root);
    root->drop();
    ISceneNode* post = smgr->getSceneNodeFromName("post2");
    ASSERT_NE(post, nullptr);
    EXPECT_TRUE(post->getAbsolutePosition().equals(vector3df(5.0f, 0.0f, 20.0f)));
    ISceneNode* sign = smgr->getSceneNodeFromUID("sign");
    ASSERT_NE(sign, nullptr);
    EXPECT_STREQ(sign->getUserPropertyStr(), "text=welcome");
    EXPECT_EQ(cache->getFileCount(), 1u);
    smgr->clear();
    EXPECT_EQ(cache->getFileCount(), 0u);
}

} // namespace
