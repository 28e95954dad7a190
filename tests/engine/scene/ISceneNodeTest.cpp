// The scene-node base: state bits and cached transformations, the tree and its references, animator lists, walks,
// searches and attribute exchange.
#include "engine/scene/ISceneNode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "engine/io/CAttributes.h"
#include "engine/scene/CTriangleSelector.h"
#include "tests/engine/scene/SceneTestDoubles.h"

namespace
{

using namespace irr;
using namespace irr::scene;
using irr::core::CMatrix4;
using irr::core::quaternion;
using irr::core::vector3df;
using irr::test::CRecordingAnimator;
using irr::test::CTestNode;
using irr::test::CTestSceneManager;
using irr::test::EventLog;

constexpr u32 FreshFlags = ISceneNode::ESNS_ABSOLUTE_CHANGED | ISceneNode::ESNS_BOX_STALE;

CMatrix4 translation(f32 x, f32 y, f32 z)
{
    CMatrix4 m;
    m.setTranslation(vector3df(x, y, z));
    return m;
}

quaternion rotationAbout(const vector3df& axis, f32 radians)
{
    quaternion q;
    q.fromAngleAxis(radians, axis);
    return q;
}

// One animation pass over a tree, then the nodes are settled: no node has a reason to recompute.
void settle(ISceneNode* root)
{
    root->OnAnimate(0);
}

// --- construction and flags -------------------------------------------------------------------------------------

TEST(SceneNodeTest, FreshDetachedNodeHasSettledStateAndDefaults)
{
    CTestNode* node = new (EMH_DEFAULT) CTestNode("n");
    EXPECT_EQ(node->getStateFlags(), FreshFlags);
    EXPECT_EQ(node->getAbsoluteTransformation(), node->getRelativeTransformation());
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(node->getSceneManager(), nullptr);
    EXPECT_EQ(node->getAutomaticCulling(), EAC_BOX);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getOptions(), 0u);
    EXPECT_EQ(node->isDebugDataVisible(), 0);
    EXPECT_EQ(node->getGameData(), nullptr);
    EXPECT_EQ(node->getCameraOffset(), 0.0f);
    EXPECT_EQ(node->getRenderingLayer(), 0);
    EXPECT_EQ(node->getType(), ESNT_UNKNOWN);
    EXPECT_STREQ(node->getUID(), "");
    EXPECT_STREQ(node->getScopeID(), "");
    EXPECT_EQ(node->getRenderVertexCount(nullptr), -1);
    EXPECT_EQ(node->clone(), nullptr);
    EXPECT_EQ(node->getReferenceCount(), 1);
    node->drop();
}

TEST(SceneNodeTest, NodeBuiltUnderParentJoinsItAndStartsFromItsPlace)
{
    CTestSceneManager manager;
    CTestNode* parent = new (EMH_DEFAULT) CTestNode("parent");
    parent->setPosition(vector3df(5.0f, 0.0f, 0.0f));
    parent->updateAbsolutePosition(false);

    CTestNode* child = new (EMH_DEFAULT) CTestNode(parent, &manager, "child");
    child->setPosition(vector3df(0.0f, 2.0f, 0.0f));
    child->updateAbsolutePosition(false);
    EXPECT_EQ(child->getParent(), parent);
    EXPECT_EQ(child->getReferenceCount(), 2);
    ASSERT_EQ(parent->getChildren().size(), 1u);
    EXPECT_EQ(*parent->getChildren().begin(), child);
    // The parent's scene wins over the one the node was built with, even when the parent has none.
    EXPECT_EQ(child->getSceneManager(), nullptr);
    CTestNode* inScene = new (EMH_DEFAULT) CTestNode(nullptr, &manager, "inScene");
    EXPECT_EQ(inScene->getSceneManager(), &manager);
    inScene->drop();
    EXPECT_EQ(child->getAbsolutePosition(), vector3df(5.0f, 2.0f, 0.0f));

    CTestNode* fresh = new (EMH_DEFAULT) CTestNode(parent, nullptr, "fresh");
    EXPECT_EQ(fresh->getStateFlags(), FreshFlags);
    fresh->drop();
    child->drop();
    parent->drop();
}

TEST(SceneNodeTest, FourCharacterTypeCodesPackFirstCharacterLow)
{
    const struct
    {
        ESCENE_NODE_TYPE type;
        const char* text;
        u32 value;
    } cases[] = {{ESNT_UNKNOWN, "unkn", 0x6E6B6E75u},        {ESNT_ANY, "any_", 0x5F796E61u},
                 {ESNT_CAMERA, "cam_", 0x5F6D6163u},         {ESNT_EMPTY, "emty", 0x79746D65u},
                 {ESNT_LIGHT, "lght", 0x7468676Cu},          {ESNT_SCENE_MANAGER, "smgr", 0x72676D73u},
                 {ESNT_CAMERA_TARGET_TRACKER, "camT", 0x546D6163u}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(static_cast<u32>(c.type), c.value) << c.text;
        EXPECT_EQ(makeSceneNodeTypeId(c.text[0], c.text[1], c.text[2], c.text[3]), c.value) << c.text;
    }
}

TEST(SceneNodeTest, CullingModesHaveTheValuesTheSceneManagerTests)
{
    EXPECT_EQ(EAC_OFF, 0);
    EXPECT_EQ(EAC_BOX, 1);
    EXPECT_EQ(EAC_FRUSTUM_BOX, 2);
    EXPECT_EQ(EAC_FRUSTUM_BOX_3, 8);
    const char* names[] = {"false", "box", "frustum_box", "frustum_sphere", "frustum_box_3"};
    for (u32 i = 0; i < 5; ++i)
        EXPECT_STREQ(AutomaticCullingNames[i], names[i]);
    EXPECT_EQ(AutomaticCullingNames[5], nullptr);
}

// --- relative transformation ------------------------------------------------------------------------------------

TEST(SceneNodeTest, PositionAloneRenewsOnlyTheTranslationOfTheCache)
{
    CTestNode* node = new (EMH_DEFAULT) CTestNode("n");
    CMatrix4 shear;
    shear[4] = 0.5f; // y axis leans towards x
    node->setRelativeTransformation(shear);
    node->setPosition(vector3df(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(node->getStateFlags() & ISceneNode::ESNS_CHANGED, u32(ISceneNode::ESNS_POSITION_CHANGED));

    const CMatrix4& relative = node->getRelativeTransformation();
    EXPECT_EQ(relative[4], 0.5f);
    EXPECT_EQ(relative.getTranslation(), vector3df(1.0f, 2.0f, 3.0f));
    EXPECT_FALSE(relative.getDefinitelyIdentityMatrix());
    EXPECT_EQ(node->getStateFlags() & ISceneNode::ESNS_CHANGED, 0u);
    node->drop();
}

TEST(SceneNodeTest, RelativeMatrixScalesRowsUnlessScaleIsOneWithinTolerance)
{
    CTestNode* node = new (EMH_DEFAULT) CTestNode("n");
    node->setScale(vector3df(1.0f, 1.0f, 1.0000005f));
    EXPECT_EQ(node->getRelativeTransformation()[10], 1.0f);

    const quaternion q = rotationAbout(vector3df(0.0f, 0.0f, 1.0f), core::PI / 2.0f);
    node->setRotation(q);
    node->setScale(vector3df(2.0f, 3.0f, 4.0f));
    node->setPosition(vector3df(7.0f, 8.0f, 9.0f));
    const CMatrix4& m = node->getRelativeTransformation();
    const CMatrix4 r = q.getMatrix();
    for (u32 i = 0; i < 3; ++i)
    {
        EXPECT_FLOAT_EQ(m[i], r[i] * 2.0f);
        EXPECT_FLOAT_EQ(m[4 + i], r[4 + i] * 3.0f);
        EXPECT_FLOAT_EQ(m[8 + i], r[8 + i] * 4.0f);
    }
    EXPECT_EQ(m.getTranslation(), vector3df(7.0f, 8.0f, 9.0f));
    // A point on x goes where the rotation takes the x axis, stretched by the x scale.
    vector3df p(1.0f, 0.0f, 0.0f);
    m.transformVect(p);
    const vector3df expected(7.0f + 2.0f * r[0], 8.0f + 2.0f * r[1], 9.0f + 2.0f * r[2]);
    EXPECT_TRUE(p.equals(expected, 1e-5f)) << p.X << " " << p.Y << " " << p.Z;
    EXPECT_NEAR(std::fabs(p.Y - 8.0f), 2.0f, 1e-5f);
    node->drop();
}

TEST(SceneNodeTest, AnimatedValuesRebuildTheRelativeMatrixOnEveryRequest)
{
    CTestNode* node = new (EMH_DEFAULT) CTestNode("n");
    node->setIsAnimated(ESNAF_POSITION, true);
    EXPECT_TRUE(node->isAnimated(ESNAF_POSITION));
    EXPECT_FALSE(node->isAnimated(ESNAF_ROTATION));
    for (f32 x : {1.0f, 2.0f, 3.0f})
    {
        node->getPosition().X = x; // an animation track writes through the reference
        EXPECT_EQ(node->getRelativeTransformation()[12], x);
    }
    node->setIsAnimated(ESNAF_POSITION, false);
    node->getPosition().X = 9.0f;
    EXPECT_EQ(node->getRelativeTransformation()[12], 3.0f);
    node->drop();
}

TEST(SceneNodeTest, RelativeTransformationKeepsAShearExactlyAndSplitsIt)
{
    CTestNode* node = new (EMH_DEFAULT) CTestNode("n");
    CMatrix4 m = rotationAbout(vector3df(0.0f, 1.0f, 0.0f), 0.5f).getMatrix();
    m[0] *= 2.0f;
    m[1] *= 2.0f;
    m[2] *= 2.0f;
    m[4] += 0.25f; // shear
    m.setTranslation(vector3df(4.0f, 5.0f, 6.0f));
    node->setRelativeTransformation(m);

    const CMatrix4& cache = node->getRelativeTransformation();
    EXPECT_EQ(cache, m);
    EXPECT_EQ(node->getPosition(), vector3df(4.0f, 5.0f, 6.0f));
    EXPECT_FLOAT_EQ(node->getScale().X, 2.0f);
    EXPECT_FLOAT_EQ(node->getScale().Y, std::sqrt(0.25f * 0.25f + 1.0f));
    EXPECT_FLOAT_EQ(node->getScale().Z, 1.0f);
    EXPECT_NEAR(node->getRotation().getLengthSQ(), 1.0f, 1e-6f);
    EXPECT_EQ(node->getStateFlags() & ISceneNode::ESNS_CHANGED, 0u);
    node->drop();
}

TEST(SceneNodeTest, RelativeTransformationReachesTheAbsoluteMatrixAtTheNextPass)
{
    CTestNode* parent = new (EMH_DEFAULT) CTestNode("parent");
    CTestNode* child = new (EMH_DEFAULT) CTestNode(parent, nullptr, "child");
    parent->setPosition(vector3df(10.0f, 0.0f, 0.0f));
    settle(parent);
    settle(parent);

    child->setRelativeTransformation(translation(0.0f, 3.0f, 0.0f));
    settle(parent);
    EXPECT_EQ(child->getAbsolutePosition(), vector3df(10.0f, 3.0f, 0.0f));
    // A parent without its own parent follows its replaced matrix too.
    parent->setRelativeTransformation(translation(-1.0f, 0.0f, 0.0f));
    settle(parent);
    EXPECT_EQ(parent->getAbsolutePosition(), vector3df(-1.0f, 0.0f, 0.0f));
    EXPECT_EQ(child->getAbsolutePosition(), vector3df(-1.0f, 3.0f, 0.0f));
    child->drop();
    parent->drop();
}

// --- absolute transformation and the animation pass -------------------------------------------------------------

class SceneNodeTreeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root = new (EMH_DEFAULT) CTestNode("root");
        middle = new (EMH_DEFAULT) CTestNode(root, nullptr, "middle");
        leaf = new (EMH_DEFAULT) CTestNode(middle, nullptr, "leaf");
        middle->setPosition(vector3df(0.0f, 1.0f, 0.0f));
        leaf->setPosition(vector3df(0.0f, 0.0f, 1.0f));
        settle(root);
        settle(root);
    }

    void TearDown() override
    {
        leaf->drop();
        middle->drop();
        root->drop();
    }

    CTestNode* root = nullptr;
    CTestNode* middle = nullptr;
    CTestNode* leaf = nullptr;
};

TEST_F(SceneNodeTreeTest, AMoveReachesTheWholeSubtreeInOnePass)
{
    for (ISceneNode* n : {static_cast<ISceneNode*>(root), static_cast<ISceneNode*>(middle),
                          static_cast<ISceneNode*>(leaf)})
        EXPECT_EQ(n->getStateFlags() & ~ISceneNode::ESNS_BOX_STALE, 0u) << n->getName();

    root->setPosition(vector3df(100.0f, 0.0f, 0.0f));
    root->OnAnimate(16);
    EXPECT_EQ(middle->getAbsolutePosition(), vector3df(100.0f, 1.0f, 0.0f));
    EXPECT_EQ(leaf->getAbsolutePosition(), vector3df(100.0f, 1.0f, 1.0f));
    // The changed-in-this-pass bit lasts only for the pass.
    for (ISceneNode* n : {static_cast<ISceneNode*>(root), static_cast<ISceneNode*>(middle),
                          static_cast<ISceneNode*>(leaf)})
        EXPECT_EQ(n->getStateFlags() & ISceneNode::ESNS_ABSOLUTE_CHANGED, 0u) << n->getName();
}

TEST_F(SceneNodeTreeTest, ASettledNodeIsNotRecomputedButItsChildrenFollowAChangedMatrix)
{
    // Written straight into the absolute matrix: only a recompute would undo it.
    middle->setAbsoluteTransformation(translation(0.0f, 50.0f, 0.0f));
    root->OnAnimate(16);
    EXPECT_EQ(middle->getAbsolutePosition(), vector3df(0.0f, 50.0f, 0.0f));
    EXPECT_EQ(leaf->getAbsolutePosition(), vector3df(0.0f, 50.0f, 1.0f));
}

TEST_F(SceneNodeTreeTest, AnAnimatedNodeIsRecomputedInEveryPass)
{
    leaf->setIsAnimated(ESNAF_POSITION, true);
    for (u32 frame = 1; frame <= 3; ++frame)
    {
        leaf->getPosition().Z = static_cast<f32>(frame);
        root->OnAnimate(frame * 16);
        EXPECT_EQ(leaf->getAbsolutePosition(), vector3df(0.0f, 1.0f, static_cast<f32>(frame)));
    }
}

TEST_F(SceneNodeTreeTest, UpdateAbsolutePositionRecursesOnlyWhenAsked)
{
    root->setPosition(vector3df(0.0f, 0.0f, 7.0f));
    root->updateAbsolutePosition(false);
    EXPECT_EQ(middle->getAbsolutePosition(), vector3df(0.0f, 1.0f, 0.0f));
    root->updateAbsolutePosition(true);
    EXPECT_EQ(middle->getAbsolutePosition(), vector3df(0.0f, 1.0f, 7.0f));
    EXPECT_EQ(leaf->getAbsolutePosition(), vector3df(0.0f, 1.0f, 8.0f));
}

TEST_F(SceneNodeTreeTest, SuspendedOrInvisibleSubtreesAreNotAnimated)
{
    CRecordingAnimator* animator = new (EMH_DEFAULT) CRecordingAnimator("a");
    leaf->addAnimator(animator);
    root->setPosition(vector3df(3.0f, 0.0f, 0.0f));

    middle->SetOption(EOF_SUSPEND_ANIMATION, true);
    root->OnAnimate(10);
    root->OnUpdateTime(10);
    EXPECT_EQ(animator->animateCount, 0);
    EXPECT_EQ(animator->updateCount, 0);
    EXPECT_EQ(leaf->getAbsolutePosition(), vector3df(0.0f, 1.0f, 1.0f));

    middle->SetOption(EOF_SUSPEND_ANIMATION, false);
    middle->setVisible(false);
    root->OnAnimate(20);
    EXPECT_EQ(animator->animateCount, 0);

    // Back in the walk, the subtree catches up with the move it missed, though the parent has not moved since.
    middle->setVisible(true);
    root->OnAnimate(30);
    EXPECT_EQ(animator->animateCount, 1);
    EXPECT_EQ(animator->lastTime, 30u);
    EXPECT_EQ(middle->getAbsolutePosition(), vector3df(3.0f, 1.0f, 0.0f));
    EXPECT_EQ(leaf->getAbsolutePosition(), vector3df(3.0f, 1.0f, 1.0f));
    animator->drop();
}

TEST_F(SceneNodeTreeTest, UpdateTimeAdvancesAnimatorsWithoutRecomputing)
{
    CRecordingAnimator* animator = new (EMH_DEFAULT) CRecordingAnimator("a");
    leaf->addAnimator(animator);
    root->setPosition(vector3df(3.0f, 0.0f, 0.0f));
    root->OnUpdateTime(40);
    EXPECT_EQ(animator->updateCount, 1);
    EXPECT_EQ(animator->animateCount, 0);
    EXPECT_EQ(animator->lastTime, 40u);
    EXPECT_EQ(leaf->getAbsolutePosition(), vector3df(0.0f, 1.0f, 1.0f));
    animator->drop();
}

TEST_F(SceneNodeTreeTest, RegistrationReachesVisibleChildrenOnly)
{
    CTestSceneManager manager;
    middle->setSceneManager(&manager); // takes the parent's (none) and passes it down
    root->addChild(middle);            // re-attached: the subtree stays without manager
    EXPECT_EQ(leaf->getSceneManager(), nullptr);

    CTestNode* top = new (EMH_DEFAULT) CTestNode(nullptr, &manager, "top");
    top->addChild(root);
    EXPECT_EQ(leaf->getSceneManager(), &manager);
    top->OnRegisterSceneNode();
    ASSERT_EQ(manager.registrations.size(), 4u);
    EXPECT_EQ(manager.registrations[3].node, leaf);

    manager.registrations.clear();
    middle->setVisible(false);
    top->OnRegisterSceneNode();
    ASSERT_EQ(manager.registrations.size(), 2u);
    EXPECT_EQ(manager.registrations[0].node, top);
    EXPECT_EQ(manager.registrations[1].node, root);
    EXPECT_EQ(manager.registrations[1].pass, ESNRP_SOLID);
    top->drop();
    EXPECT_EQ(root->getParent(), nullptr);
    EXPECT_EQ(root->getReferenceCount(), 1);
}

TEST(SceneNodeTest, TransformedBoxFollowsTheAbsoluteMatrixAndIsCached)
{
    CTestNode* node = new (EMH_DEFAULT) CTestNode("n");
    node->box = core::aabbox3df(-1.0f, -2.0f, -3.0f, 1.0f, 2.0f, 3.0f);
    node->setRotation(rotationAbout(vector3df(0.0f, 0.0f, 1.0f), core::PI / 2.0f));
    node->setPosition(vector3df(10.0f, 0.0f, 0.0f));
    node->updateAbsolutePosition(false);

    const core::aabbox3df& box = node->getTransformedBoundingBox();
    EXPECT_TRUE(box.MinEdge.equals(vector3df(8.0f, -1.0f, -3.0f), 1e-5f));
    EXPECT_TRUE(box.MaxEdge.equals(vector3df(12.0f, 1.0f, 3.0f), 1e-5f));
    EXPECT_EQ(node->getStateFlags() & ISceneNode::ESNS_BOX_STALE, 0u);

    // Until the absolute matrix is renewed the cached box is handed out.
    node->box = core::aabbox3df(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_TRUE(node->getTransformedBoundingBox().MaxEdge.equals(vector3df(12.0f, 1.0f, 3.0f), 1e-5f));
    node->setPosition(vector3df(0.0f, 0.0f, 0.0f));
    node->updateAbsolutePosition(false);
    EXPECT_EQ(node->getTransformedBoundingBox(), core::aabbox3df(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f));
    node->drop();
}

// --- tree and references ----------------------------------------------------------------------------------------

TEST(SceneNodeTest, AddChildMovesANodeWithoutChangingItsReferenceCount)
{
    CTestNode* a = new (EMH_DEFAULT) CTestNode("a");
    CTestNode* b = new (EMH_DEFAULT) CTestNode("b");
    CTestNode* child = new (EMH_DEFAULT) CTestNode("child");
    a->addChild(child);
    EXPECT_EQ(child->getReferenceCount(), 2);
    b->addChild(child);
    EXPECT_EQ(child->getReferenceCount(), 2);
    EXPECT_TRUE(a->getChildren().empty());
    ASSERT_EQ(b->getChildren().size(), 1u);
    EXPECT_EQ(child->getParent(), b);
    EXPECT_NE(child->getStateFlags() & ISceneNode::ESNS_PARENT_CHANGED, 0u);

    EXPECT_FALSE(a->removeChild(child));
    EXPECT_TRUE(b->removeChild(child));
    EXPECT_EQ(child->getReferenceCount(), 1);
    EXPECT_EQ(child->getParent(), nullptr);
    child->drop();
    b->drop();
    a->drop();
}

TEST(SceneNodeTest, AddChildRefusesNullItselfAndItsAncestors)
{
    CTestNode* top = new (EMH_DEFAULT) CTestNode("top");
    CTestNode* low = new (EMH_DEFAULT) CTestNode(top, nullptr, "low");
    low->addChild(nullptr);
    low->addChild(low);
    low->addChild(top);
    EXPECT_TRUE(low->getChildren().empty());
    EXPECT_EQ(top->getParent(), nullptr);
    EXPECT_EQ(low->getParent(), top);
    EXPECT_EQ(top->getReferenceCount(), 1);
    EXPECT_EQ(low->getReferenceCount(), 2);
    low->drop();
    top->drop();
}

TEST(SceneNodeTest, DroppingAParentOrphansAndReleasesItsChildren)
{
    EventLog log;
    CTestSceneManager manager;
    CTestNode* parent = new (EMH_DEFAULT) CTestNode(nullptr, &manager, "parent", &log);
    CTestNode* kept = new (EMH_DEFAULT) CTestNode("kept", &log);
    CTestNode* owned = new (EMH_DEFAULT) CTestNode(parent, &manager, "owned", &log);
    owned->drop(); // the parent's reference is the only one now
    parent->addChild(kept);
    EXPECT_EQ(kept->getSceneManager(), &manager);

    parent->drop();
    EXPECT_EQ(log, (EventLog{"kept.managerChanged", "parent.destroyed", "owned.destroyed"}));
    EXPECT_EQ(kept->getParent(), nullptr);
    EXPECT_EQ(kept->getSceneManager(), nullptr);
    EXPECT_EQ(kept->getReferenceCount(), 1);
    kept->drop();
}

TEST(SceneNodeTest, RemoveAllAndRemoveGiveTheReferencesBack)
{
    CTestNode* parent = new (EMH_DEFAULT) CTestNode("parent");
    CTestNode* a = new (EMH_DEFAULT) CTestNode(parent, nullptr, "a");
    CTestNode* b = new (EMH_DEFAULT) CTestNode(parent, nullptr, "b");
    b->remove();
    EXPECT_EQ(b->getReferenceCount(), 1);
    EXPECT_EQ(parent->getChildren().size(), 1u);
    b->remove(); // no parent: nothing
    parent->removeAll();
    EXPECT_TRUE(parent->getChildren().empty());
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(a->getReferenceCount(), 1);
    a->drop();
    b->drop();
    parent->drop();
}

TEST(SceneNodeTest, SceneManagerChangesReachTheChildrenBeforeTheParent)
{
    EventLog log;
    CTestSceneManager manager;
    CTestNode* root = new (EMH_DEFAULT) CTestNode(nullptr, &manager, "root", &log);
    CTestNode* group = new (EMH_DEFAULT) CTestNode("group", &log);
    CTestNode* inner = new (EMH_DEFAULT) CTestNode(group, nullptr, "inner", &log);
    root->addChild(group);
    EXPECT_EQ(log, (EventLog{"inner.managerChanged", "group.managerChanged"}));
    EXPECT_EQ(inner->getSceneManager(), &manager);

    // A node built in the scene of its parent is not notified; a moved node is, since leaving its old parent
    // cleared its manager.
    log.clear();
    CTestNode* other = new (EMH_DEFAULT) CTestNode(root, &manager, "other", &log);
    EXPECT_TRUE(log.empty());
    other->addChild(group);
    EXPECT_EQ(log, (EventLog{"inner.managerChanged", "group.managerChanged"}));
    EXPECT_EQ(group->getSceneManager(), &manager);

    // A node without parent takes the manager it is given.
    CTestSceneManager second;
    CTestNode* loose = new (EMH_DEFAULT) CTestNode("loose", &log);
    loose->setSceneManager(&second);
    EXPECT_EQ(loose->getSceneManager(), &second);
    loose->drop();
    inner->drop();
    group->drop();
    other->drop();
    root->drop();
}

TEST(SceneNodeTest, SearchesFindTheFirstMatchDepthFirst)
{
    CTestNode* root = new (EMH_DEFAULT) CTestNode("Root");
    CTestNode* a = new (EMH_DEFAULT) CTestNode(root, nullptr, "Branch");
    CTestNode* a1 = new (EMH_DEFAULT) CTestNode(a, nullptr, "Leaf");
    CTestNode* b = new (EMH_DEFAULT) CTestNode(root, nullptr, "leaf");

    EXPECT_EQ(root->getSceneNodeFromName("LEAF"), a1);
    EXPECT_EQ(root->getSceneNodeFromName("root"), root);
    EXPECT_EQ(b->getSceneNodeFromName("Leaf"), b);
    EXPECT_EQ(root->getSceneNodeFromName("missing"), nullptr);
    EXPECT_EQ(root->getSceneNodeFromName(nullptr), nullptr);
    EXPECT_EQ(a->getSceneNodeFromType(ESNT_ANY), a);
    EXPECT_EQ(root->getSceneNodeFromType(ESNT_UNKNOWN), root);
    EXPECT_EQ(root->getSceneNodeFromType(ESNT_CAMERA), nullptr);
    // Plain nodes have empty ids.
    EXPECT_EQ(root->getSceneNodeFromUID(""), root);
    EXPECT_EQ(root->getSceneNodeFromScopeID("x"), nullptr);
    b->drop();
    a1->drop();
    a->drop();
    root->drop();
}

TEST(SceneNodeTest, NamesCopyTheirTextAndNullGivesTheEmptyName)
{
    CTestNode* node = new (EMH_DEFAULT) CTestNode("first");
    std::string text = "second";
    node->setName(text.c_str());
    text[0] = 'X';
    EXPECT_STREQ(node->getName(), "second");
    node->setName(node->getName());
    EXPECT_STREQ(node->getName(), "second");
    node->setName(static_cast<const c8*>(nullptr));
    EXPECT_STREQ(node->getName(), "");
    node->setName(core::stringc("third"));
    EXPECT_STREQ(node->getName(), "third");
    node->drop();
}

// --- animators --------------------------------------------------------------------------------------------------

TEST(SceneNodeAnimatorListTest, TheSameAnimatorAddedTwiceRunsTwiceAndIsUnboundPerEntry)
{
    EventLog log;
    CTestNode* node = new (EMH_DEFAULT) CTestNode("node", &log);
    CRecordingAnimator* animator = new (EMH_DEFAULT) CRecordingAnimator("a", &log);
    node->addAnimator(animator);
    node->addAnimator(animator);
    node->addAnimator(nullptr);
    EXPECT_EQ(animator->getReferenceCount(), 3);
    EXPECT_EQ(node->getAnimators().size(), 2u);

    node->OnAnimate(5);
    EXPECT_EQ(animator->animateCount, 2);

    EXPECT_TRUE(node->removeAnimator(animator));
    EXPECT_EQ(node->getAnimators().size(), 1u);
    EXPECT_EQ(animator->getReferenceCount(), 2);
    node->removeAnimators();
    EXPECT_TRUE(node->getAnimators().empty());
    EXPECT_FALSE(node->removeAnimator(animator));
    EXPECT_EQ(log, (EventLog{"a.bind:node", "a.bind:node", "a.animate", "a.animate", "a.unbind:node",
                             "a.unbind:node"}));
    animator->drop();
    node->drop();
}

TEST(SceneNodeAnimatorListTest, BindedAnimatorsAreKeptOnceAndNeverRun)
{
    EventLog log;
    CTestNode* node = new (EMH_DEFAULT) CTestNode("node", &log);
    CRecordingAnimator* animator = new (EMH_DEFAULT) CRecordingAnimator("a", &log);
    node->addBindedAnimator(animator);
    node->addBindedAnimator(animator);
    node->addBindedAnimator(nullptr);
    EXPECT_EQ(node->getBindedAnimators().size(), 1u);
    EXPECT_EQ(animator->getReferenceCount(), 2);
    node->OnAnimate(5);
    EXPECT_EQ(animator->animateCount, 0);
    EXPECT_TRUE(node->removeBindedAnimator(animator));
    EXPECT_FALSE(node->removeBindedAnimator(animator));
    EXPECT_EQ(animator->getReferenceCount(), 1);
    EXPECT_EQ(log, (EventLog{"a.unbind:node"}));
    animator->drop();
    node->drop();
}

TEST(SceneNodeAnimatorListTest, DeletingANodeUnbindsBindedThenOwnAnimatorsBeforeItGoes)
{
    EventLog log;
    CTestNode* node = new (EMH_DEFAULT) CTestNode("node", &log);
    CRecordingAnimator* bound = new (EMH_DEFAULT) CRecordingAnimator("bound", &log);
    CRecordingAnimator* own = new (EMH_DEFAULT) CRecordingAnimator("own", &log);
    node->addAnimator(own);
    node->addBindedAnimator(bound);
    own->drop();
    log.clear();

    node->drop();
    // The node's name is still readable in onUnbind: the node is whole until the animators are gone.
    EXPECT_EQ(log, (EventLog{"bound.unbind:node", "own.unbind:node", "own.destroyed", "node.destroyed"}));
    EXPECT_EQ(bound->getReferenceCount(), 1);
    bound->drop();
}

TEST(SceneNodeAnimatorListTest, AnAnimatorThatRemovesItselfDoesNotBreakTheWalk)
{
    EventLog log;
    CTestNode* node = new (EMH_DEFAULT) CTestNode("node");
    CRecordingAnimator* once = new (EMH_DEFAULT) CRecordingAnimator("once", &log);
    CRecordingAnimator* after = new (EMH_DEFAULT) CRecordingAnimator("after", &log);
    once->onAnimate = [once](ISceneNode* n) {
        n->removeAnimator(once);
        once->record("stillAlive"); // the node's reference is gone, the walk's is not
    };
    node->addAnimator(once);
    node->addAnimator(after);
    once->drop();
    after->drop();
    log.clear();

    node->OnAnimate(1);
    EXPECT_EQ(log, (EventLog{"once.animate", "once.unbind:node", "once.stillAlive", "once.destroyed",
                             "after.animate"}));
    ASSERT_EQ(node->getAnimators().size(), 1u);
    EXPECT_EQ(*node->getAnimators().begin(), after);

    log.clear();
    node->OnAnimate(2);
    EXPECT_EQ(log, (EventLog{"after.animate"}));
    node->drop();
}

TEST(SceneNodeAnimatorListTest, AnAnimatorMayRemoveTheOthersDuringTheWalk)
{
    EventLog log;
    CTestNode* node = new (EMH_DEFAULT) CTestNode("node");
    CRecordingAnimator* first = new (EMH_DEFAULT) CRecordingAnimator("first", &log);
    CRecordingAnimator* second = new (EMH_DEFAULT) CRecordingAnimator("second", &log);
    CRecordingAnimator* third = new (EMH_DEFAULT) CRecordingAnimator("third", &log);
    first->onAnimate = [second](ISceneNode* n) { n->removeAnimator(second); };
    node->addAnimator(first);
    node->addAnimator(second);
    node->addAnimator(third);
    second->drop();
    third->drop();
    log.clear();

    node->OnUpdateTime(1); // time walks do not call animateNode
    node->OnAnimate(1);
    EXPECT_EQ(log, (EventLog{"first.animate", "second.unbind:node", "second.destroyed", "third.animate"}));
    EXPECT_EQ(node->getAnimators().size(), 2u);

    // Clearing the whole list from inside the walk stops the rest of it.
    log.clear();
    first->onAnimate = [](ISceneNode* n) { n->removeAnimators(); };
    node->OnAnimate(2);
    EXPECT_EQ(log, (EventLog{"first.animate", "first.unbind:node", "third.unbind:node", "third.destroyed"}));
    EXPECT_TRUE(node->getAnimators().empty());
    EXPECT_EQ(first->getReferenceCount(), 1);
    first->drop();
    node->drop();
}

TEST(SceneNodeAnimatorListTest, AChildThatLeavesTheTreeWhileAnimatingDoesNotBreakTheWalk)
{
    EventLog log;
    CTestNode* parent = new (EMH_DEFAULT) CTestNode("parent", &log);
    CTestNode* leaving = new (EMH_DEFAULT) CTestNode(parent, nullptr, "leaving", &log);
    CTestNode* staying = new (EMH_DEFAULT) CTestNode(parent, nullptr, "staying", &log);
    CRecordingAnimator* remover = new (EMH_DEFAULT) CRecordingAnimator("remover", &log);
    CRecordingAnimator* witness = new (EMH_DEFAULT) CRecordingAnimator("witness", &log);
    remover->onAnimate = [](ISceneNode* n) { n->remove(); };
    leaving->addAnimator(remover);
    staying->addAnimator(witness);
    leaving->drop();
    staying->drop();
    remover->drop();
    witness->drop();
    log.clear();

    parent->OnAnimate(1);
    EXPECT_EQ(log, (EventLog{"remover.animate", "remover.unbind:leaving", "remover.destroyed", "leaving.destroyed",
                             "witness.animate"}));
    EXPECT_EQ(parent->getChildren().size(), 1u);
    parent->drop();
}

TEST(SceneNodeTest, TriangleSelectorIsHeldAndSettingItAgainKeepsItAlive)
{
    CTestNode* node = new (EMH_DEFAULT) CTestNode("n");
    CTriangleSelector* selector = new (EMH_DEFAULT) CTriangleSelector(node);
    node->setTriangleSelector(selector);
    selector->drop();
    EXPECT_EQ(selector->getReferenceCount(), 1);
    node->setTriangleSelector(selector);
    EXPECT_EQ(node->getTriangleSelector(), selector);
    EXPECT_EQ(selector->getReferenceCount(), 1);
    node->setTriangleSelector(nullptr);
    EXPECT_EQ(node->getTriangleSelector(), nullptr);
    node->drop();
}

TEST(SceneNodeTest, MaterialSettersReachEveryMaterial)
{
    CTestNode* node = new (EMH_DEFAULT) CTestNode("n");
    node->materials.resize(2);
    for (video::SMaterial& m : node->materials)
        m.DirtyMask = 0;

    node->setMaterialType(video::EMT_TRANSPARENT_ALPHA_CHANNEL);
    node->setMaterialFlag(video::EMF_WIREFRAME, true);
    node->setMaterialTexture(4, nullptr); // beyond the layers: ignored
    for (const video::SMaterial& m : node->materials)
    {
        EXPECT_EQ(m.MaterialType, video::EMT_TRANSPARENT_ALPHA_CHANNEL);
        EXPECT_TRUE(m.getFlag(video::EMF_WIREFRAME));
        EXPECT_NE(m.DirtyMask & video::EMD_TYPE_AND_FLAGS, 0u);
        EXPECT_EQ(m.DirtyMask & video::EMD_TEXTURES, 0u);
    }
    // A type a material already has leaves it clean.
    node->materials[0].DirtyMask = 0;
    node->setMaterialType(video::EMT_TRANSPARENT_ALPHA_CHANNEL);
    EXPECT_EQ(node->materials[0].DirtyMask, 0u);
    node->drop();
}

// --- attributes -------------------------------------------------------------------------------------------------

class SceneNodeAttributesTest : public ::testing::Test
{
protected:
    void SetUp() override { attributes = new (EMH_DEFAULT) io::CAttributes(); }
    void TearDown() override { attributes->drop(); }

    io::CAttributes* attributes = nullptr;
};

TEST_F(SceneNodeAttributesTest, WritesTheKeysInOrderAndReadsThemBack)
{
    CTestNode* source = new (EMH_DEFAULT) CTestNode("Door", nullptr, 42);
    source->setPosition(vector3df(1.0f, 2.0f, 3.0f));
    source->setRotation(rotationAbout(vector3df(1.0f, 0.0f, 0.0f), 0.75f));
    source->setScale(vector3df(2.0f, 2.0f, 0.5f));
    source->setVisible(false);
    source->setAutomaticCulling(EAC_FRUSTUM_BOX);
    source->setDebugDataVisible(2);
    source->setCameraOffset(4.5f);
    source->setRenderingLayer(3);
    source->serializeAttributes(attributes);

    const char* keys[] = {"Name",    "Id",     "Position",         "Rotation",     "Scale",
                          "Visible", "AutomaticCulling", "DebugDataVisible", "IsDebugObject"};
    ASSERT_EQ(attributes->getAttributeCount(), 9u);
    for (u32 i = 0; i < 9; ++i)
        EXPECT_STREQ(attributes->getAttributeName(static_cast<s32>(i)), keys[i]);
    EXPECT_STREQ(attributes->getAttributeTypeString("Rotation"), "quaternion");
    EXPECT_STREQ(attributes->getAttributeAsEnumeration("AutomaticCulling"), "frustum_box");

    CTestNode* copy = new (EMH_DEFAULT) CTestNode("other");
    copy->setCameraOffset(9.0f);
    copy->deserializeAttributes(attributes);
    EXPECT_STREQ(copy->getName(), "Door");
    EXPECT_EQ(copy->getID(), 42);
    EXPECT_EQ(copy->getPosition(), source->getPosition());
    EXPECT_EQ(copy->getRotation(), source->getRotation());
    EXPECT_EQ(copy->getScale(), source->getScale());
    EXPECT_FALSE(copy->isVisible());
    EXPECT_EQ(copy->getAutomaticCulling(), EAC_FRUSTUM_BOX);
    EXPECT_EQ(copy->isDebugDataVisible(), 2);
    EXPECT_FALSE(copy->isDebugObject());
    // Editor-only values are neither written nor read for a file.
    EXPECT_EQ(copy->getCameraOffset(), 9.0f);
    EXPECT_EQ(copy->getRenderingLayer(), 0);
    // Reading ends with an absolute update.
    EXPECT_EQ(copy->getAbsoluteTransformation(), copy->getRelativeTransformation());
    EXPECT_EQ(copy->getAbsolutePosition(), vector3df(1.0f, 2.0f, 3.0f));
    copy->drop();
    source->drop();
}

TEST_F(SceneNodeAttributesTest, EditorOptionsAddCameraOffsetAndRenderingLayer)
{
    io::SAttributeReadWriteOptions editor;
    editor.Flags = io::EARWF_FOR_EDITOR;
    CTestNode* source = new (EMH_DEFAULT) CTestNode("n");
    source->setCameraOffset(4.5f);
    source->setRenderingLayer(3);
    source->serializeAttributes(attributes, &editor);
    EXPECT_EQ(attributes->getAttributeCount(), 11u);
    EXPECT_STREQ(attributes->getAttributeName(9), "Camera Offset");
    EXPECT_STREQ(attributes->getAttributeName(10), "Rendering Layer");

    CTestNode* copy = new (EMH_DEFAULT) CTestNode("c");
    copy->deserializeAttributes(attributes, &editor);
    EXPECT_EQ(copy->getCameraOffset(), 4.5f);
    EXPECT_EQ(copy->getRenderingLayer(), 3);

    // Other flags, even with the editor bit among them, are not the editor's.
    io::SAttributeReadWriteOptions mixed;
    mixed.Flags = io::EARWF_FOR_EDITOR | io::EARWF_FOR_FILE;
    attributes->clear();
    source->serializeAttributes(attributes, &mixed);
    EXPECT_EQ(attributes->getAttributeCount(), 9u);
    copy->drop();
    source->drop();
}

TEST_F(SceneNodeAttributesTest, RotationGivenAsEulerDegreesBecomesAQuaternion)
{
    attributes->addVector3d("Rotation", vector3df(0.0f, 90.0f, 0.0f));
    CTestNode* node = new (EMH_DEFAULT) CTestNode("n");
    node->deserializeAttributes(attributes);
    const quaternion& q = node->getRotation();
    const f32 half = std::sqrt(0.5f);
    EXPECT_NEAR(q.X, 0.0f, 1e-6f);
    EXPECT_NEAR(q.Y, half, 1e-6f);
    EXPECT_NEAR(q.Z, 0.0f, 1e-6f);
    EXPECT_NEAR(q.W, half, 1e-6f);
    node->drop();
}

TEST_F(SceneNodeAttributesTest, EveryCullingModeSurvivesARoundTrip)
{
    const s32 modes[] = {EAC_OFF, EAC_BOX, EAC_FRUSTUM_BOX, 3, EAC_FRUSTUM_BOX_3};
    for (s32 mode : modes)
    {
        attributes->clear();
        CTestNode* node = new (EMH_DEFAULT) CTestNode("n");
        node->setAutomaticCulling(static_cast<E_CULLING_TYPE>(mode));
        node->serializeAttributes(attributes);
        node->setAutomaticCulling(EAC_BOX);
        node->deserializeAttributes(attributes);
        EXPECT_EQ(node->getAutomaticCulling(), mode);
        node->drop();
    }
    // The three-plane mode is stored under its own name.
    CTestNode* node = new (EMH_DEFAULT) CTestNode("n");
    node->setAutomaticCulling(EAC_FRUSTUM_BOX_3);
    attributes->clear();
    node->serializeAttributes(attributes);
    EXPECT_STREQ(attributes->getAttributeAsEnumeration("AutomaticCulling"), "frustum_box_3");
    node->drop();
}

TEST_F(SceneNodeAttributesTest, DebugObjectFlagIsReadAndCleared)
{
    CTestNode* node = new (EMH_DEFAULT) CTestNode("n");
    attributes->addBool("IsDebugObject", true);
    node->deserializeAttributes(attributes);
    EXPECT_TRUE(node->isDebugObject());
    attributes->setAttribute("IsDebugObject", false);
    node->deserializeAttributes(attributes);
    EXPECT_FALSE(node->isDebugObject());
    // Null containers are ignored.
    node->setName("kept");
    node->serializeAttributes(nullptr);
    node->deserializeAttributes(nullptr);
    EXPECT_STREQ(node->getName(), "kept");
    node->drop();
}

} // namespace
