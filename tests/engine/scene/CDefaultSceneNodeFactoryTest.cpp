// Nodes by type name: the manager's own factory, the names of node types, and the search order over registered
// factories (the last registered asked first).
#include "engine/scene/CDefaultSceneNodeFactory.h"
#include "engine/scene/CSceneManager.h"

#include <gtest/gtest.h>

#include "engine/scene/CEmptySceneNode.h"
#include "tests/engine/scene/SceneManagerTestDoubles.h"

#include <cstring>

namespace
{

using namespace irr;
using namespace irr::scene;

//! A factory that makes empty nodes with id 77 under the name "empty" and calls that type "void".
class CMarkingFactory : public ISceneNodeFactory
{
public:
    explicit CMarkingFactory(ISceneManager* manager)
        : m_manager(manager)
    {
    }
    ISceneNode* addSceneNode(ESCENE_NODE_TYPE type, ISceneNode* parent) override
    {
        return type == ESNT_EMPTY ? m_manager->addEmptySceneNode(parent, 77) : nullptr;
    }
    ISceneNode* addSceneNode(const c8* typeName, ISceneNode* parent) override
    {
        return typeName && std::strcmp(typeName, "empty") == 0 ? addSceneNode(ESNT_EMPTY, parent) : nullptr;
    }
    u32 getCreatableSceneNodeTypeCount() const override { return 1; }
    ESCENE_NODE_TYPE getCreateableSceneNodeType(u32 idx) const override { return idx == 0 ? ESNT_EMPTY : ESNT_UNKNOWN; }
    const c8* getCreateableSceneNodeTypeName(u32 idx) const override { return idx == 0 ? "void" : nullptr; }
    const c8* getCreateableSceneNodeTypeName(ESCENE_NODE_TYPE type) const override
    {
        return type == ESNT_EMPTY ? "void" : nullptr;
    }

private:
    ISceneManager* m_manager;
};

using NodeFactoryTest = irr::test::CSceneManagerFixture;

TEST_F(NodeFactoryTest, DefaultFactoryMakesEveryTypeItNamesUnderTheGivenParent)
{
    ASSERT_EQ(smgr->getRegisteredSceneNodeFactoryCount(), 1u);
    ISceneNodeFactory* factory = smgr->getDefaultSceneNodeFactory();
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(factory, smgr->getSceneNodeFactory(0));
    EXPECT_EQ(smgr->getSceneNodeFactory(1), nullptr);

    const struct
    {
        ESCENE_NODE_TYPE Type;
        const char* Name;
    } expected[] = {{ESNT_EMPTY, "empty"},        {ESNT_CAMERA, "camera"},
                    {ESNT_CAMERA_TARGET_TRACKER, "cameraTargetTracker"},
                    {ESNT_LIGHT, "light"},        {ESNT_BILLBOARD, "billBoard"},
                    {ESNT_PARTICLE_SYSTEM, "particleSystem"}};
    ASSERT_EQ(factory->getCreatableSceneNodeTypeCount(), sizeof(expected) / sizeof(expected[0]));
    ISceneNode* parent = smgr->addEmptySceneNode(nullptr, 5);
    for (u32 i = 0; i < factory->getCreatableSceneNodeTypeCount(); ++i)
    {
        SCOPED_TRACE(expected[i].Name);
        EXPECT_EQ(factory->getCreateableSceneNodeType(i), expected[i].Type);
        EXPECT_STREQ(factory->getCreateableSceneNodeTypeName(i), expected[i].Name);
        EXPECT_STREQ(factory->getCreateableSceneNodeTypeName(expected[i].Type), expected[i].Name);
        EXPECT_STREQ(smgr->getSceneNodeTypeName(expected[i].Type), expected[i].Name);

        ISceneNode* node = smgr->addSceneNode(expected[i].Name, parent);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getType(), expected[i].Type);
        EXPECT_EQ(node->getParent(), parent);
        // The parent's reference only, and the manager's when a camera became the active one.
        const bool active = node == static_cast<ISceneNode*>(smgr->getActiveCamera());
        EXPECT_EQ(active, expected[i].Type == ESNT_CAMERA || expected[i].Type == ESNT_CAMERA_TARGET_TRACKER);
        EXPECT_EQ(node->getReferenceCount(), active ? 2 : 1);

        ISceneNode* atRoot = factory->addSceneNode(expected[i].Type);
        ASSERT_NE(atRoot, nullptr);
        EXPECT_EQ(atRoot->getParent(), smgr->getRootSceneNode());
    }
    EXPECT_EQ(parent->getChildren().size(), factory->getCreatableSceneNodeTypeCount());
    EXPECT_EQ(factory->getCreateableSceneNodeType(99), ESNT_UNKNOWN);
    EXPECT_EQ(factory->getCreateableSceneNodeTypeName(99u), nullptr);
}

TEST_F(NodeFactoryTest, UnknownNamesAndTypesGiveNull)
{
    const u32 children = smgr->getChildren().size();
    for (const char* name : {"Empty", "", "cube", "empty ", "smgr"})
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(smgr->addSceneNode(name), nullptr);
    }
    EXPECT_EQ(smgr->addSceneNode(nullptr), nullptr);
    EXPECT_EQ(smgr->getChildren().size(), children);
    EXPECT_EQ(smgr->getSceneNodeTypeName(ESNT_UNKNOWN), nullptr);
    EXPECT_EQ(smgr->getSceneNodeTypeName(ESNT_SCENE_MANAGER), nullptr);
    EXPECT_EQ(smgr->getDefaultSceneNodeFactory()->addSceneNode(ESNT_COLLADA_ROOT), nullptr);
}

TEST_F(NodeFactoryTest, LastRegisteredFactoryIsAskedFirst)
{
    smgr->registerSceneNodeFactory(nullptr);
    EXPECT_EQ(smgr->getRegisteredSceneNodeFactoryCount(), 1u);

    CMarkingFactory* marking = new (EMH_DEFAULT) CMarkingFactory(smgr);
    smgr->registerSceneNodeFactory(marking);
    EXPECT_EQ(marking->getReferenceCount(), 2); // the manager holds its own reference
    marking->drop();
    ASSERT_EQ(smgr->getRegisteredSceneNodeFactoryCount(), 2u);
    EXPECT_EQ(smgr->getSceneNodeFactory(1), marking);
    EXPECT_NE(smgr->getDefaultSceneNodeFactory(), marking);

    ISceneNode* node = smgr->addSceneNode("empty");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getID(), 77);
    EXPECT_STREQ(smgr->getSceneNodeTypeName(ESNT_EMPTY), "void");

    // What the later factory does not know still comes from the default one.
    ISceneNode* light = smgr->addSceneNode("light");
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->getType(), ESNT_LIGHT);
    EXPECT_STREQ(smgr->getSceneNodeTypeName(ESNT_LIGHT), "light");
}

} // namespace
