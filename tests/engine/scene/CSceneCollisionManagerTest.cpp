// The scene collision manager: screen pixels of world points and rays through pixels, for a camera at known places in
// the upright and the quarter-turned orientation, for points behind the camera and without a camera.
#include "engine/scene/CSceneCollisionManager.h"

#include <gtest/gtest.h>

#include "engine/scene/CSceneManager.h"
#include "engine/scene/ICameraSceneNode.h"
#include "tests/engine/scene/SceneManagerTestDoubles.h"

namespace
{

using namespace irr;
using irr::core::position2d;
using irr::core::vector3df;
using irr::test::CRecordingDriver;

// Hand-worked numbers: the default camera (vertical field of view 2 pi / 5, near 1, far 3000) on a 768 x 1024
// framebuffer has aspect 0.75, so h = 1 / tan(pi / 5) = 1.3763819 and the x scale is h / 0.75 = 1.8351759.
class SceneCollisionManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        driver = new (EMH_DEFAULT) CRecordingDriver(core::dimension2d<s32>(768, 1024));
        smgr = new (EMH_DEFAULT) scene::CSceneManager(driver, nullptr);
        collision = smgr->getSceneCollisionManager();
    }
    void TearDown() override
    {
        smgr->drop();
        driver->drop();
    }

    //! A camera in the scene with its matrices built as the scene's registration builds them.
    scene::ICameraSceneNode* addCamera(const vector3df& position, const vector3df& target)
    {
        scene::ICameraSceneNode* camera = smgr->addCameraSceneNode(nullptr, position, target);
        camera->updateAbsolutePosition(false);
        camera->recalculateProjectionMatrix();
        camera->OnRegisterSceneNode();
        return camera;
    }

    CRecordingDriver* driver = nullptr;
    scene::CSceneManager* smgr = nullptr;
    scene::ISceneCollisionManager* collision = nullptr;
};

void expectNear(const vector3df& actual, const vector3df& expected, float tolerance, const char* what)
{
    EXPECT_NEAR(actual.X, expected.X, tolerance) << what;
    EXPECT_NEAR(actual.Y, expected.Y, tolerance) << what;
    EXPECT_NEAR(actual.Z, expected.Z, tolerance) << what;
}

TEST_F(SceneCollisionManagerTest, ScreenPointsOfACameraAtTheOriginLookingAlongZ)
{
    ASSERT_NE(collision, nullptr);
    addCamera(vector3df(0, 0, 0), vector3df(0, 0, 100));
    // Straight ahead: the middle of the 768 x 1024 framebuffer.
    EXPECT_EQ(collision->getScreenCoordinatesFrom3DPosition(vector3df(0, 0, 500)), position2d<s32>(384, 512));
    // The view's x runs along -X here: 100 to the side at 500 is 384 - 384 x 1.8351759 x 0.2 = 243.06.
    EXPECT_EQ(collision->getScreenCoordinatesFrom3DPosition(vector3df(100, 0, 500)), position2d<s32>(243, 512));
    // On the top plane of the view (y / z = tan(pi / 5)): the top row.
    EXPECT_EQ(collision->getScreenCoordinatesFrom3DPosition(vector3df(0, 0.72654253f * 1000.0f, 1000)),
              position2d<s32>(384, 0));
}

TEST_F(SceneCollisionManagerTest, ScreenPointsOfAMovedCameraLookingBack)
{
    // From (1000, 500, 2000) towards -Z the view's x runs along +X: 100 to the side is 384 + 140.94 = 524.94.
    scene::ICameraSceneNode* camera = addCamera(vector3df(1000, 500, 2000), vector3df(1000, 500, 0));
    EXPECT_EQ(collision->getScreenCoordinatesFrom3DPosition(vector3df(1100, 500, 1500)), position2d<s32>(525, 512));
    // The same through the camera given explicitly, while another camera is the active one.
    addCamera(vector3df(0, 0, 0), vector3df(0, 0, 100));
    EXPECT_EQ(collision->getScreenCoordinatesFrom3DPosition(vector3df(1100, 500, 1500), camera),
              position2d<s32>(525, 512));
    // The active camera at the origin sees it off its left edge: 384 - 384 x 1.8351759 x 1100 / 1500 = -132.79, and
    // 512 - 512 x 1.3763819 x 500 / 1500 = 277.10 down.
    EXPECT_EQ(collision->getScreenCoordinatesFrom3DPosition(vector3df(1100, 500, 1500)), position2d<s32>(-133, 277));
}

TEST_F(SceneCollisionManagerTest, PointsBehindTheCameraAndNoCamera)
{
    EXPECT_EQ(collision->getScreenCoordinatesFrom3DPosition(vector3df(0, 0, 500)), position2d<s32>(-1000, -1000));
    const core::line3df none = collision->getRayFromScreenCoordinates(position2d<s32>(384, 512));
    EXPECT_EQ(none.start, vector3df(0, 0, 0));
    EXPECT_EQ(none.end, vector3df(0, 0, 0));

    addCamera(vector3df(0, 0, 0), vector3df(0, 0, 100));
    EXPECT_EQ(collision->getScreenCoordinatesFrom3DPosition(vector3df(0, 0, -500)), position2d<s32>(-10000, -10000));
    EXPECT_EQ(collision->getScreenCoordinatesFrom3DPosition(vector3df(300, -200, -1)),
              position2d<s32>(-10000, -10000));
}

TEST_F(SceneCollisionManagerTest, RaysRunFromTheCameraToTheFarPlane)
{
    addCamera(vector3df(0, 0, 0), vector3df(0, 0, 100));
    const core::line3df middle = collision->getRayFromScreenCoordinates(position2d<s32>(384, 512));
    expectNear(middle.start, vector3df(0, 0, 0), 0.001f, "start at the camera");
    expectNear(middle.end, vector3df(0, 0, 3000), 0.5f, "the middle of the far plane");
    // The top-left pixel: the far plane's corner, 3000 x tan(pi / 5) = 2179.63 up and 0.75 of that, 1634.72, along
    // +X (the view's -x).
    const core::line3df corner = collision->getRayFromScreenCoordinates(position2d<s32>(0, 0));
    expectNear(corner.end, vector3df(1634.72f, 2179.63f, 3000), 0.5f, "top-left far corner");

    // A moved camera: the ray starts at it.
    addCamera(vector3df(1000, 500, 2000), vector3df(1000, 500, 0));
    const core::line3df back = collision->getRayFromScreenCoordinates(position2d<s32>(384, 512));
    expectNear(back.start, vector3df(1000, 500, 2000), 0.001f, "start at the moved camera");
    expectNear(back.end, vector3df(1000, 500, -1000), 0.5f, "3000 ahead of it");
}

TEST_F(SceneCollisionManagerTest, TheQuarterTurnedScreenFollowsTheDriversOrientation)
{
    driver->setOrientation3D(video::EOO_90);
    addCamera(vector3df(0, 0, 0), vector3df(0, 0, 100));
    // Turned, the framebuffer's x scale is h = 1.3763819 and its y scale h x 0.75 = 1.0322864. (0, 100, 500) lands on
    // the framebuffer at x = 384 - 384 x 1.3763819 x 0.2 = 278.29, y = 512, which the quarter turn shows at
    // (1024 - 512, 278).
    EXPECT_EQ(collision->getScreenCoordinatesFrom3DPosition(vector3df(0, 100, 500)), position2d<s32>(512, 278));
    // (100, 0, 500): framebuffer y = 512 + 512 x 1.0322864 x 0.2 = 617.71, shown at (1024 - 618, 384).
    EXPECT_EQ(collision->getScreenCoordinatesFrom3DPosition(vector3df(100, 0, 500)), position2d<s32>(406, 384));
    EXPECT_EQ(collision->getScreenCoordinatesFrom3DPosition(vector3df(0, 0, -500)), position2d<s32>(-10000, -10000));

    // The ray through the screen point (512, 278) reaches the far plane at y = (1 - 2 x 278 / 768) x 3000 / h,
    // 601.68, straight above the middle.
    const core::line3df ray = collision->getRayFromScreenCoordinates(position2d<s32>(512, 278));
    expectNear(ray.start, vector3df(0, 0, 0), 0.001f, "start at the camera");
    expectNear(ray.end, vector3df(0, 601.68f, 3000), 0.5f, "far point above the middle");
}

} // namespace
