// The empty group node, and the copy rules of nodes that it is the first to implement.
#include "engine/scene/CEmptySceneNode.h"

#include <gtest/gtest.h>

#include "engine/scene/CSceneNodeAnimatorRotation.h"
#include "engine/scene/CTriangleSelector.h"
#include "tests/engine/scene/SceneTestDoubles.h"

namespace
{

using namespace irr;
using namespace irr::scene;
using irr::core::quaternion;
using irr::core::vector3df;
using irr::test::CRecordingAnimator;
using irr::test::CTestNode;
using irr::test::CTestSceneManager;

TEST(EmptyNodeTest, IsADetachedGroupWithAUnitBox)
{
    CEmptySceneNode* node = new (EMH_DEFAULT) CEmptySceneNode(17);
    EXPECT_EQ(node->getID(), 17);
    EXPECT_EQ(node->getType(), ESNT_EMPTY);
    EXPECT_EQ(static_cast<u32>(node->getType()), 0x79746D65u);
    EXPECT_EQ(node->getBoundingBox(), core::aabbox3df(-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(node->getPosition(), vector3df(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(node->getScale(), vector3df(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(node->getRotation(), quaternion());
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(node->getSceneManager(), nullptr);
    node->render(nullptr);
    node->drop();
}

TEST(EmptyNodeTest, NeverQueuesItselfButItsVisibleChildrenDo)
{
    CTestSceneManager manager;
    CTestNode* root = new (EMH_DEFAULT) CTestNode(nullptr, &manager, "root");
    root->setVisible(false); // only the group and what lies below it are looked at
    CEmptySceneNode* group = new (EMH_DEFAULT) CEmptySceneNode(1);
    root->addChild(group);
    CTestNode* child = new (EMH_DEFAULT) CTestNode(group, &manager, "child");

    group->OnRegisterSceneNode();
    ASSERT_EQ(manager.registrations.size(), 1u);
    EXPECT_EQ(manager.registrations[0].node, child);

    manager.registrations.clear();
    group->setVisible(false);
    group->OnRegisterSceneNode();
    EXPECT_TRUE(manager.registrations.empty());
    child->drop();
    group->drop();
    root->drop();
}

// A source group under a parent, with a child group, a plain child that cannot copy itself, an animator, a
// selector and every member that the copy rules name.
class EmptyNodeCloneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        parent = new (EMH_DEFAULT) CTestNode(nullptr, &manager, "parent");
        parent->setPosition(vector3df(100.0f, 0.0f, 0.0f));
        source = new (EMH_DEFAULT) CEmptySceneNode(5);
        parent->addChild(source);
        source->drop();
        source->setName("group");
        source->setPosition(vector3df(1.0f, 2.0f, 3.0f));
        source->setRotation(quaternion(0.0f, 0.0f, 0.0f, 1.0f));
        source->setScale(vector3df(2.0f, 2.0f, 2.0f));
        source->setAutomaticCulling(EAC_FRUSTUM_BOX);
        source->setDebugDataVisible(2);
        source->setVisible(false);
        source->setGameData(&gameData);
        source->setCameraOffset(3.0f);
        source->setRenderingLayer(4);
        source->SetOption(EOF_SUSPEND_ANIMATION, true);
        selector = new (EMH_DEFAULT) CTriangleSelector(source);
        source->setTriangleSelector(selector);
        selector->drop();
        bound = new (EMH_DEFAULT) CRecordingAnimator("bound");
        source->addBindedAnimator(bound);
        CSceneNodeAnimatorRotation* spin = new (EMH_DEFAULT) CSceneNodeAnimatorRotation(
            0, quaternion(0.0f, 0.1f, 0.0f, 1.0f));
        source->addAnimator(spin);
        spin->drop();

        innerGroup = new (EMH_DEFAULT) CEmptySceneNode(6);
        innerGroup->setName("inner");
        source->addChild(innerGroup);
        innerGroup->drop();
        CTestNode* plain = new (EMH_DEFAULT) CTestNode(source, nullptr, "plain");
        plain->drop();
        parent->updateAbsolutePosition(true);
    }

    void TearDown() override
    {
        parent->drop();
        bound->drop();
    }

    void expectCopiedMembers(ISceneNode* copy)
    {
        EXPECT_EQ(copy->getType(), ESNT_EMPTY);
        EXPECT_STREQ(copy->getName(), "group");
        EXPECT_EQ(copy->getID(), 5);
        EXPECT_EQ(copy->getPosition(), source->getPosition());
        EXPECT_EQ(copy->getRotation(), source->getRotation());
        EXPECT_EQ(copy->getScale(), source->getScale());
        EXPECT_EQ(copy->getRelativeTransformation(), source->getRelativeTransformation());
        // The copy's culling mode is the source's, although a fresh copy starts with culling off.
        EXPECT_EQ(copy->getAutomaticCulling(), EAC_FRUSTUM_BOX);
        EXPECT_EQ(copy->isDebugDataVisible(), 2);
        EXPECT_FALSE(copy->isVisible());
        EXPECT_EQ(copy->getTriangleSelector(), selector);
        EXPECT_EQ(copy->getBoundingBox(), source->getBoundingBox());
        // Not copied: owner's data, sort keys, options and animators bound from elsewhere.
        EXPECT_EQ(copy->getGameData(), nullptr);
        EXPECT_EQ(copy->getCameraOffset(), 0.0f);
        EXPECT_EQ(copy->getRenderingLayer(), 0);
        EXPECT_EQ(copy->getOptions(), 0u);
        EXPECT_TRUE(copy->getBindedAnimators().empty());
        // The animator is copied; of the children only the one that can copy itself.
        ASSERT_EQ(copy->getAnimators().size(), 1u);
        EXPECT_NE(*copy->getAnimators().begin(), *source->getAnimators().begin());
        EXPECT_EQ((*copy->getAnimators().begin())->getType(), ESNAT_ROTATION);
        ASSERT_EQ(copy->getChildren().size(), 1u);
        ISceneNode* copiedChild = *copy->getChildren().begin();
        EXPECT_NE(copiedChild, innerGroup);
        EXPECT_STREQ(copiedChild->getName(), "inner");
        EXPECT_EQ(copiedChild->getReferenceCount(), 1);
    }

    CTestSceneManager manager;
    int gameData = 0;
    CTestNode* parent = nullptr;
    CEmptySceneNode* source = nullptr;
    CEmptySceneNode* innerGroup = nullptr;
    CTriangleSelector* selector = nullptr;
    CRecordingAnimator* bound = nullptr;
};

TEST_F(EmptyNodeCloneTest, PlainCloneIsDetachedAndOwnedByTheCaller)
{
    ISceneNode* copy = source->clone();
    ASSERT_NE(copy, nullptr);
    expectCopiedMembers(copy);
    EXPECT_EQ(copy->getParent(), nullptr);
    EXPECT_EQ(copy->getSceneManager(), nullptr);
    EXPECT_EQ(copy->getReferenceCount(), 1);
    EXPECT_EQ(selector->getReferenceCount(), 2);
    EXPECT_EQ(parent->getChildren().size(), 1u);
    copy->drop();
    EXPECT_EQ(selector->getReferenceCount(), 1);
}

TEST_F(EmptyNodeCloneTest, CloneWithoutParentGoesUnderTheSourcesParentAndScene)
{
    ISceneNode* copy = source->clone(nullptr, nullptr);
    ASSERT_NE(copy, nullptr);
    expectCopiedMembers(copy);
    EXPECT_EQ(copy->getParent(), parent);
    EXPECT_EQ(copy->getReferenceCount(), 1); // the parent's
    EXPECT_EQ(parent->getChildren().size(), 2u);
    EXPECT_EQ(copy->getSceneManager(), &manager);
    EXPECT_EQ((*copy->getChildren().begin())->getSceneManager(), &manager);
}

TEST_F(EmptyNodeCloneTest, CloneUnderAnotherParentKeepsTheGivenSceneAndTakesItsPlace)
{
    CTestSceneManager otherScene;
    CEmptySceneNode* elsewhere = new (EMH_DEFAULT) CEmptySceneNode(9);
    elsewhere->setPosition(vector3df(0.0f, -50.0f, 0.0f));
    elsewhere->updateAbsolutePosition(false);

    ISceneNode* copy = source->clone(elsewhere, &otherScene);
    ASSERT_NE(copy, nullptr);
    expectCopiedMembers(copy);
    EXPECT_EQ(copy->getParent(), elsewhere);
    EXPECT_EQ(copy->getReferenceCount(), 1);
    EXPECT_EQ(copy->getSceneManager(), &otherScene);
    EXPECT_EQ((*copy->getChildren().begin())->getSceneManager(), &otherScene);

    // The copied absolute matrix was the source's place; the next update puts the copy under its own parent.
    EXPECT_EQ(copy->getAbsolutePosition(), vector3df(101.0f, 2.0f, 3.0f));
    copy->updateAbsolutePosition(true);
    EXPECT_EQ(copy->getAbsolutePosition(), vector3df(1.0f, -48.0f, 3.0f));
    elsewhere->drop();
}

TEST(EmptyNodeTest, CloneOfALooseNodeWithoutParentIsReturnedWithOneReference)
{
    CEmptySceneNode* loose = new (EMH_DEFAULT) CEmptySceneNode(3);
    ISceneNode* copy = loose->clone(nullptr, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getParent(), nullptr);
    EXPECT_EQ(copy->getReferenceCount(), 1);
    EXPECT_EQ(copy->getAutomaticCulling(), EAC_BOX);
    copy->drop();
    loose->drop();
}

} // namespace
