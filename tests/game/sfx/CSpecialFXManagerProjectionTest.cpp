// The effects manager's projection of a world point through the active camera, used to place the lens flare's sun.
#include "game/sfx/CSpecialFXManager.h"

#include <gtest/gtest.h>

#include "engine/scene/ICameraSceneNode.h"
#include "engine/scene/ISceneManager.h"
#include "game/system/CIrrDevice.h"
#include "tests/engine/video/GLDriverFixture.h"

#include <memory>

namespace
{

using namespace irr;
using irr::core::vector3df;

class SpecialFXManagerProjectionTest : public gltest::GLDriverFixture
{
protected:
    void SetUp() override
    {
        gltest::GLDriverFixture::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it is checked here
        // before a device is built.
        if (HasFatalFailure())
            return;
        m_device = std::make_unique<CIrrDevice>();
        scene::ISceneManager* smgr = CIrrDevice::GetSceneManager();
        ASSERT_NE(smgr, nullptr);
        camera = smgr->addCameraSceneNode(nullptr, vector3df(0, 0, 0), vector3df(0, 0, 100));
        ASSERT_NE(camera, nullptr);
        smgr->setActiveCamera(camera);
        // No frame is drawn, so these two calls do the camera's share of one: OnAnimate updates
        // absolute positions, then OnRegisterSceneNode rebuilds the view from position and target.
        smgr->getRootSceneNode()->OnAnimate(0);
        camera->OnRegisterSceneNode();
    }

    void TearDown() override
    {
        // Built last, the device goes first, before the base fixture tears down.
        m_device.reset();
        gltest::GLDriverFixture::TearDown();
    }

    std::unique_ptr<CIrrDevice> m_device;
    scene::ICameraSceneNode* camera = nullptr;
};

TEST_F(SpecialFXManagerProjectionTest, PointAheadLandsMidScreenPointBehindIsRefused)
{
    int x = -1, y = -1;
    ASSERT_TRUE(CSpecialFXManager::ProjectToScreen(vector3df(0, 0, 500), 1024, 768, x, y));
    // The point lies on the view axis, so it lands in the centre: 1024 / 2 = 512 and 768 / 2 =
    // 384, give or take a pixel.
    EXPECT_NEAR(x, 512, 1);
    EXPECT_NEAR(y, 384, 1);
    EXPECT_FALSE(CSpecialFXManager::ProjectToScreen(vector3df(0, 0, -500), 1024, 768, x, y));
}

} // namespace
