// The scene manager's frame: registration into the passes, culling against the active camera, the order of each
// queue, drawAll's sequence of passes and driver calls, the statistics, the scene clock and the deletion queue.
#include "engine/scene/CSceneManager.h"

#include <gtest/gtest.h>

#include "engine/io/IAttributes.h"
#include "engine/os/Timer.h"
#include "engine/scene/CCameraSceneNode.h"
#include "engine/scene/CEmptySceneNode.h"
#include "tests/engine/scene/SceneManagerTestDoubles.h"
#include "tests/engine/scene/SceneTestDoubles.h"
#include "tests/engine/video/VideoTestDoubles.h"

#include <algorithm>
#include <cmath>

namespace
{

using namespace irr;
using namespace irr::scene;
using irr::core::vector3df;
using irr::test::CQueuedNode;
using irr::test::CRecordingAnimator;
using irr::test::CRecordingDriver;
using irr::test::drawnNames;
using irr::test::SDrawRecord;

using Names = std::vector<std::string>;

// Each test gets a fresh manager, a recording driver and an empty log. Nodes made by addNode write
// a record into log when they render, so the log shows the draw order, while the driver lists the
// calls it received. The fixture holds one reference to the manager and one to the driver. Nodes
// keep a pointer to log, so the manager and its tree have to go in TearDown, before the fixture's
// members are destroyed.
class SceneManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The "calls" and "culled" counters are shared by every manager and run until some manager's drawAll ends;
        // one frame of a scratch scene empties whatever an earlier test registered without drawing.
        CRecordingDriver* scratchDriver = new (EMH_DEFAULT) CRecordingDriver();
        // The scratch manager needs a driver of its own: drawAll on a manager without one returns
        // before it resets the shared counters, and the leftovers would then show up in the first
        // frame of the test.
        CSceneManager* scratch = new (EMH_DEFAULT) CSceneManager(scratchDriver, nullptr);
        scratch->drawAll();
        scratch->drop();
        scratchDriver->drop();

        driver = new (EMH_DEFAULT) CRecordingDriver();
        smgr = new (EMH_DEFAULT) CSceneManager(driver, nullptr);
    }

    void TearDown() override
    {
        // The manager goes first because it holds its own reference to the driver. Its destruction
        // brings the driver's count down to the fixture's single reference, which the next line
        // releases.
        smgr->drop();
        driver->drop();
    }

    //! A node under parent (the root when null), held by the tree only.
    CQueuedNode* addNode(const char* name, E_SCENE_NODE_RENDER_PASS pass, const vector3df& position,
                         ISceneNode* parent = nullptr)
    {
        CQueuedNode* node = new (EMH_DEFAULT) CQueuedNode(name, &log, pass);
        node->setPosition(position);
        // The default box is a cube with side 2 around the node's position. Its squared diagonal
        // is 4 + 4 + 4 = 12, a figure the light keys further down depend on. Tests that need a
        // plain distance replace it with a zero-sized box.
        node->box = core::aabbox3df(-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f);
        (parent ? parent : smgr->getRootSceneNode())->addChild(node);
        // Gives up the creation reference, so the returned pointer is borrowed: it stays valid
        // while the node hangs in the tree. A test that looks at a node after its removal must
        // grab it first.
        node->drop();
        return node;
    }

    //! The active camera at the origin looking along +z: a 90 degree square view from 1 to 100, so the frustum is
    //! |x| <= z, |y| <= z, 1 <= z <= 100 and its box (-100, -100, 0) to (100, 100, 100).
    CCameraSceneNode* addCamera()
    {
        CCameraSceneNode* camera =
            new (EMH_DEFAULT) CCameraSceneNode(-1, vector3df(0.0f, 0.0f, 0.0f), vector3df(0.0f, 0.0f, 10.0f));
        smgr->getRootSceneNode()->addChild(camera);
        camera->drop();
        camera->setAspectRatio(1.0f);
        // With an aspect ratio of 1, half of the 90 degree angle is 45 degrees, whose tangent is
        // 1. That makes the side planes |x| = z and |y| = z. The near distance is not set here, so
        // the 1 above relies on the camera's default.
        camera->setFOV(core::PI / 2.0f);
        camera->setFarValue(100.0f);
        // The camera is now both a child of the root and the active camera, so a full drawAll
        // registers it twice. Expected values of "calls" and "culled" in tests that use this
        // helper include that extra registration.
        smgr->setActiveCamera(camera);
        return camera;
    }

    //! One frame as the game runs it: animate (transformations), then draw.
    void frame()
    {
        // A step of 0 leaves the scene clock where it is but still brings the nodes' absolute
        // transformations up to date. Without it, drawAll would cull and sort by positions from
        // before the latest setPosition.
        smgr->update(0.0f, false);
        smgr->drawAll();
    }

    // Reads a figure that drawAll publishes into the manager's parameters, so the result describes
    // the last finished frame and not registrations made since.
    s32 parameter(const char* name) { return smgr->getParameters()->getAttributeAsInt(name); }

    CRecordingDriver* driver = nullptr;
    CSceneManager* smgr = nullptr;
    // Grows by one record per rendered node and is not emptied between frames. Tests that check
    // the order of a later frame clear it first.
    std::vector<SDrawRecord> log;
};

// --- construction -------------------------------------------------------------------------------------------------

TEST_F(SceneManagerTest, StartsAsTheRootOfAnEmptySceneOutsideAnyPass)
{
    ISceneNode* root = smgr->getRootSceneNode();
    // The manager is its own root node: adding a child to the root adds it to the manager, and for
    // that reason the root has no parent.
    EXPECT_EQ(root, static_cast<ISceneNode*>(smgr));
    EXPECT_EQ(root->getID(), -1);
    EXPECT_EQ(root->getType(), ESNT_SCENE_MANAGER);
    // Pins the type's numeric value as well as its name, so that a change to the enumeration is
    // noticed even though the comparison above would still hold.
    EXPECT_EQ(static_cast<u32>(root->getType()), 0x72676D73u);
    EXPECT_EQ(root->getSceneManager(), smgr);
    EXPECT_EQ(root->getParent(), nullptr);
    EXPECT_TRUE(root->getChildren().empty());
    EXPECT_EQ(smgr->getVideoDriver(), driver);
    EXPECT_EQ(smgr->getActiveCamera(), nullptr);
    EXPECT_EQ(smgr->getSceneNodeRenderPass(), ESNRP_NONE);
    EXPECT_EQ(smgr->getCurrentRenderedNode(), nullptr);
    EXPECT_TRUE(smgr->isCullingEnabled());
    EXPECT_EQ(smgr->getShadowColor(), video::SColor(150, 0, 0, 0));
    const video::SColorf ambient = smgr->getAmbientLight();
    EXPECT_EQ(ambient.r, 0.0f);
    EXPECT_EQ(ambient.g, 0.0f);
    EXPECT_EQ(ambient.b, 0.0f);
    EXPECT_EQ(ambient.a, 0.0f);
    ASSERT_NE(smgr->getParameters(), nullptr);
    EXPECT_EQ(smgr->getParameters()->getAttributeCount(), 0u);
    EXPECT_EQ(driver->getReferenceCount(), 2); // the test's and the manager's
}

TEST_F(SceneManagerTest, SwitchesAndSettersKeepTheirValues)
{
    smgr->disableCulling();
    EXPECT_FALSE(smgr->isCullingEnabled());
    smgr->enableCulling();
    EXPECT_TRUE(smgr->isCullingEnabled());

    // The setter returns the pass it replaces. The first call therefore yields the initial
    // ESNRP_NONE, and the second yields ESNRP_SOLID while putting the manager back outside any
    // pass.
    EXPECT_EQ(smgr->setSceneNodeRenderPass(ESNRP_SOLID), ESNRP_NONE);
    EXPECT_EQ(smgr->setSceneNodeRenderPass(ESNRP_NONE), ESNRP_SOLID);

    smgr->setShadowColor(video::SColor(1, 2, 3, 4));
    EXPECT_EQ(smgr->getShadowColor(), video::SColor(1, 2, 3, 4));
    smgr->setAmbientLight(video::SColorf(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_EQ(smgr->getAmbientLight().g, 0.5f);
}

TEST_F(SceneManagerTest, ActiveCameraIsHeldByReference)
{
    CCameraSceneNode* camera = new (EMH_DEFAULT) CCameraSceneNode(1, vector3df(), vector3df(0.0f, 0.0f, 1.0f));
    smgr->setActiveCamera(camera);
    // One reference is the test's from creation, the other the manager's. The camera is not added
    // to the tree here, so no third one blurs the count.
    EXPECT_EQ(camera->getReferenceCount(), 2);
    smgr->setActiveCamera(camera); // the same camera again must not release it
    EXPECT_EQ(camera->getReferenceCount(), 2);
    smgr->setActiveCamera(nullptr);
    EXPECT_EQ(camera->getReferenceCount(), 1);
    camera->drop();
}

TEST(SceneManagerLifetimeTest, ReleasesTheTreeTheCameraAndTheDriver)
{
    CRecordingDriver* driver = new (EMH_DEFAULT) CRecordingDriver();
    CSceneManager* smgr = new (EMH_DEFAULT) CSceneManager(driver, nullptr);
    bool nodeGone = false;
    CQueuedNode* node = new (EMH_DEFAULT) CQueuedNode("n", nullptr, ESNRP_SOLID);
    // The flag lives outside the node, so the test can learn of the destruction without touching
    // freed memory.
    node->destroyed = &nodeGone;
    smgr->getRootSceneNode()->addChild(node);
    node->drop();
    CCameraSceneNode* camera = new (EMH_DEFAULT) CCameraSceneNode(1, vector3df(), vector3df(0.0f, 0.0f, 1.0f));
    smgr->getRootSceneNode()->addChild(camera);
    smgr->setActiveCamera(camera);
    // The count goes 1 at creation, 2 in the tree, 3 as active camera, 4 after this grab and back
    // to 3 after the drop. Destroying the manager must release exactly the tree's and the active
    // camera's references, which leaves 1.
    camera->grab(); // watch it outlive the manager
    camera->drop();

    smgr->drop();
    EXPECT_TRUE(nodeGone);
    EXPECT_EQ(camera->getReferenceCount(), 1);
    // A surviving child must lose its parent pointer, because the parent was the manager itself
    // and no longer exists.
    EXPECT_EQ(camera->getParent(), nullptr);
    EXPECT_EQ(driver->getReferenceCount(), 1);
    camera->drop();
    driver->drop();
}

// --- registration -------------------------------------------------------------------------------------------------

TEST_F(SceneManagerTest, CameraRegisteringTwiceInAFrameIsQueuedOnceAndCountedAsRefused)
{
    CCameraSceneNode* camera = addCamera(); // active and in the tree: it registers twice
    frame();
    // drawAll registers the active camera directly and the walk over the tree registers it again.
    // Both attempts count as calls; the second is refused, and a refusal is counted as culled.
    EXPECT_EQ(parameter("calls"), 2);
    EXPECT_EQ(parameter("culled"), 1);
    // One camera render: projection and view handed over once.
    ASSERT_EQ(driver->transforms.size(), 2u);
    EXPECT_EQ(driver->transforms[0].State, video::ETS_PROJECTION);
    EXPECT_EQ(driver->transforms[1].State, video::ETS_VIEW);
    EXPECT_EQ(driver->transforms[1].Matrix, camera->getViewMatrix());
}

TEST_F(SceneManagerTest, RefusesPassesOutsideTheQueuesAndCountsThem)
{
    CQueuedNode* node = addNode("n", ESNRP_SOLID, vector3df());
    // The three refusals cover the pass that means none, a number beyond the last queue, and a
    // missing node. Each adds one to both counters, hence 3 and 3 below.
    EXPECT_FALSE(smgr->registerNodeForRendering(node, nullptr, nullptr, ESNRP_NONE));
    EXPECT_FALSE(smgr->registerNodeForRendering(node, nullptr, nullptr, static_cast<E_SCENE_NODE_RENDER_PASS>(9)));
    EXPECT_FALSE(smgr->registerNodeForRendering(nullptr, nullptr, nullptr, ESNRP_SOLID));
    // An invisible node does not register itself during drawAll. Were it visible, the frame would
    // add a fourth call and render the node, hiding what the three manual attempts did.
    node->setVisible(false);
    smgr->drawAll();
    EXPECT_EQ(node->renderCount, 0);
    EXPECT_EQ(parameter("calls"), 3);
    EXPECT_EQ(parameter("culled"), 3);
}

TEST_F(SceneManagerTest, WithoutCameraOrWithCullingOffEveryNodeOfTheCulledPassesIsQueued)
{
    // Far behind where any camera would look.
    const E_SCENE_NODE_RENDER_PASS passes[] = {ESNRP_AUTOMATIC, ESNRP_SOLID, ESNRP_SHADOW, ESNRP_TRANSPARENT};
    std::vector<CQueuedNode*> nodes;
    for (E_SCENE_NODE_RENDER_PASS pass : passes)
    {
        CQueuedNode* node = addNode(("pass" + std::to_string(pass)).c_str(), pass, vector3df(0.0f, 0.0f, -500.0f));
        // The mode has to be one that can reject the node. With culling off for the node itself,
        // the last part of the test could not tell the manager's switch from the node's setting.
        node->setAutomaticCulling(EAC_FRUSTUM_BOX);
        nodes.push_back(node);
    }

    // Without an active camera there is no view to test against, so nodes at z = -500 are queued
    // like any others.
    frame(); // no camera
    for (CQueuedNode* node : nodes)
        EXPECT_EQ(node->renderCount, 1) << node->getName();

    addCamera();
    // A camera is present now and the nodes lie behind it; the switch alone keeps them in the
    // queues. The render counts rise from 1 to 2 and must stay at 2 once culling is back on.
    smgr->disableCulling();
    frame();
    for (CQueuedNode* node : nodes)
        EXPECT_EQ(node->renderCount, 2) << node->getName();

    smgr->enableCulling();
    frame();
    for (CQueuedNode* node : nodes)
        EXPECT_EQ(node->renderCount, 2) << node->getName() << " is behind the camera";
    EXPECT_EQ(parameter("culled"), 5); // four nodes and the camera's second registration
}

TEST_F(SceneManagerTest, CullingModesDecideByBoxAndPlanes)
{
    struct SCase
    {
        const char* what;
        vector3df position;
        E_CULLING_TYPE culling;
        bool culled;
    };
    // A node's box reaches 1 unit each way from its position. The one at (0, 90, 10) spans y 89 to
    // 91 at z 9 to 11: inside the frustum's box, but far above the top plane y = z. The
    // three-plane mode keeps it yet rejects the nodes at x = 90 and -90, so it tests the sides and
    // not the top. In the last case the corner at y 9.5, z 11 satisfies y <= z, so the box is kept
    // although its centre at y 10.5, z 10 is outside.
    const SCase cases[] = {
        {"in view, box", {0.0f, 0.0f, 50.0f}, EAC_BOX, false},
        {"in view, frustum", {0.0f, 0.0f, 50.0f}, EAC_FRUSTUM_BOX, false},
        {"in view, three planes", {0.0f, 0.0f, 50.0f}, EAC_FRUSTUM_BOX_3, false},
        {"behind, box", {0.0f, 0.0f, -50.0f}, EAC_BOX, true},
        {"behind, off", {0.0f, 0.0f, -50.0f}, EAC_OFF, false},
        {"behind, unknown mode", {0.0f, 0.0f, -50.0f}, static_cast<E_CULLING_TYPE>(3), false},
        {"beyond far, box", {0.0f, 0.0f, 150.0f}, EAC_BOX, true},
        // Above the view (outside the top plane only) but inside the frustum's box.
        {"above, box", {0.0f, 90.0f, 10.0f}, EAC_BOX, false},
        {"above, frustum", {0.0f, 90.0f, 10.0f}, EAC_FRUSTUM_BOX, true},
        {"above, three planes", {0.0f, 90.0f, 10.0f}, EAC_FRUSTUM_BOX_3, false},
        {"beside, three planes", {90.0f, 0.0f, 10.0f}, EAC_FRUSTUM_BOX_3, true},
        {"other side, three planes", {-90.0f, 0.0f, 10.0f}, EAC_FRUSTUM_BOX_3, true},
        // The box reaches into the view across the top plane.
        {"touching the top plane", {0.0f, 10.5f, 10.0f}, EAC_FRUSTUM_BOX, false},
    };
    addCamera();
    std::vector<CQueuedNode*> nodes;
    for (const SCase& c : cases)
    {
        CQueuedNode* node = addNode(c.what, ESNRP_SOLID, c.position);
        node->setAutomaticCulling(c.culling);
        nodes.push_back(node);
    }
    frame();
    for (size_t i = 0; i < nodes.size(); ++i)
    {
        // Checks the same decision in three places: the direct query, the result the node received
        // when it registered during the frame, and whether it was drawn. The query comes after the
        // frame because the camera's view has to be set up by then.
        EXPECT_EQ(smgr->isCulled(nodes[i]), cases[i].culled) << cases[i].what;
        EXPECT_EQ(nodes[i]->lastRegistration, !cases[i].culled) << cases[i].what;
        EXPECT_EQ(nodes[i]->renderCount, cases[i].culled ? 0 : 1) << cases[i].what;
    }
}

TEST_F(SceneManagerTest, BoxCullingIgnoresTheSwitchButNeedsACamera)
{
    const core::aabbox3df behind(-1.0f, -1.0f, -51.0f, 1.0f, 1.0f, -49.0f);
    const core::aabbox3df above(-1.0f, 89.0f, 9.0f, 1.0f, 91.0f, 11.0f);
    EXPECT_FALSE(smgr->isCulled(behind, EAC_BOX)); // no camera yet

    addCamera();
    // The frame lets the camera compute its frustum; the bare boxes below are tested against that
    // stored view.
    frame();
    // The switch acts where nodes are registered. The overload that takes a box still answers by
    // geometry, so the box at z -51 to -49 is culled even now.
    smgr->disableCulling();
    EXPECT_TRUE(smgr->isCulled(behind, EAC_BOX));
    EXPECT_FALSE(smgr->isCulled(above, EAC_BOX));
    EXPECT_TRUE(smgr->isCulled(above, EAC_FRUSTUM_BOX));
    EXPECT_FALSE(smgr->isCulled(behind, EAC_OFF));
    EXPECT_FALSE(smgr->isCulled(behind, EAC_FRUSTUM_BOX_3)); // only modes 1 and 2 test a bare box
}

TEST_F(SceneManagerTest, AutomaticPassChoosesTheQueueByTheMaterialsRenderer)
{
    struct SCase
    {
        const char* what;
        bool useMaterial;
        u32 type;
        E_SCENE_NODE_RENDER_PASS drawnIn;
    };
    // Only a material whose type has a transparent renderer moves a node to the transparent queue.
    // A missing material, or a type number for which no renderer exists, falls back to the solid
    // queue.
    const SCase cases[] = {
        {"no material", false, 0, ESNRP_SOLID},
        {"solid type", true, video::EMT_SOLID, ESNRP_SOLID},
        {"transparent type", true, video::EMT_TRANSPARENT_ALPHA_CHANNEL, ESNRP_TRANSPARENT},
        {"type without renderer", true, 200, ESNRP_SOLID},
    };
    for (const SCase& c : cases)
    {
        CQueuedNode* node = addNode(c.what, ESNRP_AUTOMATIC, vector3df());
        node->useMaterial = c.useMaterial;
        node->material.setMaterialType(static_cast<video::E_MATERIAL_TYPE>(c.type));
    }
    frame();
    ASSERT_EQ(log.size(), 4u);
    for (const SCase& c : cases)
    {
        // Looks the record up by name because the queues sort their entries, so the position in
        // the log need not match the position in the table.
        const auto it = std::find_if(log.begin(), log.end(), [&](const SDrawRecord& r) { return r.Name == c.what; });
        ASSERT_NE(it, log.end()) << c.what;
        EXPECT_EQ(it->Pass, c.drawnIn) << c.what;
    }
    // Three of the four nodes end up in the solid queue. The transparent one is drawn too but does
    // not count towards "drawn".
    EXPECT_EQ(parameter("drawn"), 3);
}

// --- the frame ----------------------------------------------------------------------------------------------------

TEST_F(SceneManagerTest, DrawAllRunsThePassesInOrderWithTheDriversCallsBetween)
{
    addCamera();
    // Discards whatever the driver recorded during the setup, so that the list compared below
    // begins with the first call of the frame.
    driver->calls.clear();
    // The nodes join in an order that differs from that of the passes. The sequence found below
    // must then come from drawAll and not from the order of registration.
    const E_SCENE_NODE_RENDER_PASS joinOrder[] = {ESNRP_TRANSPARENT, ESNRP_SHADOW, ESNRP_SOLID, ESNRP_SKY_BOX,
                                                  ESNRP_LIGHT};
    std::vector<CQueuedNode*> nodes;
    for (E_SCENE_NODE_RENDER_PASS pass : joinOrder)
    {
        CQueuedNode* node = addNode(("p" + std::to_string(pass)).c_str(), pass, vector3df(0.0f, 0.0f, 50.0f));
        // The nodes write their render entries into the driver's own call list. One list then
        // shows how rendering and driver calls interleave, which two separate lists could not.
        node->trace = &driver->calls;
        // Gives each node a distinct value, 0x100 plus its pass, that serves as a tag and points
        // to no object. It proves that an entry is rendered with the context it was queued with.
        node->context = reinterpret_cast<void*>(static_cast<uintptr_t>(0x100 + pass));
        nodes.push_back(node);
    }
    smgr->setShadowColor(video::SColor(90, 1, 2, 3));
    frame();

    // The camera comes first, since later passes need its transformations. Old dynamic lights are
    // deleted before the light nodes render, one option is switched on just around the solid
    // entries, and the stencil shadow is drawn after the shadow nodes but before the transparent
    // ones.
    const Names expected = {"setOption:64:off", "setTransform:2",    "setTransform:0", "deleteAllDynamicLights",
                            "setAmbientLight",  "render:p1",         "render:p2",      "setOption:256:on",
                            "render:p4",        "setOption:256:off", "render:p5",      "drawStencilShadow",
                            "render:p6"};
    EXPECT_EQ(driver->calls, expected);
    ASSERT_EQ(driver->shadowCalls.size(), 1u);
    EXPECT_TRUE(driver->shadowCalls[0].Clear);
    for (const video::SColor& c : driver->shadowCalls[0].Colors)
        EXPECT_EQ(c, video::SColor(90, 1, 2, 3));

    ASSERT_EQ(log.size(), 5u);
    for (const SDrawRecord& r : log)
    {
        EXPECT_EQ(r.Name, "p" + std::to_string(r.Pass)) << "drawn in its own pass";
        EXPECT_TRUE(r.WasCurrent) << r.Name;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(r.Context), 0x100u + r.Pass) << "the context it queued with";
    }
    for (CQueuedNode* node : nodes)
        EXPECT_EQ(node->registrationPass, ESNRP_NONE) << "nodes register before the first pass";
    // Both the pass and the current node are cleared at the end of the frame, so code that runs
    // between frames does not mistake itself for part of a pass.
    EXPECT_EQ(smgr->getSceneNodeRenderPass(), ESNRP_NONE);
    EXPECT_EQ(smgr->getCurrentRenderedNode(), nullptr);
}

TEST_F(SceneManagerTest, StencilShadowIsDrawnOnlyWhenShadowsWereQueued)
{
    addNode("solid", ESNRP_SOLID, vector3df());
    frame();
    EXPECT_TRUE(driver->shadowCalls.empty());
}

TEST_F(SceneManagerTest, ZWriteOnTransparentFollowsTheParameter)
{
    // A new manager starts with no parameters at all, so the attribute is added first and changed
    // by name afterwards. drawAll reads it anew in each frame, so the second frame switches the
    // driver's option off again.
    smgr->getParameters()->addBool("Allow_ZWrite_On_Transparent", true);
    frame();
    EXPECT_TRUE(driver->getOption(video::EDO_ZWRITE_ON_TRANSPARENT));
    smgr->getParameters()->setAttribute("Allow_ZWrite_On_Transparent", false);
    frame();
    EXPECT_FALSE(driver->getOption(video::EDO_ZWRITE_ON_TRANSPARENT));
    EXPECT_FALSE(driver->getOption(video::EDO_SOLID_PASS));
}

TEST_F(SceneManagerTest, StatisticsCountTheFrameAndRegistrationsMadeBetweenFrames)
{
    addCamera();
    addNode("a", ESNRP_SOLID, vector3df(0.0f, 0.0f, 20.0f));
    addNode("b", ESNRP_SOLID, vector3df(0.0f, 0.0f, 30.0f));
    addNode("hidden", ESNRP_SOLID, vector3df(0.0f, 0.0f, -30.0f));
    addNode("glass", ESNRP_TRANSPARENT, vector3df(0.0f, 0.0f, 40.0f));
    frame();
    // Counts "a" and "b". The node behind the camera was culled, and "glass" is in the transparent
    // queue, which this figure leaves out.
    EXPECT_EQ(parameter("drawn"), 2);
    EXPECT_EQ(parameter("calls"), 6);  // camera twice, four nodes
    EXPECT_EQ(parameter("culled"), 2); // the camera's second registration, the node behind

    // Queued between frames: drawn and counted by the next frame.
    CQueuedNode* extra = new (EMH_DEFAULT) CQueuedNode("extra", &log, ESNRP_SOLID);
    extra->box = core::aabbox3df(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    // This node is not in the tree and is queued by hand. Turning its culling off makes the
    // registration succeed whatever the camera sees.
    extra->setAutomaticCulling(EAC_OFF);
    EXPECT_TRUE(smgr->registerNodeForRendering(extra, nullptr, nullptr, ESNRP_SOLID));
    log.clear();
    frame();
    EXPECT_EQ(parameter("drawn"), 3);
    // The 6 registrations of the frame itself plus the one made before it. The counters were reset
    // when the first frame ended; otherwise this would read 13.
    EXPECT_EQ(parameter("calls"), 7);
    EXPECT_EQ(parameter("culled"), 2);
    EXPECT_EQ(extra->renderCount, 1);
    // The test keeps its reference until the frame is over, because the queue still had to render
    // the node.
    extra->drop();
}

TEST_F(SceneManagerTest, StatisticsAreSharedByEveryManager)
{
    CSceneManager* other = new (EMH_DEFAULT) CSceneManager(nullptr, nullptr);
    CQueuedNode* node = new (EMH_DEFAULT) CQueuedNode("elsewhere", nullptr, ESNRP_SOLID);
    EXPECT_TRUE(other->registerNodeForRendering(node, nullptr, nullptr, ESNRP_SOLID));
    EXPECT_FALSE(other->registerNodeForRendering(node, nullptr, nullptr, ESNRP_NONE));
    other->drawAll(); // no driver: nothing is published or reset

    smgr->drawAll();
    // This manager has an empty tree and no camera, so it adds nothing itself. The 2 calls and the
    // 1 refusal were made through the other manager.
    EXPECT_EQ(parameter("calls"), 2);
    EXPECT_EQ(parameter("culled"), 1);
    other->drop();
    // The other manager's drawAll did nothing, so its queue still lists the node. The node is
    // therefore kept alive until that manager is gone.
    node->drop();
}

TEST(SceneManagerWithoutDriverTest, DrawAllDoesNothing)
{
    CSceneManager* smgr = new (EMH_DEFAULT) CSceneManager(nullptr, nullptr);
    std::vector<SDrawRecord> log;
    CQueuedNode* node = new (EMH_DEFAULT) CQueuedNode("n", &log, ESNRP_SOLID);
    smgr->getRootSceneNode()->addChild(node);
    // This registration stays in the shared counter after the test, because nothing here publishes
    // or resets it. The scratch frame in SetUp absorbs such leftovers.
    EXPECT_TRUE(smgr->registerNodeForRendering(node, nullptr, nullptr, ESNRP_SOLID));
    smgr->addToDeletionQueue(node);
    smgr->drawAll();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(node->getParent(), smgr->getRootSceneNode()) << "the deletion queue waits as well";
    EXPECT_FALSE(smgr->getParameters()->existsAttribute("drawn"));
    smgr->drop(); // empties the deletion queue
    EXPECT_EQ(node->getParent(), nullptr);
    // The tree and the deletion queue have both given up their references, and the creation
    // reference is left. The test kept it so that it could still inspect the node here.
    EXPECT_EQ(node->getReferenceCount(), 1);
    node->drop();
}

TEST_F(SceneManagerTest, DrawAllOfASubtreeRegistersOnlyItAndTheActiveCamera)
{
    addCamera();
    CEmptySceneNode* group = new (EMH_DEFAULT) CEmptySceneNode(5);
    smgr->getRootSceneNode()->addChild(group);
    group->drop();
    addNode("inside", ESNRP_SOLID, vector3df(0.0f, 0.0f, 20.0f), group);
    addNode("outside", ESNRP_SOLID, vector3df(0.0f, 0.0f, 20.0f));
    // Updates the whole scene, since frame() would go on to draw from the root. The camera outside
    // the group needs its transformation as well.
    smgr->update(0.0f, false);
    smgr->drawAll(group);
    EXPECT_EQ(drawnNames(log), Names{"inside"});
    EXPECT_EQ(driver->transforms.size(), 2u) << "the camera drew";
    // One call for "inside" and one for the active camera. The camera hangs under the root and not
    // under the group, so the walk does not register it a second time.
    EXPECT_EQ(parameter("calls"), 2);
}

// --- queue orders -------------------------------------------------------------------------------------------------

TEST_F(SceneManagerTest, LightsAreDrawnNearestKeyFirstUpToTheDriversLimit)
{
    addCamera();
    driver->maxLights = 2;
    // Keys: squared distance minus half the squared box diagonal.
    CQueuedNode* key10 = addNode("key10", ESNRP_LIGHT, vector3df(1.0f, 3.0f, 0.0f));
    key10->box = core::aabbox3df(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    CQueuedNode* keyMinus5 = addNode("key-5", ESNRP_LIGHT, vector3df(1.0f, 0.0f, 0.0f)); // 1 - 12 / 2
    CQueuedNode* key40 = addNode("key40", ESNRP_LIGHT, vector3df(2.0f, 6.0f, 0.0f));
    key40->box = core::aabbox3df(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    frame();
    EXPECT_EQ(drawnNames(log), (Names{"key-5", "key10"}));
    for (const SDrawRecord& r : log)
        EXPECT_EQ(r.Pass, ESNRP_LIGHT);

    // The light beyond the limit did not stay queued.
    key10->setVisible(false);
    // With all three lights hidden nothing registers anew, so any light drawn in the next frame
    // could only be a leftover of this one.
    keyMinus5->setVisible(false);
    key40->setVisible(false);
    log.clear();
    frame();
    EXPECT_TRUE(log.empty());
}

TEST_F(SceneManagerTest, ALargeLightWinsOverANearerSmallOne)
{
    addCamera();
    driver->maxLights = 1;
    CQueuedNode* small = addNode("small", ESNRP_LIGHT, vector3df(0.0f, 0.0f, 10.0f));
    small->box = core::aabbox3df(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f); // key 100
    CQueuedNode* large = addNode("large", ESNRP_LIGHT, vector3df(0.0f, 0.0f, 20.0f));
    large->box = core::aabbox3df(-10.0f, -10.0f, -10.0f, 10.0f, 10.0f, 10.0f); // key 400 - 1200 / 2
    // The large light's key is 400 - 600 = -200, below the small one's 100. It takes the single
    // place although it is twice as far away.
    frame();
    EXPECT_EQ(drawnNames(log), Names{"large"});
}

TEST_F(SceneManagerTest, SolidEntriesGoHigherLayerFirstThenFewerVerticesForEqualMaterials)
{
    // The nodes are added in exactly the reverse of the expected order, so a queue that kept the
    // order of registration would fail.
    CQueuedNode* big = addNode("big", ESNRP_SOLID, vector3df());
    big->useMaterial = true;
    big->vertexCount = 300;
    CQueuedNode* smallOne = addNode("small", ESNRP_SOLID, vector3df());
    smallOne->useMaterial = true;
    smallOne->vertexCount = 12;
    CQueuedNode* top = addNode("top layer", ESNRP_SOLID, vector3df());
    top->useMaterial = true;
    top->material.setMaterialType(video::EMT_LIGHTMAP); // another material does not matter across layers
    top->vertexCount = 5000;
    top->setRenderingLayer(3);
    CQueuedNode* bare = addNode("no material", ESNRP_SOLID, vector3df());
    // Even the lowest layer does not move this entry back: in the solid queue, entries without
    // material come before all those with one, whatever their layers.
    bare->setRenderingLayer(-7);
    frame();
    EXPECT_EQ(drawnNames(log), (Names{"no material", "top layer", "small", "big"}));
}

TEST_F(SceneManagerTest, SolidOrderAsksTheVertexCountsWhenItSorts)
{
    // Queued between frames with the order their counts give then; the counts change before the frame sorts.
    CQueuedNode* first = addNode("first", ESNRP_NONE, vector3df());
    CQueuedNode* second = addNode("second", ESNRP_NONE, vector3df());
    for (CQueuedNode* node : {first, second})
        node->useMaterial = true;
    first->vertexCount = 10;
    second->vertexCount = 20;
    ASSERT_TRUE(smgr->registerNodeForRendering(first, &first->material, nullptr, ESNRP_SOLID));
    ASSERT_TRUE(smgr->registerNodeForRendering(second, &second->material, nullptr, ESNRP_SOLID));
    // At registration the counts were 10 and 20, which would put "first" ahead. When the queue is
    // sorted they are 30 and 20, so "second" must lead; a count stored at registration would give
    // the opposite result.
    first->vertexCount = 30;
    frame();
    EXPECT_EQ(drawnNames(log), (Names{"second", "first"}));
}

TEST_F(SceneManagerTest, DrawnIsPublishedAfterTheSolidEntriesAreRendered)
{
    // A solid node that reads the statistic while it draws.
    class CDrawnReader : public CQueuedNode
    {
    public:
        using CQueuedNode::CQueuedNode;
        void render(void* context) override
        {
            // Reads the figure before the base class renders and logs the node, that is, while the
            // solid pass is still running.
            seen = SceneManager->getParameters()->getAttributeAsInt("drawn");
            CQueuedNode::render(context);
        }
        // Starts at -1, a value the statistic does not take, so a reader that was never drawn
        // would fail the check for 0.
        s32 seen = -1;
    };
    for (const char* name : {"a", "b"})
        addNode(name, ESNRP_SOLID, vector3df());
    CDrawnReader* reader = new (EMH_DEFAULT) CDrawnReader("reader", &log, ESNRP_SOLID);
    reader->box = core::aabbox3df(-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f);
    smgr->getRootSceneNode()->addChild(reader);
    reader->drop();
    frame();
    frame(); // the previous frame's figure does not show either
    // The first frame ended with "drawn" at 3. Reading 0 during the second shows that the figure
    // is set back before the solid entries render, and the check below that it is published again
    // afterwards.
    EXPECT_EQ(reader->seen, 0);
    EXPECT_EQ(parameter("drawn"), 3);
}

TEST_F(SceneManagerTest, TransparentEntriesGoFarToNearWithTheCameraOffsetAddedAndLayersFirst)
{
    addCamera();
    const struct
    {
        const char* name;
        f32 z;
        f32 offset;
        s32 layer;
    } nodes[] = {
        {"near", 10.0f, 0.0f, 0},    {"far", 30.0f, 0.0f, 0},        {"middle", 20.0f, 0.0f, 0},
        {"offset", 20.0f, 50.0f, 0}, {"front layer", 5.0f, 0.0f, 1}, {"back layer", 90.0f, 0.0f, -1},
    };
    // The offset is added to the squared distance. Within layer 0 the keys are 900 for "far", 625
    // for "bare", 400 + 50 = 450 for "offset", 400 for "middle" and 100 for "near". Added to the
    // plain distance, the offset would give 70 and put that node ahead of "far". Layers decide
    // first, so z = 5 in layer 1 leads and z = 90 in layer -1 comes last.
    for (const auto& n : nodes)
    {
        CQueuedNode* node = addNode(n.name, ESNRP_TRANSPARENT, vector3df(0.0f, 0.0f, n.z));
        node->useMaterial = true;
        node->material.setMaterialType(video::EMT_TRANSPARENT_ADD_COLOR);
        node->setCameraOffset(n.offset);
        node->setRenderingLayer(n.layer);
    }
    // One entry without material takes part by layer and distance alone.
    CQueuedNode* bare = addNode("bare", ESNRP_TRANSPARENT, vector3df(0.0f, 0.0f, 25.0f));
    (void)bare;
    frame();
    EXPECT_EQ(drawnNames(log), (Names{"front layer", "far", "bare", "offset", "middle", "near", "back layer"}));
}

// Materials that the order of the solid queue must rank the same way whatever order they come in: hashes a third
// of the 32-bit range apart (a wrapped difference ranks them in a circle), two materials whose textures cross
// between layers, equal materials told apart by vertex count or not at all, materials that differ only in a
// texture matrix or only in the diffuse colour, and an entry without material.
TEST_F(SceneManagerTest, SolidOrderIsTheSameForEveryPermutationOfTheSameEntries)
{
    videotest::CTestTexture* t1 =
        new (EMH_DEFAULT) videotest::CTestTexture("t1", core::dimension2d<s32>(1, 1), video::ECF_A8R8G8B8);
    videotest::CTestTexture* t2 =
        new (EMH_DEFAULT) videotest::CTestTexture("t2", core::dimension2d<s32>(1, 1), video::ECF_A8R8G8B8);

    std::vector<CQueuedNode*> nodes;
    auto make = [&](const char* name)
    {
        // These nodes stay outside the tree and keep their creation reference. drawAll cannot
        // register them by itself, so the order in which the test queues them is the order the
        // sort receives.
        CQueuedNode* node = new (EMH_DEFAULT) CQueuedNode(name, &log, ESNRP_SOLID);
        node->useMaterial = true;
        nodes.push_back(node);
        return node;
    };
    // Sets the hash and marks the material as unchanged, so that the chosen value stands. It has
    // to come after the texture calls, which alter the material.
    auto forceHash = [](video::SMaterial& m, u32 hash)
    {
        m.HashValue = hash;
        m.DirtyMask = 0;
    };
    forceHash(make("hash0")->material, 0x00000010u);
    // Taken as signed differences, hash1 - hash0 and hash2 - hash1 are both 0x60000000 and
    // positive, but hash2 - hash0 is 0xC0000000, which is negative. Such a comparison would put
    // hash0 before hash1, hash1 before hash2 and hash2 before hash0.
    forceHash(make("hash1")->material, 0x60000010u);
    forceHash(make("hash2")->material, 0xC0000010u);
    CQueuedNode* crossA = make("crossA");
    crossA->material.setTexture(0, t1);
    crossA->material.setTexture(1, t2);
    // Both crossed materials get the same hash, so the textures must decide. Layer 0 and layer 1
    // rank the pair in opposite ways; a comparison that accepted either layer would find each
    // material smaller than the other.
    forceHash(crossA->material, 0x70000000u);
    CQueuedNode* crossB = make("crossB");
    crossB->material.setTexture(0, t2);
    crossB->material.setTexture(1, t1);
    forceHash(crossB->material, 0x70000000u);
    make("equal3")->vertexCount = 3;
    make("equal7")->vertexCount = 7;
    // Equal to "equal7" in material and in vertex count. Since the test compares names, even this
    // pair must keep its order, which takes a last key that does not depend on the order of
    // queueing.
    make("equal7twin")->vertexCount = 7;
    CQueuedNode* scrolled = make("scrolled");
    scrolled->material.getTextureMatrix(0)[12] = 0.5f;
    scrolled->vertexCount = 5;
    CQueuedNode* tinted = make("tinted");
    tinted->material.setFlag(video::EMF_COLOR_MATERIAL, false);
    tinted->material.setDiffuseColor(video::SColor(255, 10, 20, 30));
    tinted->vertexCount = 5;
    CQueuedNode* bare = make("bare");
    bare->useMaterial = false;

    Names first;
    std::vector<size_t> order(nodes.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Every rotation and reversal of the list, and a fixed set of shuffles.
    std::vector<std::vector<size_t>> orders;
    // Eleven entries give eleven rotations, each also reversed, which makes 22 orders. With the
    // 400 shuffles below the sort is checked on 422.
    for (size_t r = 0; r < order.size(); ++r)
    {
        std::vector<size_t> o = order;
        std::rotate(o.begin(), o.begin() + static_cast<std::ptrdiff_t>(r), o.end());
        orders.push_back(o);
        std::reverse(o.begin(), o.end());
        orders.push_back(o);
    }
    // A fixed seed produces the same shuffles in every run, so a failure can be repeated. The
    // unsigned arithmetic wraps by definition, and the index is taken from the upper half of the
    // value.
    u32 seed = 12345;
    for (int n = 0; n < 400; ++n)
    {
        std::vector<size_t> o = order;
        // Walks from the end and swaps each place with one at or before it, so the result remains
        // a permutation and each entry is queued exactly once.
        for (size_t i = o.size() - 1; i > 0; --i)
        {
            seed = seed * 1664525u + 1013904223u;
            std::swap(o[i], o[(seed >> 16) % (i + 1)]);
        }
        orders.push_back(o);
    }

    for (const std::vector<size_t>& o : orders)
    {
        log.clear();
        for (size_t index : o)
        {
            CQueuedNode* node = nodes[index];
            smgr->registerNodeForRendering(node, node->useMaterial ? &node->material : nullptr, nullptr, ESNRP_SOLID);
        }
        smgr->drawAll();
        const Names drawn = drawnNames(log);
        // Exactly one record per node: this also shows that the previous round left nothing in the
        // queue, since leftovers would be drawn again.
        ASSERT_EQ(drawn.size(), nodes.size());
        if (first.empty())
            first = drawn;
        ASSERT_EQ(drawn, first);
    }

    // The intended keys survive: no material first, and equal materials by vertex count.
    EXPECT_EQ(first.front(), "bare");
    // Gives the position in the drawn order. A missing name would yield the length of the list,
    // but the count checked in the loop rules out lost entries.
    const auto at = [&](const char* name) { return std::find(first.begin(), first.end(), name) - first.begin(); };
    EXPECT_LT(at("equal3"), at("equal7"));
    EXPECT_LT(at("equal3"), at("equal7twin"));
    EXPECT_LT(at("hash0"), at("hash1"));
    EXPECT_LT(at("hash1"), at("hash2"));

    // The nodes go before the textures, because the materials of the crossed pair refer to them.
    for (CQueuedNode* node : nodes)
        node->drop();
    t1->drop();
    t2->drop();
}

// At the same layer and distance an entry without material is ranked against the others by a key of its own,
// so that the order does not depend on the order of queueing either.
TEST_F(SceneManagerTest, TransparentOrderAtEqualDistanceIsTheSameForEveryPermutation)
{
    std::vector<CQueuedNode*> nodes;
    // The first and third nodes share a type, so the type alone cannot separate them. The fourth
    // loses its material below and its type then plays no part. All four keep the default position
    // and layer, so distance and layer tie.
    const video::E_MATERIAL_TYPE types[] = {video::EMT_TRANSPARENT_ADD_COLOR, video::EMT_TRANSPARENT_VERTEX_ALPHA,
                                            video::EMT_TRANSPARENT_ADD_COLOR, video::EMT_SOLID};
    for (size_t i = 0; i < 4; ++i)
    {
        CQueuedNode* node = new (EMH_DEFAULT) CQueuedNode(("t" + std::to_string(i)).c_str(), &log, ESNRP_TRANSPARENT);
        node->useMaterial = true;
        node->material.setMaterialType(types[i]);
        nodes.push_back(node);
    }
    nodes.back()->useMaterial = false;

    // std::next_permutation visits all 24 orders only when it starts from the sorted one, so the
    // indices must begin in ascending order.
    std::vector<size_t> order = {0, 1, 2, 3};
    Names first;
    do
    {
        log.clear();
        for (size_t index : order)
        {
            CQueuedNode* node = nodes[index];
            smgr->registerNodeForRendering(node, node->useMaterial ? &node->material : nullptr, nullptr,
                                           ESNRP_TRANSPARENT);
        }
        smgr->drawAll();
        if (first.empty())
            first = drawnNames(log);
        ASSERT_EQ(drawnNames(log), first);
    } while (std::next_permutation(order.begin(), order.end()));
    EXPECT_EQ(first.front(), "t3");

    for (CQueuedNode* node : nodes)
        node->drop();
}

// --- clock and deletion -------------------------------------------------------------------------------------------

TEST_F(SceneManagerTest, UpdateAdvancesTheSceneClockInWholeMilliseconds)
{
    CQueuedNode* node = addNode("n", ESNRP_SOLID, vector3df());
    CRecordingAnimator* animator = new (EMH_DEFAULT) CRecordingAnimator("a");
    node->addAnimator(animator);

    smgr->update(16.5f, false);
    EXPECT_EQ(animator->lastTime, 16u);
    // The clock keeps the fraction: 16.5 + 16.5 = 33. Cutting it off at each step would give 32
    // here and let the scene fall behind over time.
    smgr->update(16.5f, false);
    EXPECT_EQ(animator->lastTime, 33u);
    EXPECT_EQ(animator->animateCount, 2);
    EXPECT_EQ(animator->updateCount, 0);

    // With the flag set, the animator's other entry point is called: updateCount rises while
    // animateCount stays at 2. The clock moves on all the same, from 33 to 35.
    smgr->update(2.0f, true);
    EXPECT_EQ(animator->lastTime, 35u);
    EXPECT_EQ(animator->updateCount, 1);
    EXPECT_EQ(animator->animateCount, 2);

    smgr->clearTimer();
    // clearTimer alone does not reach the animators; an update with a step of 0 passes the cleared
    // time on.
    smgr->update(0.0f, false);
    EXPECT_EQ(animator->lastTime, 0u);

    // A clock set back before 0 holds at 0 rather than wrapping to a huge time.
    smgr->update(-50.0f, false);
    EXPECT_EQ(animator->lastTime, 0u);
    animator->drop();
}

TEST_F(SceneManagerTest, UpdateWithTheMarkerTakesTheEngineTime)
{
    CQueuedNode* node = addNode("n", ESNRP_SOLID, vector3df());
    CRecordingAnimator* animator = new (EMH_DEFAULT) CRecordingAnimator("a");
    node->addAnimator(animator);
    smgr->update(1000.0f, false);
    os::Timer::stopTimer(); // the engine time stays where it is set
    os::Timer::setTime(5000);
    // This particular step is a marker and not a duration: the clock takes over the engine time of
    // 5000 instead of adding to its 1000. Later steps count on from there, 5000 + 16.5, which is
    // passed on as 5016.
    smgr->update(-123456.0f, false);
    EXPECT_EQ(animator->lastTime, 5000u);
    smgr->update(16.5f, false);
    EXPECT_EQ(animator->lastTime, 5016u);
    // The engine timer is static and shared by the whole test program, so it must run again before
    // the next test.
    os::Timer::startTimer();
    animator->drop();
}

TEST_F(SceneManagerTest, NodeQueuedForDeletionIsDrawnInThatFrameThenLeavesTheTree)
{
    bool destroyed = false;
    CQueuedNode* doomed = addNode("doomed", ESNRP_SOLID, vector3df());
    // The node is freed at the end of the frame, so its pointer must not be used after that. The
    // flag is what remains to be checked.
    doomed->destroyed = &destroyed;
    CQueuedNode* child = addNode("child", ESNRP_SOLID, vector3df(), doomed);
    // The extra reference keeps the child alive when its parent is destroyed, so that its parent
    // pointer can be examined afterwards.
    child->grab();
    addNode("stays", ESNRP_SOLID, vector3df());

    smgr->addToDeletionQueue(doomed);
    smgr->addToDeletionQueue(nullptr);
    // One reference from the tree and one from the deletion queue; the null entry changed nothing.
    // The end of drawAll releases both, which destroys the node.
    EXPECT_EQ(doomed->getReferenceCount(), 2);
    frame();
    // The doomed node, its child and the one that stays are all drawn, because the deletion queue
    // is emptied after the passes and not before them.
    EXPECT_EQ(log.size(), 3u);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(smgr->getRootSceneNode()->getChildren().size(), 1u);
    EXPECT_EQ(child->getParent(), nullptr);

    log.clear();
    frame();
    EXPECT_EQ(drawnNames(log), Names{"stays"});
    child->drop();
}

} // namespace
