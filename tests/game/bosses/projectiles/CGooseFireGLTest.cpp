// The goose turret's fan drawn for real on Mesa (OpenGL ES 1.1, headless) through the game's own device: the
// content-built stage in play with the real hero, a quick turret's five glowing lava balls seen side on through an
// orthographic view of the fan's plane, each where its shot has carried it along its angle, and dark sky above and
// beside the fan.
#include "tests/game/bosses/projectiles/GooseStage.h"

#include "benchmarks/HeadlessScreen.h"
#include "game/bosses/projectiles/tables/GooseFireTables.h"

#include "engine/scene/ICameraSceneNode.h"
#include "engine/scene/ISceneManager.h"
#include "engine/video/IVideoDriver.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

// The file's helpers see the shared stage through its own namespace: the test files of a folder are compiled
// together, and using-directives in one anonymous namespace would reach the others.
namespace goose_fan_gl_tests
{

using namespace goose_test;

namespace
{

constexpr int FAN_WIDTH = 768;
constexpr int FAN_HEIGHT = 1024;

class CGooseFireGLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Screen.open(FAN_WIDTH, FAN_HEIGHT, false));
        // The game makes its own driver on the current context.
        m_Screen.driver->drop();
        m_Screen.driver = nullptr;
    }
    void TearDown() override
    {
        m_pStage.reset();
        m_Screen.close();
    }

    //! The active camera: looking along +z at the plane z = centre.Z from 3000 before it, +y up the picture, two
    //! units a pixel, seeing only 400 either side of the plane.
    void SideCamera(const vector3df& centre)
    {
        irr::scene::ISceneManager* smgr = CIrrDevice::GetSceneManager();
        irr::scene::ICameraSceneNode* camera =
            smgr->addCameraSceneNode(nullptr, centre - vector3df(0, 0, 3000), centre);
        camera->setUpVector(vector3df(0, 1, 0));
        irr::core::CMatrix4 ortho;
        ortho.buildProjectionMatrixOrthoLH(FAN_WIDTH * 2.0f, FAN_HEIGHT * 2.0f, 2600.0f, 3400.0f);
        camera->setProjectionMatrix(ortho, true);
        smgr->setActiveCamera(camera);
        m_Centre = centre;
    }

    //! The scene drawn over black.
    void Draw()
    {
        irr::video::IVideoDriver* driver = CIrrDevice::GetVideoDriver();
        driver->setClearColor(irr::video::SColor(255, 0, 0, 0));
        driver->beginScene();
        driver->clearBuffers(3);
        CIrrDevice::GetSceneManager()->drawAll();
        driver->endScene();
        glFinish();
    }

    //! The brightest pixel (red, green, blue) within 4 pixels of where world point (x, y) on the plane is drawn
    //! (seen along +z, +x lies to the left of the picture).
    std::array<int, 3> Around(float x, float y) const
    {
        const int column = FAN_WIDTH / 2 - static_cast<int>((x - m_Centre.X) / 2.0f);
        const int rowFromTop = FAN_HEIGHT / 2 - static_cast<int>((y - m_Centre.Y) / 2.0f);
        std::array<int, 3> best{{0, 0, 0}};
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = -4; dx <= 4; ++dx)
            {
                unsigned char rgba[4] = {0, 0, 0, 0};
                glPixelStorei(GL_PACK_ALIGNMENT, 1);
                glReadPixels(column + dx, FAN_HEIGHT - 1 - (rowFromTop + dy), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
                if (rgba[0] + rgba[1] + rgba[2] > best[0] + best[1] + best[2])
                    best = {rgba[0], rgba[1], rgba[2]};
            }
        return best;
    }

    benchgl::SHeadlessScreen m_Screen;
    std::unique_ptr<SGooseStage> m_pStage;
    vector3df m_Centre;
};

//! A glowing lava ball: bright and warm (red at full, green well up, blue no more than red).
bool FanIsLava(const std::array<int, 3>& c)
{
    return c[0] >= 200 && c[1] >= 100 && c[2] <= c[0];
}

//! The black of the clear colour (nothing drawn there).
bool FanIsSky(const std::array<int, 3>& c)
{
    return c[0] + c[1] + c[2] < 30;
}

TEST_F(CGooseFireGLTest, TheFiveShotsOfTheFanGlowAlongTheirAnglesAndTheSkyBesideThemStaysDark)
{
    m_pStage = std::make_unique<SGooseStage>(0, false);
    SGooseStage& s = *m_pStage;
    ASSERT_TRUE(s.m_bLoaded);
    CActor_GooseFire* t = s.Turret(FAST_TURRET);
    ASSERT_NE(t, nullptr);
    t->SetActive(true);
    // The hero 1000 beside the fan's plane (90 degrees off its look: no turn), out of the camera's slab. With a
    // period of 1 (66 ms), 60 ms frames shoot at updates 2, 5, 8, 11 and 14 (+45, +22.5, 0, -22.5, -45).
    std::vector<CActor_WeaponLineFireStone*> stones;
    for (int f = 1; f <= 16; ++f)
    {
        s.Stand(t->m_vPos.X, t->m_vPos.Z + 1000.0f);
        s.Frame();
        for (CActorBase* a : s.Spawned(goose_tables::LINE_STONE_SPAWN_ID))
            if (std::find(stones.begin(), stones.end(), a) == stones.end())
                stones.push_back(dynamic_cast<CActor_WeaponLineFireStone*>(a));
    }
    ASSERT_EQ(stones.size(), 5u);
    s.m_pDevice->SetOrientation(0);
    SideCamera(vector3df(-700.0f, 1000.0f, t->m_vPos.Z));
    Draw();
    const float tilts[5] = {45.0f, 22.5f, 0.0f, -22.5f, -45.0f};
    for (size_t k = 0; k < stones.size(); ++k)
    {
        SCOPED_TRACE(testing::Message() << "shot " << k);
        ASSERT_NE(stones[k], nullptr);
        EXPECT_TRUE(stones[k]->IsActivate());
        // In the fan's plane along its angle, where its flight has carried it.
        const vector3df d = stones[k]->m_vPos - stones[k]->m_vStart;
        EXPECT_NEAR(d.Z, 0.0f, 0.01f);
        EXPECT_NEAR(std::atan2(d.Y, d.X) * 180.0f / 3.14159265f, tilts[k], 0.01f);
        const std::array<int, 3> c = Around(stones[k]->m_vPos.X, stones[k]->m_vPos.Y);
        EXPECT_TRUE(FanIsLava(c)) << c[0] << " " << c[1] << " " << c[2];
    }
    // Above the fan (70 degrees up) and below it (70 degrees down, above the ground), 900 from the muzzle: sky.
    const vector3df muzzle = stones[0]->m_vStart;
    for (float angle : {70.0f, -40.0f})
    {
        const float r = angle * 3.14159265f / 180.0f;
        const float distance = angle > 0.0f ? 900.0f : 500.0f;
        const std::array<int, 3> c = Around(muzzle.X + distance * std::cos(r), muzzle.Y + distance * std::sin(r));
        EXPECT_TRUE(FanIsSky(c)) << angle << ": " << c[0] << " " << c[1] << " " << c[2];
    }
}

} // namespace
} // namespace goose_fan_gl_tests
