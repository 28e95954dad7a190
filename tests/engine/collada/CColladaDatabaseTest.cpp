// Building scenes from files written by the content builder: node trees with names and transforms, visual scenes,
// billboards, instance kinds, the factory, and files that lie about their node trees.
#include "engine/collada/CBillboardSceneNode.h"
#include "engine/collada/CColladaDatabase.h"
#include "engine/collada/CColladaFactory.h"
#include "engine/collada/CResFile.h"
#include "engine/collada/CRootSceneNode.h"
#include "engine/collada/CSceneNode.h"
#include "engine/io/CAttributes.h"
#include "tests/engine/collada/SceneFileFixture.h"

#include <cmath>

namespace
{

using irr::collada::CColladaDatabase;
using irr::collada::CColladaFactory;
using irr::core::vector3df;
using irr::scene::ISceneNode;
using irr::test::makeNode;
using Writer = content::CBdaeWriter;

// Copies the child list into a vector so that tests can index it and check its size. The pointers
// are borrowed: nothing is grabbed, so they last only as long as the tree does.
std::vector<ISceneNode*> children(const ISceneNode* node)
{
    std::vector<ISceneNode*> out;
    for (ISceneNode* child : node->getChildren())
        out.push_back(child);
    return out;
}

// Compares component by component, with room for the rounding of rotations and matrix products. A
// NaN in either vector makes the result false, because it fails the comparison.
bool near(const vector3df& a, const vector3df& b)
{
    return std::fabs(a.X - b.X) < 1e-4f && std::fabs(a.Y - b.Y) < 1e-4f && std::fabs(a.Z - b.Z) < 1e-4f;
}

// Tests describe a scene with the content writer, have it written to a file, build it through
// CColladaDatabase and then walk the resulting tree. Each test drops the scene it was given, and
// several then use the cache's file count to see whether the file was let go.
class ColladaDatabaseTest : public irr::test::SceneFileFixture
{
protected:
    void TearDown() override
    {
        // The switch is static and so outlives a single test. Resetting it here keeps it from
        // reaching later tests even when an assertion ends the test that set it.
        CColladaDatabase::OptimizeSceneNodes = false;
        SceneFileFixture::TearDown();
    }

    //! A visual scene "Level" of a hero node (with a child) and a tree node.
    Writer levelScene()
    {
        Writer writer;
        Writer::SNode hero = makeNode("Hero", 1.0f, 2.0f, 3.0f);
        // A quaternion in the order x, y, z, w. It holds half the angle, so 0.25 * pi, or 45
        // degrees, makes a quarter turn about y.
        hero.Rotation = {{0.0f, std::sin(0.25f * 3.14159265f), 0.0f, std::cos(0.25f * 3.14159265f)}};
        hero.Scale = {{2.0f, 2.0f, 2.0f}};
        hero.HasUserProperty = true;
        hero.UserProperty = "type=hero";
        hero.Children.push_back(makeNode("Sword", 0.0f, 0.0f, 1.0f));
        writer.VisualScenes.push_back({"level-vs", "Level", {hero, makeNode("Tree", -5.0f, 0.0f, 0.0f)}});
        return writer;
    }
};

TEST_F(ColladaDatabaseTest, SceneHasTheFilesNodesNamesAndTransforms)
{
    Writer writer = levelScene();
    const std::string path = writeScene(writer, "level.bdae");
    ISceneNode* scene = CColladaDatabase::constructScene(path.c_str(), true, &CColladaDatabase::DefaultFactory);
    ASSERT_NE(scene, nullptr);
    // The caller holds the only reference, so the single drop at the end releases the whole tree.
    EXPECT_EQ(scene->getReferenceCount(), 1);
    EXPECT_EQ(scene->getParent(), nullptr);
    EXPECT_EQ(scene->getType(), irr::scene::ESNT_COLLADA_ROOT);
    EXPECT_EQ(scene->getID(), -1);
    // The root has no record of its own to take an id from; its UID is the key under which the
    // cache holds the file.
    EXPECT_STREQ(scene->getUID(), cache->getKey(path.c_str()).c_str());
    auto* root = dynamic_cast<irr::collada::CRootSceneNode*>(scene);
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->isConstructed());
    EXPECT_EQ(root->getAutomaticCulling(), irr::scene::EAC_FRUSTUM_BOX);

    const auto visualScenes = children(scene);
    ASSERT_EQ(visualScenes.size(), 1u);
    EXPECT_STREQ(visualScenes[0]->getName(), "Level");
    EXPECT_EQ(visualScenes[0]->getType(), irr::scene::ESNT_COLLADA_NODE);

    const auto nodes = children(visualScenes[0]);
    ASSERT_EQ(nodes.size(), 2u);
    ISceneNode* hero = nodes[0];
    EXPECT_STREQ(hero->getName(), "Hero");
    EXPECT_STREQ(hero->getUID(), "Hero-id");
    EXPECT_STREQ(hero->getScopeID(), "Hero-sid");
    EXPECT_STREQ(hero->getUserPropertyStr(), "type=hero");
    EXPECT_TRUE(near(hero->getPosition(), vector3df(1, 2, 3)));
    EXPECT_TRUE(near(hero->getScale(), vector3df(2, 2, 2)));
    // This is the quaternion's y component, about 0.707, and not an angle.
    EXPECT_NEAR(hero->getRotation().Y, std::sin(0.25f * 3.14159265f), 1e-6f);
    EXPECT_STREQ(nodes[1]->getName(), "Tree");
    EXPECT_EQ(nodes[1]->getUserPropertyStr(), nullptr);
    // A node without a user property gives null and not an empty string, so callers have to test
    // for it.
    EXPECT_EQ(nodes[1]->getUserProperty(), nullptr);

    // The absolute transformations are up to date: the sword, one unit ahead of the hero, scaled by 2 and turned
    // by the hero's quarter turn about y, lies two units along -x from it.
    const auto sword = children(hero);
    ASSERT_EQ(sword.size(), 1u);
    EXPECT_STREQ(sword[0]->getName(), "Sword");
    // The hero's place (1, 2, 3) plus the offset (-2, 0, 0). No update is called here, so
    // construction itself must have left the absolute transformations current.
    EXPECT_TRUE(near(sword[0]->getAbsolutePosition(), vector3df(-1, 2, 3)))
        << sword[0]->getAbsolutePosition().X << " " << sword[0]->getAbsolutePosition().Z;

    // Searches by UID, scope id and name ignore case.
    EXPECT_EQ(scene->getSceneNodeFromUID("sword-ID"), sword[0]);
    EXPECT_EQ(scene->getSceneNodeFromName("TREE"), nodes[1]);
    scene->drop();
}

TEST_F(ColladaDatabaseTest, SceneInstancesBuildTheirVisualScenesInOrder)
{
    Writer writer;
    writer.VisualScenes.push_back({"first", "First", {makeNode("a")}});
    writer.VisualScenes.push_back({"second", "Second", {makeNode("b"), makeNode("c")}});
    // The instance list decides both the choice and the order of visual scenes, not their order in
    // the file. The second entry names an existing scene but has the wrong kind, and the third
    // names nothing; both are passed over, which leaves "Second" and then "First".
    writer.Scene.push_back({Writer::EK_VISUAL_SCENE, "#second", "", {}, 0, {}, 0});
    writer.Scene.push_back({Writer::EK_GEOMETRY, "#first", "", {}, 0, {}, 0});
    writer.Scene.push_back({Writer::EK_VISUAL_SCENE, "#nowhere", "", {}, 0, {}, 0});
    writer.Scene.push_back({Writer::EK_VISUAL_SCENE, "#first", "", {}, 0, {}, 0});
    ISceneNode* scene = CColladaDatabase::constructScene(writeScene(writer, "two.bdae").c_str(), false,
                                                         &CColladaDatabase::DefaultFactory);
    ASSERT_NE(scene, nullptr);
    const auto visualScenes = children(scene);
    ASSERT_EQ(visualScenes.size(), 2u);
    EXPECT_STREQ(visualScenes[0]->getName(), "Second");
    EXPECT_EQ(children(visualScenes[0]).size(), 2u);
    EXPECT_STREQ(visualScenes[1]->getName(), "First");
    scene->drop();
}

TEST_F(ColladaDatabaseTest, BillboardRecordsBuildBillboardNodes)
{
    Writer writer;
    Writer::SNode sign = makeNode("Sign");
    sign.IsBillboard = true;
    sign.Billboard.Constraint = 2;
    sign.Children.push_back(makeNode("Plate"));
    writer.VisualScenes.push_back({"vs", "Scene", {sign, makeNode("Plain")}});
    ISceneNode* scene = CColladaDatabase::constructScene(writeScene(writer, "sign.bdae").c_str(), false,
                                                         &CColladaDatabase::DefaultFactory);
    ASSERT_NE(scene, nullptr);
    const auto nodes = children(children(scene)[0]);
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_NE(dynamic_cast<irr::collada::CBillboardSceneNode*>(nodes[0]), nullptr);
    // A billboard reports the same type as a plain node, so only the dynamic_cast can tell them
    // apart.
    EXPECT_EQ(nodes[0]->getType(), irr::scene::ESNT_COLLADA_NODE);
    EXPECT_EQ(children(nodes[0]).size(), 1u);
    EXPECT_EQ(dynamic_cast<irr::collada::CBillboardSceneNode*>(nodes[1]), nullptr);
    EXPECT_NE(dynamic_cast<irr::collada::CSceneNode*>(nodes[1]), nullptr);
    scene->drop();
}

TEST_F(ColladaDatabaseTest, InstancesWhoseUrlNamesNoRecordBuildNothing)
{
    Writer writer;
    Writer::SNode prop = makeNode("Prop");
    // No record is called "thing", so the kinds that could build an object find nothing to build
    // it from.
    for (int32_t kind :
         {int32_t(Writer::EK_EMITTER), int32_t(Writer::EK_FORCE), int32_t(5), int32_t(7), int32_t(Writer::EK_EMITTER),
          int32_t(Writer::EK_CAMERA), int32_t(Writer::EK_LIGHT), int32_t(Writer::EK_GEOMETRY)})
        prop.Instances.push_back({kind, "#thing", "", {}, 0, {}, 0});
    prop.Children.push_back(makeNode("Child"));
    writer.VisualScenes.push_back({"vs", "Scene", {prop}});
    // Cleared just before the load so that the count below covers this scene alone.
    logger->entries.clear();
    ISceneNode* scene = CColladaDatabase::constructScene(writeScene(writer, "prop.bdae").c_str(), false,
                                                         &CColladaDatabase::DefaultFactory);
    ASSERT_NE(scene, nullptr);
    const auto nodes = children(children(scene)[0]);
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_STREQ(nodes[0]->getName(), "Prop");
    const auto propChildren = children(nodes[0]);
    // Only the child from the node tree is there; an instance that builds nothing leaves no empty
    // node behind.
    ASSERT_EQ(propChildren.size(), 1u);
    EXPECT_STREQ(propChildren[0]->getName(), "Child");

    // Emitters, forces, cameras, lights and geometries whose url names no record build nothing silently; kinds that
    // never build anything say nothing either.
    size_t lines = 0;
    for (const auto& entry : logger->entries)
        lines += entry.text.find("instance not built") != std::string::npos;
    EXPECT_EQ(lines, 0u);
    scene->drop();
}

TEST_F(ColladaDatabaseTest, NullFactoryIsRefused)
{
    Writer writer = levelScene();
    const std::string path = writeScene(writer, "level.bdae");
    // The refusal has to hold for both overloads: the one taking a path here and the one taking an
    // open file below.
    EXPECT_EQ(CColladaDatabase::constructScene(path.c_str(), false, nullptr), nullptr);
    EXPECT_TRUE(logged("no scene factory", irr::ELL_ERROR));
    irr::io::IReadFile* file = memoryFile(writer.build(), "memory.bdae");
    EXPECT_EQ(CColladaDatabase::constructScene(file, false, nullptr), nullptr);
    // The test still owns the file it opened, even though the call was refused.
    file->drop();
    // Neither refused call may leave a file behind in the cache.
    EXPECT_EQ(cache->getFileCount(), 0u);
}

TEST_F(ColladaDatabaseTest, RecordIndicesFromTheFileAreChecked)
{
    Writer writer = levelScene();
    // The file is taken straight from the cache and the database made by hand, since the lookups
    // below need no scene.
    irr::collada::CResFile* file = cache->get(writeScene(writer, "level.bdae").c_str(), true);
    ASSERT_NE(file, nullptr);
    const CColladaDatabase database(file, &CColladaDatabase::DefaultFactory);
    // The level has no geometries, controllers, animations or materials, so even index 0 is out of
    // range. The value 1 << 30 is there for the arithmetic: multiplied by a record size of four
    // bytes or more, it no longer fits in 32 bits.
    for (int i : {-1, 0, 1, 1 << 30})
    {
        EXPECT_EQ(database.getGeometry(i), nullptr);
        EXPECT_EQ(database.getController(i), nullptr);
        EXPECT_EQ(database.getAnimation(i), nullptr);
        EXPECT_EQ(database.getMaterial(i), nullptr);
    }
    EXPECT_NE(database.getVisualScene("level-vs"), nullptr);
    // The lookup takes a bare id; the "#" belongs to urls and has to be removed before the call.
    EXPECT_EQ(database.getVisualScene("#level-vs"), nullptr);
    EXPECT_EQ(database.getVisualScene(nullptr), nullptr);
    // A default-constructed database has no file to build from and must answer null.
    EXPECT_EQ(CColladaDatabase().constructScene(), nullptr);
}

TEST_F(ColladaDatabaseTest, SceneKeepsItsFileUntilItGoes)
{
    Writer writer = levelScene();
    const std::string path = writeScene(writer, "level.bdae");
    ISceneNode* first = CColladaDatabase::constructScene(path.c_str(), false, &CColladaDatabase::DefaultFactory);
    ISceneNode* second = CColladaDatabase::constructScene(path.c_str(), false, &CColladaDatabase::DefaultFactory);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Both scenes share one cached file, so the counts below follow the last user and not the
    // number of loads.
    EXPECT_EQ(cache->getFileCount(), 1u);
    irr::collada::CResFile* file = cache->find(path.c_str());
    ASSERT_NE(file, nullptr);
    // Unloading is refused while scenes use the file, and the file stays in the cache.
    EXPECT_EQ(cache->unload(path.c_str(), false), irr::collada::CResFileManager::EUR_STILL_IN_USE);

    first->drop();
    EXPECT_EQ(cache->getFileCount(), 1u);
    // A node that outlives its scene root keeps the file too.
    ISceneNode* hero = children(children(second)[0])[0];
    // The grab must come before the drop of the scene, or the hero would be destroyed together
    // with its tree.
    hero->grab();
    second->drop();
    EXPECT_EQ(cache->getFileCount(), 1u);
    // The name can still be read although the scene root is gone.
    EXPECT_STREQ(hero->getName(), "Hero");
    hero->drop();
    // The hero held the last reference to the file, so the file leaves the cache with it.
    EXPECT_EQ(cache->getFileCount(), 0u);
}

TEST_F(ColladaDatabaseTest, OptimisedNodeWithoutAnObjectStaysAPlainNode)
{
    // Must be set before the scene is built, because it affects how nodes are constructed.
    CColladaDatabase::OptimizeSceneNodes = true;
    Writer writer;
    Writer::SNode lamp = makeNode("Lamp", 4.0f, 0.0f, 0.0f);
    // The url names no light record, so there is no object that could take the place of the node.
    // The node must still keep its name, position and child.
    lamp.Instances.push_back({Writer::EK_LIGHT, "#light", "", {}, 0, {}, 0});
    lamp.Children.push_back(makeNode("Shade"));
    writer.VisualScenes.push_back({"vs", "Scene", {lamp}});
    ISceneNode* scene = CColladaDatabase::constructScene(writeScene(writer, "lamp.bdae").c_str(), false,
                                                         &CColladaDatabase::DefaultFactory);
    ASSERT_NE(scene, nullptr);
    const auto nodes = children(children(scene)[0]);
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_STREQ(nodes[0]->getName(), "Lamp");
    EXPECT_TRUE(near(nodes[0]->getPosition(), vector3df(4, 0, 0)));
    EXPECT_EQ(children(nodes[0]).size(), 1u);
    scene->drop();
}

TEST_F(ColladaDatabaseTest, ResetTransformGoesBackToTheRecord)
{
    Writer writer = levelScene();
    ISceneNode* scene = CColladaDatabase::constructScene(writeScene(writer, "level.bdae").c_str(), false,
                                                         &CColladaDatabase::DefaultFactory);
    ASSERT_NE(scene, nullptr);
    ISceneNode* hero = scene->getSceneNodeFromName("Hero");
    ISceneNode* sword = scene->getSceneNodeFromName("Sword");
    hero->setPosition(vector3df(9, 9, 9));
    sword->setPosition(vector3df(7, 7, 7));
    // With false the reset stops at the hero: it returns to (1, 2, 3) while the sword keeps the
    // (7, 7, 7) it was given.
    hero->resetTransform(false);
    EXPECT_TRUE(near(hero->getPosition(), vector3df(1, 2, 3)));
    EXPECT_TRUE(near(sword->getPosition(), vector3df(7, 7, 7)));
    // From the root (which has no record) the reset reaches the whole tree.
    hero->setPosition(vector3df(9, 9, 9));
    scene->resetTransform(true);
    EXPECT_TRUE(near(hero->getPosition(), vector3df(1, 2, 3)));
    EXPECT_TRUE(near(sword->getPosition(), vector3df(0, 0, 1)));
    scene->drop();
}

TEST_F(ColladaDatabaseTest, RootNamesItsSourceAndHasNoParticleSystems)
{
    Writer writer = levelScene();
    const std::string path = writeScene(writer, "level.bdae");
    ISceneNode* scene = CColladaDatabase::constructScene(path.c_str(), false, &CColladaDatabase::DefaultFactory);
    ASSERT_NE(scene, nullptr);
    irr::io::CAttributes attributes;
    scene->serializeAttributes(&attributes);
    // The attribute holds the cache key, which need not be spelt like the path that was passed in.
    EXPECT_EQ(attributes.getAttributeAsString("Source"), cache->getKey(path.c_str()));
    auto* root = dynamic_cast<irr::collada::IRootSceneNode*>(scene);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getParticleSystem("anything"), nullptr);
    EXPECT_EQ(root->getSceneNode(), scene);
    scene->drop();
}

//! A factory that counts what it makes, replacing only the plain nodes.
class CCountingFactory : public CColladaFactory
{
public:
    // Counts the call and leaves the work to the base class, so the tree comes out as with the
    // default factory.
    ISceneNode* createNode(const CColladaDatabase& db, irr::collada::SNode* node) override
    {
        ++nodes;
        return CColladaFactory::createNode(db, node);
    }
    int nodes = 0;
};

TEST_F(ColladaDatabaseTest, ReplacedFactoryMakesTheNodes)
{
    Writer writer = levelScene();
    CCountingFactory factory;
    ISceneNode* scene = CColladaDatabase::constructScene(writeScene(writer, "level.bdae").c_str(), false, &factory);
    ASSERT_NE(scene, nullptr);
    // The visual scene's node and the three node records.
    EXPECT_EQ(factory.nodes, 4);
    scene->drop();
}

// A node record whose child is itself: a damaged file whose tree would otherwise never end.
TEST_F(ColladaDatabaseTest, NodeTreesThatLoopAreCut)
{
    // The blocks are laid out by hand because the content writer's nodes hold their children by
    // value and so cannot contain themselves.
    content::CBresWriter block;
    const auto root = block.allocate(124);
    block.setRoot(root);
    block.putString(root, "0,0,0,324");
    const auto visualScene = block.allocate(16);
    // Vectors are written as a count and the block they lead to: the root leads to one visual
    // scene, and that leads to one node.
    block.putVector(root + 108, 1, visualScene);
    block.putString(visualScene, "vs");
    const auto node = block.allocate(80);
    block.putVector(visualScene + 8, 1, node);
    block.putString(node + 4, "Loop");
    block.putF32(node + 36, 1.0f); // rotation w
    // Closes the loop: the node's list of children has one entry, which is the node itself.
    block.putVector(node + 56, 1, node);
    const auto instance = block.allocate(8);
    block.putString(instance + 4, "#vs");
    const auto ref = block.allocate(8);
    block.putS32(ref, 6);
    // The root's vector at 116 leads to this reference, the reference to the instance, and the
    // instance's url to the visual scene "vs". Without this chain the looping node would not be
    // reached by way of a scene instance.
    block.putSlot(ref + 4, instance);
    block.putVector(root + 116, 1, ref);

    const std::string path = writeBytes(block.build(), "loop.bdae");
    ISceneNode* scene = CColladaDatabase::constructScene(path.c_str(), false, &CColladaDatabase::DefaultFactory);
    // The load still succeeds: the loop is cut and logged as an error, and what was built up to
    // then is kept, starting with the first "Loop" node.
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(logged("more nodes than it holds", irr::ELL_ERROR));
    EXPECT_STREQ(children(children(scene)[0])[0]->getName(), "Loop");
    scene->drop();
}

} // namespace
