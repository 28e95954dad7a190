// The scene manager's animator and camera operations: what they create, the times they start from, the cursor
// control they pass on, and who owns the result.
#include <gtest/gtest.h>

#include "engine/CIrrDeviceIPhoneOS.h"
#include "engine/Keycodes.h"
#include "engine/SKeyMap.h"
#include "engine/os/Timer.h"
#include "engine/scene/CEmptySceneNode.h"
#include "engine/scene/CSceneManager.h"
#include "engine/scene/CTriangleSelector.h"
#include "engine/scene/ICameraSceneNode.h"
#include "engine/scene/ISceneNodeAnimatorCollisionResponse.h"
#include "tests/engine/scene/SceneManagerTestDoubles.h"
#include "tests/engine/scene/SceneTestDoubles.h"
#include "tests/engine/video/VideoTestDoubles.h"

#include <string>

namespace manager_animators_test
{

using namespace irr;
using namespace irr::scene;
using irr::core::vector3df;
using CCursorControl = irr::CIrrDeviceIPhoneOS::CCursorControl;

SEvent keyDown(EKEY_CODE code)
{
    SEvent key;
    key.EventType = EET_KEY_INPUT_EVENT;
    key.KeyInput.Key = code;
    key.KeyInput.PressedDown = true;
    return key;
}

class SceneManagerAnimatorsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedTime = os::Timer::getTime();
        driver = new (EMH_DEFAULT) test::CRecordingDriver();
        cursor = new CCursorControl(core::dimension2d<s32>(1000, 1000), nullptr);
        smgr = new (EMH_DEFAULT) CSceneManager(driver, nullptr, cursor);
        node = smgr->addEmptySceneNode();
    }
    void TearDown() override
    {
        smgr->drop();
        driver->drop();
        cursor->drop();
        os::Timer::setTime(savedTime);
    }

    u32 savedTime = 0;
    test::CRecordingDriver* driver = nullptr;
    CCursorControl* cursor = nullptr;
    CSceneManager* smgr = nullptr;
    ISceneNode* node = nullptr;
};

TEST_F(SceneManagerAnimatorsTest, FirstPersonCameraIsActiveWithOneAnimatorAndMovesWithKeys)
{
    ICameraSceneNode* first = smgr->addCameraSceneNodeFPS();
    ICameraSceneNode* camera = smgr->addCameraSceneNodeFPS(node, 100.0f, 1000.0f, 7);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(smgr->getActiveCamera(), camera);
    EXPECT_EQ(first->getParent(), smgr->getRootSceneNode());
    EXPECT_EQ(camera->getParent(), node);
    // The parent's reference, and the manager's while it is the active camera.
    EXPECT_EQ(camera->getReferenceCount(), 2);
    EXPECT_EQ(first->getReferenceCount(), 1);
    EXPECT_EQ(camera->getID(), 7);
    EXPECT_EQ(camera->getPosition(), vector3df(0, 0, 0));
    EXPECT_EQ(camera->getTarget(), vector3df(0, 0, 100));
    ASSERT_EQ(camera->getAnimators().size(), 1u);
    ISceneNodeAnimator* animator = *camera->getAnimators().begin();
    EXPECT_EQ(animator->getType(), ESNAT_CAMERA_FPS);
    EXPECT_EQ(animator->getReferenceCount(), 1); // the camera's; the manager released its own

    // Events reach the active camera's animator through the manager; 1000 units a second.
    smgr->update(0.0f, false);
    EXPECT_TRUE(smgr->postEventFromUser(keyDown(KEY_UP)));
    smgr->update(50.0f, false);
    EXPECT_NEAR(camera->getPosition().Z, 50.0f, 0.001f);
    EXPECT_NEAR(first->getPosition().Z, 0.0f, 0.001f);
}

TEST_F(SceneManagerAnimatorsTest, FirstPersonKeyMapAndItsSizeArePassedOn)
{
    SKeyMap map[] = {{EKA_MOVE_BACKWARD, KEY_KEY_S}};
    ICameraSceneNode* camera = smgr->addCameraSceneNodeFPS(nullptr, 100.0f, 1000.0f, -1, map, 1, true, 5.0f);
    smgr->update(0.0f, false);
    EXPECT_TRUE(smgr->postEventFromUser(keyDown(KEY_KEY_S)));
    EXPECT_FALSE(smgr->postEventFromUser(keyDown(KEY_UP))); // not in the map
    smgr->update(20.0f, false);
    EXPECT_NEAR(camera->getPosition().Z, -20.0f, 0.001f);
}

TEST_F(SceneManagerAnimatorsTest, OrbitingCameraIsActiveAndFollowsTheCursor)
{
    ICameraSceneNode* camera = smgr->addCameraSceneNodeMaya(nullptr, -1500.0f, 200.0f, 1500.0f, 3);
    EXPECT_EQ(smgr->getActiveCamera(), camera);
    EXPECT_EQ(camera->getID(), 3);
    ASSERT_EQ(camera->getAnimators().size(), 1u);
    EXPECT_EQ((*camera->getAnimators().begin())->getType(), ESNAT_CAMERA_MAYA);

    SEvent mouse;
    mouse.EventType = EET_MOUSE_INPUT_EVENT;
    mouse.MouseInput.Event = EMIE_MOUSE_MOVED;
    cursor->setPosition(0.5f, 0.5f);
    EXPECT_TRUE(smgr->postEventFromUser(mouse));
    smgr->update(10.0f, false);
    EXPECT_NEAR((camera->getPosition() - camera->getTarget()).getLength(), 70.0f, 0.01f);
    mouse.MouseInput.Event = EMIE_MMOUSE_PRESSED_DOWN;
    EXPECT_TRUE(smgr->postEventFromUser(mouse));
    smgr->update(10.0f, false);
    cursor->setPosition(0.45f, 0.5f);
    mouse.MouseInput.Event = EMIE_MOUSE_MOVED;
    smgr->postEventFromUser(mouse);
    smgr->update(10.0f, false);
    EXPECT_NEAR((camera->getPosition() - camera->getTarget()).getLength(), 80.0f, 0.01f);
}

TEST_F(SceneManagerAnimatorsTest, CreatedAnimatorsStartNowAndBelongToTheCaller)
{
    os::Timer::setTime(5000);
    ISceneNodeAnimator* straight =
        smgr->createFlyStraightAnimator(vector3df(0, 0, 0), vector3df(0, 100, 0), 1000, false);
    ASSERT_NE(straight, nullptr);
    EXPECT_EQ(straight->getReferenceCount(), 1);
    straight->animateNode(node, 5250);
    EXPECT_NEAR(node->getPosition().Y, 25.0f, 0.001f);

    ISceneNodeAnimator* circle = smgr->createFlyCircleAnimator(vector3df(0, 0, 0), 10.0f, 0.001f);
    circle->animateNode(node, 5000);
    // The angle is 0 at the start time whatever the clock says.
    const vector3df atStart = node->getPosition();
    circle->animateNode(node, 5000 + 1571);
    EXPECT_NEAR((node->getPosition() - atStart).getLength(), 10.0f * std::sqrt(2.0f), 0.01f);

    videotest::CTestTexture* texture = new (EMH_DEFAULT)
        videotest::CTestTexture("only", core::dimension2d<s32>(1, 1), video::ECF_A8R8G8B8);
    core::array<video::ITexture*> textures;
    textures.push_back(texture);
    ISceneNodeAnimator* cycling = smgr->createTextureAnimator(textures, 100);
    EXPECT_EQ(cycling->getType(), ESNAT_TEXTURE);
    EXPECT_EQ(texture->getReferenceCount(), 2);

    core::array<vector3df> points;
    points.push_back(vector3df(1, 0, 0));
    points.push_back(vector3df(2, 0, 0));
    ISceneNodeAnimator* spline = smgr->createFollowSplineAnimator(1000, points, 1.0f, 0.5f);
    // The spline starts at its own start time, not the clock's.
    spline->animateNode(node, 2000);
    EXPECT_EQ(node->getPosition(), vector3df(2, 0, 0));

    for (ISceneNodeAnimator* a : {straight, circle, cycling, spline})
        a->drop();
    EXPECT_EQ(texture->getReferenceCount(), 1);
    texture->drop();
}

TEST_F(SceneManagerAnimatorsTest, DeleteAnimatorRemovesItsNodeAtTheFrameAfterTheDelay)
{
    os::Timer::setTime(1000);
    test::EventLog log;
    test::CTestNode* doomed = new (EMH_DEFAULT) test::CTestNode("doomed", &log);
    smgr->getRootSceneNode()->addChild(doomed);
    doomed->drop();
    ISceneNodeAnimator* animator = smgr->createDeleteAnimator(100);
    doomed->addAnimator(animator);
    animator->drop();
    log.clear();

    smgr->update(1050.0f, false);
    smgr->drawAll();
    EXPECT_TRUE(log.empty());
    smgr->update(51.0f, false);
    EXPECT_TRUE(log.empty());
    smgr->drawAll();
    EXPECT_EQ(log, test::EventLog({"doomed.destroyed"}));
}

TEST_F(SceneManagerAnimatorsTest, CollisionResponseIsGivenTheManagerTheWorldAndTheDefaults)
{
    test::CTestMesh* mesh = new (EMH_DEFAULT) test::CTestMesh();
    mesh->addBuffer(new (EMH_DEFAULT) test::CTestMeshBuffer(
        {vector3df(-100, 0, -100), vector3df(100, 0, -100), vector3df(0, 0, 100)}, {0, 1, 2}));
    // The world's triangles are placed by a node of their own that stays at the origin.
    ITriangleSelector* world = smgr->createTriangleSelector(mesh, smgr->addEmptySceneNode());
    ISceneNodeAnimatorCollisionResponse* animator = smgr->createCollisionResponseAnimator(world, node);
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->getReferenceCount(), 1);
    EXPECT_EQ(world->getReferenceCount(), 2);
    EXPECT_EQ(animator->getEllipsoidRadius(), vector3df(30, 60, 30));
    EXPECT_EQ(animator->getGravity(), vector3df(0, -100, 0));
    EXPECT_EQ(animator->getEllipsoidTranslation(), vector3df(0, 0, 0));
    EXPECT_EQ(animator->getNode(), node);

    // Run by the node through the manager's collision manager: it falls onto the triangle.
    node->setPosition(vector3df(0, 100, 0));
    node->addAnimator(animator);
    animator->drop();
    for (int i = 0; i < 60; ++i)
        smgr->update(50.0f, false);
    EXPECT_NEAR(node->getPosition().Y, 60.0f, 0.1f);
    EXPECT_FALSE(animator->isFalling());

    node->removeAnimators();
    EXPECT_EQ(world->getReferenceCount(), 1);
    world->drop();
    mesh->drop();
}

} // namespace manager_animators_test
