// Scene files ("irr_scene" XML) written and read by the scene manager, the animator factories, and copies of a
// manager.
#include "engine/gui/IGUIEnvironment.h"
#include "engine/io/IAttributes.h"
#include "engine/io/IReadFile.h"
#include "engine/io/IWriteFile.h"
#include "engine/scene/COctTreeSceneNode.h"
#include "engine/scene/CSceneManager.h"
#include "engine/scene/CSceneNodeAnimatorRotation.h"
#include "engine/scene/ICameraSceneNode.h"
#include "engine/scene/ILightSceneNode.h"
#include "engine/scene/IMeshCache.h"
#include "engine/scene/IParticleSystemSceneNode.h"
#include "engine/scene/ISceneNodeAnimatorFactory.h"
#include "engine/scene/ISceneNodeFactory.h"
#include "engine/scene/ISceneUserDataSerializer.h"
#include "engine/scene/SAnimatedMesh.h"
#include "engine/video/ITexture.h"
#include "engine/video/IVideoDriver.h"
#include "engine/video/SMaterial.h"
#include "tests/engine/collada/SceneFileFixture.h"
#include "tests/engine/scene/OctTreeTestMeshes.h"
#include "tests/SharedDemoBundle.h"
#include "tools/content/CDemoSceneFile.h"

#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using namespace irr;
using irr::core::vector3df;
using irr::scene::ISceneNode;

//! Everything a node writes of itself, as "type name = value" lines in order.
std::vector<std::string> describe(io::IAttributes* attributes)
{
    std::vector<std::string> lines;
    for (u32 i = 0; i < attributes->getAttributeCount(); ++i)
    {
        const s32 index = static_cast<s32>(i);
        std::string value = attributes->getAttributeAsString(index).c_str();
        if (attributes->getAttributeType(index) == io::EAT_TEXTURE)
        {
            video::ITexture* texture = attributes->getAttributeAsTexture(index);
            value = texture ? texture->getName().c_str() : "";
        }
        lines.push_back(std::string(attributes->getAttributeTypeString(index)) + " " +
                        attributes->getAttributeName(index) + " = " + value);
    }
    return lines;
}

std::vector<std::string> describeNode(io::IFileSystem* fs, const ISceneNode* node)
{
    io::IAttributes* attributes = fs->createEmptyAttributes();
    node->serializeAttributes(attributes);
    std::vector<std::string> lines = describe(attributes);
    attributes->drop();
    return lines;
}

//! Marks node as a debug object the way a file does.
void markDebugObject(io::IFileSystem* fs, ISceneNode* node)
{
    io::IAttributes* attributes = fs->createEmptyAttributes();
    // The base node's own forms: the manager's root reads only its three values.
    node->ISceneNode::serializeAttributes(attributes);
    attributes->setAttribute("IsDebugObject", true);
    node->ISceneNode::deserializeAttributes(attributes);
    attributes->drop();
}

void walk(ISceneNode* node, std::vector<ISceneNode*>& out)
{
    out.push_back(node);
    for (ISceneNode* child : node->getChildren())
        walk(child, out);
}

std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

//! Writes the name of each node as its user data, and records what a load hands back.
class CNameSerializer : public scene::ISceneUserDataSerializer
{
public:
    explicit CNameSerializer(io::IFileSystem* fs) : m_fs(fs) {}

    void OnReadUserData(ISceneNode* node, io::IAttributes* userData) override
    {
        read[node] = userData ? userData->getAttributeAsString("Label").c_str() : "(none)";
        numbers[node] = userData ? userData->getAttributeAsInt("Number") : -1;
    }

    io::IAttributes* createUserData(ISceneNode* node) override
    {
        // Nodes without a name keep no user data.
        if (!*node->getName())
            return nullptr;
        io::IAttributes* data = m_fs->createEmptyAttributes();
        data->addString("Label", (std::string("label of ") + node->getName()).c_str());
        data->addInt("Number", static_cast<s32>(std::strlen(node->getName())));
        return data;
    }

    std::map<ISceneNode*, std::string> read;
    std::map<ISceneNode*, s32> numbers;

private:
    io::IFileSystem* m_fs;
};

//! A node factory that makes empty nodes under its own type name and notes the manager's parameter each time.
class CProbeFactory : public scene::ISceneNodeFactory
{
public:
    explicit CProbeFactory(scene::ISceneManager* smgr) : m_smgr(smgr) {}

    ISceneNode* addSceneNode(scene::ESCENE_NODE_TYPE type, ISceneNode* parent) override
    {
        if (type != scene::ESNT_EMPTY)
            return nullptr;
        seen.push_back(m_smgr->getParameters()->getAttributeAsBool("COLLADA_CreateSceneInstances"));
        ISceneNode* node = m_smgr->addEmptySceneNode(parent);
        node->setName("made by probe");
        return node;
    }
    ISceneNode* addSceneNode(const c8* typeName, ISceneNode* parent) override
    {
        return typeName && std::strcmp(typeName, "probe") == 0 ? addSceneNode(scene::ESNT_EMPTY, parent) : nullptr;
    }
    u32 getCreatableSceneNodeTypeCount() const override { return 1; }
    scene::ESCENE_NODE_TYPE getCreateableSceneNodeType(u32 idx) const override
    {
        return idx == 0 ? scene::ESNT_EMPTY : scene::ESNT_UNKNOWN;
    }
    const c8* getCreateableSceneNodeTypeName(u32 idx) const override { return idx == 0 ? "probe" : nullptr; }
    const c8* getCreateableSceneNodeTypeName(scene::ESCENE_NODE_TYPE type) const override
    {
        return type == scene::ESNT_EMPTY ? "probe" : nullptr;
    }

    std::vector<bool> seen;

private:
    scene::ISceneManager* m_smgr;
};

//! An animator factory that knows only the rotation type, under a name of its own.
class CRenamingAnimatorFactory : public scene::ISceneNodeAnimatorFactory
{
public:
    scene::ISceneNodeAnimator* createSceneNodeAnimator(scene::ESCENE_NODE_ANIMATOR_TYPE, ISceneNode*) override
    {
        return nullptr;
    }
    scene::ISceneNodeAnimator* createSceneNodeAnimator(const c8*, ISceneNode*) override { return nullptr; }
    u32 getCreatableSceneNodeAnimatorTypeCount() const override { return 1; }
    scene::ESCENE_NODE_ANIMATOR_TYPE getCreateableSceneNodeAnimatorType(u32) const override
    {
        return scene::ESNAT_ROTATION;
    }
    const c8* getCreateableSceneNodeAnimatorTypeName(u32 idx) const override { return idx == 0 ? "spin" : nullptr; }
    const c8* getCreateableSceneNodeAnimatorTypeName(scene::ESCENE_NODE_ANIMATOR_TYPE type) const override
    {
        return type == scene::ESNAT_ROTATION ? "spin" : nullptr;
    }
};

class SceneManagerSceneFileTest : public irr::test::SceneFileFixture
{
protected:
    io::IFileSystem* fs() { return device->getFileSystem(); }

    //! A small image file in the test's folder: the fixture's texture cache makes a texture of any file that opens.
    video::ITexture* texture(const std::string& name)
    {
        const std::string path = writeBytes({1, 2, 3, 4}, name);
        return smgr->getVideoDriver()->getTexture(path.c_str());
    }

    //! A new manager beside smgr (same driver, file system and mesh cache) that loads path; the caller drops it.
    scene::ISceneManager* loadInto(const std::string& path, scene::ISceneUserDataSerializer* serializer = nullptr)
    {
        scene::ISceneManager* other = smgr->createNewSceneManager(false);
        EXPECT_TRUE(other->loadScene(path.c_str(), serializer));
        return other;
    }

    //! Checks that two trees have the same shape, node types, attributes, materials and animators.
    void expectSameTree(ISceneNode* expectedRoot, ISceneNode* actualRoot)
    {
        std::vector<ISceneNode*> expected;
        std::vector<ISceneNode*> actual;
        walk(expectedRoot, expected);
        walk(actualRoot, actual);
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
        {
            SCOPED_TRACE(std::string("node ") + expected[i]->getName());
            EXPECT_EQ(actual[i]->getType(), expected[i]->getType());
            EXPECT_EQ(actual[i]->getChildren().size(), expected[i]->getChildren().size());
            EXPECT_EQ(describeNode(fs(), actual[i]), describeNode(fs(), expected[i]));

            ASSERT_EQ(actual[i]->getMaterialCount(), expected[i]->getMaterialCount());
            for (u32 m = 0; m < expected[i]->getMaterialCount(); ++m)
            {
                io::IAttributes* want = smgr->getVideoDriver()->createAttributesFromMaterial(*expected[i]->getMaterial(m));
                io::IAttributes* got = smgr->getVideoDriver()->createAttributesFromMaterial(*actual[i]->getMaterial(m));
                EXPECT_EQ(describe(got), describe(want)) << "material " << m;
                want->drop();
                got->drop();
            }

            ASSERT_EQ(actual[i]->getAnimators().size(), expected[i]->getAnimators().size());
            auto want = expected[i]->getAnimators().begin();
            for (scene::ISceneNodeAnimator* got : actual[i]->getAnimators())
            {
                EXPECT_EQ(got->getType(), (*want)->getType());
                io::IAttributes* a = fs()->createEmptyAttributes();
                io::IAttributes* b = fs()->createEmptyAttributes();
                got->serializeAttributes(a);
                (*want)->serializeAttributes(b);
                EXPECT_EQ(describe(a), describe(b));
                a->drop();
                b->drop();
                ++want;
            }
        }
    }
};

// Node types with state of their own set to differ from what the factory gives them. Every type the factory
// names is saved and loaded; a row here makes the comparison cover that type's own values too.
struct SNodeCase
{
    const char* typeName;
    std::function<void(ISceneNode*, video::ITexture*)> tune;
};

const SNodeCase NODE_CASES[] = {
    {"empty", [](ISceneNode* node, video::ITexture*) { node->setVisible(false); }},
    {"camera",
     [](ISceneNode* node, video::ITexture*) {
         auto* camera = static_cast<scene::ICameraSceneNode*>(node);
         camera->setFOV(0.9f);
         camera->setFarValue(1234.0f);
         camera->setTarget(vector3df(5.0f, 6.0f, 7.0f));
     }},
    {"cameraTargetTracker", [](ISceneNode* node, video::ITexture*) { node->setScale(vector3df(2.0f, 2.0f, 2.0f)); }},
    {"light",
     [](ISceneNode* node, video::ITexture*) {
         video::SLight& light = static_cast<scene::ILightSceneNode*>(node)->getLightData();
         light.Radius = 321.0f;
         light.DiffuseColor = video::SColorf(0.25f, 0.5f, 0.75f, 1.0f);
         light.CastShadows = true;
     }},
    {"billBoard",
     [](ISceneNode* node, video::ITexture* texture) {
         node->getMaterial(0)->setTexture(0, texture);
         node->getMaterial(0)->setFlag(video::EMF_LIGHTING, false);
         node->getMaterial(0)->MaterialType = video::EMT_TRANSPARENT_ALPHA_CHANNEL;
     }},
    {"particleSystem",
     [](ISceneNode* node, video::ITexture* texture) {
         auto* particles = static_cast<scene::IParticleSystemSceneNode*>(node);
         particles->setParticleSize(core::dimension2d<f32>(3.0f, 4.0f));
         particles->getMaterial(0)->setTexture(0, texture);
     }},
    {"octTree",
     [](ISceneNode* node, video::ITexture* texture) {
         // The mesh travels by its name in the mesh cache, which the loading manager shares.
         scene::SMesh* wall = octtest::makeWall(2, 4, 2, -4.0f, 4.0f, -1.0f, 1.0f, 3.0f);
         scene::SAnimatedMesh* cached = new (EMH_DEFAULT) scene::SAnimatedMesh();
         cached->addMesh(wall);
         wall->drop();
         node->getSceneManager()->getMeshCache()->addMesh("octree wall", cached);
         static_cast<scene::COctTreeSceneNode*>(node)->createTree(cached->getMesh(0));
         cached->drop();
         node->getMaterial(1)->setTexture(0, texture);
     }},
};

TEST_F(SceneManagerSceneFileTest, EveryNodeTypeComesBackAsItWasSaved)
{
    video::ITexture* picture = texture("picture.png");
    ASSERT_NE(picture, nullptr);
    smgr->setAmbientLight(video::SColorf(0.125f, 0.25f, 0.5f, 1.0f));
    smgr->getRootSceneNode()->setName("yard");

    // Nodes that draw text take the built-in font, which comes with the demo bundle.
    const std::string archive = (testsupport::sharedDemoBundle() / "data.bar").string();
    ASSERT_TRUE(fs()->addZipFileArchive(archive.c_str(), true, false));

    // Every type the default factory names, with the row's own state where there is one.
    scene::ISceneNodeFactory* factory = smgr->getDefaultSceneNodeFactory();
    s32 id = 10;
    u32 tuned = 0;
    for (u32 i = 0; i < factory->getCreatableSceneNodeTypeCount(); ++i)
    {
        const char* typeName = factory->getCreateableSceneNodeTypeName(i);
        SCOPED_TRACE(typeName);
        ISceneNode* node = smgr->addSceneNode(typeName);
        // The null driver makes no textures, so this device has no built-in font and the factory no text nodes;
        // their attributes' round trip is tested on Mesa beside their drawing.
        const bool text = std::strcmp(typeName, "text") == 0 || std::strcmp(typeName, "billboardText") == 0;
        if (text && !smgr->getGUIEnvironment()->getBuiltInFont())
        {
            EXPECT_EQ(node, nullptr);
            continue;
        }
        ASSERT_NE(node, nullptr);
        node->setName(typeName);
        node->setID(id++);
        node->setPosition(vector3df(1.0f * id, -2.0f, 0.5f));
        node->setRotation(core::quaternion(vector3df(0.1f * id, 0.2f, 0.3f)));
        for (const SNodeCase& c : NODE_CASES)
            if (std::strcmp(c.typeName, typeName) == 0)
            {
                c.tune(node, picture);
                ++tuned;
            }
        // Each node carries a child with an animator, so nesting and animators are kept for every type.
        ISceneNode* child = smgr->addEmptySceneNode(node, 100 + id);
        child->setName((std::string(typeName) + " child").c_str());
        scene::ISceneNodeAnimator* spin = smgr->createRotationAnimator(vector3df(0.0f, 0.01f * id, 0.0f));
        child->addAnimator(spin);
        spin->drop();
    }
    // Every row names a type the factory makes.
    EXPECT_EQ(tuned, sizeof(NODE_CASES) / sizeof(NODE_CASES[0]));

    const std::string path = folder + "/yard.irr";
    ASSERT_TRUE(smgr->saveScene(path.c_str()));
    const std::string text = readText(path);
    EXPECT_NE(text.find("<irr_scene>"), std::string::npos);
    EXPECT_NE(text.find("<node type=\"particleSystem\">"), std::string::npos);

    scene::ISceneManager* other = loadInto(path);
    EXPECT_STREQ(other->getRootSceneNode()->getName(), "yard");
    EXPECT_EQ(other->getAmbientLight().b, 0.5f);
    expectSameTree(smgr->getRootSceneNode(), other->getRootSceneNode());
    // Loaded nodes belong to the manager that read them.
    for (ISceneNode* node : other->getRootSceneNode()->getChildren())
        EXPECT_EQ(node->getSceneManager(), other);
    other->drop();
}

// Each animator type with values that differ from what the factory gives it (set by attribute name, in the
// attribute's own type).
struct SAnimatorCase
{
    const char* typeName;
    const char* holder; // the node type the animator is put on
    std::vector<std::pair<const char*, const char*>> values;
};

TEST_F(SceneManagerSceneFileTest, EveryAnimatorTypeComesBackWithItsValues)
{
    const SAnimatorCase cases[] = {
        {"flyCircle", "empty", {{"Center", "1, 2, 3"}, {"Radius", "42"}, {"Speed", "0.004"}, {"Direction", "0, 0, 1"}}},
        {"flyStraight", "empty", {{"Start", "1, 1, 1"}, {"End", "9, 8, 7"}, {"TimeForWay", "777"}, {"Loop", "false"}}},
        {"followSpline", "empty", {{"Speed", "2.5"}, {"Tightness", "0.25"}, {"Point3", "5, 5, 0"}}},
        {"rotation", "empty", {{"Rotation", "0, 0.6, 0, 0.8"}}},
        {"texture", "billBoard", {{"TimePerFrame", "120"}, {"Loop", "false"}}},
        {"deletion", "empty", {}},
        {"collisionResponse", "empty", {{"Radius", "10, 20, 10"}, {"Gravity", "0, -50, 0"}, {"Translation", "0, 5, 0"}}},
        {"cameraFPS", "camera", {{"MoveSpeed", "7"}, {"RotateSpeed", "50"}, {"NoVerticalMovement", "true"}}},
        {"cameraMaya", "camera", {{"ZoomSpeed", "300"}, {"TranslateSpeed", "900"}, {"Distance", "80"}}},
    };
    ASSERT_EQ(sizeof(cases) / sizeof(cases[0]), static_cast<size_t>(scene::ESNAT_COUNT));
    video::ITexture* frames[2] = {texture("frame1.png"), texture("frame2.png")};

    for (const SAnimatorCase& c : cases)
    {
        SCOPED_TRACE(c.typeName);
        ISceneNode* holder = smgr->addSceneNode(c.holder);
        ASSERT_NE(holder, nullptr);
        holder->setName(c.typeName);
        scene::ISceneNodeAnimator* animator =
            smgr->getDefaultSceneNodeAnimatorFactory()->createSceneNodeAnimator(c.typeName, holder);
        ASSERT_NE(animator, nullptr);
        io::IAttributes* values = fs()->createEmptyAttributes();
        animator->serializeAttributes(values);
        for (const auto& value : c.values)
        {
            ASSERT_TRUE(values->existsAttribute(value.first) || std::strncmp(value.first, "Point", 5) == 0)
                << value.first;
            values->setAttribute(value.first, value.second);
        }
        if (std::strcmp(c.typeName, "texture") == 0)
        {
            values->setAttribute("Texture1", frames[0]);
            values->setAttribute("Texture2", frames[1]);
        }
        animator->deserializeAttributes(values);
        // The values took: written again they are what was set.
        io::IAttributes* again = fs()->createEmptyAttributes();
        animator->serializeAttributes(again);
        for (const auto& value : c.values)
            EXPECT_EQ(again->getAttributeAsString(value.first), values->getAttributeAsString(value.first))
                << value.first;
        again->drop();
        values->drop();
        animator->drop();
    }

    const std::string path = folder + "/animators.irr";
    ASSERT_TRUE(smgr->saveScene(path.c_str()));
    scene::ISceneManager* other = loadInto(path);
    expectSameTree(smgr->getRootSceneNode(), other->getRootSceneNode());
    // The texture animator found its pictures again.
    ISceneNode* flipbook = other->getSceneNodeFromName("texture");
    ASSERT_NE(flipbook, nullptr);
    ASSERT_EQ(flipbook->getAnimators().size(), 1u);
    io::IAttributes* values = fs()->createEmptyAttributes();
    (*flipbook->getAnimators().begin())->serializeAttributes(values);
    EXPECT_EQ(values->getAttributeAsTexture("Texture2"), frames[1]);
    values->drop();
    other->drop();
}

TEST_F(SceneManagerSceneFileTest, SavingIntoAnOpenFileAndLoadingFromOneAgree)
{
    ISceneNode* node = smgr->addEmptySceneNode(nullptr, 7);
    node->setName("only");
    io::IWriteFile* out = fs()->createAndWriteFile((folder + "/open.irr").c_str());
    ASSERT_NE(out, nullptr);
    EXPECT_TRUE(smgr->saveScene(out));
    out->drop();

    scene::ISceneManager* other = smgr->createNewSceneManager();
    io::IReadFile* in = fs()->createAndOpenFile((folder + "/open.irr").c_str());
    ASSERT_NE(in, nullptr);
    EXPECT_TRUE(other->loadScene(in));
    in->drop();
    ISceneNode* loaded = other->getSceneNodeFromId(7);
    ASSERT_NE(loaded, nullptr);
    EXPECT_STREQ(loaded->getName(), "only");
    other->drop();

    EXPECT_FALSE(smgr->saveScene(static_cast<io::IWriteFile*>(nullptr)));
    EXPECT_FALSE(smgr->saveScene((folder + "/no/such/folder/x.irr").c_str()));
}

TEST_F(SceneManagerSceneFileTest, DebugObjectsAreNotSaved)
{
    ISceneNode* helper = smgr->addEmptySceneNode();
    markDebugObject(fs(), helper);
    smgr->addEmptySceneNode(helper);
    smgr->addEmptySceneNode()->setName("kept");
    const std::string path = folder + "/debug.irr";
    ASSERT_TRUE(smgr->saveScene(path.c_str()));
    scene::ISceneManager* other = loadInto(path);
    ASSERT_EQ(other->getRootSceneNode()->getChildren().size(), 1u);
    EXPECT_STREQ((*other->getRootSceneNode()->getChildren().begin())->getName(), "kept");
    other->drop();
}

TEST_F(SceneManagerSceneFileTest, UserDataGoesOutAndComesBackPerNode)
{
    ISceneNode* named = smgr->addEmptySceneNode();
    named->setName("tree");
    ISceneNode* nested = smgr->addEmptySceneNode(named);
    nested->setName("apple");
    smgr->addEmptySceneNode(); // no name, so no user data
    CNameSerializer writer(fs());
    const std::string path = folder + "/user.irr";
    ASSERT_TRUE(smgr->saveScene(path.c_str(), &writer));

    scene::ISceneManager* other = smgr->createNewSceneManager();
    CNameSerializer reader(fs());
    ASSERT_TRUE(other->loadScene(path.c_str(), &reader));
    ISceneNode* tree = other->getSceneNodeFromName("tree");
    ISceneNode* apple = other->getSceneNodeFromName("apple");
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(apple, nullptr);
    // The root has no name either, so only the two named nodes were handed over.
    ASSERT_EQ(reader.read.size(), 2u);
    EXPECT_EQ(reader.read[tree], "label of tree");
    EXPECT_EQ(reader.read[apple], "label of apple");
    EXPECT_EQ(reader.numbers[apple], 5);

    // Without a serializer the user data is read over and dropped.
    scene::ISceneManager* plain = loadInto(path);
    EXPECT_NE(plain->getSceneNodeFromName("apple"), nullptr);
    plain->drop();
    other->drop();
}

TEST_F(SceneManagerSceneFileTest, ThePartsOfAFileAreReadWhereverTheyStand)
{
    // Hand-written: values in any order, empty elements, an unknown element, a nested scene element.
    const std::string xml = R"(<?xml version="1.0"?>
<!-- a scene -->
<irr_scene>
  <attributes><string name="Name" value="hand" /><int name="Id" value="42" />
    <colorf name="AmbientLight" value="0.5, 0.25, 0, 1" /></attributes>
  <node type="empty"/>
  <node type="light">
    <materials/>
    <animators><attributes><string name="Type" value="rotation" />
      <quaternion name="Rotation" value="0, 0.70710677, 0, 0.70710677" /></attributes></animators>
    <attributes>
      <vector3d name="Position" value="1, 2, 3" />
      <vector3d name="Rotation" value="0, 90, 0" />
      <float name="Radius" value="77" />
      <string name="Name" value="lamp" />
      <mystery name="Ignored" value="1" />
    </attributes>
    <userData/>
    <irr_scene><node type="empty"><attributes><string name="Name" value="inner" /></attributes></node></irr_scene>
  </node>
  <node type="empty"><attributes/><attributes><string name="Name" value="after empty attributes" /></attributes></node>
</irr_scene>)";
    const std::string path = writeBytes(std::vector<u8>(xml.begin(), xml.end()), "hand.irr");
    scene::ISceneManager* other = loadInto(path);
    ISceneNode* root = other->getRootSceneNode();
    EXPECT_STREQ(root->getName(), "hand");
    EXPECT_EQ(root->getID(), 42);
    EXPECT_EQ(other->getAmbientLight().g, 0.25f);
    ASSERT_EQ(root->getChildren().size(), 3u);

    auto* lamp = static_cast<scene::ILightSceneNode*>(other->getSceneNodeFromName("lamp"));
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->getParent(), root);
    EXPECT_EQ(lamp->getLightData().Radius, 77.0f);
    EXPECT_EQ(lamp->getPosition(), vector3df(1.0f, 2.0f, 3.0f));
    // Degrees in the file, a quarter turn about Y in the node.
    EXPECT_NEAR(lamp->getRotation().Y, 0.70710677f, 1e-5f);
    ASSERT_EQ(lamp->getAnimators().size(), 1u);
    auto* spin = static_cast<scene::CSceneNodeAnimatorRotation*>(*lamp->getAnimators().begin());
    EXPECT_EQ(spin->getType(), scene::ESNAT_ROTATION);
    EXPECT_NEAR(spin->getRotation().W, 0.70710677f, 1e-6f);
    // The scene element inside the light adds its node to the light.
    ISceneNode* inner = other->getSceneNodeFromName("inner");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->getParent(), lamp);
    // "<attributes/>" does not take the element after it as its values.
    ISceneNode* last = other->getSceneNodeFromName("after empty attributes");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->getParent(), root);
    other->drop();
}

struct SMessageCase
{
    const char* what;
    std::string xml; // empty: no file at all
    const char* message;
    bool loads;
    size_t nodes; // below the root afterwards
};

TEST_F(SceneManagerSceneFileTest, EachProblemHasItsMessage)
{
    const SMessageCase cases[] = {
        {"absent file", "", "Unable to open scene file", false, 0},
        {"unknown element", "<irr_scene><node type=\"empty\"><wheel><node type=\"empty\"/></wheel></node></irr_scene>",
         "Found unknown element in irrlicht scene file", true, 1},
        {"unknown top element", "<scene_of_another_kind><node type=\"empty\"/></scene_of_another_kind>",
         "Found unknown element in irrlicht scene file", true, 0},
        // Nothing of an unknown node is added, not even its children.
        {"unknown type", "<irr_scene><node type=\"dragon\"><node type=\"empty\"/></node></irr_scene>",
         "Could not create scene node of unknown type", true, 0},
        {"no type", "<irr_scene><node><node type=\"empty\"/></node></irr_scene>",
         "Could not create scene node of unknown type", true, 0},
    };
    for (const SMessageCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string path =
            c.xml.empty() ? folder + "/absent.irr" : writeBytes(std::vector<u8>(c.xml.begin(), c.xml.end()), "m.irr");
        scene::ISceneManager* other = smgr->createNewSceneManager();
        logger->entries.clear();
        EXPECT_EQ(other->loadScene(path.c_str()), c.loads);
        EXPECT_TRUE(logged(c.message, c.loads ? ELL_WARNING : ELL_ERROR));
        // What is inside an unknown element is skipped with it.
        std::vector<ISceneNode*> nodes;
        walk(other->getRootSceneNode(), nodes);
        EXPECT_EQ(nodes.size() - 1, c.nodes);
        other->drop();
    }

    logger->entries.clear();
    EXPECT_FALSE(smgr->loadScene(static_cast<io::IReadFile*>(nullptr)));
    EXPECT_TRUE(logged("Unable to open scene file", ELL_ERROR));

    // A manager without a file system has no XML reader for the file.
    scene::CSceneManager bare(nullptr, nullptr);
    const std::string xml = "<irr_scene/>";
    io::IReadFile* file = memoryFile(std::vector<u8>(xml.begin(), xml.end()), "bare.irr");
    logger->entries.clear();
    EXPECT_FALSE(bare.loadScene(file));
    EXPECT_TRUE(logged("Scene is not a valid XML file", ELL_ERROR));
    EXPECT_TRUE(logged("bare.irr", ELL_ERROR));
    file->drop();
}

TEST_F(SceneManagerSceneFileTest, ADamagedFileChangesNothing)
{
    smgr->getRootSceneNode()->setName("before");
    ISceneNode* old = smgr->addEmptySceneNode();
    old->setName("old");
    scene::ICameraSceneNode* camera = smgr->addCameraSceneNode();

    scene::ISceneManager* source = smgr->createNewSceneManager();
    source->getRootSceneNode()->setName("source");
    source->addCameraSceneNode();
    source->addEmptySceneNode(source->addEmptySceneNode())->setName("deep");
    source->setAmbientLight(video::SColorf(1.0f, 1.0f, 1.0f, 1.0f));
    const std::string path = folder + "/whole.irr";
    ASSERT_TRUE(source->saveScene(path.c_str()));
    source->drop();
    const std::string whole = readText(path);

    // Cut the file at several places past the scene's start: each cut must leave smgr as it was.
    const size_t start = whole.find("<irr_scene>") + 12;
    for (size_t cut = start; cut < whole.size() - 2; cut += (whole.size() - start) / 7)
    {
        SCOPED_TRACE(cut);
        const std::string broken = whole.substr(0, cut);
        const std::string brokenPath = writeBytes(std::vector<u8>(broken.begin(), broken.end()), "cut.irr");
        logger->entries.clear();
        EXPECT_FALSE(smgr->loadScene(brokenPath.c_str()));
        EXPECT_TRUE(logged("cut.irr", ELL_ERROR));
        EXPECT_STREQ(smgr->getRootSceneNode()->getName(), "before");
        ASSERT_EQ(smgr->getRootSceneNode()->getChildren().size(), 2u);
        EXPECT_EQ(smgr->getActiveCamera(), camera);
        EXPECT_EQ(smgr->getAmbientLight().r, 0.0f);
        EXPECT_EQ(smgr->getSceneNodeFromName("deep"), nullptr);
    }

    // The whole file adds its nodes after the ones there were.
    EXPECT_TRUE(smgr->loadScene(path.c_str()));
    EXPECT_EQ(smgr->getRootSceneNode()->getChildren().size(), 4u);
    EXPECT_NE(smgr->getSceneNodeFromName("deep"), nullptr);
    EXPECT_NE(smgr->getActiveCamera(), camera);
}

TEST_F(SceneManagerSceneFileTest, DeepNestingIsCutOffWithoutHarm)
{
    const auto nested = [](int depth) {
        std::string xml = "<irr_scene>";
        for (int i = 0; i < depth; ++i)
            xml += "<node type=\"empty\"><attributes><int name=\"Id\" value=\"" + std::to_string(i) +
                   "\"/></attributes>";
        for (int i = 0; i < depth; ++i)
            xml += "</node>";
        xml += "<node type=\"empty\"><attributes><string name=\"Name\" value=\"sibling\"/></attributes></node>";
        return xml + "</irr_scene>";
    };

    // Deeper than the scene reader goes, within what the XML parser takes.
    const std::string xml = nested(200);
    const std::string path = writeBytes(std::vector<u8>(xml.begin(), xml.end()), "deep.irr");
    scene::ISceneManager* other = smgr->createNewSceneManager();
    logger->entries.clear();
    EXPECT_TRUE(other->loadScene(path.c_str()));
    EXPECT_TRUE(logged("nested too deep", ELL_WARNING));
    // The nodes down to the limit are there, the deeper ones skipped, and what follows the deep part is read.
    std::vector<ISceneNode*> nodes;
    walk(other->getRootSceneNode(), nodes);
    EXPECT_GT(nodes.size(), 100u);
    EXPECT_LT(nodes.size(), 200u);
    EXPECT_NE(other->getSceneNodeFromId(99), nullptr);
    EXPECT_EQ(other->getSceneNodeFromId(199), nullptr);
    ISceneNode* sibling = other->getSceneNodeFromName("sibling");
    EXPECT_TRUE(sibling && sibling->getParent() == other->getRootSceneNode());
    other->drop();

    // Deeper than the parser takes: a damaged file, which adds nothing.
    const std::string deeper = nested(5000);
    const std::string deeperPath = writeBytes(std::vector<u8>(deeper.begin(), deeper.end()), "deeper.irr");
    logger->entries.clear();
    EXPECT_FALSE(smgr->loadScene(deeperPath.c_str()));
    EXPECT_TRUE(logged("deeper.irr", ELL_ERROR));
    EXPECT_TRUE(smgr->getRootSceneNode()->getChildren().empty());
}

TEST_F(SceneManagerSceneFileTest, MeshesOfASceneLoadAsMeshesAndTheParameterIsRestored)
{
    auto* probe = new CProbeFactory(smgr);
    smgr->registerSceneNodeFactory(probe);
    probe->drop();
    const std::string xml = "<irr_scene><node type=\"probe\"/><node type=\"probe\"/></irr_scene>";
    const std::string path = writeBytes(std::vector<u8>(xml.begin(), xml.end()), "probe.irr");

    for (bool before : {true, false})
    {
        SCOPED_TRACE(before);
        probe->seen.clear();
        smgr->getParameters()->setAttribute("COLLADA_CreateSceneInstances", before);
        EXPECT_TRUE(smgr->loadScene(path.c_str()));
        EXPECT_EQ(probe->seen, std::vector<bool>({false, false}));
        EXPECT_EQ(smgr->getParameters()->getAttributeAsBool("COLLADA_CreateSceneInstances"), before);
    }
    // A damaged file restores it too.
    const std::string broken = "<irr_scene><node type=\"probe\">";
    const std::string brokenPath = writeBytes(std::vector<u8>(broken.begin(), broken.end()), "broken.irr");
    smgr->getParameters()->setAttribute("COLLADA_CreateSceneInstances", true);
    EXPECT_FALSE(smgr->loadScene(brokenPath.c_str()));
    EXPECT_TRUE(smgr->getParameters()->getAttributeAsBool("COLLADA_CreateSceneInstances"));
}

TEST_F(SceneManagerSceneFileTest, NodesAreMadeByTheFactoryRegisteredLast)
{
    auto* probe = new CProbeFactory(smgr);
    smgr->registerSceneNodeFactory(probe);
    probe->drop();
    EXPECT_STREQ(smgr->getSceneNodeTypeName(scene::ESNT_EMPTY), "probe");

    // Saved under the last factory's name, the empty nodes come back through it.
    smgr->addEmptySceneNode()->setName("plain");
    const std::string path = folder + "/probe.irr";
    ASSERT_TRUE(smgr->saveScene(path.c_str()));
    EXPECT_NE(readText(path).find("type=\"probe\""), std::string::npos);
    smgr->clear();
    EXPECT_TRUE(smgr->loadScene(path.c_str()));
    EXPECT_EQ(probe->seen.size(), 1u);
    // The attributes of the file are read after the factory made the node.
    EXPECT_NE(smgr->getSceneNodeFromName("plain"), nullptr);
}

TEST_F(SceneManagerSceneFileTest, TheManagersAttributesPutTheRootBackInPlace)
{
    auto* manager = static_cast<scene::CSceneManager*>(smgr);
    ISceneNode* root = smgr->getRootSceneNode();
    root->setName("stage");
    root->setID(9);
    smgr->setAmbientLight(video::SColorf(0.1f, 0.2f, 0.3f, 0.4f));
    io::IAttributes* out = fs()->createEmptyAttributes();
    manager->serializeAttributes(out);
    EXPECT_EQ(describe(out), std::vector<std::string>({"string Name = stage", "int Id = 9",
                                                       "colorf AmbientLight = 0.100000001, 0.200000003, "
                                                       "0.300000012, 0.400000006"}));

    scene::ISceneManager* other = smgr->createNewSceneManager();
    ISceneNode* otherRoot = other->getRootSceneNode();
    otherRoot->setPosition(vector3df(5.0f, 5.0f, 5.0f));
    otherRoot->setScale(vector3df(2.0f, 2.0f, 2.0f));
    otherRoot->setRotation(core::quaternion(vector3df(0.5f, 0.0f, 0.0f)));
    otherRoot->setVisible(false);
    otherRoot->setAutomaticCulling(scene::EAC_OFF);
    otherRoot->setDebugDataVisible(3);
    markDebugObject(fs(), otherRoot);
    ASSERT_TRUE(otherRoot->isDebugObject());
    static_cast<scene::CSceneManager*>(other)->deserializeAttributes(out);
    EXPECT_STREQ(otherRoot->getName(), "stage");
    EXPECT_EQ(otherRoot->getID(), 9);
    EXPECT_EQ(other->getAmbientLight().a, 0.4f);
    EXPECT_EQ(otherRoot->getPosition(), vector3df(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(otherRoot->getScale(), vector3df(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(otherRoot->getRotation().W, 1.0f);
    EXPECT_TRUE(otherRoot->isVisible());
    EXPECT_EQ(otherRoot->getAutomaticCulling(), scene::EAC_BOX);
    EXPECT_EQ(otherRoot->isDebugDataVisible(), 0);
    EXPECT_FALSE(otherRoot->isDebugObject());
    EXPECT_EQ(otherRoot->getAbsolutePosition(), vector3df(0.0f, 0.0f, 0.0f));
    out->drop();
    other->drop();
}

TEST_F(SceneManagerSceneFileTest, ANewManagerSharesTheComponentsAndCopiesTheTreeOnlyWhenAsked)
{
    ISceneNode* hero = smgr->addEmptySceneNode(nullptr, 3);
    hero->setName("hero");
    smgr->addEmptySceneNode(hero)->setName("hat");
    scene::ISceneNodeAnimator* spin = smgr->createRotationAnimator(vector3df(0.0f, 0.1f, 0.0f));
    smgr->getRootSceneNode()->addAnimator(spin);
    spin->drop();
    smgr->getRootSceneNode()->setName("original");

    scene::ISceneManager* empty = smgr->createNewSceneManager(false);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getReferenceCount(), 1);
    EXPECT_EQ(empty->getVideoDriver(), smgr->getVideoDriver());
    EXPECT_EQ(empty->getMeshCache(), smgr->getMeshCache());
    EXPECT_EQ(empty->getGUIEnvironment(), smgr->getGUIEnvironment());
    EXPECT_EQ(static_cast<scene::CSceneManager*>(empty)->getFileSystem(), fs());
    EXPECT_TRUE(empty->getRootSceneNode()->getChildren().empty());
    EXPECT_EQ(empty->getRegisteredSceneNodeFactoryCount(), 1u);
    EXPECT_EQ(empty->getRegisteredSceneNodeAnimatorFactoryCount(), 1u);
    empty->drop();

    scene::ISceneManager* copy = smgr->createNewSceneManager(true);
    ISceneNode* copyRoot = copy->getRootSceneNode();
    EXPECT_STREQ(copyRoot->getName(), "original");
    EXPECT_EQ(copyRoot->getSceneManager(), copy);
    EXPECT_EQ(copyRoot->getAnimators().size(), 1u);
    ISceneNode* copiedHero = copy->getSceneNodeFromName("hero");
    ASSERT_NE(copiedHero, nullptr);
    EXPECT_NE(copiedHero, hero);
    EXPECT_EQ(copiedHero->getID(), 3);
    EXPECT_EQ(copiedHero->getSceneManager(), copy);
    ISceneNode* copiedHat = copy->getSceneNodeFromName("hat");
    ASSERT_NE(copiedHat, nullptr);
    EXPECT_EQ(copiedHat->getParent(), copiedHero);
    EXPECT_EQ(copiedHat->getSceneManager(), copy);
    // The original keeps its own tree.
    EXPECT_EQ(smgr->getSceneNodeFromName("hero"), hero);
    EXPECT_EQ(hero->getSceneManager(), smgr);
    copy->drop();
    EXPECT_EQ(hero->getChildren().size(), 1u);
}

TEST_F(SceneManagerSceneFileTest, AnimatorFactoriesAreAskedFromTheFirstRegistered)
{
    EXPECT_EQ(smgr->getRegisteredSceneNodeAnimatorFactoryCount(), 1u);
    scene::ISceneNodeAnimatorFactory* standard = smgr->getDefaultSceneNodeAnimatorFactory();
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(smgr->getSceneNodeAnimatorFactory(0), standard);
    EXPECT_EQ(smgr->getSceneNodeAnimatorFactory(1), nullptr);

    // Every named type by index and by code.
    ASSERT_EQ(standard->getCreatableSceneNodeAnimatorTypeCount(), static_cast<u32>(scene::ESNAT_COUNT));
    for (u32 i = 0; i < scene::ESNAT_COUNT; ++i)
    {
        EXPECT_EQ(standard->getCreateableSceneNodeAnimatorType(i), static_cast<scene::ESCENE_NODE_ANIMATOR_TYPE>(i));
        EXPECT_STREQ(standard->getCreateableSceneNodeAnimatorTypeName(i), scene::SceneNodeAnimatorTypeNames[i]);
        EXPECT_STREQ(standard->getCreateableSceneNodeAnimatorTypeName(static_cast<scene::ESCENE_NODE_ANIMATOR_TYPE>(i)),
                     scene::SceneNodeAnimatorTypeNames[i]);
    }
    EXPECT_EQ(standard->getCreateableSceneNodeAnimatorTypeName(scene::ESNAT_COUNT), nullptr);
    EXPECT_EQ(standard->getCreateableSceneNodeAnimatorTypeName(scene::ESNAT_UNKNOWN), nullptr);
    EXPECT_EQ(standard->getCreateableSceneNodeAnimatorType(scene::ESNAT_COUNT), scene::ESNAT_UNKNOWN);

    auto* manager = static_cast<scene::CSceneManager*>(smgr);
    EXPECT_STREQ(manager->getAnimatorTypeName(scene::ESNAT_ROTATION), "rotation");
    smgr->registerSceneNodeAnimatorFactory(nullptr);
    auto* renaming = new CRenamingAnimatorFactory();
    smgr->registerSceneNodeAnimatorFactory(renaming);
    EXPECT_EQ(renaming->getReferenceCount(), 2);
    renaming->drop();
    EXPECT_EQ(smgr->getRegisteredSceneNodeAnimatorFactoryCount(), 2u);
    EXPECT_EQ(smgr->getSceneNodeAnimatorFactory(1), renaming);
    // The first registered factory that knows the type answers, unlike the node names.
    EXPECT_STREQ(manager->getAnimatorTypeName(scene::ESNAT_ROTATION), "rotation");
    EXPECT_EQ(manager->getAnimatorTypeName(scene::ESNAT_UNKNOWN), nullptr);
}

TEST_F(SceneManagerSceneFileTest, TheDefaultAnimatorFactoryAddsWhatItMakesToTheTarget)
{
    scene::ISceneNodeAnimatorFactory* standard = smgr->getDefaultSceneNodeAnimatorFactory();
    ISceneNode* node = smgr->addEmptySceneNode();
    scene::ISceneNodeAnimator* spin = standard->createSceneNodeAnimator("rotation", node);
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->getType(), scene::ESNAT_ROTATION);
    // One reference for the caller, one for the node.
    EXPECT_EQ(spin->getReferenceCount(), 2);
    ASSERT_EQ(node->getAnimators().size(), 1u);
    EXPECT_EQ(*node->getAnimators().begin(), spin);
    spin->drop();

    scene::ISceneNodeAnimator* loose = standard->createSceneNodeAnimator(scene::ESNAT_ROTATION, nullptr);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->getReferenceCount(), 1);
    loose->drop();

    // Every named type is made, of its own type.
    for (u32 i = 0; i < scene::ESNAT_COUNT; ++i)
    {
        const auto type = static_cast<scene::ESCENE_NODE_ANIMATOR_TYPE>(i);
        scene::ISceneNodeAnimator* made = standard->createSceneNodeAnimator(type, nullptr);
        ASSERT_NE(made, nullptr) << scene::SceneNodeAnimatorTypeNames[i];
        EXPECT_EQ(made->getType(), type);
        made->drop();
    }

    EXPECT_EQ(standard->createSceneNodeAnimator("Rotation", node), nullptr);
    EXPECT_EQ(standard->createSceneNodeAnimator("", node), nullptr);
    EXPECT_EQ(standard->createSceneNodeAnimator(static_cast<const c8*>(nullptr), node), nullptr);
    EXPECT_EQ(standard->createSceneNodeAnimator(scene::ESNAT_UNKNOWN, node), nullptr);
    EXPECT_EQ(node->getAnimators().size(), 1u);
}

TEST_F(SceneManagerSceneFileTest, TheBundlesSampleSceneLoadsWithItsTextureAndAnimator)
{
    using content::CDemoSceneFile;
    const std::string archive = (testsupport::sharedDemoBundle() / "data.bar").string();
    ASSERT_TRUE(fs()->addZipFileArchive(archive.c_str(), true, false));
    logger->entries.clear();
    ASSERT_TRUE(smgr->loadScene(CDemoSceneFile::PATH));
    EXPECT_FALSE(logged("", ELL_WARNING));
    EXPECT_FALSE(logged("", ELL_ERROR));

    EXPECT_STREQ(smgr->getRootSceneNode()->getName(), "yard");
    EXPECT_EQ(smgr->getAmbientLight().b, 0.25f);
    ISceneNode* props = smgr->getSceneNodeFromName("props");
    ISceneNode* sign = smgr->getSceneNodeFromName("sign");
    ASSERT_TRUE(props && sign);
    EXPECT_EQ(sign->getParent(), props);
    EXPECT_EQ(sign->getType(), scene::ESNT_BILLBOARD);
    EXPECT_EQ(sign->getAbsolutePosition(), vector3df(0.0f, 4.0f, 10.0f));
    EXPECT_TRUE(sign->isVisible());
    const video::SMaterial& material = *sign->getMaterial(0);
    ASSERT_NE(material.getTexture(0), nullptr);
    // The texture cache keeps names in lower case.
    EXPECT_STRCASEEQ(material.getTexture(0)->getName().c_str(), CDemoSceneFile::SIGN_TEXTURE);
    EXPECT_FALSE(material.getFlag(video::EMF_LIGHTING));
    EXPECT_EQ(material.MaterialType, video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF);
    ASSERT_EQ(sign->getAnimators().size(), 1u);
    EXPECT_EQ((*sign->getAnimators().begin())->getType(), scene::ESNAT_ROTATION);

    auto* lamp = static_cast<scene::ILightSceneNode*>(smgr->getSceneNodeFromName("lamp"));
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->getLightData().Radius, CDemoSceneFile::LAMP_RADIUS);
    auto* view = static_cast<scene::ICameraSceneNode*>(smgr->getSceneNodeFromName("view"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(smgr->getActiveCamera(), view);
    EXPECT_EQ(view->getFarValue(), CDemoSceneFile::CAMERA_FAR);

    // What the engine writes of it reads back the same.
    const std::string path = folder + "/again.irr";
    ASSERT_TRUE(smgr->saveScene(path.c_str()));
    scene::ISceneManager* other = loadInto(path);
    expectSameTree(smgr->getRootSceneNode(), other->getRootSceneNode());
    other->drop();
}

} // namespace
