// The camera animators: the first-person camera moving with keys and turning with the cursor, and the orbiting
// camera rotating, zooming and moving its target with mouse drags; driven by events and a driven clock.
#include <gtest/gtest.h>

#include "engine/CIrrDeviceIPhoneOS.h"
#include "engine/Keycodes.h"
#include "engine/core/irrMath.h"
#include "engine/io/CAttributes.h"
#include "engine/scene/CCameraSceneNode.h"
#include "engine/scene/CSceneManager.h"
#include "engine/scene/CSceneNodeAnimatorCameraFPS.h"
#include "engine/scene/CSceneNodeAnimatorCameraMaya.h"
#include "engine/scene/CSceneNodeAnimatorCollisionResponse.h"
#include "engine/scene/CTriangleSelector.h"
#include "tests/engine/scene/SceneManagerTestDoubles.h"
#include "tests/engine/scene/SceneTestDoubles.h"

#include <cmath>
#include <string>

namespace camera_animators_test
{

using namespace irr;
using namespace irr::scene;
using irr::core::vector3df;
using CCursorControl = irr::CIrrDeviceIPhoneOS::CCursorControl;

constexpr f32 Tolerance = 0.01f;

void expectVector(const vector3df& actual, const vector3df& expected, const std::string& what,
                  f32 tolerance = Tolerance)
{
    EXPECT_NEAR(actual.X, expected.X, tolerance) << what;
    EXPECT_NEAR(actual.Y, expected.Y, tolerance) << what;
    EXPECT_NEAR(actual.Z, expected.Z, tolerance) << what;
}

vector3df direction(const ICameraSceneNode* camera)
{
    vector3df d = camera->getTarget() - camera->getPosition();
    d.normalize();
    return d;
}

SEvent keyEvent(EKEY_CODE key, bool down)
{
    SEvent event;
    event.EventType = EET_KEY_INPUT_EVENT;
    event.KeyInput.Key = key;
    event.KeyInput.PressedDown = down;
    return event;
}

SEvent mouseEvent(EMOUSE_INPUT_EVENT what)
{
    SEvent event;
    event.EventType = EET_MOUSE_INPUT_EVENT;
    event.MouseInput.Event = what;
    return event;
}

//! A scene with an active camera at the origin looking along +z, a cursor over a 1000 x 1000 window, and a clock
//! that the test moves.
class CameraAnimatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        driver = new (EMH_DEFAULT) test::CRecordingDriver();
        smgr = new (EMH_DEFAULT) CSceneManager(driver, nullptr);
        cursor = new CCursorControl(core::dimension2d<s32>(1000, 1000), nullptr);
        camera = new (EMH_DEFAULT) CCameraSceneNode(-1, vector3df(0, 0, 0), vector3df(0, 0, 100));
        smgr->getRootSceneNode()->addChild(camera);
        camera->drop();
        smgr->setActiveCamera(camera);
    }
    void TearDown() override
    {
        smgr->drop();
        driver->drop();
        cursor->drop();
    }

    void attach(ISceneNodeAnimator* animator)
    {
        camera->addAnimator(animator);
        animator->drop();
    }

    //! Moves the clock by ms and animates the scene.
    void step(u32 ms) { smgr->update(static_cast<f32>(ms), false); }

    void moveCursor(f32 x, f32 y)
    {
        cursor->setPosition(x, y);
        camera->OnEvent(mouseEvent(EMIE_MOUSE_MOVED));
    }

    test::CRecordingDriver* driver = nullptr;
    CSceneManager* smgr = nullptr;
    CCursorControl* cursor = nullptr;
    CCameraSceneNode* camera = nullptr;
};

// --- first person --------------------------------------------------------------------------------------------------

TEST_F(CameraAnimatorTest, FirstPersonKeysMoveAlongTheViewForAsLongAsTheyAreHeld)
{
    attach(new (EMH_DEFAULT) CSceneNodeAnimatorCameraFPS(cursor, 100.0f, 500.0f));
    step(0);
    expectVector(camera->getPosition(), vector3df(0, 0, 0), "still at first");

    EXPECT_TRUE(camera->OnEvent(keyEvent(KEY_UP, true)));
    step(100);
    expectVector(camera->getPosition(), vector3df(0, 0, 50), "forward 0.5 a millisecond");
    expectVector(direction(camera), vector3df(0, 0, 1), "still looking along z");

    camera->OnEvent(keyEvent(KEY_UP, false));
    step(100);
    expectVector(camera->getPosition(), vector3df(0, 0, 50), "released");

    // Sideways: the cross product of the view and the up vector, (-1, 0, 0) when looking along +z.
    camera->OnEvent(keyEvent(KEY_LEFT, true));
    step(40);
    expectVector(camera->getPosition(), vector3df(-20, 0, 50), "strafe left");
    camera->OnEvent(keyEvent(KEY_LEFT, false));
    camera->OnEvent(keyEvent(KEY_RIGHT, true));
    camera->OnEvent(keyEvent(KEY_DOWN, true));
    step(20);
    expectVector(camera->getPosition(), vector3df(-10, 0, 40), "strafe right and back");

    // A key of no action is not taken.
    EXPECT_FALSE(camera->OnEvent(keyEvent(KEY_KEY_Q, true)));
}

TEST_F(CameraAnimatorTest, FirstPersonCustomKeyMapReplacesTheArrows)
{
    const SKeyMap map[] = {{EKA_MOVE_FORWARD, KEY_KEY_W}, {EKA_STRAFE_RIGHT, KEY_KEY_D}};
    attach(new (EMH_DEFAULT) CSceneNodeAnimatorCameraFPS(cursor, 100.0f, 1000.0f, 0.0f, map, 2));
    step(0);
    EXPECT_FALSE(camera->OnEvent(keyEvent(KEY_UP, true)));
    camera->OnEvent(keyEvent(KEY_KEY_W, true));
    camera->OnEvent(keyEvent(KEY_KEY_D, true));
    step(10);
    expectVector(camera->getPosition(), vector3df(10, 0, 10), "W and D");
}

TEST_F(CameraAnimatorTest, FirstPersonWithoutVerticalMovementStaysAtItsHeight)
{
    for (bool noVertical : {false, true})
    {
        camera->setPosition(vector3df(0, 0, 0));
        camera->setTarget(vector3df(0, -100, 100)); // looking 45 degrees down
        camera->removeAnimators();
        attach(new (EMH_DEFAULT) CSceneNodeAnimatorCameraFPS(cursor, 100.0f, 1000.0f, 0.0f, nullptr, 0, noVertical));
        step(0);
        camera->OnEvent(keyEvent(KEY_UP, true));
        step(100);
        const f32 h = 100.0f / std::sqrt(2.0f);
        if (noVertical)
            expectVector(camera->getPosition(), vector3df(0, 0, 100), "flat");
        else
            expectVector(camera->getPosition(), vector3df(0, -h, h), "along the view");
        expectVector(direction(camera), vector3df(0, -1, 1) / std::sqrt(2.0f), "view kept");
    }
}

TEST_F(CameraAnimatorTest, FirstPersonCursorTurnsTheViewAndReturnsToTheCentre)
{
    attach(new (EMH_DEFAULT) CSceneNodeAnimatorCameraFPS(cursor, 100.0f, 500.0f));
    step(0);
    const core::position2d<f32> centre = cursor->getRelativePosition();
    EXPECT_FLOAT_EQ(centre.X, 0.5f);

    // A tenth of the window to the right at 100 degrees per window: 10 degrees to the right (towards +x).
    moveCursor(0.6f, 0.5f);
    step(10);
    const f32 yaw = 10.0f * core::DEGTORAD;
    expectVector(direction(camera), vector3df(std::sin(yaw), 0, std::cos(yaw)), "turned", 0.001f);
    EXPECT_FLOAT_EQ(cursor->getRelativePosition().X, 0.5f);
    expectVector(camera->getPosition(), vector3df(0, 0, 0), "turning does not move");

    // Looking down stops short of straight down.
    for (int i = 0; i < 3; ++i)
    {
        moveCursor(0.5f, 1.0f);
        step(10);
    }
    const f32 pitch = 88.0f * core::DEGTORAD;
    EXPECT_NEAR(direction(camera).Y, -std::sin(pitch), 0.001f);
}

TEST_F(CameraAnimatorTest, FirstPersonSteersOnlyTheActiveCamera)
{
    attach(new (EMH_DEFAULT) CSceneNodeAnimatorCameraFPS(cursor, 100.0f, 500.0f));
    step(0);
    CCameraSceneNode* other = new (EMH_DEFAULT) CCameraSceneNode(-1, vector3df(), vector3df(0, 0, 1));
    smgr->getRootSceneNode()->addChild(other);
    other->drop();
    smgr->setActiveCamera(other);

    camera->OnEvent(keyEvent(KEY_UP, true));
    step(100);
    expectVector(camera->getPosition(), vector3df(0, 0, 0), "inactive");

    // Back in charge: the time spent inactive is not made up for.
    smgr->setActiveCamera(camera);
    step(10);
    expectVector(camera->getPosition(), vector3df(0, 0, 5), "active again");
}

TEST_F(CameraAnimatorTest, FirstPersonJumpKeyJumpsOnlyFromTheGround)
{
    test::CTestMesh* floor = new (EMH_DEFAULT) test::CTestMesh();
    floor->addBuffer(new (EMH_DEFAULT) test::CTestMeshBuffer(
        {vector3df(-500, 0, -500), vector3df(500, 0, -500), vector3df(0, 0, 500)}, {0, 1, 2}));
    ITriangleSelector* world = new (EMH_DEFAULT) CTriangleSelector(floor, nullptr);
    camera->setPosition(vector3df(0, 61, 0));
    camera->setTarget(vector3df(0, 61, 100));
    attach(new (EMH_DEFAULT) CSceneNodeAnimatorCameraFPS(cursor, 100.0f, 500.0f, 200.0f));
    CSceneNodeAnimatorCollisionResponse* response = new (EMH_DEFAULT)
        CSceneNodeAnimatorCollisionResponse(smgr, world, camera, vector3df(30, 60, 30), vector3df(0, -100, 0));
    attach(response);
    step(0);
    step(100);
    ASSERT_FALSE(response->isFalling());
    const f32 ground = camera->getPosition().Y;

    // 200 up less 100 x 0.1 of gravity: 19 up in the first 0.1 s.
    camera->OnEvent(keyEvent(KEY_KEY_J, true));
    step(100);
    EXPECT_NEAR(camera->getPosition().Y, ground + 19.0f, 0.01f);
    EXPECT_TRUE(response->isFalling());
    // Held in the air, the key does not jump again: the rise slows as gravity says.
    step(100);
    EXPECT_NEAR(camera->getPosition().Y, ground + 19.0f + 18.0f, 0.01f);

    camera->OnEvent(keyEvent(KEY_KEY_J, false));
    for (int i = 0; i < 60; ++i)
        step(100);
    EXPECT_NEAR(camera->getPosition().Y, ground, 0.1f);
    EXPECT_FALSE(response->isFalling());
    world->drop();
    floor->drop();
}

TEST_F(CameraAnimatorTest, FirstPersonAttributesAndCloneKeepTheKeyMap)
{
    const SKeyMap map[] = {{EKA_MOVE_BACKWARD, KEY_KEY_S}, {EKA_JUMP_UP, KEY_SPACE}};
    CSceneNodeAnimatorCameraFPS* original =
        new (EMH_DEFAULT) CSceneNodeAnimatorCameraFPS(cursor, 70.0f, 250.0f, 30.0f, map, 2, true);
    io::CAttributes* attributes = new (EMH_DEFAULT) io::CAttributes();
    original->serializeAttributes(attributes);
    EXPECT_EQ(attributes->getAttributeAsInt("KeyMapSize"), 2);
    EXPECT_EQ(attributes->getAttributeAsInt("Action1"), static_cast<s32>(EKA_JUMP_UP));
    EXPECT_EQ(attributes->getAttributeAsInt("KeyCode1"), static_cast<s32>(KEY_SPACE));

    // A damaged entry (an action out of range) is left out; the others are kept.
    attributes->addInt("Action2", 99);
    attributes->addInt("KeyCode2", static_cast<s32>(KEY_KEY_X));
    attributes->setAttribute("KeyMapSize", 3);
    CSceneNodeAnimatorCameraFPS* copy = new (EMH_DEFAULT) CSceneNodeAnimatorCameraFPS(nullptr);
    copy->deserializeAttributes(attributes);
    ASSERT_EQ(copy->getKeyMap().size(), 2u);
    EXPECT_EQ(copy->getKeyMap()[0].KeyCode, KEY_KEY_S);
    EXPECT_EQ(copy->getMoveSpeed(), 250.0f);
    EXPECT_EQ(copy->getRotateSpeed(), 70.0f);

    ISceneNodeAnimator* clone = original->createClone();
    EXPECT_EQ(clone->getType(), ESNAT_CAMERA_FPS);
    io::CAttributes* cloned = new (EMH_DEFAULT) io::CAttributes();
    clone->serializeAttributes(cloned);
    for (const char* key : {"MoveSpeed", "RotateSpeed", "JumpSpeed", "MaxVerticalAngle"})
        EXPECT_EQ(cloned->getAttributeAsFloat(key), attributes->getAttributeAsFloat(key)) << key;
    EXPECT_TRUE(cloned->getAttributeAsBool("NoVerticalMovement"));

    cloned->drop();
    clone->drop();
    copy->drop();
    attributes->drop();
    original->drop();
}

// --- orbiting ------------------------------------------------------------------------------------------------------

class OrbitTest : public CameraAnimatorTest
{
protected:
    void SetUp() override
    {
        CameraAnimatorTest::SetUp();
        cursor->setPosition(0.5f, 0.5f);
        orbit = new (EMH_DEFAULT) CSceneNodeAnimatorCameraMaya(cursor, -1500.0f, 200.0f, 1500.0f);
        attach(orbit);
    }

    void button(EMOUSE_INPUT_EVENT what) { EXPECT_TRUE(camera->OnEvent(mouseEvent(what))); }

    CSceneNodeAnimatorCameraMaya* orbit = nullptr;
};

TEST_F(OrbitTest, StartsOnItsOrbitBesideTheTarget)
{
    step(10);
    const vector3df target(0, 0, 100);
    expectVector(camera->getTarget(), target, "target kept");
    expectVector(camera->getPosition(), target + vector3df(70, 0, 0), "70 along x");
}

TEST_F(OrbitTest, LeftDragRotatesAroundTheTargetAndTheTurnStays)
{
    const vector3df target(0, 0, 100);
    step(10);
    button(EMIE_LMOUSE_PRESSED_DOWN);
    step(10);
    moveCursor(0.6f, 0.5f);
    step(10);
    // A tenth of the window at -1500 degrees a window: the orbit turns by -150 degrees about the vertical.
    const f32 a = -150.0f * core::DEGTORAD;
    const vector3df turned = target + vector3df(70.0f * std::cos(a), 0.0f, 70.0f * std::sin(a));
    expectVector(camera->getPosition(), turned, "while dragging");
    EXPECT_NEAR((camera->getPosition() - camera->getTarget()).getLength(), 70.0f, Tolerance);

    button(EMIE_LMOUSE_LEFT_UP);
    step(10);
    expectVector(camera->getPosition(), turned, "after release");
    step(10);
    expectVector(camera->getPosition(), turned, "a frame later");
    expectVector(camera->getTarget(), target, "target kept");
}

TEST_F(OrbitTest, MiddleDragZoomsAndTheDistanceNeverDropsBelowItsLeast)
{
    step(10);
    button(EMIE_MMOUSE_PRESSED_DOWN);
    step(10);
    moveCursor(0.4f, 0.5f);
    step(10);
    EXPECT_NEAR((camera->getPosition() - camera->getTarget()).getLength(), 90.0f, Tolerance);
    button(EMIE_MMOUSE_LEFT_UP);
    step(10);
    EXPECT_NEAR(orbit->getDistance(), 90.0f, Tolerance);

    // Left and right together zoom too; dragging far the other way stops at the least distance.
    button(EMIE_LMOUSE_PRESSED_DOWN);
    button(EMIE_RMOUSE_PRESSED_DOWN);
    step(10);
    moveCursor(1.0f, 0.5f);
    step(10);
    EXPECT_NEAR((camera->getPosition() - camera->getTarget()).getLength(), 0.1f, 0.001f);
}

TEST_F(OrbitTest, RightDragMovesTheTargetAcrossTheView)
{
    step(10);
    const vector3df before = camera->getPosition() - camera->getTarget();
    button(EMIE_RMOUSE_PRESSED_DOWN);
    step(10);
    moveCursor(0.5f, 0.4f);
    step(10);
    button(EMIE_RMOUSE_LEFT_UP);
    step(10);
    const vector3df moved = camera->getTarget() - vector3df(0, 0, 100);
    // A tenth of the window at 1500 units a window, across the view: the orbit keeps its offset.
    EXPECT_NEAR(moved.getLength(), 150.0f, 0.1f);
    EXPECT_NEAR(moved.dotProduct(before), 0.0f, 0.1f);
    expectVector(camera->getPosition() - camera->getTarget(), before, "same offset");
}

TEST_F(OrbitTest, AttributesCarryTheSpeedsAndTheDistance)
{
    orbit->setDistance(25.0f);
    io::CAttributes* attributes = new (EMH_DEFAULT) io::CAttributes();
    orbit->serializeAttributes(attributes);
    EXPECT_EQ(attributes->getAttributeAsFloat("RotateSpeed"), -1500.0f);
    EXPECT_EQ(attributes->getAttributeAsFloat("ZoomSpeed"), 200.0f);
    EXPECT_EQ(attributes->getAttributeAsFloat("TranslateSpeed"), 1500.0f);
    CSceneNodeAnimatorCameraMaya* copy = new (EMH_DEFAULT) CSceneNodeAnimatorCameraMaya(nullptr, 1, 1, 1);
    copy->deserializeAttributes(attributes);
    EXPECT_EQ(copy->getDistance(), 25.0f);
    EXPECT_EQ(copy->getType(), ESNAT_CAMERA_MAYA);
    copy->drop();
    attributes->drop();
}

} // namespace camera_animators_test
