// The electric net's beams and a lightning strike drawn for real on Mesa (OpenGL ES 1.1, headless) through the game's
// own device: the content-built projectile stage in play with the real hero and the bundle's bolt, seen through
// orthographic views of thin slabs (so that neither the ground nor the sky is drawn) and probed pixel by pixel. From
// above, a burning net draws its beams along the diagonals between its posts and nothing beside them; from the side,
// a falling bolt reaches from high above down to its mark, where nothing showed while it only warned.
#include "tests/game/bosses/projectiles/EleStage.h"

#include "benchmarks/HeadlessScreen.h"

#include "engine/scene/ICameraSceneNode.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"
#include "engine/video/IVideoDriver.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{

using irr::core::vector3df;

constexpr int ELE_WIDTH = 768;
constexpr int ELE_HEIGHT = 1024;

class CEleProjectilesGLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Screen.open(ELE_WIDTH, ELE_HEIGHT, false));
        // The game makes its own driver on the current context.
        m_Screen.driver->drop();
        m_Screen.driver = nullptr;
        m_pStage = std::make_unique<ele_stage::CEleStage>(1, false);
        ASSERT_TRUE(m_pStage->m_bLoaded);
        m_pStage->m_pDevice->SetOrientation(0);
    }
    void TearDown() override
    {
        m_pStage.reset();
        m_Screen.close();
    }

    //! An orthographic camera of two units a pixel at eye looking at target, seeing from near to far along its view.
    void Camera(const vector3df& eye, const vector3df& target, const vector3df& up, float near, float far)
    {
        irr::scene::ISceneManager* smgr = CIrrDevice::GetSceneManager();
        irr::scene::ICameraSceneNode* camera = smgr->addCameraSceneNode(nullptr, eye, target);
        camera->setUpVector(up);
        irr::core::CMatrix4 ortho;
        ortho.buildProjectionMatrixOrthoLH(ELE_WIDTH * 2.0f, ELE_HEIGHT * 2.0f, near, far);
        camera->setProjectionMatrix(ortho, true);
        smgr->setActiveCamera(camera);
    }

    //! One level frame, the hero kept out of the picture, then the scene drawn over black.
    void StepAndDraw()
    {
        m_pStage->Step();
        if (m_pStage->hero->m_pSceneNode)
            m_pStage->hero->m_pSceneNode->setVisible(false);
        irr::video::IVideoDriver* driver = CIrrDevice::GetVideoDriver();
        driver->setClearColor(irr::video::SColor(255, 0, 0, 0));
        driver->beginScene();
        driver->clearBuffers(3);
        CIrrDevice::GetSceneManager()->drawAll();
        driver->endScene();
        glFinish();
    }

    //! The pixel (red, green, blue) a and b units from the picture's middle (a along its width, b up it).
    static std::array<int, 3> Pixel(float a, float b)
    {
        const int column = ELE_WIDTH / 2 + static_cast<int>(a / 2.0f);
        const int rowFromTop = ELE_HEIGHT / 2 - static_cast<int>(b / 2.0f);
        unsigned char rgba[4] = {0, 0, 0, 0};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(column, ELE_HEIGHT - 1 - rowFromTop, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return {rgba[0], rgba[1], rgba[2]};
    }

    benchgl::SHeadlessScreen m_Screen;
    std::unique_ptr<ele_stage::CEleStage> m_pStage;
};

int EleSum(const std::array<int, 3>& c)
{
    return c[0] + c[1] + c[2];
}

//! The bolt's electric blue: bright, blue at least as strong as red.
bool EleLit(const std::array<int, 3>& c)
{
    return EleSum(c) > 150 && c[2] >= c[0];
}

TEST_F(CEleProjectilesGLTest, ABurningNetDrawsItsBeamsBetweenItsPosts)
{
    CActor_EleNet* net = m_pStage->Net(ele_stage::NET_SQUARE);
    ASSERT_NE(net, nullptr);
    ASSERT_EQ(net->m_nBeamCount, 4);
    // Looking straight down on the square's middle from 1100 above, seeing the slab 50 to 200 above the ground, where
    // the beams run 100 up between the posts; +z up the picture and (the engine's axes being left-handed) +x to the
    // left.
    const vector3df middle(-1200.0f, 0.0f, -1200.0f);
    Camera(middle + vector3df(0.0f, 1100.0f, 0.0f), middle, vector3df(0, 0, 1), 900.0f, 1050.0f);
    struct SProbe
    {
        float Dx, Dz;
        bool OnBeam;
    };
    // The posts stand 400 out on both axes; the beams are the diagonals. Beside them: the middle of a side, a point
    // inside 212 from both diagonals, and outside the square.
    const SProbe probes[] = {{0, 0, true},      {-300, -300, true}, {300, 300, true}, {300, -300, true},
                             {-300, 300, true}, {150, 150, true},   {0, 400, false},  {300, 0, false},
                             {0, -300, false},  {0, 700, false}};
    net->METHOD_ACTIVATE(1);
    StepAndDraw();
    std::vector<std::array<int, 3>> on;
    for (const SProbe& p : probes)
        on.push_back(Pixel(-p.Dx, p.Dz));
    net->METHOD_ACTIVATE(0);
    StepAndDraw();
    for (size_t i = 0; i < std::size(probes); ++i)
    {
        SCOPED_TRACE(std::to_string(probes[i].Dx) + ", " + std::to_string(probes[i].Dz));
        const std::array<int, 3> off = Pixel(-probes[i].Dx, probes[i].Dz);
        if (probes[i].OnBeam)
        {
            EXPECT_TRUE(EleLit(on[i])) << on[i][0] << " " << on[i][1] << " " << on[i][2];
            EXPECT_LT(EleSum(off), 30) << "off, nothing";
        }
        else
        {
            EXPECT_LT(EleSum(on[i]), 30) << "beside the beams";
            EXPECT_EQ(on[i], off);
        }
    }
}

TEST_F(CEleProjectilesGLTest, AFallingBoltReachesItsMark)
{
    ele_stage::CEleStage& s = *m_pStage;
    const vector3df mark(-1000.0f, 0.0f, 1400.0f);
    s.Script(mark, 0);
    auto* bolt = dynamic_cast<CActor_FlashEle*>(s.Actors()->CreateTempActor(10001));
    ASSERT_NE(bolt, nullptr);
    bolt->Active_Init(vector3df(), vector3df(), 0.0f, 0.0f, CActor_FlashEle::FLASH_AT_HERO);
    // From 3000 before the mark looking along +z at 1000 above it, seeing 200 either side of its plane, y up.
    const vector3df centre = mark + vector3df(0.0f, 1000.0f, 0.0f);
    Camera(centre - vector3df(0.0f, 0.0f, 3000.0f), centre, vector3df(0, 1, 0), 2800.0f, 3200.0f);
    // The heights probed: just above the mark and half way up, and 500 to either side.
    const float heights[] = {150.0f, 1800.0f};
    StepAndDraw();
    ASSERT_EQ(bolt->GetState(), CActor_FlashEle::FLASH_WARN);
    ASSERT_EQ(bolt->m_vTarget, mark);
    for (float y : heights)
        EXPECT_LT(EleSum(Pixel(0.0f, y - centre.Y)), 30) << "only a warning at " << y;
    for (int fall = 0; fall < 2; ++fall)
    {
        SCOPED_TRACE(fall);
        StepAndDraw();
        ASSERT_EQ(bolt->GetState(), CActor_FlashEle::FLASH_FALL);
        for (float y : heights)
        {
            const std::array<int, 3> c = Pixel(0.0f, y - centre.Y);
            EXPECT_TRUE(EleLit(c)) << y << ": " << c[0] << " " << c[1] << " " << c[2];
            EXPECT_LT(EleSum(Pixel(-500.0f, y - centre.Y)), 30) << y;
            EXPECT_LT(EleSum(Pixel(500.0f, y - centre.Y)), 30) << y;
        }
    }
}

} // namespace
